// The status line's capitals are for the program's own words: a path inside a
// reason from the system stays as the file system spells it, or the line would
// name a file that is not there.

// lib
#include "editor/editor.h"
#include "files/pathproblems.h"
#include "tests/editor/editorinfolder.h"
#include "tests/editor/unprivileged.h"
#include "tests/support/fixturedump.h"

// Qt
#include <QDir>
#include <QFile>

// GTest
#include <gtest/gtest.h>

namespace {

using testsupport::FixtureDump;

TEST(UpperCaseKeepingPath, CapitalisesAllButThePath)
{
    const struct
    {
        const char *name;
        const char *reason;
        const char *path;
        const char *expected;
    } cases[] = {
        {"path inside", "Existing file /home/Ana/Dumps/Kit.txt is not writable", "/home/Ana/Dumps/Kit.txt",
         "EXISTING FILE /home/Ana/Dumps/Kit.txt IS NOT WRITABLE"},
        {"path first", "/d/Kit.syx: no space left", "/d/Kit.syx", "/d/Kit.syx: NO SPACE LEFT"},
        {"path last", "cannot open /d/Kit.syx", "/d/Kit.syx", "CANNOT OPEN /d/Kit.syx"},
        {"path twice", "/d/a.syx to /d/a.syx failed", "/d/a.syx", "/d/a.syx TO /d/a.syx FAILED"},
        {"no path", "Permission denied", "/d/Kit.txt", "PERMISSION DENIED"},
        {"empty path", "Permission denied", "", "PERMISSION DENIED"},
        {"path differs in case", "Existing file /D/KIT.TXT", "/d/kit.txt", "EXISTING FILE /D/KIT.TXT"},
        {"letters that grow", "straße /Maße/ß.syx", "/Maße/ß.syx", "STRASSE /Maße/ß.syx"},
        {"empty reason", "", "/d/Kit.txt", ""},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(files::UpperCaseKeepingPath(QString::fromUtf8(row.reason), QString::fromUtf8(row.path)).toStdString(),
                  row.expected);
    }
}

class PathCase : public EditorInFolder
{
};

// Regression test: saving over a read-only "Dumps/Kit.txt" reported the path
// as "/TMP/…/DUMPS/KIT.TXT".
TEST_F(PathCase, SavingOverAReadOnlyFileNamesItAsItIs)
{
    // Others may pass through, for the unprivileged user the save runs as.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ReadOther));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Dumps")));
    const QString name = QStringLiteral("Dumps/Kit.txt");
    writeFile(name, "kept as it was");
    ASSERT_TRUE(QFile::setPermissions(path(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    editor.setDumpText(FixtureDump());
    editor.setNameBoxText(name);
    const std::optional<std::string> status = testsupport::RunUnprivileged([this] {
        editor.save();
        return editor.messages().status().toStdString();
    });
    if (!status)
        GTEST_SKIP() << "running as root and cannot become another user, so no file is read-only here";

    EXPECT_EQ(*status, "SAVE FAILED: EXISTING FILE " + path(name).toStdString() + " IS NOT WRITABLE");
    EXPECT_EQ(readFile(name), "kept as it was");
}

} // namespace
