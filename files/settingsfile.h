#pragma once

// Qt
#include <QMap>
#include <QString>

// Std
#include <string>

namespace files {

// The few choices the program remembers between runs (the MIDI ports), in
// the INI file where QSettings keeps this application's settings, so a file
// written by an earlier version still reads. Written through the dumps' own
// atomic writer rather than QSettings: QSettings reports success when the
// disk fills up during its final flush, having replaced the file with an
// empty one. Keys are "group/name" as in QSettings; values are texts.
class SettingsFile
{
public:
    // The application's own settings file; on its first use, the settings
    // of a version that kept them under "Unknown Organization" are carried
    // over.
    SettingsFile();
    explicit SettingsFile(QString path);

    const QString &path() const { return m_path; }

    // Every key and value, read at once; none when the file is missing or
    // unreadable.
    QMap<QString, QString> values() const;
    // An empty text for a key never set, and for everything when the file is
    // missing or unreadable.
    QString value(const QString &key) const;

    // Stores the values (keys not given keep theirs) and writes the whole file
    // at once, so values that belong together are never half stored. A
    // failure leaves the file as it was and is told on stderr only:
    // forgetting a port is no reason to interrupt anyone. Returns the reason,
    // empty on success.
    QString setValues(const QMap<QString, QString> &changes);
    QString setValue(const QString &key, const QString &value);

    // Forgets everything (the file goes).
    void clear();

    // The text of the file for these values, and back; exposed for the tests.
    static std::string Format(const QMap<QString, QString> &values);
    static QMap<QString, QString> Parse(const std::string &text);

private:
    QString m_path;
};

} // namespace files
