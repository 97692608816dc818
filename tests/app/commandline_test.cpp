// lib
#include "chart/chartcsv.h"
#include "chart/notenames.h"
#include "editor/editor.h"
#include "editor/setuptable.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/foldersnapshot.h"
#include "tests/support/fulltmpfs.h"
#include "tests/support/readfile.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QDir>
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
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    if (unprivileged && ::geteuid() == 0) {
        program.setChildProcessModifier([] {
            const gid_t nobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(99);
        });
    }
    program.start(QStringLiteral(VELKARO_PROGRAM), arguments);
    if (!program.waitForFinished(60000))
        return {-2, {}, QStringLiteral("did not finish")};
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -3,
            QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

// What the window's exports write for the same dump, to hold the command
// line's files against.
struct LoadedDump
{
    explicit LoadedDump(const QString &path) { editor.loadFile(path); }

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
    void init()
    {
        // A folder of its own for every case, so each can count what is in it.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->path();
        QVERIFY(WriteFile(path(QStringLiteral("kit.txt")), testsupport::FixtureDumpFile()));
        QVERIFY(WriteFile(path(QStringLiteral("kit.syx")), testsupport::FixtureDumpBytes()));
    }

    void exportsEveryKindOfFile_data();
    void exportsEveryKindOfFile();
    void replacesAFileOfTheSameName();
    void refusesAndWritesNothing_data();
    void refusesAndWritesNothing();
    void refusesAFolderItMayNotWrite();
    void refusesAFullDisk();
    void helpAndVersion();

private:
    QString path(const QString &name) const { return QDir(m_folder).filePath(name); }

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

    const Outcome outcome = Run(QStringList{QStringLiteral("export"), dump, QStringLiteral("--to"), target} + options,
                                m_folder);
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out, saved + target + QLatin1Char('\n'));

    const LoadedDump loaded(path(dump));
    const QByteArray written = ReadFile(path(target));
    const QString suffix = QFileInfo(target).suffix().toLower();
    if (suffix == QLatin1String("midnam")) {
        QCOMPARE(written, QByteArray::fromStdString(chart::MidiNameDocument(loaded.table, dump)));
    } else if (suffix == QLatin1String("txt")) {
        const int setup = options.isEmpty() ? 0 : options.last().toInt() - 1;
        QCOMPARE(written, QByteArray::fromStdString(chart::ReaperNoteNames(loaded.table, setup)));
    } else if (suffix == QLatin1String("csv")) {
        QCOMPARE(written, QByteArray::fromStdString(chart::ChartCsv(loaded.table)));
    } else {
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
    QVERIFY(ReadFile(path(QStringLiteral("kit.midnam"))).startsWith("<?xml"));
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void CommandLineTest::refusesAndWritesNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");

    const QString notExported = QStringLiteral("velkaro: NOT EXPORTED: ");
    QTest::newRow("missing dump") << QStringList{"export", "gone.txt", "--to", "out.midnam"} << 1
                                  << "velkaro: CANNOT LOAD: FILE NOT FOUND";
    QTest::newRow("no dump at all") << QStringList{"export", "notes.txt", "--to", "out.midnam"} << 1
                                    << "velkaro: NOT AN ASCII SYSEX FILE";
    QTest::newRow("another maker's dump")
        << QStringList{"export", "other.txt", "--to", "out.txt"} << 1 << "velkaro: NOT A HALVORO SYSEX";
    QTest::newRow("unknown extension") << QStringList{"export", "kit.txt", "--to", "out.xml"} << 2
                                       << notExported + "FILE TYPE NOT KNOWN: USE .midnam, .txt, .csv OR .pdf";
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
    QTest::newRow("unknown option") << QStringList{"export", "kit.txt", "--to", "out.midnam", "--colour"} << 2
                                    << "velkaro: Unknown option 'colour'.";
    QTest::newRow("a folder that is not there") << QStringList{"export", "kit.txt", "--to", "gone/out.midnam"} << 1
                                                << "velkaro: NOTE NAMES NOT SAVED: FOLDER NOT FOUND";
    QTest::newRow("chart into a folder that is not there") << QStringList{"export", "kit.txt", "--to", "gone/out.pdf"}
                                                           << 1 << "velkaro: CHART NOT SAVED: FOLDER NOT FOUND";
}

void CommandLineTest::refusesAndWritesNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);

    QVERIFY(WriteFile(path(QStringLiteral("notes.txt")), "shopping: sticks, heads\n"));
    QVERIFY(WriteFile(path(QStringLiteral("other.txt")), "F0 41 10 42 12 F7 \r\n"));
    const auto before = FolderSnapshot(m_folder);

    const Outcome outcome = Run(arguments, m_folder);
    QCOMPARE(outcome.err, said + QLatin1Char('\n'));
    QCOMPARE(outcome.exitCode, exitCode);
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
    QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0555) == 0);
    const auto before = FolderSnapshot(m_folder);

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
    if (!disk.problem().empty())
        QSKIP(disk.problem().c_str());
    QVERIFY(disk.fill());
    const auto before = FolderSnapshot(disk.path());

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
    QCOMPARE(
        Run({QStringLiteral("export"), QStringLiteral("kit.txt"), QStringLiteral("--to"), target}, m_folder).exitCode,
        0);
    QVERIFY(QFile::exists(target));
}

void CommandLineTest::helpAndVersion()
{
    const Outcome version = Run({QStringLiteral("--version")}, m_folder);
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QStringLiteral("velkaro " VELKARO_VERSION "\n"));

    const Outcome help = Run({QStringLiteral("--help")}, m_folder);
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.contains(QStringLiteral("velkaro export DUMP --to FILE [--setup N]")), qPrintable(help.out));
    QVERIFY2(help.out.contains(QStringLiteral("--to <FILE>")), qPrintable(help.out));
    QCOMPARE(help.err, QString());
}

QTEST_GUILESS_MAIN(CommandLineTest)

#include "commandline_test.moc"
