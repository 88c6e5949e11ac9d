/*
 * A fixed-size byte ring between one producer and a player. write copies into the tail and blocks
 * on m_room while the ring is full. take copies from the head, or drops from it, without waiting,
 * and wakes the producer. cancel empties the ring and wakes a waiting write, which then returns
 * false. finish and each chunk of a write call the ready callback outside the data lock.
 */
#include "pcmstream.h"

#include <algorithm>
#include <cstring>

PcmStream::PcmStream(int sampleRate, int capacityMs)
    : m_sampleRate(sampleRate)
    , m_capacity(std::max<qint64>(2, qint64(sampleRate) * capacityMs / 1000 * 2))
{
    m_ring.resize(m_capacity);
}

bool PcmStream::write(const char *data, qint64 bytes)
{
    while (bytes > 0) {
        qint64 n = 0;
        {
            QMutexLocker lock(&m_mutex);
            while (!m_cancelled && m_size == m_capacity)
                m_room.wait(&m_mutex);
            if (m_cancelled)
                return false;
            n = std::min(bytes, m_capacity - m_size);
            // The chunk may wrap: with capacity 10, head 6, size 2 and n 5, tail is 8, so two
            // bytes go to 8..9 and three to 0..2.
            qint64 tail = (m_head + m_size) % m_capacity;
            const qint64 first = std::min(n, m_capacity - tail);
            std::memcpy(m_ring.data() + tail, data, size_t(first));
            std::memcpy(m_ring.data(), data + first, size_t(n - first));
            m_size += n;
            m_written += n;
        }
        data += n;
        bytes -= n;
        // Called with m_mutex released, so a callback that reads the stream does not block on it.
        notifyReady();
    }
    return true;
}

void PcmStream::finish()
{
    {
        QMutexLocker lock(&m_mutex);
        m_finished = true;
    }
    notifyReady();
}

qint64 PcmStream::take(char *data, qint64 maxBytes)
{
    QMutexLocker lock(&m_mutex);
    // Only whole 16-bit samples are taken: a maxBytes of 7 takes at most 6.
    const qint64 n = std::min(maxBytes & ~qint64(1), m_size);
    if (n <= 0)
        return 0;
    if (data) {
        const qint64 first = std::min(n, m_capacity - m_head);
        std::memcpy(data, m_ring.constData() + m_head, size_t(first));
        std::memcpy(data + first, m_ring.constData(), size_t(n - first));
    }
    m_head = (m_head + n) % m_capacity;
    m_size -= n;
    m_room.wakeAll();
    return n;
}

qint64 PcmStream::read(char *data, qint64 maxBytes)
{
    return take(data, maxBytes);
}

qint64 PcmStream::skip(qint64 maxBytes)
{
    return take(nullptr, maxBytes);
}

qint64 PcmStream::available() const
{
    QMutexLocker lock(&m_mutex);
    return m_size;
}

bool PcmStream::atEnd() const
{
    QMutexLocker lock(&m_mutex);
    // A cancelled stream counts as ended as soon as it is empty, so the player stops without
    // waiting for finish.
    return (m_finished || m_cancelled) && m_size == 0;
}

void PcmStream::setReadyCallback(std::function<void()> ready)
{
    // This lock is separate from m_mutex and is held while the callback runs, so once this
    // returns, no call of the old callback is still going on.
    QMutexLocker lock(&m_readyMutex);
    m_ready = std::move(ready);
}

void PcmStream::notifyReady()
{
    QMutexLocker lock(&m_readyMutex);
    if (m_ready)
        m_ready();
}

void PcmStream::cancel()
{
    QMutexLocker lock(&m_mutex);
    m_cancelled = true;
    m_head = 0;
    m_size = 0;
    m_room.wakeAll();
}

bool PcmStream::isCancelled() const
{
    QMutexLocker lock(&m_mutex);
    return m_cancelled;
}

bool PcmStream::isFinished() const
{
    QMutexLocker lock(&m_mutex);
    return m_finished;
}

qint64 PcmStream::writtenFrames() const
{
    QMutexLocker lock(&m_mutex);
    // Two bytes per frame, since the stream is mono.
    return m_written / 2;
}

qint64 PcmStream::durationMs() const
{
    return m_sampleRate > 0 ? writtenFrames() * 1000 / m_sampleRate : 0;
}
