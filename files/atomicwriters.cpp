#include "files/atomicwriters.h"

// lib
#include "files/pathproblems.h"
#include "files/systempath.h"

// Qt
#include <QByteArray>
#include <QDir>
#include <QRandomGenerator>

// Std
#include <cerrno>
#include <climits>
#include <cstdio>

// System
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Temporary names tried before giving up: only a folder crowded with our own
// leftovers, or another program racing for the very same names, needs more
// than one.
constexpr int kMostTemporaryNames = 100;

// The file a link leads to, followed as far as it goes, so that saving
// through a link replaces what it names rather than the link itself.
QString FollowLinks(const QString &path)
{
    QString followed = path;
    for (int depth = 0; depth < 40 && IsLink(followed); ++depth) {
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(SystemPath(followed).constData(), target.data(), target.size());
        if (length < 0 || length >= target.size())
            return path;
        target.resize(length);
        // A relative target starts at the link's folder.
        followed = QDir::cleanPath(QDir(FolderOf(followed)).absoluteFilePath(HeldPath(target)));
    }
    return IsLink(followed) ? path : followed;
}

// A file of this program's own making that is removed again unless it was
// given its final name: whatever fails half way, nothing stays behind.
class TemporaryFile
{
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        closeQuietly();
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
    }

    // A new private file beside target; errno tells why when false.
    bool create(const QString &target)
    {
        const qsizetype cut = target.lastIndexOf(QLatin1Char('/')) + 1;
        const QString stem = target.left(cut) + QLatin1Char('.') + target.mid(cut) + QLatin1Char('.');
        for (int attempt = 0; attempt < kMostTemporaryNames; ++attempt) {
            const QByteArray path = SystemPath(stem + RandomSuffix());
            m_fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (m_fd >= 0) {
                m_path = path;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // Every byte written and on disk, with the permissions given, and the
    // descriptor closed: a close can be the first to report a failed write.
    bool finish(const std::string &bytes, mode_t mode)
    {
        const char *data = bytes.data();
        std::size_t left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(m_fd, data, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                if (written == 0)
                    errno = EIO;
                return false;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        if (::fchmod(m_fd, mode) != 0 || ::fsync(m_fd) != 0)
            return false;
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

    const QByteArray &path() const { return m_path; }
    // It has its final name now: nothing to remove.
    void keep() { m_path.clear(); }

private:
    static QString RandomSuffix()
    {
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        return suffix;
    }

    void closeQuietly()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int m_fd = -1;
    QByteArray m_path;
};

// A new name is on disk only once its folder is: without this a crash soon
// after could lose the whole file, though every byte of it was written.
bool SyncFolder(const QString &file)
{
    const int fd = ::open(SystemPath(FolderOf(file)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A name just published whose folder could not be synced is taken back, so
// that a failure reported is a file not there, not one that may vanish.
QString SyncFolderOrTakeBack(const QString &target, const QByteArray &published)
{
    if (SyncFolder(target))
        return {};
    const int error = errno;
    ::unlink(published.constData());
    return SystemReason(error, target);
}

} // namespace

QString ReplaceFileAtomically(const QString &path, const std::string &bytes)
{
    const QString problem = WriteProblem(path);
    if (!problem.isEmpty())
        return problem;

    const QString target = FollowLinks(path);
    const QByteArray targetName = SystemPath(target);
    struct stat existing = {};
    const bool replacing = ::stat(targetName.constData(), &existing) == 0;
    // Replacing it would succeed (the folder is writable), but the user
    // marked the file as not to be changed.
    if (replacing && ::access(targetName.constData(), W_OK) != 0)
        return QStringLiteral("EXISTING FILE ") + ShownPath(target) + QStringLiteral(" IS NOT WRITABLE");

    TemporaryFile file;
    if (!file.create(target))
        return SystemReason(errno, path);
    // A replaced file keeps its permissions; a new one gets the user's.
    const mode_t mode = replacing ? (existing.st_mode & 07777) : NewFileMode();
    if (!file.finish(bytes, mode))
        return SystemReason(errno, path);
    if (::rename(file.path().constData(), targetName.constData()) != 0)
        return SystemReason(errno, path);
    file.keep();
    return replacing ? QString() : SyncFolderOrTakeBack(target, targetName);
}

QString CreateFileAtomically(const QString &path, const std::string &bytes)
{
    const QString problem = WriteProblem(path);
    if (!problem.isEmpty())
        return problem;
    if (KindAt(path) != PathKind::Nothing || IsLink(path))
        return kFileExists;

    TemporaryFile file;
    if (!file.create(path))
        return SystemReason(errno, path);
    if (!file.finish(bytes, NewFileMode()))
        return SystemReason(errno, path);

    const QByteArray to = SystemPath(path);
    // Exclusive: fails if the name was taken since it was checked above.
    int published = ::renameat2(AT_FDCWD, file.path().constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (published == 0) {
        file.keep();
    } else if (errno == EINVAL || errno == ENOSYS) {
        // A file system without exclusive renames: a hard link is exclusive
        // too, and the temporary name goes with the TemporaryFile.
        published = ::link(file.path().constData(), to.constData());
    }
    if (published != 0)
        return errno == EEXIST ? kFileExists : SystemReason(errno, path);
    return SyncFolderOrTakeBack(path, to);
}

} // namespace files
