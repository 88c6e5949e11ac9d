/*
 * Reads a whole file only when its path names an ordinary file: open checks the name with stat,
 * opens without blocking, checks the descriptor again with fstat and records the size; read then
 * fills a buffer of that size if the cap allows. Resource paths use QFileInfo and QFile instead.
 */
#include "fileread.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {

namespace {
bool isResourcePath(const QString &path)
{
    return path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("qrc:"));
}

// A missing file or path component gives Missing; any other error, such as EACCES, gives
// Unreadable.
RegularFile::Status statusOfErrno(int error)
{
    return error == ENOENT || error == ENOTDIR ? RegularFile::Status::Missing : RegularFile::Status::Unreadable;
}
} // namespace

RegularFile::~RegularFile()
{
    close();
}

bool RegularFile::open(const QString &path)
{
    // Closing first releases a previous descriptor or resource, so one object can be opened again.
    close();
    m_size = 0;
    if (path.isEmpty()) {
        m_status = Status::Missing;
        return false;
    }
    if (isResourcePath(path)) {
        const QFileInfo info(path);
        if (!info.exists())
            m_status = Status::Missing;
        else if (!info.isFile())
            m_status = Status::NotRegular;
        else {
            m_resource = path;
            m_size = info.size();
            m_status = Status::Open;
        }
        return isOpen();
    }

    const QByteArray native = QFile::encodeName(path);
    struct stat st{};
    // Looking before opening keeps a pipe's open from waiting for a writer
    // and a device's open from doing anything at all.
    if (::stat(native.constData(), &st) != 0) {
        m_status = statusOfErrno(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        m_status = Status::NotRegular;
        return false;
    }
    // The name may be pointed elsewhere between the look and the open:
    // O_NONBLOCK still keeps a pipe from blocking, and the open file is
    // checked again.
    int fd;
    // An open interrupted by a signal is retried rather than reported as a failure.
    do
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_status = statusOfErrno(errno);
        return false;
    }
    // This checks what was actually opened, not the name; anything but an ordinary file is closed
    // again.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        m_status = Status::NotRegular;
        return false;
    }
    m_fd = fd;
    m_size = qint64(st.st_size);
    m_status = Status::Open;
    return true;
}

bool RegularFile::read(QByteArray &bytes, qint64 cap)
{
    bytes.clear();
    if (!isOpen())
        return false;
    // The cap is checked against the size from open before anything is allocated: a 2 MiB file
    // under SmallFileCap gives TooLarge.
    if (m_size > cap) {
        m_status = Status::TooLarge;
        return false;
    }
    if (!m_resource.isEmpty()) {
        QFile file(m_resource);
        if (!file.open(QIODevice::ReadOnly)) {
            m_status = Status::ReadFailed;
            return false;
        }
        bytes = file.read(m_size);
        return true;
    }
    try {
        // A size the memory cannot hold throws bad_alloc, which is reported as TooLarge.
        bytes.resize(qsizetype(m_size));
    } catch (const std::bad_alloc &) {
        m_status = Status::TooLarge;
        return false;
    }
    qint64 done = 0;
    while (done < m_size) {
        const ssize_t got = ::read(m_fd, bytes.data() + done, size_t(m_size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            bytes.clear();
            m_status = Status::ReadFailed;
            return false;
        }
        if (got == 0)
            break; // shrunk since it was opened
        done += got;
    }
    // Drops the unfilled tail: 100 bytes at open with 60 left to read gives 60 bytes.
    bytes.truncate(qsizetype(done));
    return true;
}

void RegularFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_resource.clear();
    // Only Open becomes Closed, so a failure stays readable through status() after closing.
    if (m_status == Status::Open)
        m_status = Status::Closed;
}

QByteArray readRegularFile(const QString &path, qint64 cap, RegularFile::Status *status)
{
    RegularFile file;
    QByteArray bytes;
    if (file.open(path))
        file.read(bytes, cap);
    // Open after a successful read, otherwise the failure from open or read.
    if (status)
        *status = file.isOpen() ? RegularFile::Status::Open : file.status();
    return bytes;
}

} // namespace forms
