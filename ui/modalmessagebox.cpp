#include "ui/modalmessagebox.h"

// Qt
#include <QApplication>
#include <QMessageBox>

namespace ui {

void ModalMessageBox::show(const std::string &text)
{
    // Centred over whichever window the user was working in.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    // A field may hold any character; it is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace ui
