// A real file system that is full: a small tmpfs, filled to the last page,
// under the real code and the real kernel. Mounting needs root (as CI runs);
// elsewhere the tests say why they are skipped.

// lib
#include "chart/chartexport.h"
#include "daw/notenames.h"
#include "dump/dumptext.h"
#include "editor/soundnames.h"
#include "files/dumpbackup.h"
#include "files/settingsfile.h"
#include "tests/faults/filescene.h"
#include "tests/faults/recordedhits.h"
#include "tests/support/fulltmpfs.h"
#include "tests/support/readfile.h"

// Qt

// Std
#include <memory>
#include <string>

// GTest
#include <gtest/gtest.h>

namespace {

using faults::FileScene;
using faults::FolderSnapshot;

const QString kFull = QStringLiteral("SAVE FAILED: NO SPACE LEFT ON DEVICE");

class FullFileSystem : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_disk.problem().empty())
            GTEST_SKIP() << m_disk.problem();
        m_scene = std::make_unique<FileScene>(m_disk.path());
        ASSERT_EQ(m_scene->editor.messages().fileLine(), QStringLiteral("Sysex Loaded And Verified"));
        ASSERT_TRUE(m_disk.fill());
    }

    void TearDown() override { m_scene.reset(); }

    void makeRoom() { m_disk.makeRoom(); }

    testsupport::FullTmpfs m_disk;
    std::unique_ptr<FileScene> m_scene;
};

// Regression test: the save replaced the dump with an empty file and said
// nothing, because the write that failed was the one made on commit.
TEST_F(FullFileSystem, SaveIsRefusedAndTheDumpOnDiskStaysWhole)
{
    FileScene &scene = *m_scene;
    const auto before = FolderSnapshot(scene.folder());
    const std::string held = scene.editor.dumpText();

    scene.editor.setNameBoxText(QStringLiteral("kit.txt"));
    scene.editor.save();
    EXPECT_EQ(scene.editor.messages().status(), kFull);
    EXPECT_EQ(FolderSnapshot(scene.folder()), before);
    EXPECT_EQ(scene.editor.dumpText(), held);

    makeRoom();
    scene.messages.setStatus(QString());
    scene.editor.save();
    EXPECT_EQ(scene.editor.messages().status(), QString());
    EXPECT_EQ(testsupport::ReadFile(scene.path(QStringLiteral("kit.txt"))).toStdString(), dump::DumpFileContents(held));
}

TEST_F(FullFileSystem, BackupChartAndSettingsAreRefusedAndLeaveNothing)
{
    FileScene &scene = *m_scene;
    const auto before = FolderSnapshot(scene.folder());

    EXPECT_EQ(files::WriteBackup(scene.folder(), testsupport::FixtureDumpBytes(), faults::kWhen).reason,
              QStringLiteral("NO SPACE LEFT ON DEVICE"));
    EXPECT_EQ(chart::ExportChart(scene.table, scene.path(QStringLiteral("kit.txt")), faults::kWhen).words(),
              QStringLiteral("CHART NOT SAVED: NO SPACE LEFT ON DEVICE"));
    EXPECT_EQ(files::SettingsFile(scene.path(QStringLiteral("Velkaro.conf")))
                  .setValue(QStringLiteral("midi/inputPort"), QStringLiteral("Halvoro")),
              QStringLiteral("NO SPACE LEFT ON DEVICE"));
    EXPECT_EQ(FolderSnapshot(scene.folder()), before);

    makeRoom();
    EXPECT_EQ(files::WriteBackup(scene.folder(), testsupport::FixtureDumpBytes(), faults::kWhen).name,
              QStringLiteral("halvoro-20261213-101500.syx"));
    EXPECT_TRUE(chart::ExportChart(scene.table, scene.path(QStringLiteral("kit.txt")), faults::kWhen).done());
}

TEST_F(FullFileSystem, NoteNamesAreRefusedAndLeaveNothing)
{
    FileScene &scene = *m_scene;
    const auto before = FolderSnapshot(scene.folder());
    const QString dump = scene.path(QStringLiteral("kit.txt"));

    for (const QString &name : {QStringLiteral("kit.midnam"), QStringLiteral("kit-setup-1.txt")})
        EXPECT_EQ(daw::ExportNoteNames(scene.table, dump, scene.path(name), 0).words(),
                  QStringLiteral("NOTE NAMES NOT SAVED: NO SPACE LEFT ON DEVICE"));
    EXPECT_EQ(FolderSnapshot(scene.folder()), before);

    // The whole document (some 54 KB) does not fit the 64 KB beside the
    // scene's dumps even when empty; one setup's map shows the way is clear.
    makeRoom();
    EXPECT_EQ(daw::ExportNoteNames(scene.table, dump, scene.path(QStringLiteral("kit-setup-1.txt")), 0).words(),
              QStringLiteral("NOTE NAMES SAVED: ") + scene.path(QStringLiteral("kit-setup-1.txt")));
}

TEST_F(FullFileSystem, HitLogIsRefusedAndLeavesNothing)
{
    FileScene &scene = *m_scene;
    const play::HitRecorder &hits = faults::RecordedHits();
    const auto before = FolderSnapshot(scene.folder());
    const QString dump = scene.path(QStringLiteral("kit.txt"));

    EXPECT_EQ(hits.saveBeside(dump, editor::SoundNames()).words(),
              QStringLiteral("HIT LOG NOT SAVED: NO SPACE LEFT ON DEVICE"));
    EXPECT_EQ(FolderSnapshot(scene.folder()), before);

    makeRoom();
    EXPECT_EQ(hits.saveBeside(dump, editor::SoundNames()).words(),
              QStringLiteral("HIT LOG SAVED: ") + scene.path(QStringLiteral("kit-hits.csv")));
}

} // namespace
