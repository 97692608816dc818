// lib
#include "dump/hextonumber.h"
#include "ui/modalmessagebox.h"

// Qt
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class ModalMessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // Sets the application name that the box is expected to use as its window title; the check at
    // the end compares against it.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Velkaro")); }
    void showsTheTextWithOneOkAndWaits();
};

// HexToNumber does not return until the modal box closes, so the box is inspected and closed from
// a zero-delay timer that fires inside the box's own event loop.
void ModalMessageBoxTest::showsTheTextWithOneOkAndWaits()
{
    // Each default differs from the expected result, so if no box appears, every check below fails
    // rather than passing by chance.
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QList<QAbstractButton *> buttons;
    Qt::TextFormat format = Qt::AutoText;
    bool modal = false;
    bool okHasIcon = true;
    // Looks at the box while it is up, then presses its one button.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons();
        okHasIcon = !box->button(QMessageBox::Ok)->icon().isNull();
        format = box->textFormat();
        modal = box->isModal();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });

    ui::ModalMessageBox box;
    // A field whose text would be markup if it were read as rich text.
    const auto value = dump::HexToNumber("<b", box);

    QVERIFY(!value.has_value());
    QCOMPARE(title, QStringLiteral("Velkaro"));
    QCOMPARE(text, QStringLiteral("Error in Hex string! (<b)"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons.size(), 1);
    QVERIFY(!okHasIcon);
    QCOMPARE(format, Qt::PlainText);
    QVERIFY(modal);
}

QTEST_MAIN(ModalMessageBoxTest)
#include "modalmessagebox_test.moc"
