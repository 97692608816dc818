#include "ui/widgets/announcer.h"

// lib
#include "ui/widgets/accessiblefactory.h"

// Qt
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace ui {

namespace {

class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }
};

} // namespace

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
    , m_text(new QLabel(this))
{
    AddAccessibleClass<Announcer, AnnouncerAccessible>();
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // A screen reader reads a notification by the labels in it.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString &text)
{
    m_pending = text;
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(this, &Announcer::sayPending, Qt::QueuedConnection);
}

QString Announcer::message() const
{
    return m_text->text();
}

void Announcer::sayPending()
{
    m_queued = false;
    if (m_pending.isEmpty())
        return;
    // Hidden and shown again: a screen reader takes each showing for a new
    // notification, also of the same text.
    hide();
    m_text->setText(m_pending);
    show();
}

} // namespace ui
