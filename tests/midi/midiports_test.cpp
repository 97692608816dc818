// lib
#include "midi/midiports.h"

// GTest
#include <gtest/gtest.h>

namespace {

using midi::Api;

// An API, a port name as RtMidi reports it, and the name expected for display.
struct NameCase
{
    const char *name;
    Api api;
    const char *rtmidiName;
    const char *shown;
};

class PortNameTest : public testing::TestWithParam<NameCase>
{
};

// Going by the cases, only ALSA names lose a trailing " client:port" pair. "Halvoro USB MIDI 1
// 24:0" becomes "Halvoro USB MIDI 1". ALSA names without such numbers, and every JACK name, stay
// whole.
TEST_P(PortNameTest, ShowsTheNameThatSurvivesReplugging)
{
    EXPECT_EQ(midi::PortDisplayName(GetParam().api, GetParam().rtmidiName).toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PortNameTest,
    testing::Values(NameCase{"AlsaNumbersCut", Api::Alsa, "Halvoro USB:Halvoro USB MIDI 1 24:0",
                             "Halvoro USB:Halvoro USB MIDI 1"},
                    NameCase{"AlsaHighNumbersCut", Api::Alsa, "Midi Through:Midi Through Port-0 14:0",
                             "Midi Through:Midi Through Port-0"},
                    NameCase{"AlsaWithoutNumbersKept", Api::Alsa, "Halvoro:out", "Halvoro:out"},
                    NameCase{"JackKeptWhole", Api::Jack, "a2j:Halvoro USB [24] (capture): Halvoro USB MIDI 1",
                             "a2j:Halvoro USB [24] (capture): Halvoro USB MIDI 1"},
                    // JACK names may end in numbers that are no ALSA address.
                    NameCase{"JackNumbersKept", Api::Jack, "system:midi_capture 1:2", "system:midi_capture 1:2"}),
    [](const testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

// Only the client part before the colon counts. "Velkaro" and "Velkaro-01" are own clients.
// "Velkaro2" and "Velkaro-usb" are not, and "Velkaro" after the colon is not either.
TEST(PortsTest, OwnPortsAreKnownByTheirClient)
{
    EXPECT_TRUE(midi::IsOwnPort(QStringLiteral("Velkaro:receive")));
    EXPECT_TRUE(midi::IsOwnPort(QStringLiteral("Velkaro-01:send")));
    EXPECT_FALSE(midi::IsOwnPort(QStringLiteral("Velkaro2:out")));
    EXPECT_FALSE(midi::IsOwnPort(QStringLiteral("Halvoro:Velkaro")));
    EXPECT_FALSE(midi::IsOwnPort(QStringLiteral("Velkaro-usb:out")));
}

TEST(PortsTest, ApiNamesGoBothWays)
{
    // back starts as the other API, so the equality afterwards holds only if ApiFromName wrote the
    // parsed value into it.
    for (const Api api : {Api::Alsa, Api::Jack}) {
        Api back = api == Api::Alsa ? Api::Jack : Api::Alsa;
        ASSERT_TRUE(midi::ApiFromName(midi::ApiName(api), back));
        EXPECT_EQ(back, api);
    }
    // "OSS" is no known API name, so ApiFromName returns false.
    Api untouched = Api::Jack;
    EXPECT_FALSE(midi::ApiFromName(QStringLiteral("OSS"), untouched));
}

} // namespace
