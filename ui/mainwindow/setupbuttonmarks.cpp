/*
 * Adds an unsaved mark to each setup button: a red corner triangle drawn as a child of the button,
 * plus a tool tip and an accessible description with the unsaved text. Button i stands for setup i
 * of the table. showMarks refreshes every button at construction and whenever the table reports
 * that its unsaved setups changed.
 */
#include "ui/mainwindow/setupbuttonmarks.h"

// lib
#include "editor/setuptable.h"
#include "ui/shared/accessiblewords.h"

// Qt
#include <QPainter>
#include <QPushButton>

namespace ui {

namespace {

constexpr int kCornerSize = 9;

// A triangle in the button's top-right corner: a shape, not only a colour,
// and dark enough to show on a pressed, bold or focused face alike.
class UnsavedCorner : public QWidget
{
public:
    explicit UnsavedCorner(QPushButton *button)
        : QWidget(button)
    {
        setObjectName(QStringLiteral("unsavedMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // The corner is placed once from the button's width at creation, one pixel in from the top
        // and right edges; it does not move if the button is later resized.
        setGeometry(button->width() - kCornerSize - 1, 1, kCornerSize, kCornerSize);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPolygonF corner({QPointF(0, 0), QPointF(width(), 0), QPointF(width(), height())});
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(0xA0, 0x00, 0x00));
        painter.drawPolygon(corner);
    }
};

} // namespace

SetupButtonMarks::SetupButtonMarks(const QList<QPushButton *> &buttons, const editor::SetupTable &table,
                                   QObject *parent)
    : QObject(parent)
    , m_buttons(buttons)
    , m_table(table)
{
    for (QPushButton *button : std::as_const(m_buttons))
        m_corners.append(new UnsavedCorner(button));
    connect(&m_table, &editor::SetupTable::unsavedSetupsChanged, this, &SetupButtonMarks::showMarks);
    showMarks();
}

const QString &SetupButtonMarks::UnsavedText()
{
    // The text is built on the first call and shared by all buttons after that.
    static const QString text = UnsavedSetupWords();
    return text;
}

void SetupButtonMarks::showMarks()
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        // When a setup is saved, its tip and description are cleared to empty strings and its
        // corner is hidden.
        const bool unsaved = m_table.isSetupUnsaved(static_cast<int>(i));
        m_corners[i]->setVisible(unsaved);
        m_buttons[i]->setToolTip(unsaved ? UnsavedText() : QString());
        m_buttons[i]->setAccessibleDescription(unsaved ? UnsavedText() : QString());
    }
}

} // namespace ui
