#pragma once

// Qt
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace editor {
class Comparison;
class Editor;
} // namespace editor

namespace ui {

class MessageLine;
class RefreshingList;

// The overview's line above the table: the "Compare with" list ("Nothing",
// the dump files of the folder the file list shows, "Other file...", and at
// the top, while one is shown, a proposal held in memory), what
// the comparison found, and the two buttons that take notes back from the
// file compared with. It shows the comparison and hands the user's choices
// to it; the list is read again each time it opens.
class ComparisonBar : public QWidget
{
    Q_OBJECT

public:
    ComparisonBar(editor::Comparison &comparison, const editor::Editor &editor, QWidget *parent = nullptr);

    // The cell the table stands on (setup 0-15, pad in the dump's pad
    // order): what Take setup and Take pad take.
    void setCurrentCell(int setup, int pad);
    // Compares with the file as choosing it in the list does.
    void compareWith(const QString &path);

    QList<QWidget *> keyboardOrder() const;

signals:
    // Notes were taken back; the table is where the user goes on.
    void taken();

private:
    void readFolder();
    void chooseRow(int row);
    void chooseOtherFile();
    void showComparison();
    // The entry of a dump compared from memory, while it is.
    void showProposal();
    void showTakeButtons();
    int rowOfPath(const QString &path) const;

    editor::Comparison &m_comparison;
    const editor::Editor &m_editor;
    QLabel *m_caption = nullptr;
    RefreshingList *m_list = nullptr;
    MessageLine *m_line = nullptr;
    QPushButton *m_takeSetup = nullptr;
    QPushButton *m_takePad = nullptr;
    int m_setup = -1;
    int m_pad = -1;
};

} // namespace ui
