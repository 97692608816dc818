// lib
#include "app/exitcodes.h"
#include "chart/chartcsv.h"
#include "daw/notenames.h"
#include "editor/editor.h"
#include "editor/setuptable.h"
#include "editor/soundnames.h"
#include "sounds/mapfile.h"
#include "sounds/soundmap.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/foldersnapshot.h"
#include "tests/support/fulltmpfs.h"
#include "tests/support/readfile.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Std
#include <memory>

// System
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::FolderSnapshot;
using testsupport::ReadFile;
using testsupport::WriteFile;

// One run of the program. exitCode is -2 when the run passed the timeout and -3 when the process
// did not exit normally; otherwise it is the program's own exit code. Also holds the program's
// stdout and stderr as text.
struct Outcome
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The program as a terminal or a script starts it: no X server, no Wayland,
// no platform chosen for it. Run as nobody when asked (and when root), so
// that permission bits count.
Outcome Run(const QStringList &arguments, const QString &folder, bool unprivileged = false)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these removed, Qt has no display to connect to. A run that wants the window must then
    // fail as it would on a machine without one, and export and check must work anyway.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    // Only root can change its user; a run that is not root already has permission bits counted
    // against it.
    if (unprivileged && ::geteuid() == 0) {
        // Runs in the child between fork and exec. Groups and group go before the user, because
        // after setuid the rest would be refused. Any failure exits 99, so the test sees a wrong
        // exit code rather than a run that stays root.
        program.setChildProcessModifier([] {
            const gid_t nobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(99);
        });
    }
    program.start(QStringLiteral(VELKARO_PROGRAM), arguments);
    // Waits 60 000 ms, so a hung run reports -2 instead of stalling the whole suite.
    if (!program.waitForFinished(60000))
        return {-2, {}, QStringLiteral("did not finish")};
    // A crash or a signal reports -3, so that no test can mistake it for an exit code. The output
    // is decoded with the locale's encoding.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -3,
            QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

// A real MIDI Name Document of Ardour's (Debian ardour-data), whichever
// Ardour version installed it; empty when none is.
QString ArdourPatchFile(const QString &name)
{
    // Matches every ardour* folder under /usr/share, whatever its version suffix; the first folder
    // that holds the file wins.
    QDirIterator folders(QStringLiteral("/usr/share"), {QStringLiteral("ardour*")}, QDir::Dirs);
    while (folders.hasNext()) {
        const QString path = folders.next() + QStringLiteral("/patchfiles/") + name;
        if (QFile::exists(path))
            return path;
    }
    // Empty means the file is not installed; callers fail with a hint to install the package.
    return {};
}

// A DrumGizmo MIDI map naming every note but 36 and 82, so that the fixture's
// pads on those notes play nothing: 36 is pad E2 of setup 1; 82 is a pad of
// setups 6 to 10.
std::string DrumGizmoMap()
{
    std::string map = "<?xml version='1.0' encoding='UTF-8'?>\n<midimap>\n";
    // Writes 126 map entries: notes 0 to 127 except 36 and 82, each naming an instrument DrumN.
    // check therefore reports exactly the pads on those two notes.
    for (int note = 0; note < 128; ++note)
        if (note != 36 && note != 82)
            map += "  <map note=\"" + std::to_string(note) + "\" instr=\"Drum" + std::to_string(note) + "\"/>\n";
    return map + "</midimap>\n";
}

// A Hydrogen kit with no notes of its own.
const char *const kHydrogenKit = R"(<?xml version="1.0" encoding="UTF-8"?>
<drumkit_info>
 <name>Test Kit</name>
 <instrumentList>
  <instrument><id>0</id><name>Kick</name></instrument>
  <instrument><id>1</id><name>Stick</name></instrument>
  <instrument><id>2</id><name>Snare</name></instrument>
 </instrumentList>
</drumkit_info>
)";

// What the window's exports write for the same dump, to hold the command
// line's files against; with a map, its note list as the program reads it.
struct LoadedDump
{
    // Loads the dump through the editor, as the window would. When a map is given, it reads the
    // map and picks a list by name. A name that fits no list leaves the table with the names it
    // already had, which the callers' comparisons would then show.
    explicit LoadedDump(const QString &path, const QString &map = QString(), const QString &list = QString())
    {
        editor.loadFile(path);
        if (map.isEmpty())
            return;
        const sounds::MapRead read = sounds::ReadSoundMapFile(map);
        const sounds::ListChoice choice = sounds::ChooseList(read.map, list.toStdString());
        if (choice.list)
            table.setSoundNames(editor::SoundNames(*choice.list));
    }

    // Declared in this order because each member is built from the ones before it: editor takes
    // messages and box, and table takes editor. Members are initialised in declaration order.
    testsupport::RecordingBox box;
    editor::Messages messages;
    editor::Editor editor{messages, box};
    editor::SetupTable table{editor};
};

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before every test function and before every data row.
    void init()
    {
        // A folder of its own for every case, so each can count what is in it.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->path();
        // Every case starts with the same fixture dump twice, as text in kit.txt and as bytes in
        // kit.syx.
        QVERIFY(WriteFile(path(QStringLiteral("kit.txt")), testsupport::FixtureDumpFile()));
        QVERIFY(WriteFile(path(QStringLiteral("kit.syx")), testsupport::FixtureDumpBytes()));
    }

    // Each _data function fills rows that its namesake then runs once each.
    void exportsEveryKindOfFile_data();
    void exportsEveryKindOfFile();
    void replacesAFileOfTheSameName();
    void refusesAndWritesNothing_data();
    void refusesAndWritesNothing();
    void refusesAFolderItMayNotWrite();
    void refusesAFullDisk();
    void helpAndVersion();
    void exportsASamplersNames_data();
    void exportsASamplersNames();
    void checkNamesThePadsThatPlayNothing_data();
    void checkNamesThePadsThatPlayNothing();
    void saysWhatTheWindowCannotTake_data();
    void saysWhatTheWindowCannotTake();
    void exitCodeFollowsTheOutcomeNotItsWords_data();
    void exitCodeFollowsTheOutcomeNotItsWords();

private:
    // Joins a name onto the current case's folder; names with a folder part such as
    // "locked/kit.midnam" stay relative to it.
    QString path(const QString &name) const { return QDir(m_folder).filePath(name); }

    // Held by pointer so that init can replace it; destroying the previous QTemporaryDir removes
    // the previous case's folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void CommandLineTest::exportsEveryKindOfFile_data()
{
    QTest::addColumn<QString>("dump");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("saved");

    const QString names = QStringLiteral("NOTE NAMES SAVED: ");
    const QString chart = QStringLiteral("CHART SAVED: ");
    QTest::newRow("document from text") << "kit.txt" << QStringList() << "kit.midnam" << names;
    QTest::newRow("document from .syx") << "kit.syx" << QStringList() << "kit.midnam" << names;
    // With no --setup, the export writes setup 1, the first of 16.
    QTest::newRow("Reaper map, setup 1 by default") << "kit.txt" << QStringList() << "kit-setup-1.txt" << names;
    QTest::newRow("Reaper map of setup 16")
        << "kit.txt" << QStringList{QStringLiteral("--setup"), QStringLiteral("16")} << "kit-setup-16.txt" << names;
    QTest::newRow("chart table") << "kit.txt" << QStringList() << "kit.csv" << chart;
    QTest::newRow("chart page") << "kit.syx" << QStringList() << "kit.pdf" << chart;
}

void CommandLineTest::exportsEveryKindOfFile()
{
    QFETCH(QString, dump);
    QFETCH(QStringList, options);
    QFETCH(QString, target);
    QFETCH(QString, saved);

    // Names are relative to m_folder, which Run makes the working directory; the options go after
    // the target.
    const Outcome outcome = Run(QStringList{QStringLiteral("export"), dump, QStringLiteral("--to"), target} + options,
                                m_folder);
    // stderr is compared first, so a failing case shows the program's own words and not just a
    // wrong exit code.
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out, saved + target + QLatin1Char('\n'));

    // The expected bytes come from the same library functions the window's exports call, on the
    // same dump, so the command line must write what the window writes, byte for byte.
    const LoadedDump loaded(path(dump));
    const QByteArray written = ReadFile(path(target));
    const QString suffix = QFileInfo(target).suffix().toLower();
    if (suffix == QLatin1String("midnam")) {
        QCOMPARE(written, QByteArray::fromStdString(daw::MidiNameDocument(loaded.table, dump)));
    } else if (suffix == QLatin1String("txt")) {
        // Setups run from 1 on the command line but from 0 in ReaperNoteNames: --setup 16 gives
        // 15, and no option gives 0.
        const int setup = options.isEmpty() ? 0 : options.last().toInt() - 1;
        QCOMPARE(written, QByteArray::fromStdString(daw::ReaperNoteNames(loaded.table, setup)));
    } else if (suffix == QLatin1String("csv")) {
        QCOMPARE(written, QByteArray::fromStdString(chart::ChartCsv(loaded.table)));
    } else {
        // A PDF is checked only by its header; on failure its first 16 bytes are shown.
        QVERIFY2(written.startsWith("%PDF-"), written.left(16).constData());
    }
    // The dump beside it is only read.
    QCOMPARE(ReadFile(path(QStringLiteral("kit.txt"))), QByteArray::fromStdString(testsupport::FixtureDumpFile()));
}

void CommandLineTest::replacesAFileOfTheSameName()
{
    // A backup script exports to the same name after every dump.
    QVERIFY(WriteFile(path(QStringLiteral("kit.midnam")), "old names"));
    const Outcome outcome = Run({QStringLiteral("export"), QStringLiteral("kit.txt"), QStringLiteral("--to"),
                                 QStringLiteral("kit.midnam")},
                                m_folder);
    QCOMPARE(outcome.exitCode, 0);
    // The old content is gone: the file now starts as an XML document.
    QVERIFY(ReadFile(path(QStringLiteral("kit.midnam"))).startsWith("<?xml"));
    // Three files: kit.txt, kit.syx and the replaced kit.midnam. QDir::Hidden counts dot-files
    // too, so a temporary file left behind by the write would raise the count.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void CommandLineTest::refusesAndWritesNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");

    const QString notExported = QStringLiteral("velkaro: NOT EXPORTED: ");
    // Exit 1 where the arguments are well formed but a file cannot be read or written; exit 2
    // where the arguments themselves are refused.
    QTest::newRow("missing dump") << QStringList{"export", "gone.txt", "--to", "out.midnam"} << 1
                                  << "velkaro: CANNOT LOAD: FILE NOT FOUND";
    // notes.txt and other.txt are written by the test function before the run, not by init().
    QTest::newRow("no dump at all") << QStringList{"export", "notes.txt", "--to", "out.midnam"} << 1
                                    << "velkaro: NOT AN ASCII SYSEX FILE";
    QTest::newRow("another maker's dump")
        << QStringList{"export", "other.txt", "--to", "out.txt"} << 1 << "velkaro: NOT A HALVORO SYSEX";
    QTest::newRow("unknown extension") << QStringList{"export", "kit.txt", "--to", "out.xml"} << 2
                                       << notExported + "FILE TYPE NOT KNOWN: USE .midnam, .txt, .csv OR .pdf";
    // Only lower-case extensions are known: KIT.MIDNAM is refused like any other unknown type.
    QTest::newRow("capital extension") << QStringList{"export", "kit.txt", "--to", "KIT.MIDNAM"} << 2
                                       << notExported + "FILE TYPE NOT KNOWN: USE .midnam, .txt, .csv OR .pdf";
    QTest::newRow("no extension") << QStringList{"export", "kit.txt", "--to", "out"} << 2
                                  << notExported + "FILE TYPE NOT KNOWN: USE .midnam, .txt, .csv OR .pdf";
    QTest::newRow("setup 0") << QStringList{"export", "kit.txt", "--to", "out.txt", "--setup", "0"} << 2
                             << notExported + "SETUP MUST BE 1 TO 16";
    QTest::newRow("setup 17") << QStringList{"export", "kit.txt", "--to", "out.txt", "--setup", "17"} << 2
                              << notExported + "SETUP MUST BE 1 TO 16";
    QTest::newRow("setup not a number") << QStringList{"export", "kit.txt", "--to", "out.txt", "--setup", "two"} << 2
                                        << notExported + "SETUP MUST BE 1 TO 16";
    QTest::newRow("no target") << QStringList{"export", "kit.txt"} << 2 << notExported + "NO --to FILE GIVEN";
    QTest::newRow("no dump named") << QStringList{"export", "--to", "out.midnam"} << 2 << notExported + "NO DUMP GIVEN";
    QTest::newRow("two dumps") << QStringList{"export", "kit.txt", "kit.syx", "--to", "out.midnam"} << 2
                               << notExported + "ONE DUMP AT A TIME";
    // This wording is Qt's own command-line parser's, not in the program's upper case.
    QTest::newRow("unknown option") << QStringList{"export", "kit.txt", "--to", "out.midnam", "--colour"} << 2
                                    << "velkaro: Unknown option 'colour'.";
    QTest::newRow("a folder that is not there") << QStringList{"export", "kit.txt", "--to", "gone/out.midnam"} << 1
                                                << "velkaro: NOTE NAMES NOT SAVED: FOLDER NOT FOUND";
    QTest::newRow("chart into a folder that is not there") << QStringList{"export", "kit.txt", "--to", "gone/out.pdf"}
                                                           << 1 << "velkaro: CHART NOT SAVED: FOLDER NOT FOUND";
    // The document and the chart hold all 16 setups: a setup is not passed over in silence.
    const QString allSetups = notExported + "--setup IS FOR .txt ALONE: .midnam, .csv AND .pdf HOLD ALL 16 SETUPS";
    QTest::newRow("setup with a document")
        << QStringList{"export", "kit.txt", "--to", "o.midnam", "--setup", "3"} << 2 << allSetups;
    QTest::newRow("setup with a table") << QStringList{"export", "kit.txt", "--setup", "1", "--to", "o.csv"} << 2
                                        << allSetups;
    QTest::newRow("setup with a page") << QStringList{"export", "kit.syx", "--to", "o.pdf", "--setup", "16"} << 2
                                       << allSetups;
    QTest::newRow("two targets") << QStringList{"export", "kit.txt", "--to", "a.midnam", "--to", "b.midnam"} << 2
                                 << notExported + "--to GIVEN MORE THAN ONCE";
    QTest::newRow("two maps") << QStringList{"export",   "kit.txt", "--to",     "a.midnam",
                                             "--sounds", "a.xml",   "--sounds", "b.xml"}
                              << 2 << notExported + "--sounds GIVEN MORE THAN ONCE";
    QTest::newRow("a list without a map") << QStringList{"export", "kit.txt", "--to", "a.midnam", "--list", "Kit 1"}
                                          << 2 << notExported + "--list NEEDS --sounds";
    // An empty value counts as no map at all.
    QTest::newRow("an empty map name") << QStringList{"export", "kit.txt", "--to", "a.midnam", "--sounds", ""} << 2
                                       << notExported + "NO --sounds MAP GIVEN";
    QTest::newRow("a map that is not there")
        << QStringList{"export", "kit.txt", "--to", "a.midnam", "--sounds", "gone.midnam"} << 1
        << "velkaro: SOUNDS NOT READ: FILE NOT FOUND";
}

void CommandLineTest::refusesAndWritesNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);

    QVERIFY(WriteFile(path(QStringLiteral("notes.txt")), "shopping: sticks, heads\n"));
    QVERIFY(WriteFile(path(QStringLiteral("other.txt")), "F0 41 10 42 12 F7 \r\n"));
    // Compared after the run, so a refusal that wrote, left behind or changed anything in the
    // folder fails the case.
    const auto before = FolderSnapshot(m_folder);

    const Outcome outcome = Run(arguments, m_folder);
    QCOMPARE(outcome.err, said + QLatin1Char('\n'));
    QCOMPARE(outcome.exitCode, exitCode);
    // Nothing on stdout: a refusal reports itself on stderr alone.
    QCOMPARE(outcome.out, QString());
    QCOMPARE(FolderSnapshot(m_folder), before);
}

void CommandLineTest::refusesAFolderItMayNotWrite()
{
    const QString locked = path(QStringLiteral("locked"));
    QVERIFY(QDir(m_folder).mkdir(QStringLiteral("locked")));
    // Nobody (as whom root runs it) must reach the dump; only the target's folder is shut.
    QVERIFY(::chmod(QFile::encodeName(m_folder).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(path(QStringLiteral("kit.txt"))).constData(), 0644) == 0);
    // 0555 lets the folder be entered and listed but not written, so creating the target fails
    // with permission denied. Root would not be stopped, so these runs ask Run to drop to an
    // unprivileged user.
    QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0555) == 0);
    const auto before = FolderSnapshot(m_folder);

    // A note-names export and a chart export are tried. The head of the message differs by kind,
    // so only its end is compared.
    for (const QString &target : {QStringLiteral("locked/kit.midnam"), QStringLiteral("locked/kit.pdf")}) {
        const Outcome outcome = Run({QStringLiteral("export"), QStringLiteral("kit.txt"), QStringLiteral("--to"),
                                     target},
                                    m_folder, true);
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.endsWith(QStringLiteral(" NOT SAVED: PERMISSION DENIED\n")), qPrintable(outcome.err));
        QCOMPARE(FolderSnapshot(m_folder), before);
    }
    QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0755) == 0);
}

void CommandLineTest::refusesAFullDisk()
{
    testsupport::FullTmpfs disk;
    // Where no full filesystem can be set up, the case is skipped with the reason given, rather
    // than failed.
    if (!disk.problem().empty())
        QSKIP(disk.problem().c_str());
    QVERIFY(disk.fill());
    const auto before = FolderSnapshot(disk.path());

    // Every kind of export must fail with no space left and leave the disk's folder as it was,
    // with no half-written file in it.
    const QStringList targets{QStringLiteral("kit.midnam"), QStringLiteral("kit-setup-1.txt"),
                              QStringLiteral("kit.csv"), QStringLiteral("kit.pdf")};
    for (const QString &name : targets) {
        const QString target = QDir(disk.path()).filePath(name);
        const Outcome outcome = Run({QStringLiteral("export"), QStringLiteral("kit.txt"), QStringLiteral("--to"),
                                     target},
                                    m_folder);
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.endsWith(QStringLiteral(" NOT SAVED: NO SPACE LEFT ON DEVICE\n")),
                 qPrintable(outcome.err));
        QCOMPARE(FolderSnapshot(disk.path()), before);
    }

    // Once there is room, the same export goes through.
    disk.makeRoom();
    const QString target = QDir(disk.path()).filePath(QStringLiteral("kit.midnam"));
    // Exit 0 once there is room shows that the earlier failures came from the full disk, not from
    // the target path.
    QCOMPARE(
        Run({QStringLiteral("export"), QStringLiteral("kit.txt"), QStringLiteral("--to"), target}, m_folder).exitCode,
        0);
    QVERIFY(QFile::exists(target));
}

void CommandLineTest::helpAndVersion()
{
    const Outcome version = Run({QStringLiteral("--version")}, m_folder);
    QCOMPARE(version.exitCode, 0);
    // Literal concatenation joins the build's version macro into the expected line.
    QCOMPARE(version.out, QStringLiteral("velkaro " VELKARO_VERSION "\n"));

    const Outcome help = Run({QStringLiteral("--help")}, m_folder);
    QCOMPARE(help.exitCode, 0);
    // The usage line names the program as a person types it, not by the path it ran from.
    QVERIFY2(help.out.startsWith(QStringLiteral("Usage: velkaro [options] [FILE | export DUMP | check DUMP]\n")),
             qPrintable(help.out));
    QVERIFY2(!help.out.contains(QStringLiteral(VELKARO_PROGRAM)), qPrintable(help.out));
    QVERIFY2(help.out.contains(QStringLiteral("velkaro check DUMP --sounds MAP [--list NAME] [--setup N]")),
             qPrintable(help.out));
    QVERIFY2(help.out.contains(QStringLiteral("--sounds <MAP>")), qPrintable(help.out));
    QVERIFY2(help.out.contains(QStringLiteral("velkaro export DUMP --to FILE [--setup N]")), qPrintable(help.out));
    QVERIFY2(help.out.contains(QStringLiteral("--to <FILE>")), qPrintable(help.out));
    // Help goes to stdout with exit 0, and nothing goes to stderr.
    QCOMPARE(help.err, QString());
}

void CommandLineTest::exportsASamplersNames_data()
{
    QTest::addColumn<QString>("map"); // in the folder, or "ardour:" and one of Ardour's own files
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("options");

    QTest::newRow("DrumGizmo, document") << "drskit.xml"
                                         << ""
                                         << "kit.midnam" << QStringList();
    // --setup 2 becomes index 1 for ReaperNoteNames in the comparison below.
    QTest::newRow("DrumGizmo, Reaper map of setup 2") << "drskit.xml"
                                                      << ""
                                                      << "kit-setup-2.txt" << QStringList{"--setup", "2"};
    // This map sits inside a folder whose name has a space in it, Test Kit.
    QTest::newRow("Hydrogen, document") << "Test Kit/drumkit.xml"
                                        << ""
                                        << "kit.midnam" << QStringList();
    QTest::newRow("Hydrogen, chart table") << "Test Kit/drumkit.xml"
                                           << ""
                                           << "kit.csv" << QStringList();
    QTest::newRow("Ardour drum machine, Reaper map") << "ardour:Korg_Volca_Beats.midnam"
                                                     << ""
                                                     << "volca.txt" << QStringList();
    // This file holds several lists, so --list is needed and picks one by its name.
    QTest::newRow("Ardour, a list of several") << "ardour:Alesis_DM5.midnam"
                                               << "Standard Set"
                                               << "kit.midnam" << QStringList();
}

void CommandLineTest::exportsASamplersNames()
{
    QFETCH(QString, map);
    QFETCH(QString, list);
    QFETCH(QString, target);
    QFETCH(QStringList, options);

    QVERIFY(WriteFile(path(QStringLiteral("drskit.xml")), DrumGizmoMap()));
    QVERIFY(WriteFile(path(QStringLiteral("Test Kit/drumkit.xml")), kHydrogenKit));
    if (map.startsWith(QLatin1String("ardour:"))) {
        // mid(7) drops the seven characters of "ardour:" and keeps the file's name.
        map = ArdourPatchFile(map.mid(7));
        QVERIFY2(!map.isEmpty(), "no /usr/share/ardour*/patchfiles: install Debian's ardour-data");
    }
    QStringList arguments{QStringLiteral("export"),   QStringLiteral("kit.txt"),
                          QStringLiteral("--to"),     target,
                          QStringLiteral("--sounds"), map};
    if (!list.isEmpty())
        arguments << QStringLiteral("--list") << list;

    const Outcome outcome = Run(arguments + options, m_folder);
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.exitCode, 0);
    // A .csv is a chart and everything else here is note names, so the expected line is "CHART
    // SAVED: " or "NOTE NAMES SAVED: " followed by the target.
    QCOMPARE(outcome.out,
             QStringLiteral("SAVED: ").prepend(target.endsWith(QLatin1String(".csv")) ? "CHART " : "NOTE NAMES ")
                 + target + QLatin1Char('\n'));

    // absoluteFilePath keeps an absolute path as it is, so maps in the case's folder and installed
    // files both resolve.
    const LoadedDump named(path(QStringLiteral("kit.txt")), QDir(m_folder).absoluteFilePath(map), list);
    // The map must have replaced the default general MIDI names; otherwise the comparison below
    // could not tell a map from none.
    QVERIFY(!named.table.soundNames().isGeneralMidi());
    const LoadedDump generalMidi(path(QStringLiteral("kit.txt")));
    const int setup = options.isEmpty() ? 0 : options.last().toInt() - 1;
    const QByteArray written = ReadFile(path(target));
    std::string expected;
    std::string withoutMap;
    if (target.endsWith(QLatin1String(".midnam"))) {
        expected = daw::MidiNameDocument(named.table, QStringLiteral("kit.txt"));
        withoutMap = daw::MidiNameDocument(generalMidi.table, QStringLiteral("kit.txt"));
    } else if (target.endsWith(QLatin1String(".txt"))) {
        expected = daw::ReaperNoteNames(named.table, setup);
        withoutMap = daw::ReaperNoteNames(generalMidi.table, setup);
    } else {
        expected = chart::ChartCsv(named.table);
        withoutMap = chart::ChartCsv(generalMidi.table);
    }
    QCOMPARE(written, QByteArray::fromStdString(expected));
    // The map must also change the output: a run that ignored --sounds would match withoutMap and
    // fail here.
    QVERIFY(expected != withoutMap);
}

void CommandLineTest::checkNamesThePadsThatPlayNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // %LIST% is the list choice's reason for the map named

    const QString notChecked = QStringLiteral("velkaro: NOT CHECKED: ");
    const QString dm5 = QStringLiteral("ardour:Alesis_DM5.midnam");
    // clang-format off
    QTest::newRow("every setup") << QStringList{"check", "kit.txt", "--sounds", "drskit.xml"} << 1
        << "SETUP  1: E2 36\nSETUP  6: L5 82\nSETUP  7: R2 82\nSETUP  8: T4 82\nSETUP  9: E4 82\nSETUP  10: C1 82\n"
        << "";
    QTest::newRow("one setup, from .syx") << QStringList{"check", "kit.syx", "--setup", "8", "--sounds", "drskit.xml"}
        << 1 << "SETUP  8: T4 82\n" << "";
    // The list is named after the map's file, without its extension.
    QTest::newRow("a setup that plays") << QStringList{"check", "kit.txt", "--sounds", "drskit.xml", "--setup", "2"}
        << 0 << "EVERY PAD OF SETUP  2 PLAYS IN DrumGizmo: drskit\n" << "";
    // notes.txt names all 128 notes, so no pad is left silent.
    QTest::newRow("every pad plays") << QStringList{"check", "kit.txt", "--sounds", "notes.txt"} << 0
        << "EVERY PAD PLAYS IN Reaper: notes\n" << "";
    QTest::newRow("a list of several") << QStringList{"check", "kit.txt", "--sounds", dm5, "--list", "Standard Set",
                                                      "--setup", "1"} << 1
        << "SETUP  1: T1 35\n" << "";
    // The expected error is built in the test function from ChooseList itself, so the program must
    // give the library's own wording for the lists it names.
    QTest::newRow("several lists, none named") << QStringList{"check", "kit.txt", "--sounds", dm5} << 2 << ""
        << "velkaro: SOUNDS NOT READ: %LIST%";
    QTest::newRow("a list not there") << QStringList{"check", "kit.txt", "--sounds", dm5, "--list", "Kit 99"} << 2
        << "" << "velkaro: SOUNDS NOT READ: %LIST%";
    QTest::newRow("a map not there") << QStringList{"check", "kit.txt", "--sounds", "gone.xml"} << 2 << ""
        << "velkaro: SOUNDS NOT READ: FILE NOT FOUND";
    QTest::newRow("a dump not there") << QStringList{"check", "gone.txt", "--sounds", "drskit.xml"} << 2 << ""
        << "velkaro: CANNOT LOAD: FILE NOT FOUND";
    QTest::newRow("no dump at all") << QStringList{"check", "notes.txt", "--sounds", "drskit.xml"} << 2 << ""
        << "velkaro: NOT AN ASCII SYSEX FILE";
    QTest::newRow("no map") << QStringList{"check", "kit.txt"} << 2 << "" << notChecked + "NO --sounds MAP GIVEN";
    QTest::newRow("a file to write") << QStringList{"check", "kit.txt", "--sounds", "drskit.xml", "--to", "a.txt"}
        << 2 << "" << notChecked + "--to IS FOR velkaro export: velkaro check WRITES NO FILE";
    QTest::newRow("setup 17") << QStringList{"check", "kit.txt", "--sounds", "drskit.xml", "--setup", "17"} << 2
        << "" << notChecked + "SETUP MUST BE 1 TO 16";
    QTest::newRow("two lists") << QStringList{"check", "kit.txt", "--sounds", dm5, "--list", "A", "--list", "B"}
        << 2 << "" << notChecked + "--list GIVEN MORE THAN ONCE";
    QTest::newRow("no dump named") << QStringList{"check", "--sounds", "drskit.xml"} << 2 << ""
        << notChecked + "NO DUMP GIVEN";
    QTest::newRow("unknown option") << QStringList{"check", "kit.txt", "--sounds", "drskit.xml", "--all"} << 2
        << "" << "velkaro: Unknown option 'all'.";
    // clang-format on
}

void CommandLineTest::checkNamesThePadsThatPlayNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QVERIFY(WriteFile(path(QStringLiteral("drskit.xml")), DrumGizmoMap()));
    // Reaper's names, with a comment and a line of a controller.
    std::string reaper = "# MIDI note/CC name map\n";
    for (int note = 0; note < 128; ++note)
        reaper += std::to_string(note) + " Sound " + std::to_string(note) + '\n';
    // The first line with content is a comment, which ReadsAsReaperNames passes over; it decides
    // on "0 Sound 0". The controller line at the end must be passed over and not refused.
    QVERIFY(WriteFile(path(QStringLiteral("notes.txt")), reaper + "CC7 Volume\n"));
    // Every argument that starts with ardour: is swapped for its installed path before the run.
    for (QString &argument : arguments)
        if (argument.startsWith(QLatin1String("ardour:"))) {
            argument = ArdourPatchFile(argument.mid(7));
            QVERIFY2(!argument.isEmpty(), "no /usr/share/ardour*/patchfiles: install Debian's ardour-data");
        }
    if (err.contains(QLatin1String("%LIST%"))) {
        const qsizetype at = arguments.indexOf(QStringLiteral("--list"));
        // The map to read is the argument after --sounds, already swapped for its installed path.
        const sounds::MapRead read = sounds::ReadSoundMapFile(arguments.at(arguments.indexOf("--sounds") + 1));
        QVERIFY(read.ok);
        const sounds::ListChoice choice = sounds::ChooseList(read.map,
                                                             at < 0 ? std::string()
                                                                    : arguments.at(at + 1).toStdString());
        // The row expects a refusal, so the choice must give no list; its reason then replaces
        // %LIST%.
        QVERIFY(!choice.list);
        err.replace(QStringLiteral("%LIST%"), QString::fromStdString(choice.reason));
    }
    const auto before = FolderSnapshot(m_folder);

    const Outcome outcome = Run(arguments, m_folder);
    QCOMPARE(outcome.out, out);
    // An empty expected err means nothing at all on stderr; otherwise the program prints exactly
    // one line.
    QCOMPARE(outcome.err, err.isEmpty() ? QString() : err + QLatin1Char('\n'));
    QCOMPARE(outcome.exitCode, exitCode);
    // check writes no file, so the folder must stay as it was whatever the outcome.
    QCOMPARE(FolderSnapshot(m_folder), before);
}

void CommandLineTest::saysWhatTheWindowCannotTake_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");

    const QString noDisplay = QStringLiteral(
        "velkaro: THE WINDOW NEEDS A DISPLAY (X11 OR WAYLAND); velkaro export AND velkaro check NEED NONE");
    // clang-format off
    QTest::newRow("no display") << QStringList{} << 1 << noDisplay;
    QTest::newRow("no display, a dump to open") << QStringList{"kit.syx"} << 1 << noDisplay;
    // After --, "--kit.syx" is a file name and not an option, so only the missing display is
    // reported.
    QTest::newRow("no display, a name like an option after --") << QStringList{"--", "--kit.syx"} << 1 << noDisplay;
    QTest::newRow("a misspelt option") << QStringList{"--hlep"} << 2 << "velkaro: Unknown option 'hlep'.";
    QTest::newRow("a misspelt option after a dump") << QStringList{"kit.syx", "-x"} << 2
        << "velkaro: Unknown option 'x'.";
    // -platform offscreen is Qt's own option and needs no display, yet the misspelt option after
    // it is still refused with exit 2.
    QTest::newRow("a misspelt option beside Qt's own") << QStringList{"-platform", "offscreen", "--hlep"} << 2
        << "velkaro: Unknown option 'hlep'.";
    // --to belongs to a command; without one it is refused, not handed to the window.
    QTest::newRow("an option of a command") << QStringList{"--to", "kit.midnam", "kit.syx"} << 2
        << "velkaro: --to NEEDS velkaro export OR velkaro check";
    // clang-format on
}

void CommandLineTest::saysWhatTheWindowCannotTake()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);

    const auto before = FolderSnapshot(m_folder);
    // Run ends a process that signals (Qt's abort, a core dump) as -3.
    const Outcome outcome = Run(arguments, m_folder);
    QCOMPARE(outcome.err, said + QLatin1Char('\n'));
    QCOMPARE(outcome.exitCode, exitCode);
    QCOMPARE(outcome.out, QString());
    QCOMPARE(FolderSnapshot(m_folder), before);
}

void CommandLineTest::exitCodeFollowsTheOutcomeNotItsWords_data()
{
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("exitCode");

    // clang-format off
    QTest::newRow("done, worded as today") << true << "CHART SAVED: kit.csv" << 0;
    QTest::newRow("done, worded otherwise") << true << "Chart written to kit.csv" << 0;
    QTest::newRow("done, no words") << true << "" << 0;
    QTest::newRow("refused, worded like a chart saved") << false << "CHART SAVED: kit.csv" << 1;
    QTest::newRow("refused, worded like names saved") << false << "NOTE NAMES SAVED: kit.midnam" << 1;
    QTest::newRow("refused, no words") << false << "" << 1;
    // clang-format on
}

// Regression test: export's exit code came from the first words of the
// status text ("CHART SAVED: ", "NOTE NAMES SAVED: "), so rewording one
// would have made a written file exit 1.
void CommandLineTest::exitCodeFollowsTheOutcomeNotItsWords()
{
    QFETCH(bool, done);
    QFETCH(QString, words);
    QFETCH(int, exitCode);

    // Builds the outcome directly, without running the program, so only ExportExitCode's mapping
    // is tested: done gives 0 and refused gives 1, whatever the words.
    const editor::Outcome outcome = done ? editor::Outcome::Done(words) : editor::Outcome::Refused(words);
    QCOMPARE(app::ExportExitCode(outcome), exitCode);
}

// QTEST_GUILESS_MAIN makes a QCoreApplication, so the test process needs no display, just like the
// runs it starts.
QTEST_GUILESS_MAIN(CommandLineTest)

#include "commandline_test.moc"
