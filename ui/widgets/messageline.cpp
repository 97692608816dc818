#include "ui/widgets/messageline.h"

// lib
#include "ui/widgets/accessiblefactory.h"
#include "ui/widgets/announcer.h"

// Qt
#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {

namespace {

// Reads the line's text as its description and value; its name is the one
// the words gave it.
class MessageLineAccessible : public QAccessibleWidget
{
public:
    explicit MessageLineAccessible(MessageLine *line)
        : QAccessibleWidget(line, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description || kind == QAccessible::Value)
            return static_cast<const MessageLine *>(widget())->spokenText();
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

MessageLine::MessageLine(QWidget *parent)
    : QLabel(parent)
{
    AddAccessibleClass<MessageLine, MessageLineAccessible>();
    setTextFormat(Qt::PlainText);
}

void MessageLine::setMessage(const QString &text)
{
    setText(text);
    // Also when the text is the same: the same refusal twice is two
    // outcomes. Only DescriptionChanged: Qt's AT-SPI bridge passes it on as
    // accessible-description with the new text, which Orca speaks for the
    // object it is on. A ValueChanged from an object with no numeric value
    // is dropped there with a warning, and the name never changes (QLabel
    // itself only announces a name that follows its text).
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    if (!m_announces || !QAccessible::isActive())
        return;
    // Made on the first message a screen reader can hear, not at start.
    if (!m_announcer)
        m_announcer = new Announcer(this);
    m_announcer->announce(text);
}

void MessageLine::announceMessages()
{
    m_announces = true;
}

QString MessageLine::spokenText() const
{
    return text().isEmpty() ? m_emptyWords : text();
}

void MessageLine::setEmptyWords(const QString &words)
{
    m_emptyWords = words;
}

} // namespace ui
