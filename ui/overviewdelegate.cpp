/*
 * Draws the overview's cells on top of the stock item delegate. initStyleOption centres each cell;
 * where the model marks a cell unsaved, it also sets a bold font and an amber ground, which the
 * base paint then fills. paint draws the stock cell first, then a rule over the cell's left edge
 * where a pad family starts.
 */
#include "ui/overviewdelegate.h"

// lib
#include "editor/setuptable.h"

// Qt
#include <QPainter>

namespace ui {

namespace {

// A pale amber: reads as a highlight on screen and leaves black text legible.
const QColor kUnsavedGround(0xFF, 0xE3, 0x9B);
constexpr int kFamilyRuleWidth = 2;

} // namespace

void OverviewDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignCenter;
    if (index.data(editor::SetupTable::UnsavedRole).toBool()) {
        option->font.setBold(true);
        option->backgroundBrush = kUnsavedGround;
    }
}

void OverviewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (index.column() > 0 && editor::SetupTable::startsFamily(index.column())) {
        const QRect rule(option.rect.left(), option.rect.top(), kFamilyRuleWidth, option.rect.height());
        painter->fillRect(rule, option.palette.color(QPalette::WindowText));
    }
}

} // namespace ui
