// Qt
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("VELKARO: Halvoro Editor"));
    window.setFixedSize(747, 574);
    window.show();
    return app.exec();
}
