#include "files/pathproblems.h"

// lib
#include "files/systempath.h"

// Std
#include <cstring>

namespace files {

QString NameProblem(const QString &path)
{
    // The system takes a path only up to a NUL: "a<NUL>b" would name "a".
    if (path.contains(QChar(u'\0')))
        return QStringLiteral("NAME HOLDS AN INVALID CHARACTER");
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return QStringLiteral("NO FILE NAME GIVEN");
    const PathKind kind = KindAt(path);
    if (kind == PathKind::Folder)
        return QStringLiteral("NAME IS A FOLDER");
    // A pipe waits for a writer and a device such as /dev/zero never ends, so
    // reading either would hang; saving would replace it with a plain file.
    if (kind == PathKind::Other)
        return QStringLiteral("NOT A REGULAR FILE");
    return {};
}

// What stops a file being written at path at all, before anything is opened.
QString WriteProblem(const QString &path)
{
    QString problem = NameProblem(path);
    if (problem.isEmpty() && KindAt(FolderOf(path)) != PathKind::Folder)
        problem = QStringLiteral("FOLDER NOT FOUND");
    return problem;
}

QString SystemReason(int error, const QString &path)
{
    return UpperCaseKeepingPath(QString::fromLocal8Bit(std::strerror(error)), path);
}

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

} // namespace files
