#include "editor/dumpfile.h"

// Qt
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

// Std
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

// System
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace editor {

namespace {

// An empty name or a folder name would otherwise reach the file system as the
// folder itself and come back as a puzzling error text.
QString NameProblem(const QString &path, const QFileInfo &info)
{
    // The system takes a path only up to a NUL: "a<NUL>b" would name "a".
    if (path.contains(QChar(u'\0')))
        return QStringLiteral("NAME HOLDS AN INVALID CHARACTER");
    if (path.endsWith(QLatin1Char('/')) || info.fileName().isEmpty())
        return QStringLiteral("NO FILE NAME GIVEN");
    if (info.isDir())
        return QStringLiteral("NAME IS A FOLDER");
    // A pipe waits for a writer and a device such as /dev/zero never ends, so
    // reading either would hang; saving would replace it with a plain file.
    if (info.exists() && !info.isFile())
        return QStringLiteral("NOT A REGULAR FILE");
    return {};
}

// What stops a file being written at path at all, before anything is opened.
QString WriteProblem(const QString &path, const QFileInfo &info)
{
    QString problem = NameProblem(path, info);
    if (problem.isEmpty() && !info.dir().exists())
        problem = QStringLiteral("FOLDER NOT FOUND");
    return problem;
}

QString SystemReason(const QFileDevice &file)
{
    return UpperCaseKeepingPath(file.errorString(), file.fileName());
}

} // namespace

QString UpperCaseKeepingPath(const QString &reason, const QString &path)
{
    QString result;
    qsizetype from = 0;
    // Piece by piece: a capital can be longer than its letter ("ß" is "SS").
    for (qsizetype at = path.isEmpty() ? -1 : reason.indexOf(path); at >= 0; at = reason.indexOf(path, from)) {
        result += reason.mid(from, at - from).toUpper() + path;
        from = at + path.size();
    }
    return result + reason.mid(from).toUpper();
}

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
    if (info.size() > kMaxReadBytes) {
        result.reason = QStringLiteral("FILE TOO LARGE");
        return result;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.reason = SystemReason(file);
        return result;
    }
    // Straight into the string: a readAll() and a copy would hold a huge
    // file twice. A file that tells no size (a pipe, /proc) goes through readAll().
    if (file.isSequential() || file.size() == 0) {
        const QByteArray data = file.readAll();
        result.bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    } else {
        result.bytes.resize(static_cast<std::size_t>(file.size()));
        const qint64 got = file.read(result.bytes.data(), file.size());
        result.bytes.resize(static_cast<std::size_t>(std::max<qint64>(got, 0)));
    }
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.reason = SystemReason(file);
        return result;
    }
    result.ok = true;
    return result;
}

QString WriteFileAtomically(const QString &path, const std::string &bytes)
{
    const QFileInfo info(path);
    const QString problem = WriteProblem(path, info);
    if (!problem.isEmpty())
        return problem;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return SystemReason(file);
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const QString reason = SystemReason(file);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return SystemReason(file);
    return {};
}

QString WriteNewFileAtomically(const QString &path, const std::string &bytes)
{
    const QFileInfo info(path);
    const QString problem = WriteProblem(path, info);
    if (!problem.isEmpty())
        return problem;
    if (info.exists() || info.isSymLink())
        return kFileExists;

    QTemporaryFile file(info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".XXXXXX")));
    if (!file.open())
        return SystemReason(file);
    // A temporary file is private to its owner; the finished one gets the
    // permissions any new file of the user gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size || !file.flush() || ::fchmod(file.handle(), 0666 & ~mask) != 0
        || ::fsync(file.handle()) != 0)
        return SystemReason(file);

    const QByteArray from = QFile::encodeName(file.fileName());
    const QByteArray to = QFile::encodeName(path);
    // Exclusive: fails if the name was taken since it was checked above.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        file.setAutoRemove(false);
        return {};
    }
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without exclusive renames: a hard link is exclusive
        // too, and the temporary name goes with the QTemporaryFile.
        if (::link(from.constData(), to.constData()) == 0)
            return {};
    }
    if (errno == EEXIST)
        return kFileExists;
    return UpperCaseKeepingPath(QString::fromLocal8Bit(std::strerror(errno)), path);
}

} // namespace editor
