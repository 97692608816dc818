/*
 * Reads the whole file through QFile, or gives "<missing>" when opening fails.
 */
#include "tests/support/readfile.h"

// Qt
#include <QFile>

namespace testsupport {

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace testsupport
