#pragma once
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include "sound/pcm.h"

#include <cmath>
#include <memory>

// A whole mono 16-bit WAV file of a 440 Hz tone.
inline QByteArray toneWav(int ms, int rate = 22050)
{
    const int frames = rate * ms / 1000;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + frames * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(frames * 2);
    for (int i = 0; i < frames; ++i)
        out << qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
    return data;
}

// A decoded mono 16-bit sound of MS milliseconds at one level.
inline std::shared_ptr<const Pcm> tonePcm(int ms)
{
    auto pcm = std::make_shared<Pcm>();
    pcm->sampleRate = 22050;
    pcm->channels = 1;
    pcm->samples = QByteArray(pcm->sampleRate * ms / 1000 * 2, 0x10);
    return pcm;
}
