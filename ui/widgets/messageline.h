#pragma once

// Qt
#include <QLabel>

namespace ui {

class Announcer;

// A line where the program says what happened: the status line and the file
// line. It paints as a plain label; to assistive technology its name stays
// what the line is ("Status line") and its description and value carry the
// text shown, or the words for an empty line while there is none, so it is
// never nameless and the first message is a change like any other. The
// words come with its name (SetAccessibleWords).
class MessageLine : public QLabel
{
    Q_OBJECT

public:
    explicit MessageLine(QWidget *parent = nullptr);

    // Shows the text and tells assistive technology of it.
    void setMessage(const QString &text);

    // From now on a screen reader also says each message where the focus
    // is (Announcer); for the lines that carry the outcome of what the user
    // did, and only one line for each message.
    void announceMessages();

    // The text as a screen reader reads it.
    QString spokenText() const;
    // What it reads while it shows no text.
    void setEmptyWords(const QString &words);

private:
    bool m_announces = false;
    QString m_emptyWords;
    Announcer *m_announcer = nullptr;
};

} // namespace ui
