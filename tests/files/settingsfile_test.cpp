// The remembered ports are written by the program's own writer but must read
// the same as QSettings reads them, both ways: a settings file from an
// earlier version keeps its ports, and a file written now reads back in
// QSettings (and in any tool built on it) as written.

// lib
#include "files/settingsfile.h"

// Qt
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

// Std
#include <cctype>
#include <string>

// GTest
#include <gtest/gtest.h>

namespace {

using files::SettingsFile;

struct Value
{
    const char *name;
    QString text;
};

// Port names as ALSA, JACK and PipeWire give them, and the characters that
// QSettings quotes or escapes.
const Value kValues[] = {
    {"plain", QStringLiteral("JACK")},
    {"alsa port", QStringLiteral("Halvoro:Halvoro MIDI 1 20:0")},
    {"comma", QStringLiteral("a2j:Halvoro [20] (capture): Halvoro, MIDI 1")},
    {"semicolon", QStringLiteral("left;right")},
    {"blanks at both ends", QStringLiteral("  padded  ")},
    {"quotes and backslashes", QStringLiteral("say \"hi\" \\ there")},
    {"equals sign", QStringLiteral("a=b")},
    {"leading at", QStringLiteral("@ByteArray(x)")},
    {"tab and line end", QStringLiteral("one\ttwo\nthree")},
    {"not ascii", QStringLiteral("Schlagzeug Größe ü 鼓")},
    {"empty", QString()},
};

class SettingsFileTest : public testing::TestWithParam<Value>
{
protected:
    QString path() const { return folder.filePath(QStringLiteral("Velkaro.conf")); }
    QTemporaryDir folder;
};

TEST_P(SettingsFileTest, ReadsWhatQSettingsWrote)
{
    {
        QSettings qt(path(), QSettings::IniFormat);
        qt.setValue(QStringLiteral("midi/inputPort"), GetParam().text);
        qt.setValue(QStringLiteral("top"), GetParam().text);
    }
    const SettingsFile ours(path());
    EXPECT_EQ(ours.value(QStringLiteral("midi/inputPort")), GetParam().text);
    EXPECT_EQ(ours.value(QStringLiteral("top")), GetParam().text);
}

TEST_P(SettingsFileTest, QSettingsReadsWhatItWrote)
{
    SettingsFile ours(path());
    ASSERT_EQ(ours.setValue(QStringLiteral("midi/inputPort"), GetParam().text), QString());
    ASSERT_EQ(ours.setValue(QStringLiteral("top"), GetParam().text), QString());
    const QSettings qt(path(), QSettings::IniFormat);
    EXPECT_EQ(qt.value(QStringLiteral("midi/inputPort")).toString(), GetParam().text);
    EXPECT_EQ(qt.value(QStringLiteral("top")).toString(), GetParam().text);
    EXPECT_EQ(ours.value(QStringLiteral("midi/inputPort")), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(PortNames, SettingsFileTest, testing::ValuesIn(kValues),
                         [](const testing::TestParamInfo<Value> &info) {
                             std::string name = info.param.name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(SettingsFile, ChangingOneValueKeepsTheOthers)
{
    QTemporaryDir folder;
    SettingsFile settings(folder.filePath(QStringLiteral("Velkaro.conf")));
    EXPECT_EQ(settings.value(QStringLiteral("midi/inputPort")), QString()); // no file yet
    settings.setValue(QStringLiteral("midi/inputApi"), QStringLiteral("JACK"));
    settings.setValue(QStringLiteral("midi/outputPort"), QStringLiteral("out"));
    settings.setValue(QStringLiteral("midi/inputApi"), QStringLiteral("ALSA"));
    EXPECT_EQ(settings.value(QStringLiteral("midi/inputApi")), QStringLiteral("ALSA"));
    EXPECT_EQ(settings.value(QStringLiteral("midi/outputPort")), QStringLiteral("out"));
}

// A port's API and name are stored together; other keys keep their values.
TEST(SettingsFile, SettingSeveralValuesKeepsTheOthers)
{
    QTemporaryDir folder;
    SettingsFile settings(folder.filePath(QStringLiteral("Velkaro.conf")));
    ASSERT_EQ(settings.setValue(QStringLiteral("midi/outputPort"), QStringLiteral("out")), QString());
    ASSERT_EQ(settings.setValue(QStringLiteral("midi/inputApi"), QStringLiteral("ALSA")), QString());

    EXPECT_EQ(settings.setValues({{QStringLiteral("midi/inputApi"), QStringLiteral("JACK")},
                                  {QStringLiteral("midi/inputPort"), QStringLiteral("Halvoro out")}}),
              QString());
    EXPECT_EQ(settings.values(),
              (QMap<QString, QString>{{QStringLiteral("midi/outputPort"), QStringLiteral("out")},
                                      {QStringLiteral("midi/inputApi"), QStringLiteral("JACK")},
                                      {QStringLiteral("midi/inputPort"), QStringLiteral("Halvoro out")}}));
}

// Regression test: with no organisation named, the settings lived under
// "Unknown Organization". The remembered ports come along once; after that
// the old file is not read again.
TEST(SettingsFile, CarriesTheSettingsOfAnUnnamedOrganisationOverOnce)
{
    QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QCoreApplication::setApplicationName(QStringLiteral("Velkaro"));
    QCoreApplication::setOrganizationName(QString());
    SettingsFile old;
    ASSERT_TRUE(old.path().contains(QStringLiteral("Unknown Organization")));
    ASSERT_EQ(old.setValues({{QStringLiteral("midi/inputPort"), QStringLiteral("Halvoro out")},
                             {QStringLiteral("play/channel"), QStringLiteral("10")}}),
              QString());

    QCoreApplication::setOrganizationName(QStringLiteral("Velkaro"));
    const SettingsFile settings;
    EXPECT_EQ(settings.path(), folder.filePath(QStringLiteral("Velkaro/Velkaro.conf")));
    EXPECT_EQ(settings.values(), old.values());

    ASSERT_EQ(old.setValue(QStringLiteral("midi/inputPort"), QStringLiteral("changed later")), QString());
    EXPECT_EQ(SettingsFile().value(QStringLiteral("midi/inputPort")), QStringLiteral("Halvoro out"));
    QCoreApplication::setOrganizationName(QString());
}

} // namespace
