// lib
#include "ui/sharedpalettestyle.h"

// Qt
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

namespace {

// A window with a palette of its own, so each child gets a palette object of
// its own: equal buttons and lists, and one button of another colour.
QImage DrawWindow(QStyle *style)
{
    // The window is a local and the buttons and lists are its children, so all of them go when the
    // function returns. Setting the style on each child as well as on the window makes every
    // widget draw through the style being tested.
    QWidget window;
    window.setStyle(style);
    QPalette grey = window.palette();
    grey.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    window.setPalette(grey);
    window.resize(300, 200);
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(QStringLiteral("Setup %1").arg(i + 1), &window);
        button->setStyle(style);
        button->setGeometry(8, 8 + 28 * i, 80, 24);
        button->setCheckable(true);
        // Only the third button (i == 2) is checked, so the drawing holds both checked and
        // unchecked buttons of otherwise equal palettes.
        button->setChecked(i == 2);
        auto *list = new QComboBox(&window);
        list->setStyle(style);
        list->addItem(QStringLiteral("C1 Kick"));
        list->setGeometry(100, 8 + 28 * i, 120, 24);
    }
    auto *red = new QPushButton(&window);
    red->setStyle(style);
    QPalette face = red->palette();
    // Only this button's Button colour differs, so a drawing that gave it the grey of the others
    // would change the pixels and fail the comparison.
    face.setColor(QPalette::Button, Qt::red);
    red->setPalette(face);
    red->setGeometry(8, 130, 24, 24);
    // grab() renders the window without showing it, so the two drawings can be compared pixel for
    // pixel.
    return window.grab().toImage();
}

} // namespace

class SharedPaletteStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void drawsTheSamePixelsAsItsBaseStyle()
    {
        // Two separate Fusion instances. plain draws the reference and is deleted at the end; the
        // second is handed to SharedPaletteStyle.
        QStyle *plain = QStyleFactory::create(QStringLiteral("Fusion"));
        ui::SharedPaletteStyle shared(QStyleFactory::create(QStringLiteral("Fusion")));
        const QImage expected = DrawWindow(plain);
        // Twice: the second time every look comes from the style's cache.
        QCOMPARE(DrawWindow(&shared), expected);
        QCOMPARE(DrawWindow(&shared), expected);
        delete plain;
    }

    void leavesTheCallersOptionAsItWas()
    {
        ui::SharedPaletteStyle shared(QStyleFactory::create(QStringLiteral("Fusion")));
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        QStyleOptionButton first;
        first.rect = QRect(0, 0, 40, 30);
        first.palette.setColor(QPalette::Button, Qt::blue);
        shared.drawControl(QStyle::CE_PushButton, &first, &painter);

        QStyleOptionButton second = first;
        // Setting the colour again gives second a palette object of its own, though its colours
        // equal first's. The first draw has already been done with a blue palette.
        second.palette.setColor(QPalette::Button, Qt::blue); // equal colours, an object of its own
        second.palette.setCurrentColorGroup(QPalette::Inactive);
        // own keeps a copy of that palette object, so the check after the draw can tell whether
        // the caller's option still holds the same object.
        const QPalette own = second.palette;
        shared.drawControl(QStyle::CE_PushButton, &second, &painter);
        // isCopyOf holds only while second.palette still shares its data with own, so drawControl
        // must not leave another palette object in the caller's option, even one with equal
        // colours.
        QVERIFY(second.palette.isCopyOf(own));
        QCOMPARE(second.palette.currentColorGroup(), QPalette::Inactive);
    }
};

QTEST_MAIN(SharedPaletteStyleTest)
#include "sharedpalettestyle_test.moc"
