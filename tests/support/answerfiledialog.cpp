#include "tests/support/answerfiledialog.h"

// Qt
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace testsupport {

void AnswerDialog(QObject *parent, const std::function<void(QFileDialog &)> &answer)
{
    auto *timer = new QTimer(parent);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
    });
    timer->start();
}

void AnswerFileDialog(const QString &path, const std::function<void(QFileDialog &)> &look)
{
    AnswerDialog(nullptr, [path, look](QFileDialog &dialog) {
        if (look)
            look(dialog);
        if (path.isEmpty()) {
            dialog.reject();
            return;
        }
        // Typed into the name box: selectFile() leaves the box alone once it
        // has the focus, and Open then finds no name and keeps the dialog
        // open, which depends on how soon the dialog is active.
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        // Open: QFileDialog's own accept(), protected there, public in QDialog.
        static_cast<QDialog &>(dialog).accept();
    });
}

} // namespace testsupport
