// The least any Qt window that shows text can cost: a bare widget of the
// main window's size and caption holding one label, shown and closed as soon
// as it is on screen, like startupform1.cpp. With --stay-open it stays, as
// the real program does, for velkaro_pixelwatch to watch it settle.

// lib
#include "bench/quitwhenexposed.h"
#include "ui/shared/geometry.h"

// Qt
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velkaro"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("VELKARO: Halvoro Editor"));
    // The main window's own size, so that both fill and send as many pixels.
    window.resize(ui::geometry::ClientSize(ui::geometry::kForm1Client));
    auto *label = new QLabel(QStringLiteral("Setup 1"), &window);
    label->move(8, 16);
    if (!QApplication::arguments().contains(QStringLiteral("--stay-open")))
        bench::QuitWhenExposed(window);
    window.show();
    return QApplication::exec();
}
