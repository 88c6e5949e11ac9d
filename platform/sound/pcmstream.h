#pragma once
// Mono 16-bit sound that is played while it is still being made (speech as
// the synthesiser produces it). The producer writes chunks, waiting while
// the buffer is full, so however long the sound, only a few seconds of it
// are held. The player reads what is there and never waits. Cancelling
// drops what is held and makes the producer's next write fail. Thread-safe.
#include <QByteArray>
#include <QMutex>
#include <QWaitCondition>
#include <functional>

class PcmStream
{
public:
    explicit PcmStream(int sampleRate, int capacityMs = 2000);
    virtual ~PcmStream() = default;
    PcmStream(const PcmStream &) = delete;
    PcmStream &operator=(const PcmStream &) = delete;

    int sampleRate() const { return m_sampleRate; }

    // Producer. write waits for room; false when the stream was cancelled.
    bool write(const char *data, qint64 bytes);
    // Nothing more will be written.
    void finish();

    // Player. read takes up to maxBytes of what is held now.
    qint64 read(char *data, qint64 maxBytes);
    // Drops up to maxBytes unplayed (a player without a device).
    qint64 skip(qint64 maxBytes);
    qint64 available() const;
    // Finished and everything read.
    bool atEnd() const;
    // Called from the producer's thread after each write and at the finish;
    // a callback set to nothing is never called after setReadyCallback
    // returns.
    void setReadyCallback(std::function<void()> ready);

    // Either side.
    void cancel();
    bool isCancelled() const;
    bool isFinished() const;
    // Frames written so far: the whole length once finished.
    qint64 writtenFrames() const;
    qint64 durationMs() const;

private:
    qint64 take(char *data, qint64 maxBytes);
    void notifyReady();

    const int m_sampleRate;
    const qint64 m_capacity; // bytes
    mutable QMutex m_mutex;
    QWaitCondition m_room;
    QByteArray m_ring;
    qint64 m_head = 0; // read position in the ring
    qint64 m_size = 0; // bytes held
    qint64 m_written = 0;
    bool m_finished = false;
    bool m_cancelled = false;
    std::function<void()> m_ready;
    QMutex m_readyMutex;
};
