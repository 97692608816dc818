/*
 * Each helper calls the system directly on the path's bytes, so no conversion of names ever takes
 * place.
 */
#include "tests/support/rawnames.h"

// Std
#include <algorithm>
#include <cerrno>

// System
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

bool WriteRawFile(const QByteArray &path, std::string_view bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // Close always runs. A short write counts as failure, and so does a failing close.
    return ::close(fd) == 0 && written == static_cast<ssize_t>(bytes.size());
}

QByteArray ReadRawFile(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray("<missing>");
    QByteArray bytes;
    char buffer[4096];
    ssize_t got = 0;
    // A read cut short by a signal is tried again with nothing appended. The loop stops at end of
    // file or on any other error, and keeps the bytes read up to then.
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        bytes.append(buffer, got > 0 ? got : 0);
    ::close(fd);
    return bytes;
}

bool MakeRawFolder(const QByteArray &path)
{
    return ::mkdir(path.constData(), 0755) == 0;
}

QList<QByteArray> RawEntries(const QByteArray &folder)
{
    QList<QByteArray> names;
    DIR *entries = ::opendir(folder.constData());
    if (!entries)
        return names;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(entries);
    // QByteArray compares bytes, so the result is in byte order whatever order readdir gave.
    std::sort(names.begin(), names.end());
    return names;
}

void RemoveRawEntries(const QByteArray &folder)
{
    for (const QByteArray &name : RawEntries(folder)) {
        const QByteArray path = folder + '/' + name;
        struct stat status = {};
        // lstat does not follow a link to a folder, so the link is unlinked rather than emptied.
        // Folders are emptied depth first, then removed; failures are ignored.
        if (::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode)) {
            RemoveRawEntries(path);
            ::rmdir(path.constData());
        } else {
            ::unlink(path.constData());
        }
    }
}

} // namespace testsupport
