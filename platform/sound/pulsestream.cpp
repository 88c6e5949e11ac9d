/*
 * Opens a playback stream lazily on a shared connection. Each state() runs the connection, creates
 * the stream once the connection is ready, and tracks progress through connection and stream
 * states as one step number. write and bytesFree work only while the stream is ready; drain asks
 * the server to play out what it holds and sets a flag from its callback. The destructor cancels a
 * pending drain, then disconnects the stream or retires its connection, depending on how far the
 * stream got.
 */
#include "pulsestream.h"

#include <pulse/pulseaudio.h>

PulseStream::PulseStream(std::shared_ptr<PulseConnection> connection, int sampleRate, int channels, qint64 bufferBytes)
    : m_connection(std::move(connection))
    , m_sampleRate(sampleRate)
    , m_channels(channels)
    , m_bufferBytes(bufferBytes)
{
    m_sinceProgress.start();
}

PulseStream::~PulseStream()
{
    if (m_drain) {
        // A cancelled drain never calls back.
        if (pa_operation_get_state(m_drain) == PA_OPERATION_RUNNING)
            pa_operation_cancel(m_drain);
        pa_operation_unref(m_drain);
    }
    if (!m_stream)
        return;
    const pa_stream_state_t state = pa_stream_get_state(m_stream);
    // A stream the server has yet to answer for cannot be ended by itself:
    // the server would make it later and keep it. Closing its connection
    // ends it.
    if (state == PA_STREAM_CREATING)
        m_connection->retire();
    if (state == PA_STREAM_READY)
        pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    // Runs the connection once, so the disconnect and unref are sent to the server.
    m_connection->run();
}

PulseStream::State PulseStream::state()
{
    if (m_failed)
        return State::Failed;
    switch (m_connection->state()) {
    case PulseConnection::State::Connecting:
        // While connecting, the context state is the step, so each change of context state
        // restarts msSinceProgress.
        reached(pa_context_get_state(m_connection->context()));
        return State::Opening;
    case PulseConnection::State::Failed:
        m_failed = true;
        return State::Failed;
    case PulseConnection::State::Ready:
        break;
    }
    if (!m_stream) {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(m_sampleRate), uint8_t(m_channels)};
        m_stream = pa_stream_new(m_connection->context(), "Brainlark", &spec, nullptr);
        if (!m_stream) {
            m_failed = true;
            return State::Failed;
        }
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        // Only the target length is set, from the owner's buffer size; -1 lets the server choose
        // the other values.
        attr.tlength = uint32_t(m_bufferBytes);
        attr.prebuf = uint32_t(-1);
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(-1);
        if (pa_stream_connect_playback(m_stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
            m_failed = true;
            return State::Failed;
        }
        // Sends the connect request now rather than at the next state() call.
        m_connection->run();
    }
    const pa_stream_state_t stream = pa_stream_get_state(m_stream);
    // Stream states are shifted past every context state so the two never share a step number, and
    // a change in either counts as progress.
    reached(PA_CONTEXT_TERMINATED + 1 + stream);
    switch (stream) {
    case PA_STREAM_UNCONNECTED:
    case PA_STREAM_CREATING:
        return State::Opening;
    case PA_STREAM_READY:
        return State::Ready;
    // A failed or terminated stream; m_failed keeps later calls Failed without asking the server
    // again.
    default:
        m_failed = true;
        return State::Failed;
    }
}

void PulseStream::reached(int step)
{
    if (step != m_step) {
        m_step = step;
        m_sinceProgress.start();
    }
}

qint64 PulseStream::bytesFree() const
{
    if (!m_stream || m_failed || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return 0;
    const size_t n = pa_stream_writable_size(m_stream);
    // A writable size of (size_t)-1 marks an error and is treated as no room.
    return n == size_t(-1) ? 0 : qint64(n);
}

qint64 PulseStream::write(const char *data, qint64 bytes)
{
    if (bytes <= 0 || bytesFree() <= 0)
        return 0;
    if (pa_stream_write(m_stream, data, size_t(bytes), nullptr, 0, PA_SEEK_RELATIVE) < 0)
        return 0;
    // m_written plus bytesFree gives requested(): 40000 bytes written and 8000 writable mean the
    // server has asked for 48000 so far.
    m_written += bytes;
    m_connection->run();
    return bytes;
}

void PulseStream::drain()
{
    if (m_drain || m_failed || !m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return;
    m_drain = pa_stream_drain(
        m_stream, [](pa_stream *, int, void *drained) { *static_cast<bool *>(drained) = true; }, &m_drained);
    m_connection->run();
}

qint64 PulseStream::requested() const
{
    return m_written + bytesFree();
}
