#pragma once
// A connection to the PulseAudio server (PipeWire serves the same protocol)
// with a main loop of its own that its owner's thread runs a step at a time:
// no thread of the library's runs beside it, and no call waits on the
// server. A server that does not answer leaves the connection Connecting,
// or its streams opening, for as long as it hangs; the owner decides how
// long that may be.
#include <QElapsedTimer>
#include <memory>

struct pa_context;
struct pa_mainloop;

class PulseConnection
{
public:
    enum class State { Connecting, Ready, Failed };

    // Starts connecting to the default server.
    PulseConnection();
    ~PulseConnection();
    PulseConnection(const PulseConnection &) = delete;
    PulseConnection &operator=(const PulseConnection &) = delete;

    // The connection for a new stream: `current` while it is ready or its
    // last step towards ready was less than waitMs ago, else a new one that
    // takes its place. A slow server is waited for; one that stopped
    // answering is not.
    static std::shared_ptr<PulseConnection> forNewStream(std::shared_ptr<PulseConnection> &current, int waitMs);

    // Handles what the server has sent and sends what is queued.
    void run();
    // After run().
    State state();
    // Takes no new streams: one of its streams was given up before the
    // server answered, or the server stopped taking sound. The server ends
    // every stream of the connection once the connection closes.
    void retire() { m_retired = true; }
    bool isRetired() const { return m_retired; }

    pa_context *context() const { return m_context; }

private:
    pa_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    int m_step = -1;
    QElapsedTimer m_sinceProgress;
    bool m_retired = false;
};
