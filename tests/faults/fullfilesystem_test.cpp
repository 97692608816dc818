// A real file system that is full: a small tmpfs, filled to the last page,
// under the real code and the real kernel. Mounting needs root (as CI runs);
// elsewhere the tests say why they are skipped.

// lib
#include "chart/chartexport.h"
#include "dump/dumptext.h"
#include "editor/dumpbackup.h"
#include "editor/settingsfile.h"
#include "tests/faults/filescene.h"

// Qt
#include <QFile>
#include <QTemporaryDir>

// Std
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

// System
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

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
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a tmpfs needs root";
        ASSERT_TRUE(m_mountPoint.isValid());
        if (::mount("tmpfs", QFile::encodeName(m_mountPoint.path()).constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        m_mounted = true;
        m_scene = std::make_unique<FileScene>(m_mountPoint.path());
        ASSERT_EQ(m_scene->editor.filemessage(), QStringLiteral("Sysex Loaded And Verified"));
        fill();
    }

    void TearDown() override
    {
        m_scene.reset();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
    }

    // Writes a filler file until the file system refuses another byte.
    void fill()
    {
        const QByteArray filler = QFile::encodeName(m_scene->path(QStringLiteral("filler")));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // The last page of a tmpfs can be part-filled: top it up byte by byte.
        while (::write(fd, "x", 1) > 0) {
        }
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
    }

    void makeRoom() { QFile::remove(m_scene->path(QStringLiteral("filler"))); }

    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
    std::unique_ptr<FileScene> m_scene;
};

// Regression test: the save replaced the dump with an empty file and said
// nothing, because the write that failed was the one made on commit.
TEST_F(FullFileSystem, SaveIsRefusedAndTheDumpOnDiskStaysWhole)
{
    FileScene &scene = *m_scene;
    const auto before = FolderSnapshot(scene.folder());
    const std::string held = scene.editor.fullsysex();

    scene.editor.setNameBoxText(QStringLiteral("kit.txt"));
    scene.editor.Save_Click();
    EXPECT_EQ(scene.editor.status(), kFull);
    EXPECT_EQ(FolderSnapshot(scene.folder()), before);
    EXPECT_EQ(scene.editor.fullsysex(), held);

    makeRoom();
    scene.editor.setStatus(QString());
    scene.editor.Save_Click();
    EXPECT_EQ(scene.editor.status(), QString());
    QFile saved(scene.path(QStringLiteral("kit.txt")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), dump::DumpFileContents(held));
}

TEST_F(FullFileSystem, BackupChartAndSettingsAreRefusedAndLeaveNothing)
{
    FileScene &scene = *m_scene;
    const auto before = FolderSnapshot(scene.folder());

    EXPECT_EQ(editor::WriteBackup(scene.folder(), testsupport::FixtureDumpBytes(), faults::kWhen).reason,
              QStringLiteral("NO SPACE LEFT ON DEVICE"));
    EXPECT_EQ(chart::ExportChart(scene.table, scene.path(QStringLiteral("kit.txt")), faults::kWhen),
              QStringLiteral("CHART NOT SAVED: NO SPACE LEFT ON DEVICE"));
    EXPECT_EQ(editor::SettingsFile(scene.path(QStringLiteral("Velkaro.conf")))
                  .setValue(QStringLiteral("midi/inputPort"), QStringLiteral("Halvoro")),
              QStringLiteral("NO SPACE LEFT ON DEVICE"));
    EXPECT_EQ(FolderSnapshot(scene.folder()), before);

    makeRoom();
    EXPECT_EQ(editor::WriteBackup(scene.folder(), testsupport::FixtureDumpBytes(), faults::kWhen).name,
              QStringLiteral("halvoro-20261213-101500.syx"));
    EXPECT_TRUE(chart::ExportChart(scene.table, scene.path(QStringLiteral("kit.txt")), faults::kWhen)
                    .startsWith(QStringLiteral("CHART SAVED: ")));
}

} // namespace
