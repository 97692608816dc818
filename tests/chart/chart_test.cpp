// lib
#include "chart/chartcsv.h"
#include "chart/chartexport.h"
#include "dump/dumptext.h"
#include "editor/comparison.h"
#include "editor/editor.h"
#include "editor/notelist.h"
#include "editor/setuptable.h"
#include "editor/soundnames.h"
#include "files/systempath.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/rawnames.h"
#include "tests/support/readfile.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Std
#include <memory>

namespace {

using editor::SetupTable;
using testsupport::FixtureDump;
using testsupport::FixtureNote;
using testsupport::ReadFile;
using testsupport::WriteFile;

// A fixed moment handed to every export, so the time stamped on the page is known in advance and
// the PDF tests can look for it as year-month-day hours:minutes.
const QDateTime kWhen(QDate(2026, 12, 14), QTime(15, 3));

// A sampler that plays 36-57 and nothing else: setup 1 of the fixture holds
// 35-58, so its T1 (35) and R4 (58) play nothing.
editor::SoundNames TestKit()
{
    sounds::NoteList list;
    list.name = "Kit";
    list.title = "Test: Kit";
    // Fills notes 36 to 57 inclusive, 22 sounds; the list is indexed by note number, so the int is
    // cast to the index type.
    for (int v = 36; v <= 57; ++v)
        list.sounds[static_cast<std::size_t>(v)] = "Snd" + std::to_string(v);
    // Renamed after the loop so one cell has a name unlike the "Snd" pattern, which the PDF test
    // under a map looks for.
    list.sounds[36] = "Kick";
    return editor::SoundNames(list);
}

// Splits one CSV line into its fields, quotes taken off and doubled quotes undone.
QStringList CsvFields(const QString &line)
{
    // Starts with one empty field, so an empty line gives one empty field and a leading comma
    // gives an empty first field.
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Inside quotes, two quotes in a row stand for one: one is kept and the second skipped, so
        // "a""b" reads back as a"b.
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            fields.last() += c;
            ++i;
        } else if (c == u'"') {
            // A lone quote only switches quoting and is dropped, which is why commas inside quotes
            // do not split.
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields.append(QString());
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

// The PDF's text as poppler lays it out, one line of the page a line.
QStringList PdfText(const QString &path)
{
    // With -layout the columns keep their places on each line, and "-" sends the text to standard
    // output instead of a file.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // On a timeout or a nonzero exit the result is one line holding the error, so the row filters
    // find nothing and assertions that print the joined text show why.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(pdftotext.readAllStandardError())};
    // Splitting keeps blank lines and a trailing empty entry; callers pick rows by pattern, so
    // these do no harm.
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// Runs pdfinfo and returns whatever it printed; the wait is not checked, so a failure shows up as
// output lacking the expected fields.
QString PdfInfo(const QString &path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    pdfinfo.waitForFinished(30000);
    return QString::fromUtf8(pdfinfo.readAllStandardOutput());
}

// Lists every kind of entry, hidden ones, system entries and folders included, sorted by name, so
// comparing before and after an export shows anything added or removed, the dangling link case
// included.
QStringList FolderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

// Each private slot runs as a test; a slot ending in _data supplies the rows for the slot of the
// same name, and init and cleanup run around each row.
class ChartTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void csvReadBackGivesEveryCell();
    void csvLeavesPadsWithoutANoteEmpty();
    void pdfHoldsEverySetupsNotesOnOneA4LandscapePage();
    void pdfStarsRecordedButUnsavedPads();
    void pdfWritesOctavesPlainlyWhereTheCsvKeepsTheEntry();
    void csvGainsTheComparedFilesNoteWhileComparing_data();
    void csvGainsTheComparedFilesNoteWhileComparing();
    void pdfMarksExactlyTheDifferingCellsWhileComparing();
    void anExistingChartIsNeverOverwritten_data();
    void anExistingChartIsNeverOverwritten();
    void aChartThatCannotBeWrittenSaysWhy_data();
    void aChartThatCannotBeWrittenSaysWhy();
    void aChartFileNamedByTheUserSaysWhatItCameTo_data();
    void aChartFileNamedByTheUserSaysWhatItCameTo();
    void chartsOfNamesThatShowAlikeGoEachBesideItsOwnDump();
    void csvUnderAMapGivesItsEntriesAndWhichPadsPlay();
    void pdfUnderAMapNamesItAndMarksThePadsThatPlayNothing();

private:
    // Exports both charts beside a dump named dumpName in the temporary folder, stamped with kWhen
    // and without a comparison; the named dump file itself is never written and need not exist.
    editor::Outcome exportChart(const QString &dumpName)
    {
        return chart::ExportChart(*m_table, m_folder->filePath(dumpName), kWhen);
    }

    // A pointer so that each init gets a fresh empty folder and cleanup can delete it.
    std::unique_ptr<QTemporaryDir> m_folder;
    editor::Messages m_messages;
    testsupport::RecordingBox m_box;
    // The editor is built on m_messages and m_box, and m_table on the editor, so these are made in
    // that order and reset in the reverse one.
    std::unique_ptr<editor::Editor> m_editor;
    std::unique_ptr<SetupTable> m_table;
};

void ChartTest::init()
{
    // A new folder per test: a chart left by one test would otherwise make the next export number
    // its files -2.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_editor = std::make_unique<editor::Editor>(m_messages, m_box);
    m_table = std::make_unique<SetupTable>(*m_editor);
    // Every test starts with the fixture dump held; the tests that need no dump clear it with an
    // empty text.
    m_editor->setDumpText(FixtureDump());
}

void ChartTest::cleanup()
{
    // Removes entries by their raw byte names before the folder goes, since one test leaves files
    // whose names are not UTF-8.
    testsupport::RemoveRawEntries(QFile::encodeName(m_folder->path()));
    // The table goes before the editor it was built on, and both before the folder.
    m_table.reset();
    m_editor.reset();
    m_folder.reset();
}

void ChartTest::csvReadBackGivesEveryCell()
{
    // The status gives the PDF's full path but only the CSV's file name, as the two lie side by
    // side.
    QCOMPARE(exportChart("kit.syx").words(),
             "CHART SAVED: " + m_folder->filePath("kit-chart.pdf") + " AND kit-chart.csv");
    const QByteArray bytes = ReadFile(m_folder->filePath("kit-chart.csv"));
    // Lines end in CR LF, the last one too, and the file has no UTF-8 byte order mark.
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // 16 setups of 24 pads give 384 cell rows; the final CR LF leaves one empty string after the
    // split.
    QCOMPARE(lines.size(), 1 + 384 + 1); // header, cells, and nothing after the last CR LF
    QCOMPARE(lines.first(), QStringLiteral("Setup,Pad,Note number,Entry text"));
    QCOMPARE(lines.last(), QString());

    // Row 1 is the first cell; rows go setup by setup and, within a setup, column by column, each
    // column mapped to its pad by padOfColumn.
    int line = 1;
    for (int s = 0; s < dump::kSetupCount; ++s) {
        for (int c = 0; c < dump::kPadCount; ++c, ++line) {
            const int note = FixtureNote(s, SetupTable::padOfColumn(c));
            const QStringList expected = {QString::number(s + 1), SetupTable::padName(c), QString::number(note),
                                          QString::fromStdString(
                                              editor::NoteEntries()[static_cast<std::size_t>(note)])};
            QCOMPARE(CsvFields(lines[line]), expected);
        }
    }
}

// In setup 1, "9A" leaves T1 without a note and "02" gives T2 note 2; the CSV is built in memory
// by ChartCsv, with nothing written.
void ChartTest::csvLeavesPadsWithoutANoteEmpty()
{
    std::string text = FixtureDump();
    dump::ReplaceField(text, dump::FieldPosition(0, dump::PadIndex("T1")), "9A");
    dump::ReplaceField(text, dump::FieldPosition(0, dump::PadIndex("T2")), "02");
    m_editor->setDumpText(text);
    const QStringList lines = QString::fromStdString(chart::ChartCsv(*m_table)).split(QStringLiteral("\r\n"));
    // A pad without a note has an empty note number and an empty quoted entry.
    QCOMPARE(lines[1], QStringLiteral("1,T1,,\"\""));
    // The blank that ends this entry is kept inside the quotes.
    QCOMPARE(lines[2], QStringLiteral("1,T2,2,\"2 / D0 \""));
}

void ChartTest::pdfHoldsEverySetupsNotesOnOneA4LandscapePage()
{
    QVERIFY(exportChart("kit.txt").done());
    const QString pdf = m_folder->filePath("kit-chart.pdf");
    QVERIFY(ReadFile(pdf).startsWith("%PDF-"));

    const QString info = PdfInfo(pdf);
    // The whole chart fits on one page.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    // A4 across: 297 x 210 mm.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts"))),
             qPrintable(info));

    const QStringList text = PdfText(pdf);
    const QString all = text.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("Halvoro setups: kit.txt")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("2026-12-14 15:03")), qPrintable(all));
    // Exactly one line carries the pad names as a header, from T1 to R4.
    QVERIFY2(text.filter(QRegularExpression(QStringLiteral("^\\s*T1\\s+T2\\s+T3\\s+T4\\s+E1\\b.*R4\\s*$"))).size() == 1,
             qPrintable(all));
    for (int s = 0; s < dump::kSetupCount; ++s) {
        const QRegularExpression rowStart(QStringLiteral("^\\s*Setup %1\\s").arg(s + 1));
        const QStringList rows = text.filter(rowStart);
        QVERIFY2(rows.size() == 1, qPrintable(QStringLiteral("setup %1 in:\n").arg(s + 1) + all));
        QStringList notes = rows.first().trimmed().split(QRegularExpression(QStringLiteral("\\s+")));
        // What is left are the 24 note numbers in column order, compared with the fixture's notes.
        notes.remove(0, 2); // "Setup", n
        QStringList expected;
        for (int c = 0; c < dump::kPadCount; ++c)
            expected << QString::number(FixtureNote(s, SetupTable::padOfColumn(c)));
        QCOMPARE(notes, expected);
    }
    // The short names are there too, for a drummer reading the sheet.
    QVERIFY2(all.contains(QStringLiteral("Ac Bass")), qPrintable(all));
}

void ChartTest::pdfStarsRecordedButUnsavedPads()
{
    // Setups are counted from 0 here, so index 3 is the row printed as "Setup 4"; C2 is set to 56
    // and recorded into the held dump, which is not saved to kit.syx.
    m_editor->showSetup(3);
    m_editor->setPadSelection(dump::PadIndex("C2"), 56);
    m_editor->recordSetup(3);
    QVERIFY(exportChart("kit.syx").done());
    const QStringList text = PdfText(m_folder->filePath("kit-chart.pdf"));
    const QStringList row = text.filter(QRegularExpression(QStringLiteral("^\\s*Setup 4\\s")));
    QCOMPARE(row.size(), 1);
    // Only the recorded cell carries the star, right after its number.
    QCOMPARE(row.first().count(QLatin1Char('*')), 1);
    QVERIFY2(row.first().contains(QStringLiteral("56*")), qPrintable(row.first()));
    QVERIFY(text.join('\n').contains(QStringLiteral("* recorded in the editor but not saved to kit.syx")));
    // The CSV is the dump as the editor holds it, marks or none.
    QVERIFY(ReadFile(m_folder->filePath("kit-chart.csv")).contains("4,C2,56,\"56 / G#4 / Cowbell\"\r\n"));
}

void ChartTest::pdfWritesOctavesPlainlyWhereTheCsvKeepsTheEntry()
{
    // Each cell: the pad, the byte written into setup 1, the short name the PDF must show and the
    // CSV line. For "77", note 119, the PDF writes "B9" while the CSV keeps the entry's "B09".
    const struct
    {
        const char *pad;
        const char *field;
        const char *shortName;
        const char *csvLine;
    } cells[] = {
        {"T1", "02", "D0", "1,T1,2,\"2 / D0 \""},
        {"T2", "6E", "D9", "1,T2,110,\"110 / D9 \""},
        {"T3", "76", "Bb9", "1,T3,118,\"118 / Bb9\""},
        {"T4", "77", "B9", "1,T4,119,\"119 / B09\""},
        {"E1", "78", "C10", "1,E1,120,\"120 / C010\""},
        {"E2", "79", "Db10", "1,E2,121,\"121 / Db10\""},
        {"E3", "7A", "D10", "1,E3,122,\"122 / D010 \""},
        {"E4", "7F", "G10", "1,E4,127,\"127 / G010\""},
        {"C1", "24", "Bass D1", "1,C1,36,\"36 / C3 / Bass Drum 1\""},
    };
    // All nine bytes go into setup 1 of a copy of the fixture before it is loaded.
    std::string held = FixtureDump();
    for (const auto &cell : cells)
        dump::ReplaceField(held, dump::FieldPosition(0, dump::PadIndex(cell.pad)), cell.field);
    m_editor->setDumpText(held);
    QVERIFY(exportChart("kit.syx").done());

    // The short names stand on the line under the setup's note numbers.
    const QStringList text = PdfText(m_folder->filePath("kit-chart.pdf"));
    // indexOf takes only whole-line matches, so the pattern is padded to cover the entire line.
    const qsizetype row = text.indexOf(QRegularExpression(QStringLiteral("\\s*Setup 1\\s.*")));
    QVERIFY2(row >= 0 && row + 1 < text.size(), qPrintable(text.join('\n')));
    QStringList expected;
    for (const auto &cell : cells)
        expected << QString::fromLatin1(cell.shortName);
    // simplified squeezes the layout's runs of spaces to one; the nine cells are the first nine
    // columns in order, and the trailing blank makes sure the last expected name ends where a
    // further cell begins.
    QVERIFY2(text[row + 1].simplified().startsWith(expected.join(' ') + ' '), qPrintable(text[row + 1]));

    const QByteArray csv = ReadFile(m_folder->filePath("kit-chart.csv"));
    for (const auto &cell : cells)
        QVERIFY2(csv.contains(QByteArray(cell.csvLine) + "\r\n"), cell.csvLine);
}

void ChartTest::csvGainsTheComparedFilesNoteWhileComparing_data()
{
    // clang-format off
    QTest::addColumn<int>("length");    // bytes of the compared file kept; 0: all
    // Setups from this one onward have no note in the compared file; with 10 setups kept that
    // means setups 11 to 16 show an empty fifth field.
    QTest::addColumn<int>("lastNoted"); // setup of the last row with a compared note

    // The whole backup notes all 16 setups, and ten setups of 58 bytes each note the first ten.
    QTest::newRow("a whole backup") << 0 << 16;
    QTest::newRow("a backup of 10 setups") << 10 * 58 << 10;
    // clang-format on
}

void ChartTest::csvGainsTheComparedFilesNoteWhileComparing()
{
    QFETCH(int, length);
    QFETCH(int, lastNoted);

    // The backup's setup 2, T3 holds 100; setup 5, R4 holds 9A, no note.
    std::string bytes = testsupport::FixtureDumpBytes();
    // Setup n starts 58 bytes times its index in, then 11 bytes on, then 2 bytes per pad index;
    // index 1 is setup 2.
    bytes[58 * 1 + 11 + 2 * dump::PadIndex("T3")] = 100;
    // 0x9A in the compared file means no note there, so that cell's fifth field must stay empty.
    bytes[58 * 4 + 11 + 2 * dump::PadIndex("R4")] = static_cast<char>(0x9A);
    // Cutting the file short keeps only whole setups, so the comparison covers those alone.
    if (length > 0)
        bytes.resize(static_cast<std::size_t>(length));
    QVERIFY(testsupport::WriteFile(m_folder->filePath("halvoro-20261213-101500.syx"), bytes));
    editor::Comparison comparison(m_messages, *m_editor);
    QVERIFY(comparison.compareWith(m_folder->filePath("halvoro-20261213-101500.syx")));

    // Passing the comparison adds a fifth column named after the compared file.
    QVERIFY(chart::ExportChart(*m_table, m_folder->filePath("kit.syx"), kWhen, &comparison).done());
    const QStringList lines = QString::fromUtf8(ReadFile(m_folder->filePath("kit-chart.csv"))).split("\r\n");
    QCOMPARE(lines.size(), 1 + 384 + 1);
    QCOMPARE(lines.first(),
             QStringLiteral("Setup,Pad,Note number,Entry text,\"Note number in halvoro-20261213-101500.syx\""));
    int line = 1;
    for (int s = 0; s < dump::kSetupCount; ++s) {
        for (int c = 0; c < dump::kPadCount; ++c, ++line) {
            const int pad = SetupTable::padOfColumn(c);
            // Where the file has the setup, its note is the fixture's, since only two bytes were
            // changed; the next lines apply those two changes.
            QString other = s < lastNoted ? QString::number(FixtureNote(s, pad)) : QString();
            if (s == 1 && SetupTable::padName(c) == "T3")
                other = "100";
            if (s == 4 && SetupTable::padName(c) == "R4")
                other.clear();
            const QStringList fields = CsvFields(lines[line]);
            QCOMPARE(fields.size(), 5);
            // The first four as without a comparison: the dump held.
            QCOMPARE(fields[2], QString::number(FixtureNote(s, pad)));
            QCOMPARE(fields[4], other);
        }
    }

    // Nothing compared any more: the CSV is as it always was.
    comparison.stop();
    // The first pair of charts already exists, so this export is numbered -2, and its header is
    // back to four columns.
    QVERIFY(chart::ExportChart(*m_table, m_folder->filePath("kit.syx"), kWhen).done());
    QVERIFY(ReadFile(m_folder->filePath("kit-chart-2.csv")).startsWith("Setup,Pad,Note number,Entry text\r\n1,T1,"));
}

void ChartTest::pdfMarksExactlyTheDifferingCellsWhileComparing()
{
    // Differing from the backup: setup 3 in T1 and L2, setup 9 in R4, where
    // the pad is also recorded and not saved.
    std::string bytes = testsupport::FixtureDumpBytes();
    // The backup has 36 in setup 3 at T1 and L2, while setup 9's R4 differs because the editor
    // records 56 there; that makes the 3 differing pads checked below.
    bytes[58 * 2 + 11 + 2 * dump::PadIndex("T1")] = 36;
    bytes[58 * 2 + 11 + 2 * dump::PadIndex("L2")] = 36;
    QVERIFY(testsupport::WriteFile(m_folder->filePath("backup.syx"), bytes));
    m_editor->showSetup(8);
    m_editor->setPadSelection(dump::PadIndex("R4"), 56);
    m_editor->recordSetup(8);
    editor::Comparison comparison(m_messages, *m_editor);
    QVERIFY(comparison.compareWith(m_folder->filePath("backup.syx")));
    QCOMPARE(comparison.differingPads(), 3);

    // Gives the PDF's text on success, or the outcome's words as the only line, so a failed export
    // shows in the assertions.
    const auto exportPdf = [&](const editor::Comparison *with, const QString &name) {
        const editor::Outcome said = chart::ExportChart(*m_table, m_folder->filePath("kit.syx"), kWhen, with);
        return said.done() ? PdfText(m_folder->filePath(name)) : QStringList{said.words()};
    };
    const QStringList text = exportPdf(&comparison, "kit-chart.pdf");
    const QString all = text.join('\n');
    // The glyph is in the page's font: the text read back holds it.
    QVERIFY2(all.contains(QStringLiteral("\u2260 differs from backup.syx")), qPrintable(all));
    for (int s = 0; s < dump::kSetupCount; ++s) {
        const QStringList row = text.filter(QRegularExpression(QStringLiteral("^\\s*Setup %1\\s").arg(s + 1)));
        QCOMPARE(row.size(), 1);
        QStringList marked;
        for (const QString &word : row.first().split(QRegularExpression("\\s+")))
            if (word.contains(QChar(0x2260)))
                marked << word;
        // Setup 3 marks its two cells with the held notes, not the backup's 36; setup 9's recorded
        // cell shows the star before the ≠; no other setup marks anything.
        const QStringList expected = s == 2
            ? QStringList{QString::number(FixtureNote(2, dump::PadIndex("T1"))) + "\u2260",
                          QString::number(FixtureNote(2, dump::PadIndex("L2"))) + "\u2260"}
            : s == 8 ? QStringList{"56*\u2260"}
                     : QStringList{};
        QCOMPARE(marked, expected);
    }

    // Without a comparison the page carries no sign of one.
    QVERIFY(!exportPdf(nullptr, "kit-chart-2.pdf").join('\n').contains(QChar(0x2260)));
}

void ChartTest::anExistingChartIsNeverOverwritten_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("present");
    // A name ending in "/" becomes a folder and one ending in "@" a dangling link; other names
    // become files holding "mine".
    QTest::addColumn<QString>("written"); // the name both files get, without .pdf/.csv

    QTest::newRow("an older PDF") << QStringList{"kit-chart.pdf"} << "kit-chart-2";
    QTest::newRow("an older CSV alone") << QStringList{"kit-chart.csv"} << "kit-chart-2";
    // One number is shared by both files: with kit-chart-2.pdf taken, kit-chart-3 is used even
    // though kit-chart-2.csv is free.
    QTest::newRow("two older charts") << QStringList{"kit-chart.pdf", "kit-chart.csv", "kit-chart-2.pdf"}
                                      << "kit-chart-3";
    QTest::newRow("a folder of that name") << QStringList{"kit-chart.pdf/"} << "kit-chart-2";
    QTest::newRow("a dangling link") << QStringList{"kit-chart.csv@"} << "kit-chart-2";
    QTest::newRow("another dump's chart") << QStringList{"kat-chart.pdf"} << "kit-chart";
    // clang-format on
}

void ChartTest::anExistingChartIsNeverOverwritten()
{
    QFETCH(QStringList, present);
    QFETCH(QString, written);

    for (QString name : present) {
        // The loop variable is a copy, so removing the marker leaves the list intact for the
        // lookups that follow.
        const QString path = m_folder->filePath(name.remove(QRegularExpression(QStringLiteral("[/@]$"))));
        if (present.contains(name + QLatin1Char('/')))
            QVERIFY(QDir().mkdir(path));
        else if (present.contains(name + QLatin1Char('@')))
            QVERIFY(QFile::link(m_folder->filePath("nowhere/target"), path));
        else
            QVERIFY(WriteFile(path, "mine"));
    }
    const QStringList before = FolderEntries(m_folder->path());

    QCOMPARE(exportChart("kit.txt").words(),
             "CHART SAVED: " + m_folder->filePath(written + ".pdf") + " AND " + written + ".csv");
    // Afterwards the folder must hold exactly the earlier entries plus the two new files, sorted
    // as FolderEntries sorts them.
    QStringList after = before;
    after << written + ".pdf" << written + ".csv";
    after.sort();
    QCOMPARE(FolderEntries(m_folder->path()), after);
    // Earlier files keep their contents; the folder and the dangling link fail isFile and are
    // skipped.
    for (const QString &name : before)
        if (QFileInfo(m_folder->filePath(name)).isFile())
            QCOMPARE(ReadFile(m_folder->filePath(name)), QByteArray("mine"));
    QVERIFY(!QFile::exists(m_folder->filePath("nowhere/target")));
}

void ChartTest::aChartThatCannotBeWrittenSaysWhy_data()
{
    // clang-format off
    QTest::addColumn<QString>("dumpName");
    QTest::addColumn<bool>("holdsDump");
    QTest::addColumn<QString>("status");

    // Each row leads to a different refusal: no dump held, an empty dump name, or a dump in a
    // folder that does not exist.
    QTest::newRow("no dump") << "kit.txt" << false << "CHART NOT SAVED: NO DUMP LOADED";
    QTest::newRow("no name") << "" << true << "CHART NOT SAVED: NO FILE NAME GIVEN";
    QTest::newRow("missing folder") << "gone/kit.txt" << true << "CHART NOT SAVED: FOLDER NOT FOUND";
    // clang-format on
}

void ChartTest::aChartThatCannotBeWrittenSaysWhy()
{
    QFETCH(QString, dumpName);
    QFETCH(bool, holdsDump);
    QFETCH(QString, status);

    if (!holdsDump)
        m_editor->setDumpText(std::string());
    const QStringList before = FolderEntries(m_folder->path());
    // The path is joined by hand so that an empty name still gives the folder path followed by a
    // slash.
    const editor::Outcome said = chart::ExportChart(*m_table, m_folder->path() + QLatin1Char('/') + dumpName, kWhen);
    QVERIFY(!said.done());
    QCOMPARE(said.words(), status);
    // A refusal leaves the folder exactly as it was.
    QCOMPARE(FolderEntries(m_folder->path()), before);
}

void ChartTest::aChartFileNamedByTheUserSaysWhatItCameTo_data()
{
    // clang-format off
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("holdsDump");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("words"); // %1: the folder

    QTest::newRow("the table") << "kit.csv" << true << true << "CHART SAVED: %1/kit.csv";
    QTest::newRow("the page") << "kit.pdf" << true << true << "CHART SAVED: %1/kit.pdf";
    QTest::newRow("no dump") << "kit.csv" << false << false << "CHART NOT SAVED: NO DUMP LOADED";
    // Only a name ending in .pdf or .csv is taken as a chart.
    QTest::newRow("not a chart's name") << "kit.midnam" << true << false
                                        << "CHART NOT SAVED: NOT A .pdf OR .csv FILE NAME";
    QTest::newRow("missing folder") << "gone/kit.csv" << true << false << "CHART NOT SAVED: FOLDER NOT FOUND";
    // clang-format on
}

// The command line's one file: the outcome says whether it was written, and
// a refusal leaves the folder as it was.
void ChartTest::aChartFileNamedByTheUserSaysWhatItCameTo()
{
    QFETCH(QString, target);
    QFETCH(bool, holdsDump);
    QFETCH(bool, done);
    QFETCH(QString, words);

    if (!holdsDump)
        m_editor->setDumpText(std::string());
    const QStringList before = FolderEntries(m_folder->path());
    // The chart is named by target, separately from the dump path it is taken from; only that one
    // file is written.
    const editor::Outcome said = chart::WriteChartFile(*m_table, m_folder->filePath("kit.syx"),
                                                       m_folder->filePath(target), kWhen);
    QCOMPARE(said.done(), done);
    QCOMPARE(said.words(), words.arg(m_folder->path()));
    QCOMPARE(QFile::exists(m_folder->filePath(target)), done);
    if (!done)
        QCOMPARE(FolderEntries(m_folder->path()), before);
}

// Names as an old FAT stick holds them, not UTF-8: each chart is named after
// its own dump's bytes, and the status line and the sheet show "�".
void ChartTest::chartsOfNamesThatShowAlikeGoEachBesideItsOwnDump()
{
    // Both names are built from raw bytes, so 0xE9 and 0xE8 reach the file system unchanged
    // although they are not UTF-8 on their own.
    const QByteArray folder = QFile::encodeName(m_folder->path());
    const auto held = [&folder](const char *name) { return files::HeldPath(folder + '/' + name); };
    const QString shownFolder = m_folder->path() + QLatin1Char('/');

    // The two dumps show the same name, but each chart takes its own dump's bytes; the third
    // export is numbered -2 because only its own earlier chart counts.
    QCOMPARE(chart::ExportChart(*m_table, held("kit-\xe9.syx"), kWhen).words(),
             "CHART SAVED: " + shownFolder + "kit-\uFFFD-chart.pdf AND kit-\uFFFD-chart.csv");
    QCOMPARE(chart::ExportChart(*m_table, held("kit-\xe8.syx"), kWhen).words(),
             "CHART SAVED: " + shownFolder + "kit-\uFFFD-chart.pdf AND kit-\uFFFD-chart.csv");
    QCOMPARE(chart::ExportChart(*m_table, held("kit-\xe9.syx"), kWhen).words(),
             "CHART SAVED: " + shownFolder + "kit-\uFFFD-chart-2.pdf AND kit-\uFFFD-chart-2.csv");
    QCOMPARE(testsupport::RawEntries(folder),
             (QList<QByteArray>{"kit-\xe8-chart.csv", "kit-\xe8-chart.pdf", "kit-\xe9-chart-2.csv",
                                "kit-\xe9-chart-2.pdf", "kit-\xe9-chart.csv", "kit-\xe9-chart.pdf"}));

    // Read back under a name pdftotext is given whole.
    QVERIFY(WriteFile(m_folder->filePath("copy.pdf"),
                      testsupport::ReadRawFile(folder + "/kit-\xe8-chart.pdf").toStdString()));
    const QString all = PdfText(m_folder->filePath("copy.pdf")).join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("Halvoro setups: kit-\uFFFD.syx")), qPrintable(all));
}

void ChartTest::csvUnderAMapGivesItsEntriesAndWhichPadsPlay()
{
    std::string text = FixtureDump();
    // Setup 2's T1 is left without a note; the general MIDI CSV is kept to compare with at the
    // end.
    dump::ReplaceField(text, dump::FieldPosition(1, dump::PadIndex("T1")), "9A");
    m_editor->setDumpText(text);
    const std::string generalMidi = chart::ChartCsv(*m_table);
    const editor::SoundNames kit = TestKit();
    m_table->setSoundNames(kit);

    const QStringList lines = QString::fromStdString(chart::ChartCsv(*m_table)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 1 + 384 + 1);
    // Under a map, the entry column names the map and a fifth column says whether the kit plays
    // the note.
    QCOMPARE(CsvFields(lines.first()),
             (QStringList{"Setup", "Pad", "Note number", "Entry in Test: Kit", "Plays in Test: Kit"}));
    int line = 1;
    for (int s = 0; s < dump::kSetupCount; ++s) {
        for (int c = 0; c < dump::kPadCount; ++c, ++line) {
            const int note = m_table->note(s, c);
            const QStringList fields = CsvFields(lines[line]);
            QCOMPARE(fields.size(), 5);
            // A pad without a note leaves the note, entry and plays fields empty.
            if (note == SetupTable::kNoNote) {
                QCOMPARE(fields.mid(2), (QStringList{"", "", ""}));
                continue;
            }
            QCOMPARE(fields[3], QString::fromStdString(kit.entry(note)));
            QCOMPARE(fields[4], note >= 36 && note <= 57 ? QStringLiteral("yes") : QStringLiteral("no"));
        }
    }
    // Setup 1's T1 holds 35, outside 36 to 57, so it says no; T2 holds 41, in range, with the
    // number, the plain note name and the kit's sound.
    QCOMPARE(lines[1], QStringLiteral("1,T1,35,\"") + QString::fromStdString(kit.entry(35)) + "\",no");
    QCOMPARE(lines[2],
             QStringLiteral("1,T2,41,\"41 / ") + QString::fromStdString(editor::PlainNoteName(41)) + " / Snd41\",yes");
    QCOMPARE(lines[25], QStringLiteral("2,T1,,\"\","));

    // While comparing, the compared file's note comes last.
    const QString other = m_folder->filePath("other.txt");
    // The compared file holds the unchanged fixture, so setup 2's T1 has a note there though not
    // in the held dump.
    QVERIFY(WriteFile(other, dump::DumpFileContents(FixtureDump())));
    editor::Comparison comparison(m_messages, *m_editor);
    QVERIFY(comparison.compareWith(other));
    const QStringList compared = QString::fromStdString(chart::ChartCsv(*m_table, &comparison)).split("\r\n");
    QCOMPARE(CsvFields(compared.first()).mid(3),
             (QStringList{"Entry in Test: Kit", "Plays in Test: Kit", "Note number in other.txt"}));
    QCOMPARE(CsvFields(compared[25]).mid(2), (QStringList{"", "", "", QString::number(FixtureNote(1, 0))}));

    // General MIDI again: byte for byte what it was.
    m_table->setSoundNames(editor::SoundNames());
    // Going back to the default names restores the general MIDI CSV byte for byte.
    QCOMPARE(chart::ChartCsv(*m_table), generalMidi);
}

void ChartTest::pdfUnderAMapNamesItAndMarksThePadsThatPlayNothing()
{
    m_table->setSoundNames(TestKit());
    QVERIFY(exportChart("kit.txt").done());
    const QString pdf = m_folder->filePath("kit-chart.pdf");
    const QStringList text = PdfText(pdf);
    const QString all = text.join(QLatin1Char('\n'));
    // The title adds the map's name, and a legend explains the ∅ mark; the PDF's metadata, as
    // pdfinfo reports it, names the map too.
    QVERIFY2(all.contains(QStringLiteral("Halvoro setups: kit.txt \u2014 sounds of Test: Kit")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("\u2205 Test: Kit plays nothing on this note.")), qPrintable(all));
    QVERIFY2(PdfInfo(pdf).contains(QStringLiteral("sounds of Test: Kit")), qPrintable(PdfInfo(pdf)));

    // Exactly the cells whose notes the kit leaves out carry the mark: in
    // setup 1 (35-58) T1 and R4, in setup 2 (40-63) the six of 58-63.
    for (int s = 0; s < 2; ++s) {
        const QStringList rows = text.filter(QRegularExpression(QStringLiteral("^\\s*Setup %1\\s").arg(s + 1)));
        QCOMPARE(rows.size(), 1);
        QStringList notes = rows.first().trimmed().split(QRegularExpression(QStringLiteral("\\s+")));
        notes.remove(0, 2);
        QStringList expected;
        for (int c = 0; c < dump::kPadCount; ++c) {
            const int note = FixtureNote(s, SetupTable::padOfColumn(c));
            // Each note outside 36 to 57 is prefixed with ∅.
            expected << (note >= 36 && note <= 57 ? QString() : QStringLiteral("\u2205")) + QString::number(note);
        }
        QCOMPARE(notes, expected);
    }
    QVERIFY2(all.contains(QStringLiteral("Kick")) && all.contains(QStringLiteral("Snd40")), qPrintable(all));
    // The map's names replace the general MIDI short names on the page.
    QVERIFY2(!all.contains(QStringLiteral("Ac Bass")), qPrintable(all));
}

QTEST_MAIN(ChartTest)
#include "chart_test.moc"
