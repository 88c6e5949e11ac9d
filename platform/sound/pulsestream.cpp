#include "pulsestream.h"

#include <QDeadlineTimer>
#include <QThread>
#include <mutex>
#include <pulse/pulseaudio.h>

namespace {

// How long an open waits for the server.
constexpr int OpenWaitMs = 2000;

} // namespace

// A connection to the server with a main loop of its own. Streams hold it,
// so it is closed only once nothing plays on it any more.
struct PulseStream::Connection
{
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;

    Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection()
    {
        if (loop)
            pa_threaded_mainloop_stop(loop);
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop)
            pa_threaded_mainloop_free(loop);
    }

    // The connection for the next stream: the last one while it is ready,
    // else a new one beside it. Null when the server cannot be reached.
    static std::shared_ptr<Connection> forNewStream()
    {
        // Engines on threads of their own may open streams at once.
        static std::mutex mutex;
        const std::lock_guard lock(mutex);
        static std::shared_ptr<Connection> last;
        if (last && last->ready())
            return last;
        last.reset();
        auto made = std::make_shared<Connection>();
        if (made->connect())
            last = made;
        return last;
    }

    bool ready() const { return context && pa_context_get_state(context) == PA_CONTEXT_READY; }

    // Waits (the loop's lock held) until done says so or the time is up.
    template<typename Done>
    bool waitFor(Done done)
    {
        for (QDeadlineTimer deadline(OpenWaitMs); !done();) {
            if (deadline.hasExpired())
                return false;
            pa_threaded_mainloop_unlock(loop);
            QThread::msleep(5);
            pa_threaded_mainloop_lock(loop);
        }
        return true;
    }

private:
    bool connect()
    {
        loop = pa_threaded_mainloop_new();
        if (!loop || pa_threaded_mainloop_start(loop) < 0)
            return false;
        pa_threaded_mainloop_lock(loop);
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Brainlark");
        bool ok = context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
        ok = ok && waitFor([this] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context)) || ready(); }) && ready();
        pa_threaded_mainloop_unlock(loop);
        return ok;
    }
};

namespace {

class Locker
{
public:
    explicit Locker(const PulseStream::Connection &c)
        : m_loop(c.loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~Locker() { pa_threaded_mainloop_unlock(m_loop); }
    Locker(const Locker &) = delete;
    Locker &operator=(const Locker &) = delete;

private:
    pa_threaded_mainloop *m_loop;
};

} // namespace

std::unique_ptr<PulseStream> PulseStream::open(int sampleRate, int channels, qint64 bufferBytes)
{
    std::shared_ptr<Connection> c = Connection::forNewStream();
    if (!c)
        return nullptr;
    Locker lock(*c);
    const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(sampleRate), uint8_t(channels)};
    pa_stream *stream = pa_stream_new(c->context, "Brainlark", &spec, nullptr);
    if (!stream)
        return nullptr;
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(bufferBytes);
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_playback(stream, nullptr, &attr, flags, nullptr, nullptr) < 0
        || !c->waitFor([stream] { return pa_stream_get_state(stream) != PA_STREAM_CREATING; })
        || pa_stream_get_state(stream) != PA_STREAM_READY) {
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        return nullptr;
    }
    return std::unique_ptr<PulseStream>(new PulseStream(std::move(c), stream));
}

PulseStream::PulseStream(std::shared_ptr<Connection> connection, pa_stream *stream)
    : m_connection(std::move(connection))
    , m_stream(stream)
{
}

PulseStream::~PulseStream()
{
    Locker lock(*m_connection);
    // A cancelled drain never calls back: nothing of it is left to free.
    if (m_drain) {
        if (pa_operation_get_state(m_drain) == PA_OPERATION_RUNNING)
            pa_operation_cancel(m_drain);
        pa_operation_unref(m_drain);
    }
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
}

bool PulseStream::hasFailed() const
{
    Locker lock(*m_connection);
    return !m_connection->ready() || pa_stream_get_state(m_stream) != PA_STREAM_READY;
}

qint64 PulseStream::bytesFree() const
{
    Locker lock(*m_connection);
    if (pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return 0;
    const size_t n = pa_stream_writable_size(m_stream);
    return n == size_t(-1) ? 0 : qint64(n);
}

qint64 PulseStream::write(const char *data, qint64 bytes)
{
    Locker lock(*m_connection);
    if (bytes <= 0 || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return 0;
    return pa_stream_write(m_stream, data, size_t(bytes), nullptr, 0, PA_SEEK_RELATIVE) < 0 ? 0 : bytes;
}

void PulseStream::drain()
{
    Locker lock(*m_connection);
    if (m_drain)
        return;
    m_drain = pa_stream_drain(
        m_stream, [](pa_stream *, int, void *drained) { *static_cast<bool *>(drained) = true; }, &m_drained);
}

bool PulseStream::isDrained() const
{
    Locker lock(*m_connection);
    return m_drained;
}
