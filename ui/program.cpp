#include "ui/program.h"

// Qt
#include <QGuiApplication>

namespace ui {

void SetApplicationIdentity()
{
    // The name alone, not a display name: Qt would append a display name to
    // every window caption.
    QGuiApplication::setApplicationName(QStringLiteral("Velkaro"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VELKARO_VERSION));
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.velkaro.Velkaro"));
}

} // namespace ui
