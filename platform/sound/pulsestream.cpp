#include "pulsestream.h"

#include <QDeadlineTimer>
#include <QThread>
#include <pulse/pulseaudio.h>

namespace {

// How long an open waits for the server.
constexpr int OpenWaitMs = 2000;

// The one connection, made again when the last one was lost.
struct Connection
{
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;

    ~Connection() { close(); }
    void close()
    {
        if (loop)
            pa_threaded_mainloop_stop(loop);
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
        }
        if (loop) {
            pa_threaded_mainloop_free(loop);
            loop = nullptr;
        }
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
    bool connect()
    {
        if (ready())
            return true;
        close();
        loop = pa_threaded_mainloop_new();
        if (!loop || pa_threaded_mainloop_start(loop) < 0) {
            close();
            return false;
        }
        pa_threaded_mainloop_lock(loop);
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Brainlark");
        bool ok = context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
        ok = ok && waitFor([this] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context)) || ready(); }) && ready();
        pa_threaded_mainloop_unlock(loop);
        if (!ok)
            close();
        return ok;
    }
};

Connection &connection()
{
    static Connection c;
    return c;
}

class Locker
{
public:
    Locker() { pa_threaded_mainloop_lock(connection().loop); }
    ~Locker() { pa_threaded_mainloop_unlock(connection().loop); }
};

} // namespace

std::unique_ptr<PulseStream> PulseStream::open(int sampleRate, int channels, qint64 bufferBytes)
{
    Connection &c = connection();
    if (!c.connect())
        return nullptr;
    Locker lock;
    const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(sampleRate), uint8_t(channels)};
    pa_stream *stream = pa_stream_new(c.context, "Brainlark", &spec, nullptr);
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
        || !c.waitFor([stream] { return pa_stream_get_state(stream) != PA_STREAM_CREATING; })
        || pa_stream_get_state(stream) != PA_STREAM_READY) {
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        return nullptr;
    }
    return std::unique_ptr<PulseStream>(new PulseStream(stream));
}

PulseStream::PulseStream(pa_stream *stream)
    : m_stream(stream)
    , m_drained(std::make_shared<bool>(false))
{
}

PulseStream::~PulseStream()
{
    Locker lock;
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
}

bool PulseStream::hasFailed() const
{
    Locker lock;
    return !connection().ready() || pa_stream_get_state(m_stream) != PA_STREAM_READY;
}

qint64 PulseStream::bytesFree() const
{
    Locker lock;
    if (pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return 0;
    const size_t n = pa_stream_writable_size(m_stream);
    return n == size_t(-1) ? 0 : qint64(n);
}

qint64 PulseStream::write(const char *data, qint64 bytes)
{
    Locker lock;
    if (bytes <= 0 || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return 0;
    return pa_stream_write(m_stream, data, size_t(bytes), nullptr, 0, PA_SEEK_RELATIVE) < 0 ? 0 : bytes;
}

void PulseStream::drain()
{
    if (m_draining)
        return;
    m_draining = true;
    Locker lock;
    // The flag outlives this stream if the server answers after it is gone.
    auto *flag = new std::shared_ptr<bool>(m_drained);
    pa_operation *op = pa_stream_drain(
        m_stream,
        [](pa_stream *, int, void *userdata) {
            auto *flag = static_cast<std::shared_ptr<bool> *>(userdata);
            **flag = true;
            delete flag;
        },
        flag);
    if (op)
        pa_operation_unref(op);
    else
        delete flag;
}

bool PulseStream::isDrained() const
{
    Locker lock;
    return *m_drained;
}
