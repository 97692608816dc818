#pragma once

// Qt
#include <QByteArray>
#include <QString>

namespace testsupport {

// The bytes of the file at path, exactly as on disk, or "<missing>" when it
// cannot be opened: the one way tests read back what was written.
QByteArray ReadFile(const QString &path);

} // namespace testsupport
