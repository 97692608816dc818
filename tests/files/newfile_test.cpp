// lib
#include "files/atomicwriters.h"
#include "tests/support/fixturefile.h"
#include "tests/support/readfile.h"

// Qt
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Std
#include <string>

// GTest
#include <gtest/gtest.h>

// System
#include <sys/stat.h>

namespace {

using files::CreateFileAtomically;
using files::kFileExists;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Each test gets a fresh temporary folder. entries() lists hidden names too, so a temporary file
// left behind by a write would show.
class NewFile : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return QDir(folder.path()).filePath(name); }
    // Everything in the folder, hidden names too: no temporary may stay behind.
    QStringList entries() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
};

TEST_F(NewFile, AFreeNameGetsTheBytesWithTheUsersPermissionsAndNothingElse)
{
    // With umask 022 the expected permissions are fixed: 0666 less 022 is 0644, read and write for
    // the owner, read for group and others. The old mask is put back before any check.
    const mode_t mask = ::umask(022);
    const QString name = path(QStringLiteral("Kit-chart.csv"));
    // The length 3 keeps the zero byte inside the data. An empty string back means the file was
    // made.
    EXPECT_EQ(CreateFileAtomically(name, std::string("a\0b", 3)), QString());
    ::umask(mask);
    EXPECT_EQ(ReadFile(name), QByteArray("a\0b", 3));
    EXPECT_EQ(QFileInfo(name).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup
                  | QFile::ReadOther);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Kit-chart.csv")});
}

// Regression test: a chart or a received dump must never replace a file,
// not even one that a link with nothing behind it names.
TEST_F(NewFile, ATakenNameIsRefusedAndLeftAsItWas)
{
    const QString taken = path(QStringLiteral("halvoro.syx"));
    ASSERT_TRUE(WriteFile(taken, "old"));
    const QString dangling = path(QStringLiteral("link.syx"));
    // A link to a name that does not exist: a create must refuse it rather than make nowhere
    // through it.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere")), dangling));

    EXPECT_EQ(CreateFileAtomically(taken, "new"), kFileExists);
    EXPECT_EQ(CreateFileAtomically(dangling, "new"), kFileExists);
    EXPECT_EQ(ReadFile(taken), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("nowhere"))));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("halvoro.syx"), QStringLiteral("link.syx")}));
}

TEST_F(NewFile, NamesThatNameNoNewFileAreRefusedAsSavesRefuseThem)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Sub")));
    // Three failures, each with its own text: a missing folder, a folder under the name, and a
    // path ending in '/' that names no file.
    EXPECT_EQ(CreateFileAtomically(path(QStringLiteral("Gone/Kit.syx")), "x"), QStringLiteral("FOLDER NOT FOUND"));
    EXPECT_EQ(CreateFileAtomically(path(QStringLiteral("Sub")), "x"), QStringLiteral("NAME IS A FOLDER"));
    EXPECT_EQ(CreateFileAtomically(path(QString()) + QLatin1Char('/'), "x"), QStringLiteral("NO FILE NAME GIVEN"));
    // Only the folder made above remains, so no failed create left anything behind.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Sub")});
}

} // namespace
