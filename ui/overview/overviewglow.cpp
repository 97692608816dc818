#include "ui/overview/overviewglow.h"

// lib
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "editor/setuptable.h"
#include "play/padlights.h"
#include "ui/shared/accessiblewords.h"
#include "ui/shared/glowframe.h"

// Qt
#include <QEvent>
#include <QPainter>
#include <QTableView>

namespace ui {

OverviewGlow::OverviewGlow(QTableView &view, const play::PadLights &lights, const editor::Editor &editor)
    : QWidget(view.viewport())
    , m_view(view)
    , m_lights(lights)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("OverviewGlow"));
    setAccessibleName(WordsFor("OverviewGlow").name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(view.viewport()->rect());
    view.viewport()->installEventFilter(this);
    connect(&m_lights, &play::PadLights::changed, this, [this] {
        // The row drawn last goes dark too when another setup is shown.
        const int row = m_editor.chosenSetup();
        if (m_drawnRow >= 0 && m_drawnRow != row)
            update(rowRect(m_drawnRow));
        if (row >= 0)
            update(rowRect(row));
        m_drawnRow = row;
    });
    show();
}

void OverviewGlow::paintEvent(QPaintEvent *)
{
    const int row = m_editor.chosenSetup();
    if (row < 0)
        return;
    QPainter painter(this);
    for (int column = 0; column < dump::kPadCount; ++column) {
        const int pad = editor::SetupTable::padOfColumn(column);
        const double strength = m_lights.strength(pad);
        if (strength <= 0.0)
            continue;
        const int velocity = m_lights.velocity(pad);
        const int width = GlowFrameWidth(velocity);
        const QRect cell = m_view.visualRect(m_view.model()->index(row, column)).translated(-pos());
        // Inside the cell, which has no room around it.
        PaintPadGlow(painter, cell.adjusted(width, width, -width, -width), strength, velocity);
    }
}

bool OverviewGlow::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport is this widget's parent. The table is not asked for it:
    // the viewport still gets events (a synthetic leave under the mouse)
    // while the table around it is being destroyed.
    if (event->type() == QEvent::Resize && watched == parentWidget())
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

QRect OverviewGlow::rowRect(int setup) const
{
    QRect row;
    for (int column = 0; column < dump::kPadCount; ++column)
        row |= m_view.visualRect(m_view.model()->index(setup, column));
    return row.translated(-pos());
}

} // namespace ui
