#include "ui/overview/overviewdelegate.h"

// lib
#include "editor/comparedtable.h"
#include "editor/setuptable.h"

// Qt
#include <QPainter>

namespace ui {

namespace {

// A pale amber: reads as a highlight on screen and leaves black text legible.
const QColor kUnsavedGround(0xFF, 0xE3, 0x9B);
constexpr int kFamilyRuleWidth = 2;
// A pale blue for a note that differs from the file compared with, framed in
// a dark blue; a pad the file is too short for gets a dotted frame only.
const QColor kDiffersGround(0xCF, 0xE0, 0xF7);
const QColor kComparedFrame(0x1F, 0x3F, 0x8F);
constexpr int kComparedFrameWidth = 2;

} // namespace

void OverviewDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignCenter;
    if (index.data(editor::SetupTable::UnsavedRole).toBool()) {
        option->font.setBold(true);
        option->backgroundBrush = kUnsavedGround;
    } else if (index.data(editor::ComparedTable::DiffersRole).toBool()) {
        option->backgroundBrush = kDiffersGround;
    }
}

void OverviewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (index.column() > 0 && editor::SetupTable::startsFamily(index.column())) {
        const QRect rule(option.rect.left(), option.rect.top(), kFamilyRuleWidth, option.rect.height());
        painter->fillRect(rule, option.palette.color(QPalette::WindowText));
    }
    const bool differs = index.data(editor::ComparedTable::DiffersRole).toBool();
    if (differs || index.data(editor::ComparedTable::NotInFileRole).toBool()) {
        painter->save();
        QPen frame(kComparedFrame, kComparedFrameWidth, differs ? Qt::SolidLine : Qt::DotLine);
        frame.setJoinStyle(Qt::MiterJoin);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        const int inset = kComparedFrameWidth / 2 + 1;
        painter->drawRect(option.rect.adjusted(inset, inset, -inset - 1, -inset - 1));
        painter->restore();
    }
}

} // namespace ui
