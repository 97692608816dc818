/*
 * Reads and writes an INI settings file by hand, in QSettings' layout. Format puts each
 * "group/name" key into a bracketed section, with keys that have no slash under [General], and
 * quotes every value; Parse reads sections and values back into "group/name" keys. Each read goes
 * through ReadWholeFile for the whole file. setValues reads, merges the changes and replaces the
 * file in one ReplaceFileAtomically call. No state is kept between calls but the path.
 */
#include "files/settingsfile.h"

// lib
#include "files/atomicwriters.h"
#include "files/filereader.h"

// Qt
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

// Std
#include <cstdio>
#include <string>

namespace files {

namespace {

// Both the section for keys with no slash and the group Parse starts in, so a key "x" is written
// under [General] and read back as "x", not as "General/x".
const QString kGeneral = QStringLiteral("General");

// QSettings writes keys outside every group in this section.
QString GroupOf(const QString &key)
{
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    return slash < 0 ? kGeneral : key.left(slash);
}

QString NameInGroup(const QString &key)
{
    // Only the first slash splits: "Ports/in/a" is group "Ports" (GroupOf) and name "in\a".
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    // QSettings spells deeper levels with a backslash inside a section.
    return slash < 0 ? key : key.mid(slash + 1).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Always quoted, with QSettings' escapes, so commas, semicolons and blanks
// at either end (all common in port names) survive the way QSettings reads.
QString Quoted(const QString &value)
{
    // A value starting with @ gets a second @ inside the quotes, so "@x" is written as "@@x".
    QString out = QStringLiteral("\"");
    // A leading @ marks a typed value to QSettings; doubled it is a plain @.
    if (value.startsWith(QLatin1Char('@')))
        out += QLatin1Char('@');
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            // Other control characters become \x and four hex digits, which Unquoted reads back:
            // U+0001 is written as \x0001.
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

// The reverse of Quoted, and of QSettings' plain and quoted forms.
QString Unquoted(const QString &raw)
{
    QString out;
    bool quoted = false;
    const QString text = raw.trimmed();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            // Quotes only decide whether a semicolon ends the value; they are never kept.
            quoted = !quoted;
        } else if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            // A backslash escape; a lone backslash at the very end is kept as it is.
            const QChar next = text.at(++i);
            switch (next.unicode()) {
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'x': {
                qsizetype end = i + 1;
                // Reads up to four hex digits, stopping at the first other character: "\x41z"
                // gives "Az".
                while (end < text.size() && end < i + 5
                       && QStringLiteral("0123456789abcdefABCDEF").contains(text.at(end)))
                    ++end;
                out += QChar(static_cast<char16_t>(text.mid(i + 1, end - i - 1).toUInt(nullptr, 16)));
                i = end - 1;
                break;
            }
            default:
                out += next;
            }
        } else if (!quoted && c == QLatin1Char(';')) {
            // Outside quotes, a semicolon starts a comment and ends the value.
            break; // a comment
        } else {
            out += c;
        }
    }
    // Drops the extra @ that Quoted writes, in quoted or plain form: "@@x" gives "@x".
    if (raw.trimmed().startsWith(QStringLiteral("\"@@")) || raw.trimmed().startsWith(QStringLiteral("@@")))
        out.remove(0, 1);
    return out;
}

} // namespace

SettingsFile::SettingsFile()
    : SettingsFile(QSettings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                             QCoreApplication::applicationName())
                       .fileName())
{
    // Versions that named no organisation kept their settings under Qt's
    // "Unknown Organization": carried over once, the first time the
    // application's own file is missing; the old file is left as it was.
    if (QCoreApplication::organizationName().isEmpty() || QFileInfo::exists(m_path))
        return;
    // The path QSettings would use with no organisation name. The carry-over is skipped when that
    // is the same file or does not exist.
    const QString old = QSettings(QSettings::NativeFormat, QSettings::UserScope, QString(),
                                  QCoreApplication::applicationName())
                            .fileName();
    if (old == m_path || !QFileInfo::exists(old))
        return;
    const FileRead file = ReadWholeFile(old);
    // The settings folder may not exist yet on a first run, so it is made before the old bytes are
    // written to the new path.
    QDir().mkpath(QFileInfo(m_path).path());
    // A failed read is reported with its own reason, and nothing is written.
    const QString problem = file.ok ? ReplaceFileAtomically(m_path, file.bytes) : file.reason;
    if (!problem.isEmpty())
        std::fprintf(stderr, "velkaro: settings not carried over from %s: %s\n", qPrintable(old), qPrintable(problem));
}

SettingsFile::SettingsFile(QString path)
    : m_path(std::move(path))
{
}

std::string SettingsFile::Format(const QMap<QString, QString> &values)
{
    // Sections follow the order of their group names, and names are sorted within each: {"x": "1",
    // "Ports/in": "A"} gives [General] with x="1", a blank line, then [Ports] with in="A".
    QMap<QString, QMap<QString, QString>> groups;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        groups[GroupOf(it.key())][NameInGroup(it.key())] = it.value();
    QString text;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + group.key() + QStringLiteral("]\n");
        for (auto it = group->cbegin(); it != group->cend(); ++it)
            text += it.key() + QLatin1Char('=') + Quoted(it.value()) + QLatin1Char('\n');
    }
    return text.toStdString();
}

QMap<QString, QString> SettingsFile::Parse(const std::string &text)
{
    QMap<QString, QString> values;
    QString group = kGeneral;
    const QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // The text between [ and the first ]; every following line belongs to that group until
            // the next header.
            group = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips blank lines, lines with no = or with = at the start, and comment lines.
        if (equals <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        // Backslashes go back to slashes, so "in\a" under [Ports] gives "Ports/in/a". A later
        // duplicate key overwrites an earlier one.
        const QString name = line.left(equals).trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString key = group == kGeneral ? name : group + QLatin1Char('/') + name;
        values[key] = Unquoted(line.mid(equals + 1));
    }
    return values;
}

QMap<QString, QString> SettingsFile::values() const
{
    const FileRead file = ReadWholeFile(m_path);
    // A missing or unreadable file gives an empty map, the same as a file with no keys.
    return file.ok ? Parse(file.bytes) : QMap<QString, QString>();
}

QString SettingsFile::value(const QString &key) const
{
    // Reads and parses the whole file for each key asked.
    return values().value(key);
}

QString SettingsFile::setValue(const QString &key, const QString &value)
{
    return setValues({{key, value}});
}

QString SettingsFile::setValues(const QMap<QString, QString> &changes)
{
    const FileRead file = ReadWholeFile(m_path);
    // The file counts as missing only when nothing is at the path, not even a dangling link; any
    // other failed read is a problem.
    const bool missing = !file.ok && !QFileInfo::exists(m_path) && !QFileInfo(m_path).isSymLink();
    QString problem;
    if (!file.ok && !missing) {
        // Written from what could be read, the other settings would be lost.
        problem = file.reason;
    } else {
        QMap<QString, QString> values = file.ok ? Parse(file.bytes) : QMap<QString, QString>();
        const QMap<QString, QString> before = values;
        // QMap::insert of a map overwrites existing keys, so the changed values replace the old
        // ones and all other keys stay.
        values.insert(changes);
        // When nothing changed, the file is not rewritten and an empty reason is returned.
        if (values == before)
            return {};
        QDir().mkpath(QFileInfo(m_path).path());
        problem = ReplaceFileAtomically(m_path, Format(values));
    }
    if (!problem.isEmpty())
        std::fprintf(stderr, "velkaro: settings not saved to %s: %s\n", qPrintable(m_path), qPrintable(problem));
    return problem;
}

void SettingsFile::clear()
{
    // Once the file is gone, values() gives an empty map and the next setValues starts from
    // nothing.
    QFile::remove(m_path);
}

} // namespace files
