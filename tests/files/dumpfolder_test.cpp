// lib
#include "dump/dumptext.h"
#include "files/dumpbackup.h"
#include "files/dumpfolder.h"
#include "files/systempath.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/rawnames.h"

// Qt
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Std
#include <string>
#include <vector>

// GTest
#include <gtest/gtest.h>

// System
#include <sys/stat.h>

namespace {

using testsupport::FixtureDumpBytes;
using testsupport::FixtureDumpFile;

// Each row names an older backup and a newer one, crossing a second, midnight and a year's end.
// Then a count is added: a second's plain name comes before its -2, and -2 before -10. Plain text
// order would put -10 first, so the count must be ordered as a number.
TEST(BackupOrderKey, OrdersBackupsAsTheyWereMadeAndKnowsNoOtherName)
{
    struct Row
    {
        const char *older;
        const char *newer;
    };
    const Row rows[] = {
        {"halvoro-20261213-101500.syx", "halvoro-20261213-101501.syx"},
        {"halvoro-20261213-235959.syx", "halvoro-20261214-000000.syx"},
        {"halvoro-20251231-101500.syx", "halvoro-20260101-090000.syx"},
        {"halvoro-20261213-101500.syx", "halvoro-20261213-101500-2.syx"},
        {"halvoro-20261213-101500-2.syx", "halvoro-20261213-101500-10.syx"},
    };
    for (const Row &row : rows) {
        const QString older = files::BackupOrderKey(QString::fromLatin1(row.older));
        const QString newer = files::BackupOrderKey(QString::fromLatin1(row.newer));
        // An empty key marks a name that is no backup, so each row's older name must get one
        // first.
        EXPECT_FALSE(older.isEmpty()) << row.older;
        EXPECT_LT(older, newer) << row.older << " before " << row.newer;
    }
    // Exactly the names a backup is written under.
    const QDateTime when(QDate(2026, 12, 13), QTime(10, 15));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name BackupFileName makes must itself get a key, so the two functions keep to one form.
    EXPECT_FALSE(files::BackupOrderKey(files::BackupFileName(dir.path(), when)).isEmpty());
    // Each name differs from a backup's in one place: the extension, a seven-digit date, a capital
    // first letter, a second extension, a prefix, or a dash with no count. None of them gets a
    // key.
    for (const char *name : {"halvoro-setups.txt", "halvoro-20261213-101500.txt", "halvoro-2026121-101500.syx",
                             "Halvoro-20261213-101500.syx", "halvoro-20261213-101500.syx.bak",
                             "old-halvoro-20261213-101500.syx", "halvoro-20261213-101500-.syx"})
        EXPECT_TRUE(files::BackupOrderKey(QString::fromLatin1(name)).isEmpty()) << name;
}

TEST(BackupFileName, NeverTakesAnExistingFile)
{
    // Hours, minutes and seconds go in as two digits each, so 9:05:07 is written 090507.
    const QDateTime when(QDate(2026, 12, 13), QTime(9, 5, 7));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    EXPECT_EQ(files::BackupFileName(folder, when).toStdString(), "halvoro-20261213-090507.syx");
    // An empty file is enough to take the name. Each call looks at the folder again, so the same
    // time gives -2 and then -3.
    ASSERT_TRUE(testsupport::WriteFile(QDir(folder).filePath("halvoro-20261213-090507.syx"), ""));
    EXPECT_EQ(files::BackupFileName(folder, when).toStdString(), "halvoro-20261213-090507-2.syx");
    ASSERT_TRUE(testsupport::WriteFile(QDir(folder).filePath("halvoro-20261213-090507-2.syx"), ""));
    EXPECT_EQ(files::BackupFileName(folder, when).toStdString(), "halvoro-20261213-090507-3.syx");
}

TEST(DumpFilesToCompare, ListsTheFoldersDumpsBackupsNewestFirstThenByName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const char *name, const std::string &bytes) {
        ASSERT_TRUE(testsupport::WriteFile(dir.filePath(QString::fromLatin1(name)), bytes));
    };
    const std::string text = FixtureDumpFile();
    // Dumps, in an order the folder does not give.
    write("halvoro-20261213-101500.syx", FixtureDumpBytes());
    write("Zebra kit.txt", text);
    write("halvoro-20261214-090000.syx", FixtureDumpBytes());
    write("amidi.hex", text);
    write("halvoro-20261213-101500-2.syx", FixtureDumpBytes());
    // A byte order mark, CRLF blank lines and leading blanks come before the dump's text, and the
    // file must still count as a dump.
    write("bom and blank lines.txt", "\xEF\xBB\xBF\r\n\r\n  " + text);
    write("quoted.csv", "\"" + dump::ReadDumpText(text) + "\",second item\r\n");
    // Only the first 40 bytes of a dump, and the file is still listed, so the listing does not
    // need a whole dump.
    write("cut short.syx", FixtureDumpBytes().substr(0, 40));
    write("halvoro-20261212-080000.syx", FixtureDumpBytes());
    // No dumps: a chart, another maker's SysEx, a text starting otherwise,
    // lower-case markers, an empty file, a backup's name on a text that is
    // no dump, a folder, a pipe.
    write("kit-chart.csv", "Setup,Pad,Note number,Entry text\r\n");
    write("kit-chart.pdf", "%PDF-1.4\n");
    write("roland.syx", std::string("\xF0\x41\x10\x42\xF7", 5));
    write("notes.txt", "Kick left, snare right\n");
    write("lower.txt", "f0 69 10 2a\n");
    write("empty.syx", "");
    // A backup's name alone admits no file: its bytes must be a dump too.
    write("halvoro-20261215-000000.syx", "not a dump");
    ASSERT_TRUE(QDir(dir.path()).mkdir("halvoro-20261216-000000.syx"));
    // A pipe with no writer would block an open for reading until a writer came. The listing must
    // leave it out and still return.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.syx")).constData(), 0600), 0);

    // Backups come first, newest first by their keys, so a second's -2 comes before its plain
    // name. The other dumps follow by name, with Zebra kit.txt after quoted.csv, which a
    // byte-by-byte order would not give.
    const QStringList expected = {
        "halvoro-20261214-090000.syx",
        "halvoro-20261213-101500-2.syx",
        "halvoro-20261213-101500.syx",
        "halvoro-20261212-080000.syx",
        "amidi.hex",
        "bom and blank lines.txt",
        "cut short.syx",
        "quoted.csv",
        "Zebra kit.txt",
    };
    EXPECT_EQ(files::DumpFilesToCompare(dir.path()).join('|').toStdString(), expected.join('|').toStdString());
    EXPECT_TRUE(files::DumpFilesToCompare(dir.filePath("missing")).isEmpty());
}

// A stick's folder named in Latin-1, with two dumps whose names show alike:
// backups land in that very folder, and both dumps can be compared with.
TEST(NamesNotInUtf8, BackupsGoIntoTheFolderAndEveryDumpIsOfferedUnderItsOwnName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder's name is built as raw bytes with a byte that is no UTF-8, then made and filled
    // through the raw helpers.
    const QByteArray stick = QFile::encodeName(dir.path()) + "/stick-\xe9";
    ASSERT_TRUE(testsupport::MakeRawFolder(stick));
    ASSERT_TRUE(testsupport::WriteRawFile(stick + "/kit-\xe9.syx", FixtureDumpBytes()));
    ASSERT_TRUE(testsupport::WriteRawFile(stick + "/kit-\xe8.syx", FixtureDumpFile()));
    const QString folder = files::HeldPath(stick);
    const QDateTime when(QDate(2026, 12, 13), QTime(10, 15));

    // Two backups are made at the same time, so the second gets -2. Each is read back by its raw
    // path, which shows both landed in that very folder.
    for (const char *name : {"halvoro-20261213-101500.syx", "halvoro-20261213-101500-2.syx"}) {
        const files::BackupWritten backup = files::WriteBackup(folder, FixtureDumpBytes(), when);
        EXPECT_EQ(backup.reason.toStdString(), "");
        EXPECT_EQ(backup.name.toStdString(), name);
        EXPECT_EQ(testsupport::ReadRawFile(stick + '/' + name).toStdString(), FixtureDumpBytes());
    }

    QList<QByteArray> offered;
    // The names are turned back into bytes, since the two kits' names show alike. The backups come
    // first, then the two kits.
    for (const QString &name : files::DumpFilesToCompare(folder))
        offered.append(files::SystemPath(name));
    EXPECT_EQ(offered,
              (QList<QByteArray>{"halvoro-20261213-101500-2.syx", "halvoro-20261213-101500.syx", "kit-\xe8.syx",
                                 "kit-\xe9.syx"}));
    testsupport::RemoveRawEntries(QFile::encodeName(dir.path()));
}

} // namespace
