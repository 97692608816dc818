#include "ui/modalmessagebox.h"

// Qt
#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

namespace ui {

void ModalMessageBox::show(const std::string &text)
{
    // Centred over whichever window the user was working in.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    // A field may hold any character; it is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    // Some styles put a tick on OK; the box carries no picture at all.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

} // namespace ui
