#pragma once
// A playback stream on a PulseConnection, used from the connection's thread.
// It opens without waiting: state() says when the server has taken it.
// Nothing is written before that, and the owner gives up on a stream that
// the server leaves opening.
#include "pulseconnection.h"

#include <QElapsedTimer>
#include <QtGlobal>
#include <memory>

struct pa_operation;
struct pa_stream;

class PulseStream
{
public:
    enum class State { Opening, Ready, Failed };

    PulseStream(std::shared_ptr<PulseConnection> connection, int sampleRate, int channels, qint64 bufferBytes);
    ~PulseStream();
    PulseStream(const PulseStream &) = delete;
    PulseStream &operator=(const PulseStream &) = delete;

    // Runs the connection, and makes the stream once it is ready.
    State state();
    // Since the opening stream last moved on: the server answers each step
    // of the connection and of the stream, however slow it is.
    qint64 msSinceProgress() const { return m_sinceProgress.elapsed(); }
    // Bytes that can be written now; 0 unless Ready.
    qint64 bytesFree() const;
    qint64 write(const char *data, qint64 bytes);
    // After the last write: the server plays what it holds, and then
    // isDrained.
    void drain();
    bool isDrained() const { return m_drained; }
    // All the server has asked for so far: it grows while the server plays.
    qint64 requested() const;
    // The server stopped taking sound: later streams go on a new
    // connection.
    void giveUp() { m_connection->retire(); }

private:
    // The step of the connection, then of the stream, that opening is at.
    void reached(int step);

    // Declared first: the stream goes before its connection.
    std::shared_ptr<PulseConnection> m_connection;
    const int m_sampleRate;
    const int m_channels;
    const qint64 m_bufferBytes;
    pa_stream *m_stream = nullptr;
    pa_operation *m_drain = nullptr;
    bool m_drained = false;
    bool m_failed = false;
    int m_step = -1;
    QElapsedTimer m_sinceProgress;
    qint64 m_written = 0;
};
