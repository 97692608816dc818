#include "files/filereader.h"

// lib
#include "files/pathproblems.h"

// Qt
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Std
#include <cerrno>

// System
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Bytes asked of each read(2): a dump fits in one, a big file takes a few.
constexpr std::size_t kReadChunk = 64 * 1024;

} // namespace

FileRead ReadWholeFile(const QString &path)
{
    FileRead result;
    const QFileInfo info(path);
    result.reason = NameProblem(path, info);
    if (!result.reason.isEmpty())
        return result;
    if (!info.exists()) {
        result.reason = info.dir().exists() ? QStringLiteral("FILE NOT FOUND") : QStringLiteral("FOLDER NOT FOUND");
        return result;
    }

    // Non-blocking, so a pipe put in the file's place since the check above
    // cannot hold the open up; it is refused below like any other non-file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.reason = SystemReason(errno, path);
        return result;
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        result.reason = SystemReason(errno, path);
    } else if (!S_ISREG(status.st_mode)) {
        result.reason = QStringLiteral("NOT A REGULAR FILE");
    } else if (status.st_size > kMaxReadBytes) {
        // Refused before reading: read whole, it could end the program on
        // std::bad_alloc.
        result.reason = QStringLiteral("FILE TOO LARGE");
    } else {
        // Read to the end the file reports, not to the size seen at the
        // start: a file still growing is read whole or refused as too large.
        result.bytes.reserve(static_cast<std::size_t>(status.st_size));
        std::size_t filled = 0;
        for (;;) {
            result.bytes.resize(filled + kReadChunk);
            const ssize_t got = ::read(fd, result.bytes.data() + filled, kReadChunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                result.reason = SystemReason(errno, path);
                break;
            }
            if (got == 0)
                break;
            filled += static_cast<std::size_t>(got);
            if (filled > static_cast<std::size_t>(kMaxReadBytes)) {
                result.reason = QStringLiteral("FILE TOO LARGE");
                break;
            }
        }
        result.bytes.resize(filled);
    }
    ::close(fd);
    if (!result.reason.isEmpty()) {
        // Half a file is no file: the caller keeps whatever it held.
        result.bytes.clear();
        result.bytes.shrink_to_fit();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace files
