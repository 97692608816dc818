// lib
#include "dump/dumptext.h"
#include "dump/sysexbytes.h"
#include "editor/editor.h"
#include "tests/editor/editorinfolder.h"
#include "tests/support/fixturedump.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QFile>
#include <QTemporaryDir>

// Std
#include <optional>
#include <string>
#include <vector>

// GTest
#include <gtest/gtest.h>

namespace {

using editor::Editor;
using testsupport::FixtureDump;
using testsupport::FixtureDumpBytes;
using testsupport::FixtureNote;
using DumpForm = editor::Editor::DumpForm;

// What `amidi -d` prints for the fixture: an empty line, then the message as
// pairs separated by single blanks with none after the last.
std::string AmidiText()
{
    std::string text = FixtureDump();
    // BytesToDumpText puts a blank after every pair, and FixtureDump matches its output (see the
    // last check of the next test), so dropping the final character leaves the amidi form with no
    // blank after F7.
    text.pop_back();
    return text;
}

// Every byte value from 0 to 255 is fed through both directions, so a slip in any hex digit or in
// the sign of a char shows up.
TEST(SysexBytes, EveryByteValueRoundTrips)
{
    std::string all;
    for (int v = 0; v < 256; ++v)
        all += static_cast<char>(v);
    const std::string text = dump::BytesToDumpText(all);
    // Each byte becomes exactly three characters, two upper-case digits and a blank, so 256 bytes
    // give 768 characters.
    ASSERT_EQ(text.size(), 3u * 256u);
    EXPECT_EQ(text.substr(0, 12), "00 01 02 03 ");
    // Byte 0xAB starts at 3 × 171 = 513, and its field keeps its trailing blank.
    EXPECT_EQ(text.substr(3 * 0xAB, 3), "AB ");
    EXPECT_EQ(dump::DumpTextToBytes(text), all);
    EXPECT_EQ(dump::BytesToDumpText(FixtureDumpBytes()), FixtureDump());
}

// A case whose expected value is nullopt must be refused as a whole, never parsed partway.
TEST(SysexBytes, DumpTextToBytesTakesOnlyWellFormedPairs)
{
    const struct
    {
        const char *name;
        std::string text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"empty", "", std::string()},
        {"blank after every pair", "F0 69 F7 ", std::string("\xF0\x69\xF7")},
        {"no blank after the last pair", "F0 69 F7", std::string("\xF0\x69\xF7")},
        {"lower-case digits", "f0 7f ", std::string("\xF0\x7F")},
        {"digit that is no hex", "F0 6G F7 ", std::nullopt},
        {"one digit at the end", "F0 69 F", std::nullopt},
        {"one-digit field", "F0 6 F7 ", std::nullopt},
        {"two blanks", "F0  69 ", std::nullopt},
        {"comma separator", "F0,69,", std::nullopt},
        {"leading blank", " F0 69 ", std::nullopt},
        {"line end", "F0 69\r\n", std::nullopt},
    };
    for (const auto &c : cases) {
        // Names the failing case in the output, since every case runs through the same EXPECT
        // line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dump::DumpTextToBytes(c.text), c.bytes);
    }
}

TEST(SysexBytes, OnlyALeadingF0ByteMeansBinary)
{
    EXPECT_TRUE(dump::IsBinarySysex(std::string("\xF0", 1)));
    EXPECT_TRUE(dump::IsBinarySysex(FixtureDumpBytes()));
    EXPECT_FALSE(dump::IsBinarySysex(""));
    EXPECT_FALSE(dump::IsBinarySysex(FixtureDump()));
    // Text that starts with a UTF-8 byte order mark is still text, because only a first byte of F0
    // counts.
    EXPECT_FALSE(dump::IsBinarySysex("\xEF\xBB\xBF" + FixtureDump()));
    // An F0 anywhere but first does not make the data binary.
    EXPECT_FALSE(dump::IsBinarySysex(std::string("\x00\xF0", 2)));
}

class SyxFiles : public EditorInFolder
{
protected:
    // Checks the state after a verified load: setup index 0 is chosen and every pad holds that
    // setup's fixture note.
    void expectVerifiedWithSetupOneShown() const
    {
        EXPECT_EQ(editor.messages().fileLine(), "Sysex Loaded And Verified");
        EXPECT_EQ(editor.messages().status(), "");
        EXPECT_EQ(editor.chosenSetup(), 0);
        for (int k = 0; k < dump::kPadCount; ++k)
            EXPECT_EQ(editor.padSelection(k), FixtureNote(0, k)) << "pad " << k;
    }
};

TEST_F(SyxFiles, ABinaryDumpLoadsVerifiedAndSavesByteIdentical)
{
    writeFile(QStringLiteral("dump.syx"), FixtureDumpBytes());
    load(QStringLiteral("dump.syx"));
    expectVerifiedWithSetupOneShown();
    EXPECT_EQ(editor.dumpText(), FixtureDump());
    EXPECT_EQ(editor.dumpForm(), DumpForm::Binary);

    // The name does not decide the form: the origin does.
    save(QStringLiteral("copy.txt"));
    // Both files get the loaded bytes because the form was set by loading binary, whatever the
    // extension of the name saved to.
    save(QStringLiteral("dump.syx"));
    EXPECT_EQ(editor.messages().status(), "");
    EXPECT_EQ(readFile(QStringLiteral("copy.txt")), FixtureDumpBytes());
    EXPECT_EQ(readFile(QStringLiteral("dump.syx")), FixtureDumpBytes());
    // A clean load and two saves must not put anything up through the recording box.
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(SyxFiles, ARecordingChangesExactlyThatSetupsBytes)
{
    const int setup = 6;
    writeFile(QStringLiteral("dump.syx"), FixtureDumpBytes());
    load(QStringLiteral("dump.syx"));
    for (int k = 0; k < dump::kPadCount; ++k)
        editor.setPadSelection(k, (FixtureNote(setup, k) + 64) % 128);
    editor.recordSetup(setup);
    // The status line counts setups from one, so index 6 reads as 7.
    ASSERT_EQ(editor.messages().status(), "RECORDED SETUP  7");
    save(QStringLiteral("dump.syx"));

    const std::string before = FixtureDumpBytes();
    const std::string after = readFile(QStringLiteral("dump.syx"));
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i])
            changed.push_back(i);
    }
    // Exactly one byte per pad may change, so recording rewrites nothing else in the dump, such as
    // a neighbouring setup or a trailer.
    ASSERT_EQ(changed.size(), std::size_t{dump::kPadCount});
    for (int k = 0; k < dump::kPadCount; ++k) {
        // For setup 6 this is 58 × 6 + 11 = 359 for pad 0, then 361, 363 and so on. Setups are 58
        // bytes apart and pad fields every second byte.
        const auto at = static_cast<std::size_t>(58 * setup + 11 + 2 * k);
        EXPECT_EQ(changed[static_cast<std::size_t>(k)], at) << "pad " << k;
        EXPECT_EQ(static_cast<unsigned char>(after[at]), (FixtureNote(setup, k) + 64) % 128) << "pad " << k;
    }
}

TEST_F(SyxFiles, BinaryFilesFailTheMarkersAsTextWould)
{
    std::string roland = FixtureDumpBytes();
    // Spoils the marker right after F0 while keeping the file binary and the same length.
    roland[1] = '\x41';
    const struct
    {
        const char *name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"roland.syx", roland, dump::BytesToDumpText(roland)},
        {"start-only.syx", "\xF0", "F0 "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        editor::Messages freshMessages;
        // A fresh editor per case, sharing the fixture's box, so one case's load cannot leave
        // state for the next.
        Editor fresh{freshMessages, box};
        fresh.setDumpText(FixtureDump());
        // Shows setup 3 first so the checks below can prove that a failed verification leaves the
        // chosen setup and its pads alone.
        fresh.showSetup(3);
        writeAndLoad(fresh, QString::fromLatin1(c.name), c.bytes);

        // Even when a marker fails, the held text is replaced by the hex of the file just read.
        EXPECT_EQ(fresh.dumpText(), c.text);
        EXPECT_EQ(fresh.messages().fileLine(), "Sysex Loaded");
        EXPECT_EQ(fresh.messages().status(), "NOT A HALVORO SYSEX");
        EXPECT_EQ(fresh.chosenSetup(), 3);
        for (int k = 0; k < dump::kPadCount; ++k)
            EXPECT_EQ(fresh.padSelection(k), FixtureNote(3, k)) << "pad " << k;

        // The failed text is still a binary dump and goes back as one.
        EXPECT_EQ(fresh.dumpForm(), DumpForm::Binary);
        fresh.setNameBoxText(QStringLiteral("out.syx"));
        fresh.save();
        // The bytes are written back unchanged, so nothing is lost by loading an unrecognised
        // dump.
        EXPECT_EQ(readFile(QStringLiteral("out.syx")), c.bytes);
    }
}

TEST_F(SyxFiles, TheFormFollowsTheTextHeld)
{
    writeFile(QStringLiteral("dump.syx"), FixtureDumpBytes());
    // Lower-case hex with a CRLF ending, which fails the marker check yet must still come back
    // byte for byte.
    writeFile(QStringLiteral("lower.txt"), "f0 69 10\r\n");
    load(QStringLiteral("dump.syx"));

    // A file that cannot be read keeps the binary dump and its form.
    load(QStringLiteral("missing.syx"));
    EXPECT_EQ(editor.messages().status(), "CANNOT LOAD: FILE NOT FOUND");
    EXPECT_EQ(editor.dumpForm(), DumpForm::Binary);

    // A text file that fails a marker still replaces the text, and the form.
    load(QStringLiteral("lower.txt"));
    EXPECT_EQ(editor.messages().status(), "NOT AN ASCII SYSEX FILE");
    EXPECT_EQ(editor.dumpForm(), DumpForm::Text);
    save(QStringLiteral("out.syx"));
    // The text is written as it was held, with its CRLF, even under a .syx name, because the form
    // is now Text.
    EXPECT_EQ(readFile(QStringLiteral("out.syx")), "f0 69 10\r\n");
}

TEST_F(SyxFiles, AnAmidiTextDumpLoadsVerifiedAndRoundTrips)
{
    // The file holds amidi's layout: an empty line, the message, then a newline.
    writeFile(QStringLiteral("dump.txt"), "\n" + AmidiText() + "\n");
    load(QStringLiteral("dump.txt"));
    expectVerifiedWithSetupOneShown();
    EXPECT_EQ(editor.dumpText(), AmidiText());
    EXPECT_EQ(editor.dumpForm(), DumpForm::Text);

    save(QStringLiteral("dump.txt"));
    // A text save ends the message with CRLF in place of amidi's bare newline and drops the
    // leading empty line.
    EXPECT_EQ(readFile(QStringLiteral("dump.txt")), AmidiText() + "\r\n");
    // The last field sits right before the closing F7, which has no blank.
    editor.setPadSelection(dump::kPadCount - 1, 1);
    editor.recordSetup(15);
    EXPECT_EQ(editor.messages().status(), "RECORDED SETUP  16");
    save(QStringLiteral("dump.txt"));
    load(QStringLiteral("dump.txt"));
    editor.showSetup(15);
    EXPECT_EQ(editor.padSelection(dump::kPadCount - 1), 1);
    // The last five characters of the text are the final field, a blank and F7, so the rewritten
    // field must read 01.
    EXPECT_EQ(readFile(QStringLiteral("dump.txt")).substr(AmidiText().size() - 5), "01 F7\r\n");
}

TEST_F(SyxFiles, ATextDumpIsSavedAsTextWhateverTheName)
{
    writeFile(QStringLiteral("dump.txt"), FixtureDump() + "\r\n");
    load(QStringLiteral("dump.txt"));
    ASSERT_EQ(editor.messages().fileLine(), "Sysex Loaded And Verified");
    save(QStringLiteral("dump.syx"));
    EXPECT_EQ(editor.messages().status(), "");
    EXPECT_EQ(readFile(QStringLiteral("dump.syx")), FixtureDump() + "\r\n");
}

TEST_F(SyxFiles, ABinaryDumpThatIsNotHexIsNotSaved)
{
    writeFile(QStringLiteral("dump.syx"), FixtureDumpBytes());
    for (const std::string &bad : {std::string("F0 69 1X "), std::string("F0 69 1"), std::string("F0,69,")}) {
        SCOPED_TRACE(bad);
        // Forcing the Binary form on a text that is not valid hex makes the save try to convert it
        // back to bytes.
        editor.setDumpText(bad, DumpForm::Binary);
        save(QStringLiteral("dump.syx"));
        EXPECT_EQ(editor.messages().status(), "SAVE FAILED: DUMP IS NOT VALID HEX");
        // The refused save leaves the existing file's bytes untouched.
        EXPECT_EQ(readFile(QStringLiteral("dump.syx")), FixtureDumpBytes());
        save(QStringLiteral("new.syx"));
        // A refused save under a new name must not create a file.
        EXPECT_EQ(readFile(QStringLiteral("new.syx")), "<missing>");
    }
}

} // namespace
