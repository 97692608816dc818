#include "ui/overview/overview.h"

// lib
#include "chart/chartexport.h"
#include "daw/notenames.h"
#include "dump/dumptext.h"
#include "editor/comparedtable.h"
#include "editor/comparison.h"
#include "editor/editor.h"
#include "editor/messages.h"
#include "editor/notelist.h"
#include "editor/setuptable.h"
#include "ui/overview/comparisonbar.h"
#include "ui/overview/overviewdelegate.h"
#include "ui/overview/overviewglow.h"
#include "ui/shared/accessiblewords.h"
#include "ui/shared/commandbutton.h"
#include "ui/shared/windowaccessible.h"
#include "ui/shared/windowfont.h"
#include "ui/widgets/changedcellstable.h"
#include "ui/widgets/messageline.h"
#include "ui/widgets/padselector.h"

// Qt
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

// The smallest screen the window must fit across without scrolling, less the
// frame a window manager puts around it.
constexpr int kScreenWidth = 1366;
constexpr int kWindowFrame = 16;
constexpr int kMargin = 8;
// Air around a cell's text, and a pixel for the grid line.
constexpr int kCellPadding = 8;

} // namespace

Overview::Overview(const OverviewParts &parts, QWidget *parent)
    : QWidget(parent)
    , m_messages(parts.messages)
    , m_table(parts.table)
    , m_editor(parts.editor)
    , m_comparison(parts.comparison)
    , m_compared(parts.compared)
{
    setObjectName(QStringLiteral("Overview"));
    ShowAsWindow(*this);
    setWindowTitle(QStringLiteral("VELKARO overview"));
    setAccessibleName(OverviewWindowWords());
    ApplyWindowLook(*this);

    m_legend = new QLabel(this);
    m_legend->setObjectName(QStringLiteral("legend"));
    m_legend->setTextFormat(Qt::PlainText);
    // Room for the no-sound line at all times: the window keeps its size
    // when a map is chosen while it is open.
    m_legend->setMinimumHeight(2 * m_legend->fontMetrics().lineSpacing());
    m_legend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    showLegend();
    connect(&m_table, &editor::SetupTable::soundNamesChanged, this, &Overview::showLegend);
    connect(&m_comparison, &editor::Comparison::compared, this, &Overview::showLegend);

    m_comparisonBar = new ComparisonBar(m_comparison, m_editor, this);
    createTable();
    connect(m_comparisonBar, &ComparisonBar::taken, m_view, qOverload<>(&QWidget::setFocus));

    m_status = new MessageLine(this);
    m_status->setObjectName(QStringLiteral("overviewStatus"));
    SetAccessibleWords(*m_status, WordsFor("overviewStatus"));
    m_status->setMessage(m_messages.status());
    m_status->setWordWrap(true);
    // Paths come back exactly as the file system spells them; let them be copied.
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(&m_messages, &editor::Messages::statusChanged, this, [this](const QString &text) {
        m_status->setMessage(text);
        growToFit();
    });

    m_exportChart = MakeCommandButton(QStringLiteral("exportChart"), QStringLiteral("&Export chart"), this);
    connect(m_exportChart, &QPushButton::clicked, this, &Overview::ExportChart_Click);
    m_exportNoteNames = MakeCommandButton(QStringLiteral("exportNoteNames"), QStringLiteral("Export note na&mes\u2026"),
                                          this);
    connect(m_exportNoteNames, &QPushButton::clicked, this, &Overview::ExportNoteNames_Click);
    // No access key: every free letter is taken in one of the two windows.
    m_openHits = MakeCommandButton(QStringLiteral("openHits"), QStringLiteral("Hit log"), this);
    connect(m_openHits, &QPushButton::clicked, this, &Overview::hitsAsked);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_exportChart, 0, Qt::AlignTop);
    bottom->addWidget(m_exportNoteNames, 0, Qt::AlignTop);
    bottom->addWidget(m_openHits, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(m_legend);
    layout->addWidget(m_comparisonBar);
    layout->addWidget(m_view, 1);
    layout->addLayout(bottom);

    QList<QWidget *> order = m_comparisonBar->keyboardOrder();
    order << m_view << m_exportChart << m_exportNoteNames;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    fitToTable();
    m_view->setFocus();
    m_view->setCurrentIndex(m_compared.index(qMax(0, m_editor.chosenSetup()), 0));
    new OverviewGlow(*m_view, parts.lights, m_editor);
}

Overview::~Overview()
{
    // The comparison outlives the window but ends with it. The controls that
    // show it go first: nothing of a closed window is drawn or told again.
    delete m_comparisonBar;
    delete m_view;
    m_comparison.stop();
}

void Overview::ExportChart_Click()
{
    showOutcome(chart::ExportHeldChart(m_table, m_editor, m_comparison));
}

void Overview::showOutcome(const editor::Outcome &outcome)
{
    m_messages.setStatus(outcome.words());
    if (outcome.done())
        m_editor.reportFilesWritten();
}

void Overview::ExportNoteNames_Click()
{
    // Without a dump there is nothing to name: said at once, no dialog first.
    if (!m_table.holdsDump()) {
        m_messages.setStatus(daw::ExportNoteNames(m_table, m_editor.filePath(), QString(), 0).words());
        return;
    }
    const QString dumpPath = m_editor.filePath();
    const int setup = qMax(0, m_view->currentIndex().row());
    const daw::NoteNamesFiles names = daw::NoteNamesFileNames(dumpPath, setup);
    const QString documentFilter = QStringLiteral("MIDI Name Document for Ardour and Qtractor (*.midnam)");
    const QString reaperFilter = QStringLiteral("Reaper note names of setup %1 (*.txt)").arg(setup + 1);

    // Qt's own dialog: the name follows the format chosen, which a desktop's
    // dialog would not let us do.
    QFileDialog dialog(this, QStringLiteral("Export note names"), QFileInfo(dumpPath).path());
    dialog.setObjectName(QStringLiteral("exportNoteNamesDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({documentFilter, reaperFilter});
    dialog.setDefaultSuffix(QStringLiteral("midnam"));
    dialog.selectFile(names.midnam);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filter) {
        const QString mine = filter == reaperFilter ? names.reaper : names.midnam;
        const QString other = filter == reaperFilter ? names.midnam : names.reaper;
        dialog.setDefaultSuffix(QFileInfo(mine).suffix());
        // The other format's name, its extension changed by the dialog or
        // not, becomes this format's; a name the user typed is kept.
        if (QFileInfo(dialog.selectedFiles().value(0)).completeBaseName() == QFileInfo(other).completeBaseName())
            dialog.selectFile(mine);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    showOutcome(daw::ExportNoteNames(m_table, dumpPath, dialog.selectedFiles().first(), setup));
}

void Overview::showLegend()
{
    QString text = m_comparison.comparingText()
        ? QStringLiteral("\u2022 and bold: recorded, not saved yet.  \u2260 and framed: the fit would change it; "
                         "the note the fit would give it follows \"to\".  Enter or double-click on a setup shows "
                         "it in the main window.")
        : QStringLiteral("\u2022 and bold: recorded, not saved yet.  \u2260 and framed: differs from the "
                         "file compared with, whose note follows \"was\".  Enter or double-click on a "
                         "setup shows it in the main window.");
    const editor::SoundNames &names = m_table.soundNames();
    if (!names.isGeneralMidi())
        text += QStringLiteral("\n\u2205 and hatched: ") + NoSoundWords(QString::fromStdString(names.title()))
            + QLatin1Char('.');
    m_legend->setText(text);
}

void Overview::createTable()
{
    m_view = new ChangedCellsTable(this);
    m_view->setObjectName(QStringLiteral("setupTable"));
    SetAccessibleWords(*m_view, WordsFor("setupTable"));
    m_view->setModel(&m_compared);
    m_view->setItemDelegate(new OverviewDelegate(m_view));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the table for the button; the arrows move between cells.
    m_view->setTabKeyNavigation(false);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);

    // Enter, and a double-click, on any cell of a setup's row (or on its
    // header) show that setup.
    connect(m_view, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { m_table.chooseSetup(index.row()); });
    connect(m_view->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int setup) { m_table.chooseSetup(setup); });
    // Take setup and Take pad take from the cell the table stands on.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &cell) {
        m_comparisonBar->setCurrentCell(cell.row(), editor::SetupTable::padOfColumn(cell.column()));
    });
}

void Overview::fitToTable()
{
    QHeaderView *setups = m_view->verticalHeader();
    QHeaderView *pads = m_view->horizontalHeader();
    const int setupsWidth = QFontMetrics(setups->font()).horizontalAdvance(editor::ComparedTable::widestSetupHeader())
        + 2 * kCellPadding;
    setups->setFixedWidth(setupsWidth);
    setups->setSectionResizeMode(QHeaderView::Fixed);
    pads->setSectionResizeMode(QHeaderView::Fixed);
    pads->setMinimumSectionSize(1);

    // The widest cell text in bold, narrowed just enough that 24 columns fit
    // the smallest screen.
    const int frames = 2 * m_view->frameWidth();
    const int column = (kScreenWidth - kWindowFrame - 2 * kMargin - setupsWidth - frames) / dump::kPadCount;
    QStringList texts = editor::ComparedTable::widestCellLines();
    texts << QStringLiteral("\u2022 127");
    for (int v = 0; v < editor::kNoteCount; ++v)
        texts << QString::fromStdString(editor::ShortNoteName(v));
    QFont bold = font();
    bold.setBold(true);
    const QFont fitted = PadSelector::FittingFont(bold, texts, column - kCellPadding);
    QFont cellFont = font();
    cellFont.setStretch(fitted.stretch());
    m_view->setFont(cellFont);
    // Headers keep the window's font.
    setups->setFont(font());
    pads->setFont(font());

    int widest = 0;
    for (const QString &text : std::as_const(texts))
        widest = qMax(widest, QFontMetrics(fitted).horizontalAdvance(text));
    const int cellWidth = qMin(column, widest + kCellPadding);
    const int rowHeight = 2 * QFontMetrics(cellFont).lineSpacing() + kCellPadding / 2;
    pads->setDefaultSectionSize(cellWidth);
    setups->setDefaultSectionSize(rowHeight);

    const int tableWidth = setupsWidth + dump::kPadCount * cellWidth + frames;
    const int tableHeight = pads->sizeHint().height() + dump::kSetupCount * rowHeight + frames;
    m_view->setMinimumSize(tableWidth, tableHeight);
    adjustSize();
    growToFit();
}

void Overview::growToFit()
{
    // A status line wrapped over more lines than the window has room for
    // (a fit names the pads it leaves alone) would squeeze the table under
    // it: the window grows instead. Qt leaves a window whose layout has a
    // height for its width without a minimum height of its own.
    const int needed = layout()->totalMinimumHeightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}

} // namespace ui
