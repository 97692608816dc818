// lib
#include "midi/midimodule.h"
#include "tests/support/fixturefile.h"

// Qt
#include <QStringList>
#include <QTemporaryDir>

// GTest
#include <gtest/gtest.h>

namespace {

// Candidate module files, tried in the order listed. The first one that holds the backend wins.
struct ModuleCase
{
    const char *name;
    QStringList files; // "NOT_A_LIBRARY" is a text file made for the case
    bool loads;
    const char *problem; // a part of problem() when it does not load
};

class MidiModuleTest : public testing::TestWithParam<ModuleCase>
{
};

// The paths of the built module and of the module without the factory come from build-time macros.
const QString kBuilt = QStringLiteral(VELKARO_TEST_MIDI_MODULE);
const QString kNoFactory = QStringLiteral(VELKARO_TEST_NO_FACTORY_MODULE);
const QString kMissing = QStringLiteral("/nonexistent/libvelkaro_midi_rtmidi.so");
// A marker only: the test replaces it with a real text file before loading.
const QString kNotALibrary = QStringLiteral("NOT_A_LIBRARY");

TEST_P(MidiModuleTest, LoadsTheFirstFileThatHoldsTheBackend)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList files = GetParam().files;
    for (QString &file : files) {
        if (file == kNotALibrary) {
            file = folder.filePath(QStringLiteral("libvelkaro_midi_rtmidi.so"));
            ASSERT_TRUE(testsupport::WriteFile(file, "not a library\n"));
        }
    }

    midi::MidiModule module(files);
    midi::MidiBackend *backend = module.backend();
    // problem() goes into the failure message so a wrong outcome shows why loading went as it did.
    EXPECT_EQ(backend != nullptr, GetParam().loads) << module.problem().toStdString();
    if (GetParam().loads)
        EXPECT_TRUE(module.problem().isEmpty()) << module.problem().toStdString();
    else
        EXPECT_TRUE(module.problem().contains(QLatin1String(GetParam().problem))) << module.problem().toStdString();
    // Asked again, the same answer without a second look.
    EXPECT_EQ(module.backend(), backend);
}

// NothingAnywhere expects "not found; ", meaning each file's problem is joined to the next with ";
// " rather than only the last one kept.
INSTANTIATE_TEST_SUITE_P(
    Files, MidiModuleTest,
    testing::Values(ModuleCase{"Built", {kBuilt}, true, ""},
                    ModuleCase{"InstalledMissingThenBuilt", {kMissing, kBuilt}, true, ""},
                    ModuleCase{"Missing", {kMissing}, false, "/nonexistent/libvelkaro_midi_rtmidi.so: not found"},
                    ModuleCase{"NotALibrary", {kNotALibrary}, false, "libvelkaro_midi_rtmidi.so"},
                    ModuleCase{"LibraryWithoutTheFactory", {kNoFactory}, false, "velkaro_midi_backend"},
                    // Every place looked in is named, so the status can be explained.
                    ModuleCase{"NothingAnywhere", {kMissing, kNoFactory}, false, "not found; "},
                    ModuleCase{"NoPlaceGiven", {}, false, ""}),
    [](const testing::TestParamInfo<ModuleCase> &info) { return std::string(info.param.name); });

// Two module objects given the same file must return the same backend pointer, so the backend is
// shared rather than loaded per object.
TEST(MidiModuleSharing, EveryModuleObjectGetsTheOneBackend)
{
    midi::MidiModule first({kBuilt});
    midi::MidiModule second({kBuilt});
    ASSERT_NE(first.backend(), nullptr);
    EXPECT_EQ(first.backend(), second.backend());
}

} // namespace
