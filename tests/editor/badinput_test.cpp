// Whatever file the user points the editor at: what the file line, the status
// line, the boxes and the pads show after loading it, and what saving it back
// under the same name does to the files. Rows that loadsave_test.cpp already
// runs both ways (an empty file, a missing folder, a folder's name, no name)
// are not repeated here.

// lib
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "files/filereader.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/readfile.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Posix
#include <sys/stat.h>

// Std
#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <random>
#include <string>
#include <vector>

// GTest
#include <gtest/gtest.h>

namespace {

using editor::Editor;
using testsupport::FixtureDump;
using testsupport::FixtureNote;
using Pads = std::array<int, dump::kPadCount>;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kCrLf = "\r\n";

Pads Notes(int setup)
{
    Pads pads{};
    for (int k = 0; k < dump::kPadCount; ++k)
        pads[static_cast<std::size_t>(k)] = FixtureNote(setup, k);
    return pads;
}

// Pads from `first` on read an empty field past the end of the text: note 0.
Pads NotesUpTo(int setup, int first)
{
    Pads pads = Notes(setup);
    std::fill(pads.begin() + first, pads.end(), 0);
    return pads;
}

Pads Zeros()
{
    return Pads{};
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The fixture with one blank more after the second byte: every field from
// there on starts on a separator.
std::string Shifted()
{
    return FixtureDump().insert(5, " ");
}

std::vector<std::string> FieldBoxes(const std::string &text, int setup)
{
    std::vector<std::string> boxes;
    for (int k = 0; k < dump::kPadCount; ++k)
        boxes.push_back("Error in Hex string! (" + text.substr(dump::FieldPosition(setup, k) - 1, 2) + ")");
    return boxes;
}

// The fixture with setup 1's fields made of NUL bytes.
std::string NulFields()
{
    std::string text = FixtureDump();
    for (int k = 0; k < dump::kPadCount; ++k)
        text.replace(dump::FieldPosition(0, k) - 1, 2, std::string(2, '\0'));
    return text;
}

std::string RandomBinary()
{
    std::mt19937 random(20261213);
    std::string bytes(4096, '\0');
    for (char &b : bytes)
        b = static_cast<char>(random() & 0xFF);
    bytes[0] = '\x01'; // a leading 0xF0 would make it a binary SysEx file
    return bytes;
}

// A dump on one line of 20 MB: the fixture, then more pairs and no line end.
std::string Huge()
{
    std::string text = FixtureDump();
    text.reserve(20u << 20);
    while (text.size() < (20u << 20))
        text += "00 ";
    return text;
}

std::string CommaAt(std::size_t position)
{
    return FixtureDump().insert(position - 1, ",");
}

enum class FileLine { Loading, Loaded, Verified };

struct BadInput
{
    const char *row;
    QString name;      // typed in the name box
    std::string bytes; // the file's bytes
    QString fileAt;    // where the bytes are put; empty: at `name`
    // What the user sees after the load:
    FileLine fileLine;
    QString status;
    std::string text; // dumpText
    std::vector<std::string> boxes;
    int alsoShown; // a setup shown after the load, -1 for none
    Pads pads;
    // What saving under the same name does: "" writes text + CR LF there;
    // otherwise the status line, and every file stays byte-identical.
    QString saveStatus;
    bool fifo = false; // `name` is a named pipe instead of a file
};

std::vector<BadInput> Rows()
{
    const std::string dump = FixtureDump();
    const QString kNotAscii = QStringLiteral("NOT AN ASCII SYSEX FILE");
    const QString kNothing = QStringLiteral("NOTHING TO SAVE: NO DUMP LOADED");
    const std::string random = RandomBinary();
    const std::string randomText = random.substr(0, random.find_first_of(",\r\n"));
    const Pads kept = Notes(2); // what the pads showed before the load
    const std::string huge = Huge();
    std::string tabbed = dump;
    std::replace(tabbed.begin(), tabbed.end(), ' ', '\t');
    // With 2782 characters setup 16's last field is its first digit alone.
    Pads lastFieldCut = Notes(15);
    lastFieldCut[23] = FixtureNote(15, 23) >> 4;

    // clang-format off
    return {
        {"only CR LF", "crlf.txt", kCrLf, {},
         FileLine::Loading, kNotAscii, "", {}, -1, kept, kNothing},
        {"only a byte-order mark", "bom.txt", kBom, {},
         FileLine::Loading, kNotAscii, "", {}, -1, kept, kNothing},
        {"only NUL bytes", "nul.txt", std::string(64, '\0'), {},
         FileLine::Loading, kNotAscii, std::string(64, '\0'), {}, -1, kept, ""},
        {"NUL bytes in every field of setup 1", "nulfields.txt", NulFields() + kCrLf, {},
         FileLine::Verified, "", NulFields(), FieldBoxes(NulFields(), 0), -1, Zeros(), ""},
        {"random binary", "random.bin", random, {},
         FileLine::Loading, kNotAscii, randomText, {}, -1, kept, ""},
        {"20 MB with no line break", "huge.txt", huge, {},
         FileLine::Verified, "", huge, {}, -1, Notes(0), ""},
        {"lower-case hex", "lower.txt", Lower(dump) + kCrLf, {},
         FileLine::Loading, kNotAscii, Lower(dump), {}, -1, kept, ""},
        {"lower-case fields behind upper-case markers", "lowerfields.txt", dump.substr(0, 5) + Lower(dump.substr(5)), {},
         FileLine::Verified, "", dump.substr(0, 5) + Lower(dump.substr(5)), {}, -1, Notes(0), ""},
        {"shifted by one character", "shifted.txt", Shifted() + kCrLf, {},
         FileLine::Verified, "", Shifted(), FieldBoxes(Shifted(), 0), -1, Zeros(), ""},
        {"2782 characters, setup 16 shown", "short.txt", dump.substr(0, 2782), {},
         FileLine::Verified, "", dump.substr(0, 2782), {}, 15, lastFieldCut, ""},
        {"2783 characters, setup 16 shown", "exact.txt", dump.substr(0, 2783), {},
         FileLine::Verified, "", dump.substr(0, 2783), {}, 15, Notes(15), ""},
        {"an unclosed quote", "quote.txt", "\"" + dump + "\r\nsecond line\r\n", {},
         FileLine::Verified, "", dump, {}, -1, Notes(0), ""},
        {"tabs before the dump", "tabs.txt", "\t \t" + dump + kCrLf, {},
         FileLine::Verified, "", dump, {}, -1, Notes(0), ""},
        {"tabs between the pairs", "tabbed.txt", tabbed, {},
         FileLine::Verified, "", tabbed, {}, -1, Notes(0), ""},
        {"a comma in the first line", "comma.txt", CommaAt(100) + kCrLf, {},
         FileLine::Verified, "", dump.substr(0, 99), {}, -1, NotesUpTo(0, 11), ""},
        {"a non-ASCII name", QString::fromUtf8("d\xC3\xBCmp \xE2\x9C\x93.txt"), dump + kCrLf, {},
         FileLine::Verified, "", dump, {}, -1, Notes(0), ""},
        {"a name with a folder in it", "sub/x.txt", dump + kCrLf, {},
         FileLine::Verified, "", dump, {}, -1, Notes(0), ""},
        {"a name leading out of the folder", "../x.txt", dump + kCrLf, {},
         FileLine::Verified, "", dump, {}, -1, Notes(0), ""},
        {"a folder part that is a file", "x.txt/y.txt", dump + kCrLf, "x.txt",
         FileLine::Loading, "CANNOT LOAD: FOLDER NOT FOUND", dump, {}, -1, kept, "SAVE FAILED: FOLDER NOT FOUND"},
        {"a folder's name ending in a slash", "sub/", dump + kCrLf, "sub/keep.txt",
         FileLine::Loading, "CANNOT LOAD: NO FILE NAME GIVEN", dump, {}, -1, kept, "SAVE FAILED: NO FILE NAME GIVEN"},
        // Regression test: a NUL in the name cut the path short, so saving
        // "a<NUL>b" overwrote the file "a".
        {"a NUL character in the name", QString::fromUtf8("a\0b", 3), "not a dump, keep me\r\n", "a",
         FileLine::Loading, "CANNOT LOAD: NAME HOLDS AN INVALID CHARACTER", dump, {}, -1, kept,
         "SAVE FAILED: NAME HOLDS AN INVALID CHARACTER"},
        // Regression test: opening a pipe waited for a writer forever, and
        // saving replaced the pipe with a plain file.
        {"a named pipe", "pipe", "", {},
         FileLine::Loading, "CANNOT LOAD: NOT A REGULAR FILE", dump, {}, -1, kept, "SAVE FAILED: NOT A REGULAR FILE", true},
    };
    // clang-format on
}

using Files = std::map<QString, QByteArray>;

// Every file under the folder, with its bytes; folders as entries of their own.
Files Snapshot(const QString &folder)
{
    Files files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isDir())
            files[path] = QByteArray("<folder>");
        else if (!it.fileInfo().isFile())
            files[path] = QByteArray("<not a regular file>"); // opening a pipe would wait for a writer
        else
            files[path] = testsupport::ReadFile(path);
    }
    return files;
}

TEST(BadInput, EveryFileIsJudgedAndNothingIsLost)
{
    for (const BadInput &row : Rows()) {
        SCOPED_TRACE(row.row);
        // The file list shows work/; a good dump is loaded from it and setup 3
        // is on the pads before the row's file is loaded.
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString work = root.filePath(QStringLiteral("work"));
        ASSERT_TRUE(testsupport::WriteFile(work + QStringLiteral("/good.txt"), FixtureDump() + kCrLf));
        testsupport::RecordingBox box;
        editor::Messages messages;
        Editor editor{messages, box};
        editor.setFileListFolder(work);
        editor.setNameBoxText(QStringLiteral("good.txt"));
        editor.load();
        editor.showSetup(2);
        ASSERT_TRUE(box.shown.empty());

        if (row.fifo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(work + QLatin1Char('/') + row.name).constData(), 0600), 0);
        else
            ASSERT_TRUE(testsupport::WriteFile(work + QLatin1Char('/') + (row.fileAt.isEmpty() ? row.name : row.fileAt),
                                               row.bytes));
        editor.setNameBoxText(row.name);
        editor.load();
        if (row.alsoShown >= 0)
            editor.showSetup(row.alsoShown);

        const QString path = work + QLatin1Char('/') + row.name;
        const QString fileLine[] = {QStringLiteral("File Loading ") + path, QStringLiteral("Sysex Loaded"),
                                    QStringLiteral("Sysex Loaded And Verified")};
        EXPECT_EQ(editor.messages().fileLine().toStdString(), fileLine[static_cast<int>(row.fileLine)].toStdString());
        EXPECT_EQ(editor.messages().status().toStdString(), row.status.toStdString());
        EXPECT_TRUE(editor.dumpText() == row.text)
            << "dumpText differs, " << editor.dumpText().size() << " characters instead of " << row.text.size();
        EXPECT_EQ(box.shown, row.boxes);
        const int chosen = row.alsoShown >= 0 ? row.alsoShown : row.fileLine == FileLine::Verified ? 0 : 2;
        EXPECT_EQ(editor.chosenSetup(), chosen);
        for (int k = 0; k < dump::kPadCount; ++k)
            EXPECT_EQ(editor.padSelection(k), row.pads[static_cast<std::size_t>(k)]) << "pad " << k;

        Files expected = Snapshot(root.path());
        editor.save();
        if (row.saveStatus.isEmpty()) {
            EXPECT_EQ(editor.messages().status().toStdString(), row.status.toStdString());
            const std::string written = dump::DumpFileContents(row.text);
            expected[QDir::cleanPath(QFileInfo(path).absoluteFilePath())] =
                QByteArray(written.data(), static_cast<qsizetype>(written.size()));
        } else {
            EXPECT_EQ(editor.messages().status().toStdString(), row.saveStatus.toStdString());
        }
        // Only the named file may have changed, and nothing new is left beside it.
        const Files after = Snapshot(root.path());
        EXPECT_EQ(after.size(), expected.size());
        for (const auto &[file, bytes] : expected) {
            const auto found = after.find(file);
            ASSERT_NE(found, after.end()) << file.toStdString();
            EXPECT_TRUE(found->second == bytes) << file.toStdString() << " differs";
        }
    }
}

// Regression test: a device that never ends, such as /dev/zero, was read
// until memory ran out.
TEST(BadInput, ADeviceIsNotRead)
{
    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor{messages, box};
    editor.setDumpText(FixtureDump());
    editor.setFileListFolder(QStringLiteral("/dev"));
    editor.setNameBoxText(QStringLiteral("zero"));
    editor.load();
    EXPECT_EQ(editor.messages().status(), "CANNOT LOAD: NOT A REGULAR FILE");
    EXPECT_EQ(editor.dumpText(), FixtureDump());
}

// Regression test: a file of gigabytes was read whole, and one larger than
// memory ended the program on std::bad_alloc.
TEST(BadInput, AFileOfMoreThanAGigabyteIsNotRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(testsupport::WriteSparseFile(dir.filePath(QStringLiteral("disk.img")), files::kMaxReadBytes + 1));

    testsupport::RecordingBox box;
    editor::Messages messages;
    Editor editor{messages, box};
    editor.setDumpText(FixtureDump());
    editor.setFileListFolder(dir.path());
    editor.setNameBoxText(QStringLiteral("disk.img"));
    editor.load();
    EXPECT_EQ(editor.messages().status(), "CANNOT LOAD: FILE TOO LARGE");
    EXPECT_EQ(editor.dumpText(), FixtureDump());
}

} // namespace
