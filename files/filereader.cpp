#include "files/filereader.h"

// lib
#include "files/pathproblems.h"
#include "files/systempath.h"

// Std
#include <algorithm>
#include <cerrno>

// System
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// The least a file that grows while it is read makes its buffer grow by.
constexpr std::size_t kReadChunk = 64 * 1024;

} // namespace

FileRead ReadWholeFile(const QString &path)
{
    FileRead result;
    result.reason = NameProblem(path);
    if (!result.reason.isEmpty())
        return result;
    if (KindAt(path) == PathKind::Nothing) {
        result.reason = KindAt(FolderOf(path)) == PathKind::Folder ? QStringLiteral("FILE NOT FOUND")
                                                                   : QStringLiteral("FOLDER NOT FOUND");
        return result;
    }

    // Non-blocking, so a pipe put in the file's place since the check above
    // cannot hold the open up; it is refused below like any other non-file.
    const int fd = ::open(SystemPath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
        // The buffer holds one byte more than that size, so a file that
        // stayed as it was is read in one call and the call that finds its
        // end needs no bigger buffer: growing it would copy the whole file
        // into fresh memory again.
        const std::size_t most = static_cast<std::size_t>(kMaxReadBytes) + 1;
        result.bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
        std::size_t filled = 0;
        for (;;) {
            if (filled == result.bytes.size())
                result.bytes.resize(std::min(most, filled + std::max(filled / 2, kReadChunk)));
            const ssize_t got = ::read(fd, result.bytes.data() + filled, result.bytes.size() - filled);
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
