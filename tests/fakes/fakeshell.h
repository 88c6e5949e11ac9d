/*
 * Logs each ShellExecuteA call with all its arguments and returns result, which is 42 unless a
 * test changes it, without starting anything.
 */
#pragma once
// Records every shell request instead of opening anything.
#include "shell/shell.h"

#include <QList>

class FakeShell : public Shell
{
public:
    struct Call
    {
        QWidget *owner;
        QString operation, file, parameters, directory;
        int32_t showCmd;
    };
    QList<Call> calls;
    intptr_t result = 42;

    intptr_t ShellExecuteA(QWidget *owner, const QString &operation, const QString &file, const QString &parameters,
                           const QString &directory, int32_t showCmd) override
    {
        // The owner pointer is stored as given, so a test can compare it with the form it expects.
        calls.append({owner, operation, file, parameters, directory, showCmd});
        return result;
    }
};
