#include "files/dumpfolder.h"

// lib
#include "dump/dumptext.h"
#include "dump/sysexbytes.h"
#include "files/dumpbackup.h"
#include "files/folderrows.h"
#include "files/systempath.h"

// Qt
#include <QDir>

// Std
#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

// System
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Enough for both markers after a byte-order mark and a few blank lines.
constexpr std::size_t kHeadBytes = 512;

} // namespace

bool StartsLikeDump(const QString &path)
{
    // Non-blocking, as Load opens: a pipe in the folder must not hold the
    // list up. Only regular files count.
    const int fd = ::open(files::SystemPath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string head(kHeadBytes, '\0');
    struct stat status = {};
    ssize_t got = -1;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        do
            got = ::read(fd, head.data(), head.size());
        while (got < 0 && errno == EINTR);
    }
    ::close(fd);
    if (got <= 0)
        return false;
    head.resize(static_cast<std::size_t>(got));
    if (dump::IsBinarySysex(head))
        return dump::IsHalvoroSysex(head);
    const std::string text = dump::ReadDumpText(head);
    return dump::HasSysexStart(text) && dump::HasHalvoroId(text);
}

QStringList DumpFilesToCompare(const QString &folder)
{
    const QDir dir(folder);
    std::vector<std::pair<QString, QString>> backups; // key, name
    QStringList others;
    for (const QString &name : files::FileNames(folder)) {
        if (!StartsLikeDump(dir.filePath(name)))
            continue;
        const QString key = BackupOrderKey(name);
        if (key.isEmpty())
            others.append(name);
        else
            backups.emplace_back(key, name);
    }
    std::sort(backups.begin(), backups.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList names;
    names.reserve(static_cast<qsizetype>(backups.size()) + others.size());
    for (const auto &backup : backups)
        names.append(backup.second);
    return names + others;
}

} // namespace files
