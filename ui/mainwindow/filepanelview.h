#pragma once

// Qt
#include <QIcon>
#include <QList>
#include <QObject>

class QListWidget;
class QTreeWidget;
class QWidget;

namespace editor {
class FilePanel;
} // namespace editor

namespace ui {

class RefreshingList;

// The file panel on screen: the drive list, the folder list and the file
// list. It shows editor::FilePanel and hands it every choice the user makes;
// it decides nothing. Its controls are children of the window it is given,
// so they keep their places, stacking and Tab order among the window's own.
class FilePanelView : public QObject
{
    Q_OBJECT

public:
    FilePanelView(editor::FilePanel &panel, QWidget &window);

    // The three lists in keyboard order.
    QList<QWidget *> controls() const;

    // Brings the shown folder to the top of the folder list. A list that has
    // never been shown has no scroll range yet: the window calls this again
    // when it is shown.
    void scrollToShownFolder();

private:
    void createDriveList(QWidget &window);
    void createFolderList(QWidget &window);
    void createFileList(QWidget &window);
    void followPanel();

    void showDrives();
    void showCurrentDrive(int index);
    void showFolderRows();
    void showFiles();
    void focusCurrentFile();

    bool eventFilter(QObject *watched, QEvent *event) override;

    editor::FilePanel &m_panel;
    QIcon m_openFolderIcon;
    QIcon m_closedFolderIcon;

    RefreshingList *m_drvDriver = nullptr;
    QTreeWidget *m_dirDirectoryList = nullptr;
    QListWidget *m_filFileList = nullptr;
};

} // namespace ui
