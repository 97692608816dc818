#include "ui/overview/overviewdelegate.h"

// lib
#include "editor/comparedtable.h"
#include "editor/setuptable.h"

// Qt
#include <QApplication>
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
// Grey hairlines across a pad that plays nothing: a texture, seen without
// colour, over whatever ground the cell has, and light enough to read through.
const QColor kNoSoundHatch(0x90, 0x90, 0x90);

// The plain ground a cell's state gives it.
QBrush Ground(const QModelIndex &index)
{
    if (index.data(editor::SetupTable::UnsavedRole).toBool())
        return kUnsavedGround;
    if (index.data(editor::ComparedTable::DiffersRole).toBool())
        return kDiffersGround;
    return {};
}

// Each line cut to the width with an ellipsis, as the style's own margins
// leave it; the style would otherwise cut a line of two at the cell's edge.
void ElideLines(QStyleOptionViewItem &option)
{
    if (option.rect.isEmpty())
        return;
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const int width = option.rect.width() - 2 * margin;
    const QFontMetrics metrics(option.font);
    // The delegate's text has its line breaks as line separators by now.
    QStringList lines = option.text.split(QChar::LineSeparator);
    for (QString &line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    option.text = lines.join(QChar::LineSeparator);
}

} // namespace

void OverviewDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignCenter;
    if (index.data(editor::SetupTable::UnsavedRole).toBool())
        option->font.setBold(true);
    // The hatch alone: paint() lays the ground under it.
    option->backgroundBrush = index.data(editor::SetupTable::NoSoundRole).toBool()
        ? QBrush(kNoSoundHatch, Qt::BDiagPattern)
        : Ground(index);
    ElideLines(*option);
}

void OverviewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.data(editor::SetupTable::NoSoundRole).toBool()) {
        const QBrush ground = Ground(index);
        if (ground.style() != Qt::NoBrush)
            painter->fillRect(option.rect, ground);
    }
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
