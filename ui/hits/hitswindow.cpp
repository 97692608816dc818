/*
 * Builds the hit-log window and keeps it level with the recorder. Four spin boxes edit the
 * recorder's flag settings, and all four are read back on any change. A table shows the log
 * through HitsModel, one PadFigure per pad sits in a grid, and buttons clear or save the log.
 * Every logChanged restarts a zero-interval single-shot timer, so a burst within one turn of the
 * event loop ends in a single catchUp.
 */
#include "ui/hits/hitswindow.h"

// lib
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "editor/setuptable.h"
#include "play/hitrecorder.h"
#include "ui/hits/hitsmodel.h"
#include "ui/hits/padfigure.h"
#include "ui/shared/accessiblewords.h"
#include "ui/shared/commandbutton.h"
#include "ui/shared/windowaccessible.h"
#include "ui/shared/windowfont.h"
#include "ui/widgets/accessiblefactory.h"
#include "ui/widgets/messageline.h"

// Qt
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

namespace {

// One spin box: its object name, its caption (an ampersand marks the access key), its suffix and
// its inclusive range.
struct SettingBox
{
    const char *name;
    const char *caption;
    const char *suffix;
    int lowest;
    int highest;
};

// In the order of play::HitFlagSettings' fields.
constexpr SettingBox kSettingBoxes[] = {
    {"doubleWindow", "&Double trigger within", " ms", 1, 256},
    {"doublePercent", "at most", " %", 1, 100},
    {"crosstalkWindow", "C&rosstalk within", " ms", 1, 50},
    {"crosstalkPercent", "at most", " %", 1, 100},
};

// Maps a box's index, which must be 0 to 3, to the matching member of the settings, returning a
// reference so the same call can read or write it.
int &Field(play::HitFlagSettings &settings, int index)
{
    int play::HitFlagSettings::*const fields[] = {&play::HitFlagSettings::doubleWindowMs,
                                                  &play::HitFlagSettings::doublePercent,
                                                  &play::HitFlagSettings::crosstalkWindowMs,
                                                  &play::HitFlagSettings::crosstalkPercent};
    return settings.*fields[index];
}

} // namespace

HitsWindow::HitsWindow(play::HitRecorder &recorder, const editor::SetupTable &table, editor::Editor &editor,
                       QWidget *parent)
    : QWidget(parent)
    , m_recorder(recorder)
    , m_table(table)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("hits"));
    ShowAsWindow(*this);
    setWindowTitle(QStringLiteral("VELKARO: Hit log"));
    setAccessibleName(HitsWindowWords());
    ApplyWindowLook(*this);

    auto *layout = new QVBoxLayout(this);
    createSettings();
    auto *settingsRow = new QHBoxLayout;
    for (QSpinBox *box : std::as_const(m_settings)) {
        // Each label is found by the name createSettings gave it, the box's name plus Label (for
        // example doubleWindowLabel), so createSettings must have run first.
        settingsRow->addWidget(findChild<QLabel *>(box->objectName() + QStringLiteral("Label")));
        settingsRow->addWidget(box);
    }
    settingsRow->addStretch();
    layout->addLayout(settingsRow);

    m_dropped = new QLabel(this);
    m_dropped->setObjectName(QStringLiteral("hitsDropped"));
    m_dropped->hide();
    layout->addWidget(m_dropped);

    m_model = new HitsModel(m_recorder, m_table, this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("hitsTable"));
    SetAccessibleWords(*m_view, WordsFor("hitsTable"));
    m_view->setModel(m_model);
    m_view->verticalHeader()->hide();
    // Row heights stay fixed rather than being fitted to their contents.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setSectionResizeMode(HitsModel::Note, QHeaderView::Stretch);
    // Each other column as wide as its heading: measuring the rows would
    // cost more with every hit kept.
    const QFontMetrics headings(m_view->horizontalHeader()->font());
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (column == HitsModel::Note)
            continue;
        const QString heading = m_model->headerData(column, Qt::Horizontal).toString();
        // A column only grows: it takes the wider of its current size and its heading plus 24
        // pixels.
        m_view->horizontalHeader()->resizeSection(column,
                                                  qMax(m_view->horizontalHeader()->sectionSize(column),
                                                       headings.horizontalAdvance(heading) + 24));
    }
    // The newest hit in view from the start, the log kept while the window
    // was closed above it; catchUp follows it from then on.
    QTimer::singleShot(0, m_view, &QTableView::scrollToBottom);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setMinimumHeight(200);
    layout->addWidget(m_view, 1);

    createPads();
    auto *pads = new QWidget(this);
    pads->setObjectName(QStringLiteral("hitsPads"));
    // A group, so a screen reader names it as the focus enters it; a plain
    // widget is to Orca a filler it passes over.
    AddAccessibleObject(*pads, [](QObject *object) -> QAccessibleInterface * {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    });
    SetAccessibleWords(*pads, WordsFor("hitsPads"));
    auto *grid = new QGridLayout(pads);
    grid->setContentsMargins(0, 0, 0, 0);
    // A row per family, as the overview's columns run: T, E, C, F, L, R.
    // Tab goes along the rows as they are read, not in the dump's order of
    // the pads.
    int row = -1;
    int column = 0;
    QWidget *before = m_view;
    // row starts at -1 so that the first family start makes it 0. padOfColumn turns the table's
    // column into a pad index, and m_figures holds the figures by pad index, as createPads filled
    // it. The tab chain runs from the table through each figure in turn.
    for (int c = 0; c < m_table.columnCount(); ++c) {
        if (editor::SetupTable::startsFamily(c)) {
            ++row;
            column = 0;
        }
        PadFigure *figure = m_figures[editor::SetupTable::padOfColumn(c)];
        figure->setParent(pads);
        grid->addWidget(figure, row, column++);
        setTabOrder(before, figure);
        before = figure;
    }
    layout->addWidget(pads);

    auto *buttons = new QHBoxLayout;
    m_clear = MakeCommandButton(QStringLiteral("hitsClear"), QStringLiteral("&Clear"), this);
    m_save = MakeCommandButton(QStringLiteral("hitsSave"), QStringLiteral("Save &log"), this);
    buttons->addWidget(m_clear);
    buttons->addWidget(m_save);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_status = new MessageLine(this);
    m_status->setObjectName(QStringLiteral("hitsStatus"));
    SetAccessibleWords(*m_status, WordsFor("hitsStatus"));
    m_status->setWordWrap(true);
    m_status->announceMessages();
    layout->addWidget(m_status);

    connect(m_clear, &QPushButton::clicked, this, &HitsWindow::Clear_Click);
    connect(m_save, &QPushButton::clicked, this, &HitsWindow::SaveLog_Click);
    // The recorder's flag news replaces the status line's message directly.
    connect(&m_recorder, &play::HitRecorder::flagNews, m_status, &MessageLine::setMessage);
    m_catchUp.setSingleShot(true);
    m_catchUp.setInterval(0);
    connect(&m_catchUp, &QTimer::timeout, this, &HitsWindow::catchUp);
    // start() on a running timer starts it over, so several logChanged signals in one turn give a
    // single timeout; qOverload picks the start that takes no interval.
    connect(&m_recorder, &play::HitRecorder::logChanged, &m_catchUp, qOverload<>(&QTimer::start));
    // Shows at once what the log gathered while the window was closed.
    catchUp();
    resize(sizeHint().expandedTo(QSize(760, 600)));
}

void HitsWindow::createSettings()
{
    for (const SettingBox &setting : kSettingBoxes) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QLatin1String(setting.name));
        box->setRange(setting.lowest, setting.highest);
        box->setSuffix(QLatin1String(setting.suffix));
        const QString caption = QString::fromUtf8(setting.caption);
        auto *label = new QLabel(caption, this);
        label->setObjectName(box->objectName() + QStringLiteral("Label"));
        // Only a caption with an access key names its box: a screen reader
        // says a caption it names the box by before the box's own words,
        // which "at most" alone does not complete ("at most Double trigger
        // at most").
        if (caption.contains(QLatin1Char('&')))
            label->setBuddy(box);
        SetAccessibleWords(*box, WordsFor(setting.name));
        m_settings.append(box);
    }
    // The boxes get the recorder's values before their signals are connected, so filling them
    // writes nothing back.
    showSettings();
    for (QSpinBox *box : std::as_const(m_settings))
        connect(box, &QSpinBox::valueChanged, this, &HitsWindow::takeSettings);
}

void HitsWindow::createPads()
{
    // One figure per pad, so a pad's index is its place in m_figures.
    for (int pad = 0; pad < dump::kPadCount; ++pad)
        m_figures.append(new PadFigure(pad, m_recorder.log().pad(pad), this));
}

void HitsWindow::showSettings()
{
    play::HitFlagSettings settings = m_recorder.log().settings();
    for (int i = 0; i < m_settings.size(); ++i) {
        // Without the blocker, setting the first box would make takeSettings send the other boxes'
        // old values to the recorder.
        const QSignalBlocker quiet(m_settings[i]);
        m_settings[i]->setValue(Field(settings, i));
    }
}

void HitsWindow::takeSettings()
{
    play::HitFlagSettings settings;
    // Every box is read on each change, so editing one box sends all four values together.
    for (int i = 0; i < m_settings.size(); ++i)
        Field(settings, i) = m_settings[i]->value();
    m_recorder.setSettings(settings);
}

void HitsWindow::catchUp()
{
    QScrollBar *bar = m_view->verticalScrollBar();
    // Read before sync, which adds rows and moves the maximum; a bar that cannot scroll has value
    // and maximum both 0, so it counts as being at the newest row.
    const bool atNewest = bar->value() == bar->maximum();
    m_model->sync();
    if (atNewest)
        m_view->scrollToBottom();
    for (PadFigure *figure : std::as_const(m_figures))
        figure->refresh();
    // The line shows only while the log has let go of some hits.
    const qint64 dropped = m_recorder.log().dropped();
    m_dropped->setVisible(dropped > 0);
    if (dropped > 0)
        m_dropped->setText(
            QStringLiteral("%1 OLDER HITS DROPPED FROM THE LIST; THE PADS' FIGURES COUNT THEM ALL").arg(dropped));
}

void HitsWindow::Clear_Click()
{
    m_recorder.clear();
    // Runs at once instead of waiting for the timer; if the log's total has fallen, sync resets
    // the table.
    catchUp();
}

void HitsWindow::SaveLog_Click()
{
    // The log is saved beside the editor's file, its notes named by the setup table's sound names.
    // The outcome's words show either way, and the editor hears of a written file only on success.
    const editor::Outcome outcome = m_recorder.saveBeside(m_editor.filePath(), m_table.soundNames());
    m_status->setMessage(outcome.words());
    if (outcome.done())
        m_editor.reportFilesWritten();
}

} // namespace ui
