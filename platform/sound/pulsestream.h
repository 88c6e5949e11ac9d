#pragma once
// A playback stream on the PulseAudio server through a connection of our
// own. Qt 6.4 tries to reach a server it lost once only, three seconds after
// the loss, and then never again: the engine plays through this once Qt's
// output cannot start, so sound comes back when the server does. A stream
// is used from one thread.
#include <QtGlobal>
#include <memory>

struct pa_operation;
struct pa_stream;

class PulseStream
{
public:
    struct Connection;

    // Null when no server can be reached now.
    static std::unique_ptr<PulseStream> open(int sampleRate, int channels, qint64 bufferBytes);
    ~PulseStream();
    PulseStream(const PulseStream &) = delete;
    PulseStream &operator=(const PulseStream &) = delete;

    // Bytes that can be written now; 0 once the stream has failed.
    qint64 bytesFree() const;
    qint64 write(const char *data, qint64 bytes);
    // After the last write: the server plays what it holds, and then
    // isDrained.
    void drain();
    bool isDrained() const;
    // The stream or the connection it was made on is lost.
    bool hasFailed() const;

private:
    PulseStream(std::shared_ptr<Connection> connection, pa_stream *stream);

    // The stream's own connection: it lives while the stream does, also
    // when a newer one has taken its place for the streams opened later.
    std::shared_ptr<Connection> m_connection;
    pa_stream *m_stream;
    pa_operation *m_drain = nullptr;
    bool m_drained = false; // set on the connection's thread, under its lock
};
