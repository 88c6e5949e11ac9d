#pragma once
// The last line of defence for the display mode: a small process of its own
// that puts the screen back as it was before the program changed it when
// the program's process is gone without having put it back itself (killed,
// crashed, ended by the out-of-memory killer): every CRTC the switch set and
// the screen's size. It learns of the end from its socket to the program,
// which the kernel closes however the process ends.
#include "xrandrdisplay.h"

#include <functional>
#include <memory>
#include <sys/types.h>

class DisplayGuardian
{
public:
    // Forks the guardian. Call it first in main(), while the process has one
    // thread and no X connection. Without $DISPLAY none is started.
    DisplayGuardian();
    // Closes the socket: the guardian then acts as on the process's end.
    ~DisplayGuardian();
    DisplayGuardian(const DisplayGuardian &) = delete;
    DisplayGuardian &operator=(const DisplayGuardian &) = delete;

    // Arms the guardian: at the end, the screen goes back to original where
    // it differs then. Call it before the display is changed.
    void watch(const ScreenRecord &original);
    // The program has put the display back itself, or never changed it: the
    // guardian leaves the display alone (until the next watch).
    void release();
    // Arms the guardian just before display changes the screen, with the
    // screen as it was, and releases it once the screen is back: a screen
    // this process did not change is left alone.
    void follow(XRandrDisplay &display);
    // For a thread that ends the process while the GUI thread is busy (the
    // termination watchdog): puts the screen back as watched at that moment
    // through a connection of its own, or leaves it where nothing is
    // watched. The function may outlive the guardian.
    std::function<void()> restoreFromThread() const;

    // The guardian's process, or 0 when none was started.
    pid_t pid() const { return m_pid; }

private:
    void send(int kind, const ScreenRecord &record);

    struct Watched;

    int m_socket = -1;
    pid_t m_pid = 0;
    std::shared_ptr<Watched> m_watched;
};
