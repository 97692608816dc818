// Each system call that a file operation makes, failed in turn with each of
// the errors a full or broken disk gives: the operation says so in the
// status line's words, leaves the folder byte for byte as it was, keeps the
// dump held, and works again once the fault clears.

// lib
#include "chart/chartexport.h"
#include "daw/notenames.h"
#include "editor/soundnames.h"
#include "files/dumpbackup.h"
#include "files/settingsfile.h"
#include "files/systempath.h"
#include "play/hitrecorder.h"
#include "sounds/mapfile.h"
#include "tests/faults/filescene.h"
#include "tests/faults/recordedhits.h"
#include "tests/support/injectedfault.h"

// Qt
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

// Std
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// System
#include <unistd.h>

// GTest
#include <gtest/gtest.h>

namespace {

using faults::FileScene;
using faults::FolderSnapshot;
using testsupport::InjectedFault;

struct Failure
{
    int error;
    const char *name;
    const char *reason; // as the status line spells the system's reason
};

const Failure kFailures[] = {
    {ENOSPC, "ENOSPC", "NO SPACE LEFT ON DEVICE"},
    {EIO, "EIO", "INPUT/OUTPUT ERROR"},
    {EDQUOT, "EDQUOT", "DISK QUOTA EXCEEDED"},
    {EROFS, "EROFS", "READ-ONLY FILE SYSTEM"},
};

struct Point
{
    const char *name;
    // Fails once, with EINVAL, before: the file system without exclusive
    // renames, where a new file is published with a hard link instead.
    const char *before = nullptr;
};

const Point kPoints[] = {
    {"posix/io/oc/open"},
    {"posix/io/rw/read"},
    {"posix/io/rw/write"},
    {"posix/io/sync/fsync"},
    {"posix/io/dir/rename"},
    {"posix/io/dir/renameat2"},
    {"posix/io/dir/link", "posix/io/dir/renameat2"},
};

// One operation on a user's file. run gives an empty text on success and
// otherwise what the user is told, which must be refused + the reason.
struct Operation
{
    const char *name;
    QString refused;
    std::function<QString(FileScene &)> run;
    // Points it must reach at least this often, so the table cannot go
    // quiet when the code stops making a call.
    std::vector<std::pair<const char *, int>> reaches;
};

// Named in test output instead of dumped as bytes.
void PrintTo(const Operation &operation, std::ostream *out)
{
    *out << operation.name;
}

// What the table compares: nothing when the command was done, its words when
// it was refused.
QString Refusal(const editor::Outcome &outcome)
{
    return outcome.done() ? QString() : outcome.words();
}

// The same for a command of the editor's, whose refusal the status line shows.
QString Told(const FileScene &scene, const editor::Outcome &outcome)
{
    if (!outcome.done()) {
        EXPECT_EQ(scene.editor.messages().status().toStdString(), outcome.words().toStdString());
    }
    return Refusal(outcome);
}

QString SaveAs(FileScene &scene, const QString &name)
{
    scene.editor.setNameBoxText(name);
    return Told(scene, scene.editor.save());
}

QString NoteNamesTo(FileScene &scene, const QString &name, int setup)
{
    const editor::Outcome outcome = daw::ExportNoteNames(scene.table, scene.path(QStringLiteral("kit.txt")),
                                                         scene.path(name), setup);
    return Refusal(outcome);
}

std::vector<Operation> Operations()
{
    const QString settingsName = QStringLiteral("Velkaro.conf");
    return {
        {"SaveOverTheDump",
         QStringLiteral("SAVE FAILED: "),
         [](FileScene &s) { return SaveAs(s, QStringLiteral("kit.txt")); },
         {{"posix/io/oc/open", 1}, {"posix/io/rw/write", 1}, {"posix/io/sync/fsync", 1}, {"posix/io/dir/rename", 1}}},
        {"SaveUnderANewName",
         QStringLiteral("SAVE FAILED: "),
         [](FileScene &s) { return SaveAs(s, QStringLiteral("new.txt")); },
         // The file and then its folder are synced.
         {{"posix/io/oc/open", 2}, {"posix/io/sync/fsync", 2}, {"posix/io/dir/rename", 1}}},
        {"BackUpAReceivedDump",
         QString(),
         [](FileScene &s) {
             return files::WriteBackup(s.folder(), testsupport::FixtureDumpBytes(), faults::kWhen).reason;
         },
         {{"posix/io/oc/open", 2},
          {"posix/io/rw/write", 1},
          {"posix/io/sync/fsync", 2},
          {"posix/io/dir/renameat2", 1}}},
        {"ExportTheChart",
         QStringLiteral("CHART NOT SAVED: "),
         [](FileScene &s) {
             const editor::Outcome outcome = chart::ExportChart(s.table, s.path(QStringLiteral("kit.txt")),
                                                                faults::kWhen);
             return Refusal(outcome);
         },
         // Two files, each written and published with its folder synced.
         {{"posix/io/oc/open", 4},
          {"posix/io/rw/write", 2},
          {"posix/io/sync/fsync", 4},
          {"posix/io/dir/renameat2", 2}}},
        {"SaveTheHitLog",
         QStringLiteral("HIT LOG NOT SAVED: "),
         [](FileScene &s) {
             return Refusal(faults::RecordedHits().saveBeside(s.path(QStringLiteral("kit.txt")), editor::SoundNames()));
         },
         // A new file beside the dump, published with its folder synced.
         {{"posix/io/oc/open", 2},
          {"posix/io/rw/write", 1},
          {"posix/io/sync/fsync", 2},
          {"posix/io/dir/renameat2", 1}}},
        {"ExportNoteNames",
         QStringLiteral("NOTE NAMES NOT SAVED: "),
         [](FileScene &s) { return NoteNamesTo(s, QStringLiteral("kit.midnam"), 0); },
         // A new file, published with its folder synced.
         {{"posix/io/oc/open", 2}, {"posix/io/rw/write", 1}, {"posix/io/sync/fsync", 2}, {"posix/io/dir/rename", 1}}},
        {"ExportNoteNamesOverAnOlderMap",
         QStringLiteral("NOTE NAMES NOT SAVED: "),
         [](FileScene &s) { return NoteNamesTo(s, QStringLiteral("kit-setup-6.txt"), 5); },
         {{"posix/io/oc/open", 1}, {"posix/io/rw/write", 1}, {"posix/io/sync/fsync", 1}, {"posix/io/dir/rename", 1}}},
        {"RememberAPort",
         QString(),
         [settingsName](FileScene &s) {
             return files::SettingsFile(s.path(settingsName))
                 .setValue(QStringLiteral("midi/inputPort"), QStringLiteral("Halvoro, port 1"));
         },
         // The file is read before it is written whole.
         {{"posix/io/oc/open", 2}, {"posix/io/rw/read", 2}, {"posix/io/rw/write", 1}, {"posix/io/dir/rename", 1}}},
        {"SaveOverANameNotInUtf8",
         QStringLiteral("SAVE FAILED: "),
         [](FileScene &s) {
             s.editor.setFileName(files::HeldPath(faults::kLatin1Name));
             return Told(s, s.editor.save());
         },
         {{"posix/io/oc/open", 1}, {"posix/io/rw/write", 1}, {"posix/io/sync/fsync", 1}, {"posix/io/dir/rename", 1}}},
        {"ExportTheChartOfANameNotInUtf8",
         QStringLiteral("CHART NOT SAVED: "),
         [](FileScene &s) {
             const editor::Outcome outcome = chart::ExportChart(s.table, s.path(files::HeldPath(faults::kLatin1Name)),
                                                                faults::kWhen);
             return Refusal(outcome);
         },
         {{"posix/io/oc/open", 4},
          {"posix/io/rw/write", 2},
          {"posix/io/sync/fsync", 4},
          {"posix/io/dir/renameat2", 2}}},
        {"LoadADump",
         QStringLiteral("CANNOT LOAD: "),
         [](FileScene &s) {
             s.editor.setNameBoxText(QStringLiteral("other.txt"));
             return Told(s, s.editor.load());
         },
         // A later read: the one that finds the end of the file.
         {{"posix/io/oc/open", 1}, {"posix/io/rw/read", 2}}},
        {"LoadANameNotInUtf8",
         QStringLiteral("CANNOT LOAD: "),
         [](FileScene &s) {
             s.editor.setFileName(files::HeldPath(faults::kLatin1Name));
             return Told(s, s.editor.load());
         },
         {{"posix/io/oc/open", 1}, {"posix/io/rw/read", 2}}},
        // A sampler's map, here the older Reaper map the stage puts in place.
        {"ReadASoundMap",
         QStringLiteral("SOUNDS NOT ADDED: "),
         [](FileScene &s) {
             const sounds::MapRead read = sounds::ReadSoundMapFile(s.path(QStringLiteral("kit-setup-6.txt")));
             return read.ok ? QString() : QStringLiteral("SOUNDS NOT ADDED: ") + QString::fromStdString(read.reason);
         },
         {{"posix/io/oc/open", 1}, {"posix/io/rw/read", 2}}},
    };
}

class FileFaults : public testing::TestWithParam<Operation>
{
protected:
    void SetUp() override
    {
        if (!testsupport::FaultInjectionReady())
            GTEST_SKIP() << "libfiu's POSIX preload library is not loaded (" << testsupport::FaultPreloadLibrary()
                         << ", Debian libfiu0)";
    }

    // A scene in a folder of its own, with the remembered settings and an
    // older note map in place for the operations that replace them.
    struct Stage
    {
        Stage()
            : scene(folder.path())
        {
            files::SettingsFile(scene.path(QStringLiteral("Velkaro.conf")))
                .setValue(QStringLiteral("midi/inputApi"), QStringLiteral("JACK"));
            testsupport::WriteFile(scene.path(QStringLiteral("kit-setup-6.txt")), "# MIDI note/CC name map\n36 Kick\n");
        }
        // QTemporaryDir cannot remove a name that is not UTF-8.
        ~Stage() { testsupport::RemoveRawEntries(QFile::encodeName(folder.path())); }
        Stage(const Stage &) = delete;
        Stage &operator=(const Stage &) = delete;
        QTemporaryDir folder;
        FileScene scene;
    };

    // How often the operation, run cleanly, makes the call behind point.
    static int CallsOf(const Operation &operation, const Point &point)
    {
        Stage stage;
        std::optional<InjectedFault> before;
        if (point.before)
            before.emplace(point.before, EINVAL, 1);
        const InjectedFault counting(point.name, 0, 0);
        EXPECT_EQ(operation.run(stage.scene).toStdString(), "") << "a clean run fails";
        return counting.calls();
    }
};

TEST_P(FileFaults, EveryCallFailingIsToldAndLosesNothing)
{
    const Operation &operation = GetParam();
    {
        // Fonts, the time zone and the like are opened once, on first use;
        // later runs make only the operation's own calls.
        Stage warm;
        operation.run(warm.scene);
    }
    for (const auto &reach : operation.reaches) {
        const std::string name = reach.first;
        const auto it = std::find_if(std::begin(kPoints), std::end(kPoints),
                                     [&name](const Point &p) { return p.name == name; });
        EXPECT_GE(CallsOf(operation, *it), reach.second) << name;
    }

    int cases = 0;
    for (const Point &point : kPoints) {
        const int calls = CallsOf(operation, point);
        for (int call = 1; call <= calls; ++call) {
            for (const Failure &failure : kFailures) {
                SCOPED_TRACE(std::string(point.name) + " call " + std::to_string(call) + " fails with " + failure.name);
                Stage stage;
                FileScene &scene = stage.scene;
                const auto before = FolderSnapshot(scene.folder());
                const std::string held = scene.editor.dumpText();
                QString outcome;
                {
                    std::optional<InjectedFault> first;
                    if (point.before)
                        first.emplace(point.before, EINVAL, 1);
                    const InjectedFault fault(point.name, failure.error, call);
                    outcome = operation.run(scene);
                    EXPECT_TRUE(fault.fired());
                }
                EXPECT_EQ(outcome.toStdString(), (operation.refused + QLatin1String(failure.reason)).toStdString());
                EXPECT_EQ(FolderSnapshot(scene.folder()), before);
                EXPECT_EQ(scene.editor.dumpText(), held);
                EXPECT_EQ(operation.run(scene).toStdString(), "") << "fails again once the fault is gone";
                ++cases;
            }
        }
    }
    std::cout << operation.name << ": " << cases << " faults tried\n";
}

INSTANTIATE_TEST_SUITE_P(AllFileOperations, FileFaults, testing::ValuesIn(Operations()),
                         [](const testing::TestParamInfo<Operation> &info) { return info.param.name; });

} // namespace

// Runs itself again with libfiu's POSIX preload library in front of libc's
// when started without it, so the program works from ctest and by hand.
int main(int argc, char **argv)
{
    if (!testsupport::FaultInjectionReady() && !std::getenv("VELKARO_FAULTS_PRELOADED")
        && ::access(testsupport::FaultPreloadLibrary(), R_OK) == 0) {
        std::string preload = testsupport::FaultPreloadLibrary();
        if (const char *others = std::getenv("LD_PRELOAD"))
            preload += std::string(":") + others;
        ::setenv("LD_PRELOAD", preload.c_str(), 1);
        ::setenv("VELKARO_FAULTS_PRELOADED", "1", 1);
        ::execv("/proc/self/exe", argv);
    }
    // Fonts for the chart's PDF, no display: nothing here opens a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
