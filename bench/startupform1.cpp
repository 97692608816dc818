// Starts the editor's main window exactly as the program does, and exits as
// soon as it is on screen (scripts/bench-startup compares it with
// startupbare.cpp).

// lib
#include "bench/quitwhenexposed.h"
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
    QApplication::setApplicationName(QStringLiteral("Velkaro"));

    ui::ModalMessageBox box;
    editor::Editor editor(box);
    editor::FilePanel filePanel(editor);
    editor::Colours colours;
    ui::Form1 window(editor, filePanel, colours);
    bench::QuitWhenExposed(window);
    window.show();
    return QApplication::exec();
}
