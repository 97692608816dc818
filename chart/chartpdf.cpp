#include "chart/chartpdf.h"

// lib
#include "dump/dumptext.h"
#include "editor/cells.h"
#include "editor/comparison.h"
#include "editor/notelist.h"
#include "editor/setuptable.h"

// Qt
#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

// Std
#include <set>

namespace chart {

namespace {

constexpr int kDotsPerInch = 600;
constexpr qreal kMarginMm = 10;

// Sizes on the page in millimetres, inside the margins (277 x 190 mm).
constexpr qreal kTitleHeight = 8;
constexpr qreal kNoteLineHeight = 5;
constexpr qreal kTableTop = 15;
constexpr qreal kHeaderHeight = 7;
constexpr qreal kSetupColumnWidth = 17;
constexpr qreal kNamePoints = 7;
constexpr qreal kSmallestNamePoints = 5;

const QColor kInk(Qt::black);
// Light enough to print as a faint grey tint under black text.
const QColor kShade(0xE6, 0xE6, 0xE6);
const QColor kHeaderShade(0xC8, 0xC8, 0xC8);

// The page's title: the dump's name, and the map's title under a sampler's map.
QString ChartTitle(const editor::SetupTable &table, const QString &dumpName)
{
    const QString title = QStringLiteral("Halvoro setups: ") + dumpName;
    const editor::SoundNames &names = table.soundNames();
    if (names.isGeneralMidi())
        return title;
    return title + QStringLiteral(" \u2014 sounds of ") + QString::fromStdString(names.title());
}

bool AnyPlaysNothing(const editor::SetupTable &table)
{
    for (int s = 0; s < dump::kSetupCount; ++s)
        for (int c = 0; c < dump::kPadCount; ++c)
            if (table.index(s, c).data(editor::SetupTable::NoSoundRole).toBool())
                return true;
    return false;
}

qreal Dots(qreal mm)
{
    return mm * kDotsPerInch / 25.4;
}

QFont ChartFont(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

class ChartPainter
{
public:
    ChartPainter(QPainter &painter, const editor::SetupTable &table, const editor::Comparison *comparison, QSizeF area)
        : m_painter(painter)
        , m_table(table)
        , m_comparison(comparison)
        , m_area(area)
        , m_columnWidth((area.width() - Dots(kSetupColumnWidth)) / dump::kPadCount)
        , m_rowHeight((area.height() - Dots(kTableTop + kHeaderHeight)) / dump::kSetupCount)
        , m_nameFont(FittingNameFont())
    {
    }

    void drawTitle(const QString &dumpName, const QDateTime &when)
    {
        const QRectF line(0, 0, m_area.width(), Dots(kTitleHeight));
        m_painter.setPen(kInk);
        m_painter.setFont(ChartFont(14, true));
        m_painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, ChartTitle(m_table, dumpName));
        m_painter.setFont(ChartFont(11));
        m_painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, when.toString(QStringLiteral("yyyy-MM-dd HH:mm")));

        const editor::SoundNames &names = m_table.soundNames();
        QString note = names.isGeneralMidi()
            ? QStringLiteral("Each cell: note number, then drum or note name. Pads grouped by family.")
            : QStringLiteral("Each cell: note number, then sound or note name. Pads grouped by family.");
        if (!names.isGeneralMidi() && AnyPlaysNothing(m_table))
            note +=
                QStringLiteral("  \u2205 %1 plays nothing on this note.").arg(QString::fromStdString(names.title()));
        if (m_table.hasUnsaved())
            note += QStringLiteral("  * recorded in the editor but not saved to %1 when this chart was made.")
                        .arg(dumpName);
        if (m_comparison)
            note += QStringLiteral("  \u2260 differs from %1.").arg(m_comparison->fileName());
        // No ligatures: "differs" must read back as the word it is, not with
        // an "ff" glyph a search for it would miss.
        QFont noteFont = ChartFont(8);
        noteFont.setStyleStrategy(QFont::PreferNoShaping);
        m_painter.setFont(noteFont);
        m_painter.drawText(QRectF(0, Dots(kTitleHeight), m_area.width(), Dots(kNoteLineHeight)),
                           Qt::AlignLeft | Qt::AlignVCenter, note);
    }

    void drawTable()
    {
        const qreal top = Dots(kTableTop);
        const qreal left = Dots(kSetupColumnWidth);
        const qreal width = m_area.width();
        const qreal bottom = top + Dots(kHeaderHeight) + m_rowHeight * dump::kSetupCount;

        m_painter.fillRect(QRectF(0, top, width, Dots(kHeaderHeight)), kHeaderShade);
        for (int s = 0; s < dump::kSetupCount; s += 2)
            m_painter.fillRect(QRectF(0, rowTop(s), width, m_rowHeight), kShade);

        m_painter.setFont(ChartFont(9, true));
        for (int c = 0; c < dump::kPadCount; ++c)
            m_painter.drawText(QRectF(columnLeft(c), top, m_columnWidth, Dots(kHeaderHeight)), Qt::AlignCenter,
                               editor::SetupTable::padName(c));
        for (int s = 0; s < dump::kSetupCount; ++s) {
            // On the note numbers' line, so a text extractor keeps a setup's
            // name and its notes together.
            m_painter.setFont(ChartFont(8, true));
            m_painter.drawText(QRectF(Dots(1.5), rowTop(s), left, m_rowHeight / 2), Qt::AlignLeft | Qt::AlignBottom,
                               QStringLiteral("Setup %1").arg(s + 1));
            for (int c = 0; c < dump::kPadCount; ++c)
                drawCell(s, c);
        }

        // Thin rules between cells, heavy ones around the table, under the
        // header, after the setup names and between pad families.
        const qreal thin = Dots(0.15);
        const qreal heavy = Dots(0.6);
        m_painter.setPen(QPen(kInk, thin));
        for (int s = 1; s < dump::kSetupCount; ++s)
            m_painter.drawLine(QLineF(0, rowTop(s), width, rowTop(s)));
        for (int c = 0; c < dump::kPadCount; ++c) {
            m_painter.setPen(QPen(kInk, editor::SetupTable::startsFamily(c) ? heavy : thin));
            m_painter.drawLine(QLineF(columnLeft(c), top, columnLeft(c), bottom));
        }
        m_painter.setPen(QPen(kInk, heavy));
        m_painter.drawLine(QLineF(0, top + Dots(kHeaderHeight), width, top + Dots(kHeaderHeight)));
        m_painter.drawRect(QRectF(0, top, width, bottom - top));
    }

private:
    qreal rowTop(int setup) const { return Dots(kTableTop + kHeaderHeight) + m_rowHeight * setup; }
    qreal columnLeft(int column) const { return Dots(kSetupColumnWidth) + m_columnWidth * column; }

    void drawCell(int setup, int column)
    {
        const int note = m_table.note(setup, column);
        const bool differs = m_comparison
            && m_comparison->pad(setup, editor::SetupTable::padOfColumn(column)) == editor::Comparison::Pad::Differs;
        if (note == editor::SetupTable::kNoNote && !differs)
            return;
        const QRectF cell(columnLeft(column), rowTop(setup), m_columnWidth, m_rowHeight);
        const QModelIndex index = m_table.index(setup, column);
        QString number;
        if (index.data(editor::SetupTable::NoSoundRole).toBool())
            number = editor::kNoSoundMarker.trimmed();
        if (note != editor::SetupTable::kNoNote)
            number += QString::number(note) + (m_table.isUnsaved(setup, column) ? QStringLiteral("*") : QString());
        if (differs)
            number += QStringLiteral("\u2260");
        m_painter.setFont(ChartFont(8, true));
        m_painter.drawText(QRectF(cell.left(), cell.top(), cell.width(), cell.height() / 2),
                           Qt::AlignHCenter | Qt::AlignBottom, number);
        m_painter.setFont(m_nameFont);
        QString name = index.data(editor::SetupTable::ShortNameRole).toString();
        // A map's sound is given in full, and may be longer than any column
        // at the smallest size; General MIDI's short names always fit.
        if (!m_table.soundNames().isGeneralMidi())
            name =
                QFontMetricsF(m_nameFont, m_painter.device()).elidedText(name, Qt::ElideRight, cell.width() - Dots(1));
        m_painter.drawText(QRectF(cell.left(), cell.center().y(), cell.width(), cell.height() / 2),
                           Qt::AlignHCenter | Qt::AlignTop, name);
    }

    // The largest size, down to a floor, at which every short name fits its
    // column with a little air; whichever font stands in for DejaVu Sans.
    QFont FittingNameFont() const
    {
        // General MIDI's size is set by all its names, so it is the same for
        // every dump; a map's by the names the page shows, since one long
        // sound among a hundred would shrink every cell.
        const editor::SoundNames &sounds = m_table.soundNames();
        std::set<int> notes;
        for (int v = 0; v < editor::kNoteCount; ++v)
            notes.insert(v);
        if (!sounds.isGeneralMidi()) {
            notes.clear();
            for (int s = 0; s < dump::kSetupCount; ++s)
                for (int c = 0; c < dump::kPadCount; ++c)
                    notes.insert(m_table.note(s, c));
        }
        QStringList names;
        for (const int v : notes)
            names << QString::fromStdString(sounds.shortName(v));
        qreal widest = 0;
        QFont font = ChartFont(kNamePoints);
        for (; font.pointSizeF() > kSmallestNamePoints; font.setPointSizeF(font.pointSizeF() - 0.25)) {
            const QFontMetricsF metrics(font, m_painter.device());
            widest = 0;
            for (const QString &name : names)
                widest = qMax(widest, metrics.horizontalAdvance(name));
            if (widest + Dots(1) <= m_columnWidth)
                break;
        }
        return font;
    }

    QPainter &m_painter;
    const editor::SetupTable &m_table;
    const editor::Comparison *m_comparison;
    QSizeF m_area;
    qreal m_columnWidth;
    qreal m_rowHeight;
    QFont m_nameFont;
};

} // namespace

QByteArray ChartPdf(const editor::SetupTable &table, const QString &dumpName, const QDateTime &when,
                    const editor::Comparison *comparison)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kDotsPerInch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(ChartTitle(table, dumpName));
        writer.setCreator(QStringLiteral("Velkaro"));

        QPainter painter(&writer);
        // The painter starts at the margins; the area is what lies inside them.
        const QSizeF area = writer.pageLayout().paintRectPixels(kDotsPerInch).size();
        ChartPainter chart(painter, table, comparison, area);
        chart.drawTitle(dumpName, when);
        chart.drawTable();
    }
    return pdf;
}

} // namespace chart
