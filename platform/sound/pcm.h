#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

// Decoded sound: interleaved signed 16-bit samples.
struct Pcm
{
    QByteArray samples;
    int sampleRate = 0;
    int channels = 0;

    qint64 frames() const { return channels > 0 ? samples.size() / (2 * channels) : 0; }
    qint64 durationMs() const { return sampleRate > 0 ? frames() * 1000 / sampleRate : 0; }
    bool isEmpty() const { return frames() == 0; }
};

// Decodes a whole sound file image (WAV and the other formats libsndfile
// reads). Anything unreadable gives nothing.
std::shared_ptr<const Pcm> decodeSound(const QByteArray &image);
// Reads and decodes a file; a missing or unreadable file gives nothing.
std::shared_ptr<const Pcm> decodeSoundFile(const QString &fileName);
