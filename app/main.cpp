// lib
#include "editor/colours.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "ui/form1.h"
#include "ui/modalmessagebox.h"

// Qt
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The name alone, not a display name: Qt would append a display name to
    // every window caption.
    QApplication::setApplicationName(QStringLiteral("Velkaro"));
    QApplication::setApplicationVersion(QStringLiteral(VELKARO_VERSION));
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.velkaro.Velkaro"));

    ui::ModalMessageBox box;
    editor::Editor editor(box);
    editor::FilePanel filePanel(editor);
    editor::Colours colours;
    ui::Form1 window(editor, filePanel, colours);
    window.show();
    return QApplication::exec();
}
