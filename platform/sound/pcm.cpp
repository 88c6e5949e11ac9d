/*
 * Decodes a sound file image held in memory into interleaved signed 16-bit samples with
 * libsndfile. MemoryImage and the callbacks give libsndfile a read-only view of the bytes, with
 * one position that seek, read and tell share. decodeSound opens that view, checks the header,
 * reads every frame, and returns nothing when no frame comes out.
 */
#include "pcm.h"

#include "forms/fileread.h"

#include <sndfile.h>

#include <cstring>

namespace {

// libsndfile reads from memory through these callbacks.
struct MemoryImage
{
    const QByteArray *bytes;
    sf_count_t pos = 0;
};

sf_count_t imageLength(void *user)
{
    return static_cast<MemoryImage *>(user)->bytes->size();
}

sf_count_t imageSeek(sf_count_t offset, int whence, void *user)
{
    auto *m = static_cast<MemoryImage *>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = m->pos;
    else if (whence == SEEK_END)
        base = m->bytes->size();
    // Example: with a 100-byte image at position 40, SEEK_CUR with offset 70 gives 110, which is
    // past the end, so the seek fails and the position stays at 40.
    const sf_count_t target = base + offset;
    if (target < 0 || target > m->bytes->size())
        return -1;
    m->pos = target;
    return m->pos;
}

sf_count_t imageRead(void *ptr, sf_count_t count, void *user)
{
    auto *m = static_cast<MemoryImage *>(user);
    // Gives what is left, up to count bytes; at the end this is 0, which libsndfile takes as the
    // end of the data.
    const sf_count_t n = std::min<sf_count_t>(count, m->bytes->size() - m->pos);
    if (n <= 0)
        return 0;
    std::memcpy(ptr, m->bytes->constData() + m->pos, size_t(n));
    m->pos += n;
    return n;
}

// The image is opened only for reading, so nothing is ever written.
sf_count_t imageWrite(const void *, sf_count_t, void *)
{
    return 0;
}

sf_count_t imageTell(void *user)
{
    return static_cast<MemoryImage *>(user)->pos;
}

} // namespace

std::shared_ptr<const Pcm> decodeSound(const QByteArray &image)
{
    if (image.isEmpty())
        return {};
    SF_VIRTUAL_IO io{imageLength, imageSeek, imageRead, imageWrite, imageTell};
    MemoryImage memory{&image};
    SF_INFO info{};
    SNDFILE *file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!file)
        return {};
    auto pcm = std::make_shared<Pcm>();
    // The frame limit keeps frames times channels under 2^28 samples, so the byte count stays
    // under 2^29; with 2 channels, fewer than 134,217,728 frames are allowed.
    if (info.channels > 0 && info.channels <= 8 && info.samplerate > 0 && info.frames > 0
        && info.frames < (sf_count_t(1) << 28) / info.channels) {
        pcm->sampleRate = info.samplerate;
        pcm->channels = info.channels;
        pcm->samples.resize(qsizetype(info.frames * info.channels * 2));
        const sf_count_t got = sf_readf_short(file, reinterpret_cast<short *>(pcm->samples.data()), info.frames);
        // A short read keeps only the frames that arrived, and a negative count keeps none; an
        // empty Pcm is then dropped.
        pcm->samples.resize(qsizetype(std::max<sf_count_t>(got, 0) * info.channels * 2));
    }
    sf_close(file);
    if (pcm->isEmpty())
        return {};
    return pcm;
}

std::shared_ptr<const Pcm> decodeSoundFile(const QString &fileName)
{
    // A device, pipe or oversized file is no sound, like a missing one.
    return decodeSound(forms::readRegularFile(fileName, forms::MediaFileCap));
}
