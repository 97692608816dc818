#pragma once

// Qt
#include <QList>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace editor {
class Editor;
class SetupTable;
} // namespace editor

namespace play {
class HitRecorder;
} // namespace play

namespace ui {

class HitsModel;
class MessageLine;
class PadFigure;

// What the kit really sends: a row for each note struck while Listen is on,
// double triggers and crosstalk flagged, and each pad's figures with a strip
// of its last hits, laid out by pad family as the overview lists them. The
// log is the program's (play::HitRecorder), kept while the window is
// closed; a window of its own beside the main window.
class HitsWindow : public QWidget
{
    Q_OBJECT

public:
    HitsWindow(play::HitRecorder &recorder, const editor::SetupTable &table, editor::Editor &editor,
               QWidget *parent = nullptr);

    void Clear_Click();
    void SaveLog_Click();

    QTableView *table() const { return m_view; }
    const QList<PadFigure *> &padFigures() const { return m_figures; }

private:
    void createSettings();
    void createPads();
    // Brings rows and figures up to the log, the newest row in view unless
    // the user has scrolled away from it.
    void catchUp();
    void showSettings();
    void takeSettings();

    play::HitRecorder &m_recorder;
    const editor::SetupTable &m_table;
    editor::Editor &m_editor;
    HitsModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QLabel *m_dropped = nullptr;
    QList<PadFigure *> m_figures;
    QList<QSpinBox *> m_settings;
    QPushButton *m_clear = nullptr;
    QPushButton *m_save = nullptr;
    MessageLine *m_status = nullptr;
    // Hits that come together are shown together, in the next turn of the
    // event loop.
    QTimer m_catchUp;
};

} // namespace ui
