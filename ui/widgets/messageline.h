#pragma once

// Qt
#include <QLabel>

namespace ui {

// A line where the program says what happened: the status line and the file
// line. It paints as a plain label; to assistive technology its name stays
// what the line is ("Status line") and its description and value carry the
// text shown, "empty" while there is none, so it is never nameless and the
// first message is a change like any other.
class MessageLine : public QLabel
{
    Q_OBJECT

public:
    MessageLine(const QString &spokenName, QWidget *parent = nullptr);

    // Shows the text and tells assistive technology of it.
    void setMessage(const QString &text);

    // The text as a screen reader reads it.
    QString spokenText() const;
};

} // namespace ui
