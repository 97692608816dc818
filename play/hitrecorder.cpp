/*
 * Feeds each Note On from NoteListener::hit into a HitLog and tells flagged ones through flagNews
 * at most once per kNewsMs. A flag after a quiet interval is told at once and starts the
 * single-shot timer; later ones are counted and summed when it fires. The flag settings are read
 * from and written to the settings file through one key table. The same cell texts serve the view
 * and the CSV, which saveBeside writes next to a dump under the first free name.
 */
#include "play/hitrecorder.h"

// lib
#include "editor/soundnames.h"
#include "files/atomicwriters.h"
#include "files/csvfield.h"
#include "files/settingsfile.h"
#include "files/systempath.h"

// Qt
#include <QMap>

// Std
#include <algorithm>

namespace play {

namespace {

// A member pointer per key lets one table drive both reading and writing of the settings, each key
// with its allowed range.
struct SettingKey
{
    const char *key;
    int HitFlagSettings::*field;
    int lowest;
    int highest;
};

// Roland's mask time reaches 256 ms; a crosstalk window beyond 50 ms would
// flag ordinary playing.
constexpr SettingKey kSettingKeys[] = {
    {"hits/doubleWindowMs", &HitFlagSettings::doubleWindowMs, 1, 256},
    {"hits/doublePercent", &HitFlagSettings::doublePercent, 1, 100},
    {"hits/crosstalkWindowMs", &HitFlagSettings::crosstalkWindowMs, 1, 50},
    {"hits/crosstalkPercent", &HitFlagSettings::crosstalkPercent, 1, 100},
};

QString Millis(std::int64_t micros)
{
    // One decimal place: 1234567 µs gives "1234.6".
    return QString::number(static_cast<double>(micros) / 1000.0, 'f', 1);
}

} // namespace

HitRecorder::HitRecorder(NoteListener &listener, const PadOrder &readingOrder, std::size_t cap, QObject *parent)
    : QObject(parent)
    , m_listener(listener)
    , m_readingOrder(readingOrder)
    , m_log(cap)
{
    // The remembered settings apply from the first hit on.
    m_log.setSettings(RememberedSettings());
    m_newsTimer.setSingleShot(true);
    m_newsTimer.setInterval(kNewsMs);
    connect(&m_newsTimer, &QTimer::timeout, this, &HitRecorder::tellPending);
    connect(&m_listener, &NoteListener::hit, this,
            [this](int note, int velocity, const QList<int> &pads, qint64 micros) {
                // The MIDI system's time, not the time this thread got round to the note.
                take(note, velocity, micros, pads);
            });
}

HitFlagSettings HitRecorder::RememberedSettings()
{
    HitFlagSettings settings;
    const QMap<QString, QString> values = files::SettingsFile().values();
    for (const SettingKey &key : kSettingKeys) {
        bool number = false;
        const int value = values.value(QLatin1String(key.key)).toInt(&number);
        // A missing key fails toInt, and a value out of range, such as a double window of 300, is
        // ignored; either way that field keeps its default.
        if (number && value >= key.lowest && value <= key.highest)
            settings.*key.field = value;
    }
    return settings;
}

void HitRecorder::setSettings(const HitFlagSettings &settings)
{
    // Unchanged settings write nothing to the file.
    if (settings == m_log.settings())
        return;
    m_log.setSettings(settings);
    QMap<QString, QString> values;
    for (const SettingKey &key : kSettingKeys)
        values.insert(QLatin1String(key.key), QString::number(settings.*key.field));
    files::SettingsFile().setValues(values);
}

void HitRecorder::clear()
{
    m_log.clear();
    // With the count at 0, a timer still running tells nothing; m_sinceNews is kept, so the next
    // flag still waits out the interval.
    m_pendingFlags = 0;
    emit logChanged();
}

void HitRecorder::take(int note, int velocity, std::int64_t micros, const QList<int> &pads)
{
    PadSet set = 0;
    // Pad index i becomes bit i of the set.
    for (const int pad : pads)
        set |= PadSet{1} << pad;
    const HitRow &row = m_log.add(note, velocity, micros, set);
    if (row.flag != HitFlag::None)
        tellFlag(row);
    emit logChanged();
}

void HitRecorder::tellFlag(const HitRow &row)
{
    // x & (x - 1) is nonzero when more than one bit is set: 0b0110 & 0b0101 = 0b0100, so "PADS ".
    const QString words = row.pads & (row.pads - 1) ? QStringLiteral("PADS ") : QStringLiteral("PAD ");
    m_lastFlagLine = words + padsText(row) + QStringLiteral(": ") + flagText(row);
    // Nothing told yet, or a full interval since: tell at once and start the timer so that flags
    // in the coming interval are summed.
    if (!m_sinceNews.isValid() || m_sinceNews.elapsed() >= kNewsMs) {
        m_sinceNews.start();
        m_newsTimer.start();
        emit flagNews(m_lastFlagLine);
        return;
    }
    // Inside the interval only the count grows and the latest line is kept; an idle timer is set
    // for the rest, such as 700 ms when the last line went out 300 ms ago.
    ++m_pendingFlags;
    if (!m_newsTimer.isActive())
        m_newsTimer.start(static_cast<int>(std::max<qint64>(kNewsMs - m_sinceNews.elapsed(), 0)));
}

void HitRecorder::tellPending()
{
    if (!m_pendingFlags)
        return;
    // Three pending give "3 HITS FLAGGED, THE LAST PAD T1: DOUBLE?".
    const QString line = m_pendingFlags == 1
        ? m_lastFlagLine
        : QStringLiteral("%1 HITS FLAGGED, THE LAST %2").arg(m_pendingFlags).arg(m_lastFlagLine);
    m_pendingFlags = 0;
    // A summary counts as news too, so the interval starts again.
    m_sinceNews.start();
    m_newsTimer.start(kNewsMs);
    emit flagNews(line);
}

QString HitRecorder::timeText(const HitRow &row) const
{
    return Millis(row.micros);
}

QString HitRecorder::gapText(const HitRow &row) const
{
    // An empty cell for a note's first hit.
    return row.gapMicros < 0 ? QString() : Millis(row.gapMicros);
}

QString HitRecorder::padsText(const HitRow &row) const
{
    return QString::fromStdString(PadSetText(row.pads, m_readingOrder));
}

QString HitRecorder::NoteText(const HitRow &row, const editor::SoundNames &names)
{
    return QString::fromStdString(names.entryWords(row.note));
}

QString HitRecorder::flagText(const HitRow &row) const
{
    return QString::fromStdString(FlagText(row, m_readingOrder));
}

std::string HitRecorder::csv(const editor::SoundNames &names) const
{
    std::string text = "time ms,pads,note,velocity,gap ms,flag\n";
    for (std::size_t i = 0; i < m_log.size(); ++i) {
        const HitRow &row = m_log.row(i);
        // Text cells go through QuotedCsvField, while numbers and times are written bare.
        text += timeText(row).toStdString() + ',' + files::QuotedCsvField(padsText(row)) + ','
            + files::QuotedCsvField(NoteText(row, names)) + ',' + std::to_string(row.velocity) + ','
            + gapText(row).toStdString() + ',' + files::QuotedCsvField(flagText(row)) + '\n';
    }
    return text;
}

editor::Outcome HitRecorder::saveBeside(const QString &dumpPath, const editor::SoundNames &names) const
{
    const QString refused = QStringLiteral("HIT LOG NOT SAVED: ");
    // cut is 0 when there is no slash, so left(cut) is the folder with its slash, or nothing.
    const qsizetype cut = dumpPath.lastIndexOf(QLatin1Char('/')) + 1;
    QString stem = dumpPath.mid(cut);
    if (stem.isEmpty())
        return editor::Outcome::Refused(refused + QStringLiteral("NO FILE NAME GIVEN"));
    // dot > 0 keeps a name like ".kit" whole, while "kit.syx" becomes "kit".
    const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        stem.truncate(dot);
    const std::string bytes = csv(names);
    // A name taken, even by another program meanwhile, is passed over.
    for (int n = 1; n <= 1000; ++n) {
        const QString path = dumpPath.left(cut) + stem + QStringLiteral("-hits")
            + (n == 1 ? QString() : QLatin1Char('-') + QString::number(n)) + QStringLiteral(".csv");
        const QString problem = files::CreateFileAtomically(path, bytes);
        // Only a taken name moves on to the next; any other problem ends the save.
        if (problem == files::kFileExists)
            continue;
        if (!problem.isEmpty())
            return editor::Outcome::Refused(refused + problem);
        return editor::Outcome::Done(QStringLiteral("HIT LOG SAVED: ") + files::ShownPath(path));
    }
    return editor::Outcome::Refused(refused + QStringLiteral("NO FREE NAME"));
}

} // namespace play
