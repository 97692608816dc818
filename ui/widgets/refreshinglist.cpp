#include "ui/widgets/refreshinglist.h"

// lib
#include "ui/widgets/accessiblefactory.h"

// Qt
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

// Std
#include <utility>

namespace ui {

namespace {

// A drop-down list as Qt shows it to assistive technology, with one thing
// more: the entry shown is also the list's text. Orca reads a closed combo
// box's value from the entry its popup list selects, through the selection
// interface, which Qt 6.4's bridge does not offer, and otherwise from the
// box's text; without a text it presents "Channel: combo box" and never says
// the channel.
class ListAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ListAccessible(RefreshingList *list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    // Qt's own combo box: the popup list is the one child.
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    // As Qt has it on Linux, the name is the chosen entry and a label names
    // the box; with no entry chosen, the list's own name.
    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Name)
            text = list()->currentIndex() >= 0 ? list()->shownEntry() : QString();
        else if (kind == QAccessible::Value)
            text = list()->shownEntry();
        else if (kind == QAccessible::Accelerator)
            text = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Asked without building the popup list, which waits for its first opening.
        const auto *popup = list()->findChild<QAbstractItemView *>();
        state.expanded = popup && popup->isVisible();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text: the entry shown, read-only, with no caret. It is the list's
    // selection, and reported as selected text: Orca speaks text new in the
    // control it is on only when that text is selected (or typed).
    QString text(int start, int end) const override { return entry().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(entry().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    void selection(int index, int *start, int *end) const override
    {
        *start = 0;
        *end = index == 0 ? characterCount() : 0;
    }
    int selectionCount() const override { return entry().isEmpty() ? 0 : 1; }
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
    RefreshingList *list() const { return static_cast<RefreshingList *>(widget()); }
    QString entry() const { return list()->shownEntry(); }
};

} // namespace

RefreshingList::RefreshingList(QWidget *parent)
    : QComboBox(parent)
{
    AddAccessibleClass<RefreshingList, ListAccessible>();
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, &RefreshingList::tellOfEntry);
    connect(this, &QComboBox::currentTextChanged, this, &RefreshingList::tellOfEntry);
}

void RefreshingList::showPopup()
{
    emit aboutToShowPopup();
    popupUpToDate();
    QComboBox::showPopup();
}

void RefreshingList::setNoEntryWords(const QString &words)
{
    m_noEntryWords = words;
    tellOfEntry();
}

QString RefreshingList::shownEntry() const
{
    if (currentIndex() >= 0) {
        // The words the list gives an entry to be spoken in, where it gives
        // any ("2 / D0" for "2 / D0 ").
        const QVariant words = currentData(Qt::AccessibleTextRole);
        return words.isValid() ? words.toString() : currentText();
    }
    // A remembered port that is not there now shows greyed.
    return placeholderText().isEmpty() ? m_noEntryWords : placeholderText();
}

void RefreshingList::tellOfEntry()
{
    const QString entry = shownEntry();
    const QString before = std::exchange(m_told, entry);
    if (entry == before || !hasFocus() || !QAccessible::isActive())
        return;
    // Qt tells of a new entry by a name change, which Orca takes as
    // redundant for a drop-down list, and a selection change it cannot
    // follow. A text change it speaks: the new entry goes in before the old
    // one goes, since Orca says "selection deleted" when the selected text
    // is removed.
    QAccessibleTextInsertEvent inserted(this, 0, entry);
    QAccessible::updateAccessibility(&inserted);
    QAccessibleTextRemoveEvent removed(this, static_cast<int>(entry.size()), before);
    QAccessible::updateAccessibility(&removed);
}

} // namespace ui
