#include "ui/mainwindow/filepanelview.h"

// lib
#include "artwork/artwork.h"
#include "editor/filepanel.h"
#include "files/systempath.h"
#include "ui/shared/accessiblewords.h"
#include "ui/shared/geometry.h"
#include "ui/widgets/labelledlist.h"
#include "ui/widgets/refreshinglist.h"

// Qt
#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace ui {

namespace {

int RowOf(const QTreeWidgetItem *item)
{
    return item->data(0, Qt::UserRole).toInt();
}

} // namespace

FilePanelView::FilePanelView(editor::FilePanel &panel, QWidget &window)
    : QObject(&window)
    , m_panel(panel)
    , m_openFolderIcon(FolderIcon(true))
    , m_closedFolderIcon(FolderIcon(false))
{
    createDriveList(window);
    createFolderList(window);
    createFileList(window);
    followPanel();

    showDrives();
    showFolderRows();
    showFiles();
}

QList<QWidget *> FilePanelView::controls() const
{
    return {m_drvDriver, m_dirDirectoryList, m_filFileList};
}

void FilePanelView::createDriveList(QWidget &window)
{
    m_drvDriver = new RefreshingList(&window);
    m_drvDriver->setObjectName(QStringLiteral("drvDriver"));
    SetAccessibleWords(*m_drvDriver, WordsFor("drvDriver"));
    m_drvDriver->setGeometry(geometry::ToPixels(geometry::kDrvDriver));
    connect(m_drvDriver, &RefreshingList::aboutToShowPopup, &m_panel, &editor::FilePanel::refreshDrives);
    connect(m_drvDriver, &QComboBox::activated, this, [this](int index) {
        m_panel.chooseDrive(index);
        // A drive that could not be read leaves the list where it was.
        showCurrentDrive(m_panel.currentDrive());
    });
}

void FilePanelView::createFolderList(QWidget &window)
{
    m_dirDirectoryList = new QTreeWidget(&window);
    m_dirDirectoryList->setObjectName(QStringLiteral("DirDirectoryList"));
    SetAccessibleWords(*m_dirDirectoryList, WordsFor("DirDirectoryList"));
    m_dirDirectoryList->setGeometry(geometry::ToPixels(geometry::kDirDirectoryList));
    m_dirDirectoryList->setHeaderHidden(true);
    m_dirDirectoryList->setRootIsDecorated(false);
    m_dirDirectoryList->setItemsExpandable(false);
    m_dirDirectoryList->setExpandsOnDoubleClick(false);
    m_dirDirectoryList->setUniformRowHeights(true);
    m_dirDirectoryList->setIndentation(8);
    // As wide as the widest row (set with the rows), so a long name scrolls
    // sideways rather than being cut off.
    m_dirDirectoryList->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_dirDirectoryList->header()->setStretchLastSection(false);
    connect(m_dirDirectoryList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { m_panel.openFolderRow(RowOf(item)); });
    // Enter opens the current row as a double-click does.
    m_dirDirectoryList->installEventFilter(this);
}

void FilePanelView::createFileList(QWidget &window)
{
    m_filFileList = new LabelledList(&window);
    m_filFileList->setObjectName(QStringLiteral("filFileList"));
    SetAccessibleWords(*m_filFileList, WordsFor("filFileList"));
    m_filFileList->setGeometry(geometry::ToPixels(geometry::kFilFileList));
    // A click, and choosing a file with the arrow keys, both name the file.
    // Selection, not the current row: tabbing into the list makes its first
    // row current without choosing it, and must not change the name that
    // Save would write to.
    connect(m_filFileList, &QListWidget::clicked, this,
            [this](const QModelIndex &index) { m_panel.pickFile(index.row()); });
    connect(m_filFileList, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> chosen = m_filFileList->selectedItems();
        if (!chosen.isEmpty())
            m_panel.pickFile(m_filFileList->row(chosen.first()));
    });
    connect(m_filFileList, &QListWidget::doubleClicked, this,
            [this](const QModelIndex &index) { m_panel.loadFileRow(index.row()); });
    m_filFileList->installEventFilter(this);
}

void FilePanelView::focusCurrentFile()
{
    const int row = m_filFileList->currentRow();
    if (!QAccessible::isActive() || !m_filFileList->hasFocus() || row < 0)
        return;
    QAccessibleEvent focus(m_filFileList, QAccessible::Focus);
    focus.setChild(row);
    QAccessible::updateAccessibility(&focus);
}

void FilePanelView::followPanel()
{
    connect(&m_panel, &editor::FilePanel::drivesChanged, this, &FilePanelView::showDrives);
    connect(&m_panel, &editor::FilePanel::currentDriveChanged, this, &FilePanelView::showCurrentDrive);
    connect(&m_panel, &editor::FilePanel::folderRowsChanged, this, &FilePanelView::showFolderRows);
    connect(&m_panel, &editor::FilePanel::filesChanged, this, &FilePanelView::showFiles);
}

void FilePanelView::showDrives()
{
    const QSignalBlocker quiet(m_drvDriver);
    m_drvDriver->clear();
    m_drvDriver->addItems(m_panel.driveNames());
    m_drvDriver->setCurrentIndex(m_panel.currentDrive());
}

void FilePanelView::showCurrentDrive(int index)
{
    const QSignalBlocker quiet(m_drvDriver);
    m_drvDriver->setCurrentIndex(index);
}

void FilePanelView::showFolderRows()
{
    m_dirDirectoryList->clear();
    const QList<files::FolderRow> &rows = m_panel.folderRows();
    const int shown = m_panel.shownFolderRow();

    // Each row hangs under the nearest row above it that is one level up.
    QList<QTreeWidgetItem *> lastAtDepth;
    QTreeWidgetItem *shownItem = nullptr;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const files::FolderRow &row = rows[r];
        const qsizetype depth = qMax(0, row.depth);
        QTreeWidgetItem *item = nullptr;
        if (depth == 0 || lastAtDepth.size() < depth) {
            item = new QTreeWidgetItem(m_dirDirectoryList);
        } else {
            item = new QTreeWidgetItem(lastAtDepth[depth - 1]);
            // Every row is in sight. Expanded while the list still waits to
            // be laid out, each row is only noted; the one layout comes when
            // the list is scrolled or painted (expandAll would lay it out and
            // measure every row at once, then again).
            lastAtDepth[depth - 1]->setExpanded(true);
        }
        lastAtDepth.resize(qMin(depth, lastAtDepth.size()));
        lastAtDepth.append(item);

        item->setText(0, row.name);
        item->setToolTip(0, files::ShownPath(row.path));
        item->setData(0, Qt::UserRole, static_cast<int>(r));
        item->setIcon(0, r <= shown ? m_openFolderIcon : m_closedFolderIcon);
        if (r == shown)
            shownItem = item;
    }
    if (shownItem)
        m_dirDirectoryList->setCurrentItem(shownItem);
    // Measured once for each new set of rows. A column that fits itself to
    // its contents measures every row again at each layout, scroll-bar
    // update and resize, four times over before the window first shows.
    m_dirDirectoryList->resizeColumnToContents(0);
    scrollToShownFolder();
}

void FilePanelView::scrollToShownFolder()
{
    // The list is short: the shown folder goes to the top, so its subfolders,
    // the places to go next, are the rows in sight.
    if (QTreeWidgetItem *shown = m_dirDirectoryList->currentItem())
        m_dirDirectoryList->scrollToItem(shown, QAbstractItemView::PositionAtTop);
}

void FilePanelView::showFiles()
{
    // Filling the list selects nothing the user chose.
    const QSignalBlocker quiet(m_filFileList);
    m_filFileList->clear();
    m_filFileList->addItems(m_panel.files());
}

bool FilePanelView::eventFilter(QObject *watched, QEvent *event)
{
    // Tabbing in, the list tells of its current row before it tells it has
    // the focus, and a screen reader then stays on the list and never says
    // the file under the cursor: tell of the row again once the list has it.
    if (watched == m_filFileList && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(this, &FilePanelView::focusCurrentFile, Qt::QueuedConnection);
    if (watched == m_dirDirectoryList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_dirDirectoryList->currentItem()) {
            m_panel.openFolderRow(RowOf(m_dirDirectoryList->currentItem()));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
