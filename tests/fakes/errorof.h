#pragma once
// The run-time error number a statement raises, 0 when it raises none.
#include "forms/runtimeerror.h"

#include <functional>

inline int errorOf(const std::function<void()> &statement)
{
    try {
        statement();
    } catch (const forms::RuntimeError &e) {
        return e.code();
    }
    return 0;
}
