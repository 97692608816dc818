// A choice of a port is kept under its own key, in the form earlier versions
// wrote, and read back at the next start whether or not the port is there:
// against a MIDI system in memory that lists one input, and settings in a
// folder of the test's own.

// lib
#include "files/settingsfile.h"
#include "midi/midimodule.h"
#include "midi/portchoice.h"
#include "tests/support/memorymidibackend.h"
#include "tests/support/temporarysettings.h"

// Qt
#include <QMap>
#include <QString>

// GTest
#include <gtest/gtest.h>

namespace {

using Settings = QMap<QString, QString>;

const QString kListed = QString::fromLatin1(testsupport::MemoryMidiBackend::kPortName);

class PortChoiceTest : public testing::Test
{
protected:
    void SetUp() override { testsupport::FreshSettings(); }

    testsupport::MemoryMidiBackend system;
    midi::MidiModule module{system};
};

struct StoredCase
{
    const char *name;
    Settings stored;
    const char *chosen; // the name recalled, empty for none
    int row;            // its row once the list is read
};

class RecallTest : public PortChoiceTest, public testing::WithParamInterface<StoredCase>
{
};

TEST_P(RecallTest, RecallsTheStoredPortAndFindsItByNameAndSystem)
{
    ASSERT_TRUE(files::SettingsFile().setValues(GetParam().stored).isEmpty());
    midi::PortChoices ports(module);
    midi::PortChoice &input = ports.midiIn;
    EXPECT_EQ(input.chosenName(), QString::fromUtf8(GetParam().chosen));
    EXPECT_EQ(input.chosen().has_value(), *GetParam().chosen != '\0');
    // Nothing is listed before the list is read.
    EXPECT_EQ(input.chosenRow(), -1);
    input.readPorts();
    ASSERT_EQ(input.ports().size(), 1);
    EXPECT_EQ(input.chosenRow(), GetParam().row);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Stored, RecallTest,
    testing::Values(
        StoredCase{"NothingStored", {}, "", -1},
        StoredCase{"PortListed", {{"midi/inputApi", "JACK"}, {"midi/inputPort", kListed}}, "Memory:out", 0},
        // Unplugged since: still chosen, in no row.
        StoredCase{"PortGone", {{"midi/inputApi", "JACK"}, {"midi/inputPort", "Halvoro:out"}}, "Halvoro:out", -1},
        StoredCase{"SameNameOnTheOtherSystem", {{"midi/inputApi", "ALSA"}, {"midi/inputPort", kListed}}, "Memory:out", -1},
        StoredCase{"SystemUnknown", {{"midi/inputApi", "OSS"}, {"midi/inputPort", kListed}}, "", -1},
        StoredCase{"SystemInLowerCase", {{"midi/inputApi", "jack"}, {"midi/inputPort", kListed}}, "", -1},
        StoredCase{"SystemMissing", {{"midi/inputPort", kListed}}, "", -1},
        StoredCase{"NameEmpty", {{"midi/inputApi", "JACK"}, {"midi/inputPort", ""}}, "", -1},
        StoredCase{"AnotherChoicesKey", {{"midi/playApi", "JACK"}, {"midi/playPort", kListed}}, "", -1}),
    [](const testing::TestParamInfo<StoredCase> &info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PortChoiceTest, AChosenRowIsRememberedAtOnceUnderItsOwnKey)
{
    midi::PortChoices ports(module);
    int chosen = 0;
    QObject::connect(&ports.midiIn, &midi::PortChoice::portChosen, [&chosen] { ++chosen; });
    ports.midiIn.readPorts();
    ports.midiIn.choose(0);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(ports.midiIn.chosenName(), kListed);
    EXPECT_EQ(ports.midiIn.chosenRow(), 0);
    // As earlier versions wrote it, and nothing for the other choices.
    const Settings expected{{"midi/inputApi", "JACK"}, {"midi/inputPort", kListed}};
    EXPECT_EQ(files::SettingsFile().values(), expected);

    midi::PortChoices next(module);
    EXPECT_EQ(next.midiIn.chosen(), (midi::Port{midi::Api::Jack, kListed}));
    EXPECT_FALSE(next.midiOut.chosen());
    EXPECT_FALSE(next.playTo.chosen());
}

struct RowCase
{
    const char *name;
    bool read; // the list read before the row is chosen
    int row;
};

class RowOutsideTest : public PortChoiceTest, public testing::WithParamInterface<RowCase>
{
};

TEST_P(RowOutsideTest, ARowOutsideTheListChangesNothing)
{
    const Settings stored{{"midi/inputApi", "JACK"}, {"midi/inputPort", "Halvoro:out"}};
    ASSERT_TRUE(files::SettingsFile().setValues(stored).isEmpty());
    midi::PortChoices ports(module);
    int chosen = 0;
    QObject::connect(&ports.midiIn, &midi::PortChoice::portChosen, [&chosen] { ++chosen; });
    if (GetParam().read)
        ports.midiIn.readPorts();
    ports.midiIn.choose(GetParam().row);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(ports.midiIn.chosenName(), QStringLiteral("Halvoro:out"));
    EXPECT_EQ(files::SettingsFile().values(), stored);
}

INSTANTIATE_TEST_SUITE_P(Rows, RowOutsideTest,
                         testing::Values(RowCase{"NoRow", true, -1}, RowCase{"PastTheEnd", true, 1},
                                         RowCase{"NoListReadYet", false, 0}),
                         [](const testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

} // namespace
