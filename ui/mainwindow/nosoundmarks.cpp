#include "ui/mainwindow/nosoundmarks.h"

// lib
#include "ui/shared/accessiblewords.h"
#include "ui/shared/geometry.h"

// Qt
#include <QComboBox>
#include <QLabel>
#include <QPainter>

namespace ui {

namespace {

// A dark disc with a light ring and the empty-set sign: a shape of its own,
// legible over the red body, the grey window and a selector's frame alike.
// A label, so a screen reader reads it as text by its words.
class NoSoundBadge : public QLabel
{
public:
    NoSoundBadge(const QRect &place, QWidget *parent)
        : QLabel(parent)
    {
        setObjectName(QStringLiteral("noSoundMark"));
        setFocusPolicy(Qt::NoFocus);
        setGeometry(place);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(QColor(0xF5, 0xF5, 0xF5), 1));
        painter.setBrush(QColor(0x1A, 0x1A, 0x1A));
        painter.drawEllipse(disc);
        QFont sign = font();
        sign.setPixelSize(height() - 2);
        painter.setFont(sign);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("\u2205"));
    }
};

} // namespace

NoSoundMarks::NoSoundMarks(const QList<QComboBox *> &selectors, QWidget &window)
    : QObject(&window)
    , m_selectors(selectors)
    , m_window(window)
{
    Q_ASSERT(m_selectors.size() == static_cast<qsizetype>(geometry::kPadSelectors.size()));
    for (qsizetype pad = 0; pad < m_selectors.size(); ++pad)
        connect(m_selectors[pad], &QComboBox::currentIndexChanged, this, [this, pad] { showMark(pad); });
}

void NoSoundMarks::showNames(const editor::SoundNames &names)
{
    m_names = names;
    if (m_names.isGeneralMidi() && m_badges.isEmpty())
        return;
    m_words = NoSoundWords(QString::fromStdString(m_names.title()));
    if (m_badges.isEmpty()) {
        for (const geometry::NamedPlace &pad : geometry::kPadSelectors) {
            auto *badge = new NoSoundBadge(geometry::ToPixels(geometry::NoSoundMark(pad.place)), &m_window);
            m_badges.append(badge);
        }
    }
    for (qsizetype pad = 0; pad < m_selectors.size(); ++pad)
        showMark(pad);
}

void NoSoundMarks::showMark(qsizetype pad)
{
    if (m_badges.isEmpty())
        return;
    const bool marked = m_names.playsNothing(m_selectors[pad]->currentIndex());
    QWidget *badge = m_badges[pad];
    if (marked) {
        badge->setToolTip(m_words);
        badge->setAccessibleName(m_words);
    }
    badge->setVisible(marked);
    // Without a description of its own the selector is described by its
    // tool tip, the pad's name.
    const QString description = marked ? m_words : QString();
    if (m_selectors[pad]->accessibleDescription() != description)
        m_selectors[pad]->setAccessibleDescription(description);
}

} // namespace ui
