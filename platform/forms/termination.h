#pragma once
// Ending the program on a request to terminate (SIGTERM: a logout, a
// service manager; SIGINT: Ctrl+C in a terminal). The request is taken up on
// the GUI thread's event loop, where the program puts back what it changed
// and leaves its loops. A watchdog thread covers a GUI thread that is busy:
// when the loop has not taken the request up within a grace, the watchdog
// puts the display back from a thread of its own and ends the process at
// once, without saving. Once a request came, the process ends within a
// bound whatever its GUI thread does.
#include <chrono>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace forms {

class TerminationWatch
{
public:
    struct Timing
    {
        // How long the GUI thread's loop has to take a request up.
        std::chrono::milliseconds answer{1500};
        // How long, from the request, the process has to end; the
        // watchdog's own restore is given up at that point too.
        std::chrono::milliseconds end{2500};
    };

    // onRequest runs on the GUI thread: put back, leave the event loops.
    // fallback runs on a thread of its own while the GUI thread is busy: it
    // may not touch the GUI thread's objects. Installs the handlers of
    // SIGTERM and SIGINT (one watch at a time); needs a QCoreApplication.
    TerminationWatch(std::function<void()> onRequest, std::function<void()> fallback, Timing timing);
    TerminationWatch(std::function<void()> onRequest, std::function<void()> fallback)
        : TerminationWatch(std::move(onRequest), std::move(fallback), Timing{})
    {
    }
    // Puts the former handlers back. After a request the watchdog stays
    // until the process ends, so an end that stalls is still cut short.
    ~TerminationWatch();
    TerminationWatch(const TerminationWatch &) = delete;
    TerminationWatch &operator=(const TerminationWatch &) = delete;

    struct Shared;

private:
    void takeUp();

    std::function<void()> m_onRequest;
    std::shared_ptr<Shared> m_shared;
    int m_loopPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// The last part of an end, once the program has put back what it changed
// and saved what it keeps: what is left to tear down may wait on a server
// that does not answer (a sound server stopped where it is). From this call
// on the process ends with exitCode after `bound` at the latest, and a
// watchdog that cuts a stalled end short ends it with that code too.
void endProcessWithin(std::chrono::milliseconds bound, int exitCode);
// Ends the process at once with the code given to endProcessWithin (0
// without one), without running what is left to tear down: no destructor,
// static or not, runs under threads that still play or wait on a server.
// Only buffered standard output is written first.
[[noreturn]] void endProcessNow();

} // namespace forms
