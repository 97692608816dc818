#pragma once

// Qt
#include <QWidget>

class QTableView;

namespace editor {
class Editor;
}

namespace play {
class PadLights;
}

namespace ui {

// The overview's share of a pad struck: in the row of the setup shown in
// the main window, the cells of the pads lit there glow as the pads do. A
// layer over the table's cells that takes no clicks.
class OverviewGlow : public QWidget
{
    Q_OBJECT

public:
    OverviewGlow(QTableView &view, const play::PadLights &lights, const editor::Editor &editor);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect rowRect(int setup) const;

    QTableView &m_view;
    const play::PadLights &m_lights;
    const editor::Editor &m_editor;
    int m_drawnRow = -1;
};

} // namespace ui
