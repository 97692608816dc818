/*
 * Puts test files on disk after making their folders; a sparse file is made by resizing an empty
 * file instead of writing its bytes.
 */
#include "tests/support/fixturefile.h"

// Qt
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

bool WriteFile(const QString &path, std::string_view bytes)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    // True only when every byte was written and the flush went through.
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.flush();
}

bool WriteSparseFile(const QString &path, qint64 size)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

} // namespace testsupport
