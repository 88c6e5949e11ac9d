#pragma once
// Reading a whole file without trusting what the name points at: only
// ordinary files (links followed) are read, never a device, pipe or socket,
// and never more than a given number of bytes, so neither a pipe nor
// /dev/zero can hang or exhaust the program.
#include <QByteArray>
#include <QString>
#include <limits>

namespace forms {

// Sounds and pictures the program loads are at most a few megabytes; 64 MiB
// is far above any of them and still harmless to hold in memory.
constexpr qint64 MediaFileCap = qint64(64) << 20;
// Stored layouts, settings files and texts the program ships are a few
// kilobytes; 1 MiB is far above them.
constexpr qint64 SmallFileCap = qint64(1) << 20;

class RegularFile
{
public:
    enum class Status { Closed, Open, Missing, NotRegular, Unreadable, TooLarge, ReadFailed };

    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    // Opens path for reading if it names an ordinary file; never waits,
    // whatever the path names. Qt resource paths (":/...") are read too.
    bool open(const QString &path);
    bool isOpen() const { return m_status == Status::Open; }
    Status status() const { return m_status; }
    // The file's size when it was opened.
    qint64 size() const { return m_size; }
    // The file's bytes: as many as it had when opened, or fewer if it has
    // shrunk since. A file larger than cap gives TooLarge and nothing.
    bool read(QByteArray &bytes, qint64 cap = std::numeric_limits<qint64>::max());
    void close();

private:
    Status m_status = Status::Closed;
    int m_fd = -1;
    QString m_resource;
    qint64 m_size = 0;
};

// The whole of an ordinary file of at most cap bytes; empty when the path
// names anything else, cannot be read or is larger.
QByteArray readRegularFile(const QString &path, qint64 cap, RegularFile::Status *status = nullptr);

} // namespace forms
