#pragma once

// Qt
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace editor {
class ComparedTable;
class Comparison;
class Editor;
class Messages;
class Outcome;
class SetupTable;
} // namespace editor

namespace play {
class PadLights;
}

namespace ui {

class ComparisonBar;
class MessageLine;

// What the overview shows and hands the user's events to. The program builds
// them at start; the main window opens the overview with them when asked.
struct OverviewParts
{
    editor::Messages &messages;
    editor::SetupTable &table;
    editor::Editor &editor;
    editor::Comparison &comparison; // ends when the overview closes
    editor::ComparedTable &compared;
    const play::PadLights &lights;
};

// All 16 setups at once: a row per setup, a column per pad, grouped by pad
// family. Pads recorded but not saved are marked in the text, in bold and on
// a tinted ground; Enter or a double-click on a setup shows it in the main
// window; "Export chart" writes the printable chart beside the dump, and
// "Export note names" the notes named for a DAW, to a file the user chooses.
// Above the table, "Compare with" marks every pad that differs from another
// dump file and takes setups or pads back from it. A window of its own beside
// the main window, like the help window; closing it ends the comparison.
class Overview : public QWidget
{
    Q_OBJECT

public:
    explicit Overview(const OverviewParts &parts, QWidget *parent = nullptr);
    ~Overview() override;

    void ExportChart_Click();
    void ExportNoteNames_Click();

    // The table of all setups, for what is drawn over its cells.
    QTableView *table() const { return m_view; }

signals:
    // Hit log was pressed; the main window opens the hits window.
    void hitsAsked();

private:
    void createTable();
    // An export's words on the status line; what it wrote shows in the file list.
    void showOutcome(const editor::Outcome &outcome);
    void fitToTable();
    // The marks explained; the no-sound mark only under a sampler's map.
    void showLegend();
    // Tall enough for the table and every line of the status line.
    void growToFit();

    editor::Messages &m_messages;
    editor::SetupTable &m_table;
    editor::Editor &m_editor;
    editor::Comparison &m_comparison;
    editor::ComparedTable &m_compared;
    ComparisonBar *m_comparisonBar = nullptr;
    QLabel *m_legend = nullptr;
    QTableView *m_view = nullptr;
    MessageLine *m_status = nullptr;
    QPushButton *m_exportChart = nullptr;
    QPushButton *m_exportNoteNames = nullptr;
    QPushButton *m_openHits = nullptr;
};

} // namespace ui
