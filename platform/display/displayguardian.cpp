#include "displayguardian.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <optional>
#include <type_traits>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <X11/Xlib.h>

namespace {

// One message a packet: the socket keeps their bounds, and one of another
// size is not one of ours.
struct Message
{
    int32_t kind;
    ScreenRecord record;
};
static_assert(std::is_trivially_copyable_v<Message>);
enum Kind : int32_t { Watch = 1, Release = 2 };

// A display server that does not answer cannot keep the guardian longer.
constexpr unsigned RestoreLimitSeconds = 5;

// The guardian keeps only its socket (as descriptor 3): a caller that reads
// the program's output until its end, or an X connection the program made,
// must not wait on it.
void dropInheritedDescriptors(int socket)
{
    if (socket != 3)
        ::dup2(socket, 3);
    if (::close_range(4, ~0U, 0) != 0) {
        const long last = ::sysconf(_SC_OPEN_MAX);
        for (int fd = 4; fd < (last > 0 ? last : 1024); ++fd)
            ::close(fd);
    }
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd)
        ::dup2(null, fd);
    if (null > 2)
        ::close(null);
}

// Xlib's own answers to an X error and to a broken connection end the
// process with exit(), which would run the program's exit handlers here. A
// record that no longer fits the server (its CRTC gone with a dock, another
// server on the display since) makes requests fail: the failure is left to
// the restore's own checks, which then change nothing.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

int leaveOnBrokenConnection(Display *)
{
    ::_exit(1);
}

// Leaves through _exit only: the forked copy's Qt and static objects are the
// program's, not the guardian's to destroy.
[[noreturn]] void guard(int socket)
{
    dropInheritedDescriptors(socket);
    ::prctl(PR_SET_NAME, "brainlark-guard");
    // Signals for the whole process group (Ctrl+C, Ctrl+\, a terminal that
    // closes, a group's SIGTERM) end the program through its own paths or by
    // default: the guardian stays for that end. Its life is the program's.
    for (int number : {SIGINT, SIGQUIT, SIGHUP, SIGTERM})
        ::signal(number, SIG_IGN);

    ScreenRecord original;
    bool armed = false;
    for (;;) {
        Message message{};
        // MSG_TRUNC: the length of the whole packet, so a longer one is
        // seen as not ours rather than read in part.
        const ssize_t got = ::recv(3, &message, sizeof message, MSG_TRUNC);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        if (got != sizeof message)
            continue;
        if (message.kind == Watch) {
            original = message.record;
            armed = original.valid();
        } else if (message.kind == Release) {
            armed = false;
        }
    }
    if (!armed)
        ::_exit(0);

    ::signal(SIGALRM, SIG_DFL);
    ::alarm(RestoreLimitSeconds);
    XSetErrorHandler(ignoreXError);
    XSetIOErrorHandler(leaveOnBrokenConnection);
    // Where the screen is as the original already (the program's own paths
    // put it back, or the server never really switched, as XWayland),
    // nothing is changed.
    restoreScreenDetached(original);
    ::_exit(0);
}

} // namespace

// The record the guardian is armed with, for another thread.
struct DisplayGuardian::Watched
{
    std::mutex mutex;
    std::optional<ScreenRecord> record;
};

DisplayGuardian::DisplayGuardian()
    : m_watched(std::make_shared<Watched>())
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
        return;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pair[0]);
        guard(pair[1]);
    }
    ::close(pair[1]);
    if (pid < 0) {
        ::close(pair[0]);
        return;
    }
    m_socket = pair[0];
    m_pid = pid;
}

DisplayGuardian::~DisplayGuardian()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

void DisplayGuardian::watch(const ScreenRecord &original)
{
    {
        const std::lock_guard lock(m_watched->mutex);
        m_watched->record = original;
    }
    send(Watch, original);
}

void DisplayGuardian::release()
{
    {
        const std::lock_guard lock(m_watched->mutex);
        m_watched->record.reset();
    }
    send(Release, {});
}

void DisplayGuardian::follow(XRandrDisplay &display)
{
    display.onOwnChange([this](const std::optional<ScreenRecord> &before) {
        if (before)
            watch(*before);
        else
            release();
    });
}

std::function<void()> DisplayGuardian::restoreFromThread() const
{
    return [watched = m_watched] {
        std::optional<ScreenRecord> record;
        {
            const std::lock_guard lock(watched->mutex);
            record = watched->record;
        }
        if (record)
            restoreScreenDetached(*record);
    };
}

void DisplayGuardian::send(int kind, const ScreenRecord &record)
{
    if (m_socket < 0)
        return;
    const Message message{kind, record};
    // Never blocks or raises SIGPIPE: a guardian that is gone costs nothing.
    [[maybe_unused]] const ssize_t sent = ::send(m_socket, &message, sizeof message, MSG_NOSIGNAL | MSG_DONTWAIT);
}
