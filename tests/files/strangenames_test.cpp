// Names that are not UTF-8, as old FAT sticks and zips made on Windows hold
// them: listed, read and written under their very bytes, shown with "�".

// lib
#include "files/atomicwriters.h"
#include "files/filereader.h"
#include "files/folderrows.h"
#include "files/systempath.h"
#include "tests/support/rawnames.h"

// Qt
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

// Std
#include <algorithm>
#include <string>
#include <vector>

// GTest
#include <gtest/gtest.h>

// System
#include <unistd.h>

namespace {

using files::HeldPath;
using files::ShownPath;
using files::SystemPath;
using testsupport::RawEntries;
using testsupport::ReadRawFile;
using testsupport::WriteRawFile;

// Turned into std::string so that a failed comparison prints the bytes.
std::vector<std::string> Texts(const QStringList &list)
{
    std::vector<std::string> texts;
    for (const QString &text : list)
        texts.push_back(text.toStdString());
    return texts;
}

// Holds a name's bytes, the UTF-8 that ShownPath must give for them, and whether the bytes are
// UTF-8 that Qt decodes as they are. In every row, each byte that cannot be read shows as one
// replacement character.
struct Spelling
{
    const char *bytes;
    const char *shown;
    bool utf8;
};

// clang-format off
const Spelling kSpellings[] = {
    {"plain.txt", "plain.txt", true},
    {"K\xc3\xa4se.syx", "K\xc3\xa4se.syx", true},
    {"kit-\xe9.syx", "kit-\xef\xbf\xbd.syx", false},                 // Latin-1
    {"kit-\xef\xbf\xbd.syx", "kit-\xef\xbf\xbd.syx", true},          // a real "�" in the name
    {"\x80" "abc", "\xef\xbf\xbd" "abc", false},                     // a stray continuation byte
    {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd", false},                 // "/" spelt too long
    {"\xe2\x82", "\xef\xbf\xbd\xef\xbf\xbd", false},                 // cut short
    {"\xed\xb3\xa9", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd", false}, // a surrogate, spelt as if UTF-8
    {"\xf0\x9d\x84\x9e\xe9", "\xf0\x9d\x84\x9e\xef\xbf\xbd", false}, // a clef, then Latin-1
    {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd", false}, // past U+10FFFF
};
// clang-format on

TEST(HeldPath, GoesBackToTheSystemByteForByteAndShowsWhatItCannotAsReplacementCharacters)
{
    // The set's size must equal the table's, so no two spellings are held as one QString. That
    // includes the Latin-1 name and the one with a real replacement character, which show alike.
    QSet<QString> held;
    for (const Spelling &spelling : kSpellings) {
        const QByteArray bytes(spelling.bytes);
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString path = HeldPath(bytes);
        EXPECT_EQ(SystemPath(path), bytes);
        EXPECT_EQ(ShownPath(path), QString::fromUtf8(spelling.shown));
        // A name Qt can spell is held exactly as Qt spells it.
        if (spelling.utf8) {
            // This way a UTF-8 name held here compares equal to the same name as Qt gives it
            // elsewhere.
            EXPECT_EQ(path, QFile::decodeName(bytes));
        }
        held.insert(path);
    }
    // Names that show alike are held apart.
    EXPECT_EQ(held.size(), std::size(kSpellings));
}

// A folder as a FAT stick brings it: names in Latin-1 beside plain ones.
class StrangeNames : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(WriteRawFile(raw("plain.txt"), "plain"));
        ASSERT_TRUE(WriteRawFile(raw("kit-\xe9.syx"), "e9"));
        ASSERT_TRUE(WriteRawFile(raw("kit-\xe8.syx"), "e8"));
        ASSERT_TRUE(WriteRawFile(raw("kit-\xef\xbf\xbd.syx"), "fffd"));
        // A hidden file, which neither listing below shows.
        ASSERT_TRUE(WriteRawFile(raw(".\xe9-hidden"), "hidden"));
        // A link with a relative target, in the same folder as the file it names.
        ASSERT_EQ(::symlink("kit-\xe9.syx", raw("link-\xe9.syx").constData()), 0);
        ASSERT_TRUE(testsupport::MakeRawFolder(raw("dumps-\xe9")));
        ASSERT_TRUE(WriteRawFile(raw("dumps-\xe9/inside-\xe9.syx"), "inside"));
    }

    void TearDown() override { testsupport::RemoveRawEntries(QFile::encodeName(dir.path())); }

    QByteArray raw(const char *name) const { return QFile::encodeName(dir.path()) + '/' + name; }
    // held gives the QString the code under test works with, and raw gives the bytes the system
    // sees.
    QString held(const char *name) const { return HeldPath(raw(name)); }

    QTemporaryDir dir;
};

TEST_F(StrangeNames, EveryFileAndFolderIsListedUnderItsOwnBytes)
{
    // The files and the link are listed, but not the hidden file or the subfolder.
    const QStringList names = files::FileNames(dir.path());
    QStringList shown;
    QList<QByteArray> bytes;
    for (const QString &name : names) {
        shown.append(ShownPath(name));
        bytes.append(SystemPath(name));
    }
    EXPECT_EQ(Texts(shown),
              (std::vector<std::string>{"kit-\xef\xbf\xbd.syx", "kit-\xef\xbf\xbd.syx", "kit-\xef\xbf\xbd.syx",
                                        "link-\xef\xbf\xbd.syx", "plain.txt"}));
    // Sorted, because the three kit names show alike and their order in the list is not checked.
    std::sort(bytes.begin(), bytes.end());
    EXPECT_EQ(bytes,
              (QList<QByteArray>{"kit-\xe8.syx", "kit-\xe9.syx", "kit-\xef\xbf\xbd.syx", "link-\xe9.syx",
                                 "plain.txt"}));

    const files::FolderRows rows = files::ReadFolderRows(dir.path());
    // There is exactly one row after the shown one, for the only subfolder; the hidden file brings
    // none.
    ASSERT_EQ(rows.rows.size(), rows.shownRow + 2);
    const files::FolderRow &folder = rows.rows.last();
    EXPECT_EQ(folder.name.toStdString(), "dumps-\xef\xbf\xbd");
    EXPECT_EQ(SystemPath(folder.path), raw("dumps-\xe9"));
    EXPECT_TRUE(files::CanList(folder.path));
    // section('/', -1) keeps the last component, the file's own name.
    EXPECT_EQ(files::FileNames(folder.path), QStringList{held("dumps-\xe9/inside-\xe9.syx").section('/', -1)});

    // Shown, the folder's own row in the chain shows what it can.
    const files::FolderRows inside = files::ReadFolderRows(folder.path);
    EXPECT_EQ(inside.rows[inside.shownRow].name, folder.name);
    EXPECT_EQ(inside.rows[inside.shownRow].path, folder.path);
}

TEST_F(StrangeNames, EachFileIsReadAndWrittenUnderItsOwnBytes)
{
    // Taken first, so the end of the test can show that no write left a temporary or any other
    // entry behind.
    const QList<QByteArray> before = RawEntries(QFile::encodeName(dir.path()));

    EXPECT_EQ(files::ReadWholeFile(held("kit-\xe9.syx")).bytes, "e9");
    EXPECT_EQ(files::ReadWholeFile(held("kit-\xe8.syx")).bytes, "e8");
    EXPECT_EQ(files::ReadWholeFile(held("dumps-\xe9/inside-\xe9.syx")).bytes, "inside");
    // Three misses, each with its own reason: a missing file in a folder that exists, a folder
    // that does not exist, and a name that is a folder.
    EXPECT_EQ(files::ReadWholeFile(held("gone-\xe9.syx")).reason, "FILE NOT FOUND");
    EXPECT_EQ(files::ReadWholeFile(held("gone-\xe9/kit.syx")).reason, "FOLDER NOT FOUND");
    EXPECT_EQ(files::ReadWholeFile(held("dumps-\xe9")).reason, "NAME IS A FOLDER");

    EXPECT_EQ(files::ReplaceFileAtomically(held("kit-\xe8.syx"), "saved"), QString());
    EXPECT_EQ(ReadRawFile(raw("kit-\xe8.syx")), "saved");
    // Through the link, to the file it names; the link stays.
    EXPECT_EQ(files::ReplaceFileAtomically(held("link-\xe9.syx"), "linked"), QString());
    EXPECT_EQ(ReadRawFile(raw("kit-\xe9.syx")), "linked");
    // The file whose name shows alike is left untouched.
    EXPECT_EQ(ReadRawFile(raw("kit-\xef\xbf\xbd.syx")), "fffd");
    EXPECT_EQ(RawEntries(QFile::encodeName(dir.path())), before);
    // readlink writes no terminating zero and returns -1 on failure, so only a positive length is
    // used.
    char target[64] = {};
    const ssize_t length = ::readlink(raw("link-\xe9.syx").constData(), target, sizeof target);
    EXPECT_EQ(QByteArray(target, length > 0 ? length : 0), "kit-\xe9.syx");

    EXPECT_EQ(files::CreateFileAtomically(held("dumps-\xe9/kit-\xe9-chart.csv"), "chart"), QString());
    EXPECT_EQ(ReadRawFile(raw("dumps-\xe9/kit-\xe9-chart.csv")), "chart");
    // A second create under a taken name is refused. So is one through the link, even though its
    // target exists.
    EXPECT_EQ(files::CreateFileAtomically(held("dumps-\xe9/kit-\xe9-chart.csv"), "again"), files::kFileExists);
    EXPECT_EQ(files::CreateFileAtomically(held("link-\xe9.syx"), "again"), files::kFileExists);
    // The subfolder holds just its file and the new chart.
    EXPECT_EQ(RawEntries(raw("dumps-\xe9")), (QList<QByteArray>{"inside-\xe9.syx", "kit-\xe9-chart.csv"}));
    EXPECT_EQ(RawEntries(QFile::encodeName(dir.path())), before);
}

} // namespace
