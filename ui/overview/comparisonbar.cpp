#include "ui/overview/comparisonbar.h"

// lib
#include "editor/comparison.h"
#include "editor/editor.h"
#include "files/dumpfolder.h"
#include "files/systempath.h"
#include "ui/shared/accessiblewords.h"
#include "ui/shared/commandbutton.h"
#include "ui/widgets/messageline.h"
#include "ui/widgets/refreshinglist.h"

// Qt
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>

namespace ui {

namespace {

// A proposal (a dump held in memory, such as a setup fitted to a map) has
// an entry of its own, at the top, while it is compared.
enum class Row { Nothing, File, OtherFile, Proposal };

constexpr int kPathRole = Qt::UserRole;
constexpr int kRowRole = Qt::UserRole + 1;
// Room for a backup's name, "halvoro-20261213-101500.syx", and a little more.
constexpr int kListCharacters = 30;

Row RowKind(const RefreshingList &list, int row)
{
    return static_cast<Row>(list.itemData(row, kRowRole).toInt());
}

void AddRow(RefreshingList &list, const QString &text, Row kind, const QString &path = QString())
{
    list.addItem(text);
    const int row = list.count() - 1;
    list.setItemData(row, path, kPathRole);
    list.setItemData(row, static_cast<int>(kind), kRowRole);
    if (!path.isEmpty())
        list.setItemData(row, files::ShownPath(path), Qt::ToolTipRole);
}

} // namespace

ComparisonBar::ComparisonBar(editor::Comparison &comparison, const editor::Editor &editor, QWidget *parent)
    : QWidget(parent)
    , m_comparison(comparison)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("comparisonBar"));

    m_list = new RefreshingList(this);
    m_list->setObjectName(QStringLiteral("compareWith"));
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_list->setMinimumContentsLength(kListCharacters);
    // One line of text each: the popup need not measure a folder's worth of
    // names one by one to lay them out.
    if (auto *rows = qobject_cast<QListView *>(m_list->view()))
        rows->setUniformItemSizes(true);
    m_caption = new QLabel(QStringLiteral("Compare &with:"), this);
    m_caption->setObjectName(QStringLiteral("compareWithLabel"));
    m_caption->setBuddy(m_list);
    SetAccessibleWords(*m_list, WordsFor("compareWith"));

    m_line = new MessageLine(this);
    m_line->setObjectName(QStringLiteral("comparisonLine"));
    SetAccessibleWords(*m_line, WordsFor("comparisonLine"));
    // File names come back as the file system spells them; let them be copied.
    m_line->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Their descriptions are their tips too, as in the rows under the pads.
    const ButtonOptions tipped = {QRect(), std::nullopt, ButtonOptions::ToolTip::Description};
    m_takeSetup = MakeCommandButton(QStringLiteral("takeSetup"), QStringLiteral("Ta&ke setup"), this, tipped);
    m_takePad = MakeCommandButton(QStringLiteral("takePad"), QStringLiteral("Take p&ad"), this, tipped);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_caption);
    layout->addWidget(m_list);
    layout->addWidget(m_line, 1);
    layout->addWidget(m_takeSetup);
    layout->addWidget(m_takePad);

    connect(m_list, &RefreshingList::aboutToShowPopup, this, &ComparisonBar::readFolder);
    connect(m_list, &QComboBox::activated, this, &ComparisonBar::chooseRow);
    connect(m_takeSetup, &QPushButton::clicked, this, [this] {
        m_comparison.takeSetup(m_setup);
        emit taken();
    });
    connect(m_takePad, &QPushButton::clicked, this, [this] {
        m_comparison.takePad(m_setup, m_pad);
        emit taken();
    });
    connect(&m_comparison, &editor::Comparison::compared, this, &ComparisonBar::showComparison);
    connect(&m_comparison, &editor::Comparison::setupCompared, this, &ComparisonBar::showComparison);

    // Filled now as well, so the arrow keys step through the files before
    // the list was ever opened.
    readFolder();
    showComparison();
}

void ComparisonBar::setCurrentCell(int setup, int pad)
{
    m_setup = setup;
    m_pad = pad;
    showTakeButtons();
}

void ComparisonBar::compareWith(const QString &path)
{
    m_comparison.compareWith(path);
}

QList<QWidget *> ComparisonBar::keyboardOrder() const
{
    return {m_list, m_takeSetup, m_takePad};
}

void ComparisonBar::readFolder()
{
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    AddRow(*m_list, QStringLiteral("Nothing"), Row::Nothing);
    const QDir folder(m_editor.fileListFolder());
    for (const QString &name : files::DumpFilesToCompare(folder.path()))
        AddRow(*m_list, files::ShownPath(name), Row::File, folder.filePath(name));
    AddRow(*m_list, QStringLiteral("Other file\u2026"), Row::OtherFile);
    showComparison();
}

void ComparisonBar::chooseRow(int row)
{
    switch (RowKind(*m_list, row)) {
    case Row::Nothing:
        m_comparison.stop();
        break;
    case Row::File:
        m_comparison.compareWith(m_list->itemData(row, kPathRole).toString());
        break;
    case Row::OtherFile:
        chooseOtherFile();
        break;
    case Row::Proposal:
        break; // compared already
    }
}

void ComparisonBar::chooseOtherFile()
{
    const QString path = QFileDialog::getOpenFileName(window(), QStringLiteral("Compare with"),
                                                      m_editor.fileListFolder(),
                                                      QStringLiteral("Dump files (*.syx *.txt);;All files (*)"));
    if (path.isEmpty())
        showComparison(); // cancelled: the list goes back to what is compared
    else
        m_comparison.compareWith(path);
}

void ComparisonBar::showComparison()
{
    m_line->setMessage(m_comparison.line());
    const QSignalBlocker quiet(m_list);
    showProposal();
    int row = 0;
    if (m_comparison.comparingText()) {
        row = 0;
    } else if (m_comparison.comparing()) {
        row = rowOfPath(m_comparison.path());
        if (row < 0) {
            // A file of another folder, or one gone from this folder since:
            // it stays in the list while it is compared.
            const int otherFile = m_list->count() - 1;
            m_list->insertItem(otherFile, QString());
            m_list->setItemData(otherFile, m_comparison.fileName(), Qt::DisplayRole);
            m_list->setItemData(otherFile, m_comparison.path(), kPathRole);
            m_list->setItemData(otherFile, static_cast<int>(Row::File), kRowRole);
            m_list->setItemData(otherFile, files::ShownPath(m_comparison.path()), Qt::ToolTipRole);
            row = otherFile;
        }
    }
    m_list->setCurrentIndex(row);
    showTakeButtons();
}

void ComparisonBar::showProposal()
{
    const bool listed = m_list->count() > 0 && RowKind(*m_list, 0) == Row::Proposal;
    if (!m_comparison.comparingText()) {
        if (listed)
            m_list->removeItem(0);
        return;
    }
    if (!listed) {
        m_list->insertItem(0, QString());
        m_list->setItemData(0, static_cast<int>(Row::Proposal), kRowRole);
    }
    m_list->setItemData(0, m_comparison.fileName(), Qt::DisplayRole);
    m_list->setItemData(0, QStringLiteral("Proposed, not taken: Take setup or Take pad takes its notes"),
                        Qt::ToolTipRole);
}

void ComparisonBar::showTakeButtons()
{
    m_takeSetup->setEnabled(m_comparison.setupDiffers(m_setup));
    m_takePad->setEnabled(m_comparison.pad(m_setup, m_pad) == editor::Comparison::Pad::Differs);
}

int ComparisonBar::rowOfPath(const QString &path) const
{
    for (int row = 0; row < m_list->count(); ++row)
        if (RowKind(*m_list, row) == Row::File
            && QDir::cleanPath(m_list->itemData(row, kPathRole).toString()) == QDir::cleanPath(path))
            return row;
    return -1;
}

} // namespace ui
