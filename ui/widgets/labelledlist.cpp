#include "ui/widgets/labelledlist.h"

// lib
#include "ui/widgets/accessiblefactory.h"

// Qt
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>

namespace ui {

namespace {

// One item of the list; it goes invalid when its row does.
class ItemAccessible : public QAccessibleInterface
{
public:
    ItemAccessible(LabelledList *list, const QModelIndex &index)
        : m_list(list)
        , m_index(index)
    {
    }

    bool isValid() const override { return m_list && m_index.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name) {
            const QString words = m_index.data(Qt::AccessibleTextRole).toString();
            return words.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : words;
        }
        if (kind == QAccessible::Description)
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect place = m_list->visualRect(m_index);
        return place.translated(m_list->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        state.focused = m_list->hasFocus() && m_list->currentIndex() == m_index;
        state.selected = m_list->selectionModel() && m_list->selectionModel()->isSelected(m_index);
        if (!m_list->isVisible())
            state.invisible = true;
        else if (!m_list->viewport()->rect().intersects(m_list->visualRect(m_index)))
            state.offscreen = true;
        return state;
    }

    QModelIndex index() const { return m_index; }

private:
    QPointer<LabelledList> m_list;
    QPersistentModelIndex m_index;
};

// The list: a widget, so Qt gives it the label relation and the states of
// every control; its children are its items, not its scroll bars.
class LabelledListAccessible : public QAccessibleWidget
{
public:
    explicit LabelledListAccessible(LabelledList *list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }

    ~LabelledListAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return list()->count(); }

    // Made on first asking and kept while the row holds the same item: a
    // screen reader knows an item by its id.
    QAccessibleInterface *child(int row) const override
    {
        if (row < 0 || row >= list()->count())
            return nullptr;
        const QModelIndex index = list()->model()->index(row, 0);
        if (const auto found = m_items.constFind(row); found != m_items.cend()) {
            auto *item = static_cast<ItemAccessible *>(QAccessible::accessibleInterface(*found));
            if (item && item->isValid() && item->index() == index)
                return item;
            QAccessible::deleteAccessibleInterface(*found);
        }
        auto *item = new ItemAccessible(list(), index);
        m_items.insert(row, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || child->role() != QAccessible::ListItem || child->parent() != this)
            return -1;
        const auto *item = static_cast<const ItemAccessible *>(child);
        return item->isValid() ? item->index().row() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex index = list()->indexAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        return list()->hasFocus() ? child(list()->currentRow()) : nullptr;
    }

private:
    LabelledList *list() const { return static_cast<LabelledList *>(widget()); }

    mutable QHash<int, QAccessible::Id> m_items;
};

} // namespace

LabelledList::LabelledList(QWidget *parent)
    : QListWidget(parent)
{
    AddAccessibleClass<LabelledList, LabelledListAccessible>();
}

// QListView's own events name an item by its place among the rows shown, so
// with rows hidden they name another item (the sound map dialog's hidden
// placeholder), and it tells of a new current item even while another
// control has the focus, which draws a screen reader away from where the
// person types (a list refilled from the filter box).
void LabelledList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
}

void LabelledList::focusInEvent(QFocusEvent *event)
{
    // With no current item yet, the view makes one as the focus comes, and
    // currentChanged tells of it.
    const bool hadCurrent = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (!hadCurrent || !QAccessible::isActive())
        return;
    // After the list's own focus, which Qt tells once this returns: told
    // before it, the item would be passed over for the list.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!hasFocus() || currentRow() < 0)
                return;
            QAccessibleEvent focused(this, QAccessible::Focus);
            focused.setChild(currentRow());
            QAccessible::updateAccessibility(&focused);
        },
        Qt::QueuedConnection);
}

void LabelledList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!QAccessible::isActive())
        return;
    const auto tell = [this](const QItemSelection &items, QAccessible::Event kind) {
        if (items.isEmpty() || !items.first().isValid())
            return;
        QAccessibleEvent event(this, kind);
        event.setChild(items.first().top());
        QAccessible::updateAccessibility(&event);
    };
    tell(selected, QAccessible::SelectionAdd);
    tell(deselected, QAccessible::SelectionRemove);
}

} // namespace ui
