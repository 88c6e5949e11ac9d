#pragma once
// Connecting a control's event to its handler. Every handler runs guarded: a
// run-time error it does not handle is reported the platform's way and never
// unwinds through Qt.
#include "runtimeerror.h"

#include <QObject>
#include <functional>
#include <type_traits>

namespace forms {

// Connects signal of sender to handler, run in receiver's context. handler is
// a member function of receiver or any callable; it takes the event's
// arguments, or none when it has no use for them (a menu item's Click).
template<typename Receiver, typename Sender, typename Signal, typename Handler>
QMetaObject::Connection on(Receiver *receiver, Sender *sender, Signal signal, Handler handler)
{
    return QObject::connect(sender, signal, receiver, [receiver, handler](auto &&...args) {
        guarded([&] {
            if constexpr (std::is_member_function_pointer_v<Handler>) {
                if constexpr (std::is_invocable_v<Handler, Receiver *, decltype(args)...>)
                    std::invoke(handler, receiver, args...);
                else
                    std::invoke(handler, receiver);
            } else {
                if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                    std::invoke(handler, args...);
                else
                    std::invoke(handler);
            }
        });
    });
}

} // namespace forms
