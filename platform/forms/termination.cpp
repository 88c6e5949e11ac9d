#include "termination.h"

#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace forms {

// What the watchdog keeps: it may outlive the watch.
struct TerminationWatch::Shared
{
    enum State { Running, TakenUp, WatchdogEnds };
    // Who ends the program after a request: the first to claim it.
    std::atomic<int> state{Running};
    std::function<void()> fallback;
    Timing timing;
    // The signal handler wakes the watchdog with 's', the watch's end with
    // 'q'.
    int wake[2] = {-1, -1};

    ~Shared()
    {
        for (int fd : wake)
            if (fd >= 0)
                ::close(fd);
    }
};

namespace {

using Clock = std::chrono::steady_clock;

volatile sig_atomic_t g_loopFd = -1;
volatile sig_atomic_t g_watchdogFd = -1;
volatile sig_atomic_t g_signal = 0;
// The program's own exit code, once its end has come that far.
std::atomic<int> g_endCode{-1};
struct sigaction g_formerTerm, g_formerInt;

// Async-signal-safe: wakes the GUI thread's loop and the watchdog.
void onTerminateSignal(int signal)
{
    const int savedErrno = errno;
    if (g_signal == 0)
        g_signal = signal;
    const char byte = 's';
    [[maybe_unused]] ssize_t written = ::write(g_loopFd, &byte, 1);
    written = ::write(g_watchdogFd, &byte, 1);
    errno = savedErrno;
}

[[noreturn]] void endNow()
{
    const int code = g_endCode.load();
    ::_exit(code >= 0 ? code : 128 + (g_signal ? int(g_signal) : SIGTERM));
}

// The fallback runs on a thread of its own so that one that hangs (a display
// server that does not answer) cannot keep the process alive past limit.
void runFallback(const std::shared_ptr<TerminationWatch::Shared> &shared, Clock::time_point limit)
{
    struct Run
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
    };
    auto run = std::make_shared<Run>();
    std::thread([shared, run] {
        shared->fallback();
        const std::lock_guard lock(run->mutex);
        run->finished = true;
        run->done.notify_all();
    }).detach();
    std::unique_lock lock(run->mutex);
    run->done.wait_until(lock, limit, [&] { return run->finished; });
}

void watch(std::shared_ptr<TerminationWatch::Shared> shared)
{
    // The handler runs on the other threads.
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGINT);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);

    std::optional<Clock::time_point> requested;
    for (;;) {
        int timeoutMs = -1;
        if (requested) {
            const Clock::time_point now = Clock::now();
            const Clock::time_point answerBy = *requested + shared->timing.answer;
            const Clock::time_point endBy = *requested + shared->timing.end;
            if (now >= answerBy) {
                int running = TerminationWatch::Shared::Running;
                if (shared->state.compare_exchange_strong(running, TerminationWatch::Shared::WatchdogEnds)) {
                    runFallback(shared, endBy);
                    endNow();
                }
                // The GUI thread took the request up; its end has stalled.
                if (now >= endBy)
                    endNow();
            }
            const Clock::time_point next = now < answerBy ? answerBy : endBy;
            timeoutMs = int(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
        }
        pollfd wake{shared->wake[0], POLLIN, 0};
        if (::poll(&wake, 1, timeoutMs) <= 0)
            continue;
        char bytes[64];
        const ssize_t got = ::read(shared->wake[0], bytes, sizeof bytes);
        for (ssize_t i = 0; i < got; ++i) {
            if (requested)
                break;
            if (bytes[i] == 's')
                requested = Clock::now();
            else if (bytes[i] == 'q')
                return;
        }
    }
}

} // namespace

TerminationWatch::TerminationWatch(std::function<void()> onRequest, std::function<void()> fallback, Timing timing)
    : m_onRequest(std::move(onRequest))
    , m_shared(std::make_shared<Shared>())
{
    m_shared->fallback = std::move(fallback);
    m_shared->timing = timing;
    if (::pipe2(m_shared->wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_loopPipe) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_loopPipe[1], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        char bytes[64];
        while (::read(m_loopPipe[1], bytes, sizeof bytes) > 0) {
        }
        takeUp();
    });
    std::thread(watch, m_shared).detach();

    g_signal = 0;
    g_loopFd = m_loopPipe[0];
    g_watchdogFd = m_shared->wake[1];
    struct sigaction action = {};
    action.sa_handler = onTerminateSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &g_formerTerm);
    ::sigaction(SIGINT, &action, &g_formerInt);
}

TerminationWatch::~TerminationWatch()
{
    if (m_notifier) {
        ::sigaction(SIGTERM, &g_formerTerm, nullptr);
        ::sigaction(SIGINT, &g_formerInt, nullptr);
        g_loopFd = -1;
        g_watchdogFd = -1;
        const char quit = 'q';
        [[maybe_unused]] const ssize_t written = ::write(m_shared->wake[1], &quit, 1);
        m_notifier.reset();
    }
    for (int fd : m_loopPipe)
        if (fd >= 0)
            ::close(fd);
}

void TerminationWatch::takeUp()
{
    // Once the watchdog has begun its own restore, the process is ending.
    int running = Shared::Running;
    if (!m_shared->state.compare_exchange_strong(running, Shared::TakenUp))
        return;
    m_onRequest();
}

void endProcessWithin(std::chrono::milliseconds bound, int exitCode)
{
    g_endCode.store(exitCode);
    std::thread([bound, exitCode] {
        std::this_thread::sleep_for(bound);
        ::_exit(exitCode);
    }).detach();
}

void endProcessNow()
{
    std::fflush(nullptr);
    ::_exit(std::max(g_endCode.load(), 0));
}

} // namespace forms
