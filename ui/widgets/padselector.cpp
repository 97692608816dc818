#include "ui/widgets/padselector.h"

// Qt
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace ui {

namespace {

const QString kNoNoteChosen = QStringLiteral("No note chosen");

// A drop-down list as Qt shows it to assistive technology, with one thing
// more: the chosen note is also the list's text. Orca reads a closed combo
// box's value from the entry its popup list selects, through an interface
// Qt 6.4 does not offer, and otherwise from the box's text; without a text
// it presents a pad as "Pad T1 combo box" and never says the note.
class PadSelectorAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PadSelectorAccessible(PadSelector *selector)
        : QAccessibleWidget(selector, QAccessible::ComboBox)
    {
    }

    // Qt's own combo box: the popup list is the one child.
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(selector()->view()) : nullptr;
    }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == selector()->view() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    // On Linux the name is the chosen entry and the label names the box;
    // with no entry chosen, the pad's own name.
    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Name || kind == QAccessible::Value)
            text = entry();
        else if (kind == QAccessible::Accelerator)
            text = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Asked without building the popup list, which waits for its first opening.
        const auto *list = selector()->findChild<QAbstractItemView *>();
        state.expanded = list && list->isVisible();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (selector()->view()->isVisible())
            selector()->hidePopup();
        else
            selector()->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text: the chosen entry, read-only, with no caret or selection.
    QString text(int start, int end) const override { return entry().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(entry().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return QString();
    }

private:
    PadSelector *selector() const { return static_cast<PadSelector *>(widget()); }
    // The chosen entry in the words the list gives it to be spoken in, where
    // it gives any ("2 / D0" for "2 / D0 "), else its text.
    QString entry() const
    {
        const QVariant words = selector()->currentData(Qt::AccessibleTextRole);
        return words.isValid() ? words.toString() : selector()->currentText();
    }
};

QAccessibleInterface *PadSelectorInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(PadSelector::staticMetaObject.className()))
        return new PadSelectorAccessible(static_cast<PadSelector *>(object));
    return nullptr;
}

} // namespace

PadSelector::PadSelector(QWidget *parent)
    : RefreshingList(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(PadSelectorInterface);
        return true;
    }();
    Q_UNUSED(installed);
    // The default size policy measures the 128 texts only when a size hint is
    // asked for, and none is: every selector has a fixed place. Setting any
    // other policy would build all 24 popup lists at start, a cost the window
    // would pay before it shows; each is built on its first opening instead.
    setMaxVisibleItems(16);
    // A screen reader reads the chosen note as the value; with none chosen
    // there is no value to read, so the description says so.
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int entry) { setAccessibleDescription(entry < 0 ? kNoNoteChosen : QString()); });
    setAccessibleDescription(kNoNoteChosen);
}

void PadSelector::changeEvent(QEvent *event)
{
    // QComboBox hands a new font to its popup list by building the list and
    // laying out all 128 entries, 24 times over at start. A list not built
    // yet takes the box's font when it is built, so skip that until then.
    if (event->type() == QEvent::FontChange && !findChild<QAbstractItemView *>()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void PadSelector::popupUpToDate()
{
    // Measured on first opening only: the texts never change.
    if (view()->minimumWidth() == 0) {
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        view()->setMinimumWidth(view()->sizeHintForColumn(0) + scrollBar + 2 * view()->frameWidth() + 8);
    }
}

int PadSelector::textWidth() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Styles keep a pixel clear on either side of the text.
    return field.width() - 2;
}

namespace {

int WidestText(const QFont &font, const QStringList &texts, qsizetype *widestAt = nullptr)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const int width = metrics.horizontalAdvance(texts[i]);
        if (width > widest) {
            widest = width;
            if (widestAt)
                *widestAt = i;
        }
    }
    return widest;
}

} // namespace

QFont PadSelector::FittingFont(const QFont &font, const QStringList &texts, int width)
{
    constexpr int kNarrowest = 60; // per cent: narrower is no longer easy to read
    qsizetype widestAt = 0;
    int widest = WidestText(font, texts, &widestAt);
    if (widest <= width || widest == 0)
        return font;
    QFont narrowed = font;
    // Widths scale almost in proportion; hinting can add a pixel, so step on
    // until the widest text really fits. A stretch at which the text that was
    // widest does not fit is passed over without measuring all 128 again.
    for (int stretch = qMin(99, 100 * width / widest); stretch >= kNarrowest; --stretch) {
        narrowed.setStretch(stretch);
        if (QFontMetrics(narrowed).horizontalAdvance(texts[widestAt]) <= width && WidestText(narrowed, texts) <= width)
            break;
    }
    return narrowed;
}

} // namespace ui
