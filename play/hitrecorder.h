#pragma once

// lib
#include "editor/outcome.h"
#include "play/hitlog.h"
#include "play/notelistener.h"

// Qt
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

// Std
#include <cstdint>
#include <string>

namespace editor {
class SoundNames;
} // namespace editor

namespace play {

// The Hits window's log, kept whether the window is open or not: every Note
// On Listen hears, with its flags, and the settings that flag them,
// remembered under "hits/". Flagged hits are told on one line at most once a
// second, the ones between summed, so a person can follow them.
class HitRecorder : public QObject
{
    Q_OBJECT

public:
    // How often a flagged hit is told at most.
    static constexpr int kNewsMs = 1000;

    // Several pads are named in `readingOrder`.
    HitRecorder(NoteListener &listener, const PadOrder &readingOrder, std::size_t cap = HitLog::kDefaultCap,
                QObject *parent = nullptr);

    const HitLog &log() const { return m_log; }
    const PadOrder &readingOrder() const { return m_readingOrder; }

    // Takes effect for the next hit, and is remembered.
    void setSettings(const HitFlagSettings &settings);
    void clear();

    // One Note On at `micros` on the MIDI system's clock; pads as NoteListener::hit gives them.
    void take(int note, int velocity, std::int64_t micros, const QList<int> &pads);

    // What a row's cells say, for the view and the CSV alike.
    QString timeText(const HitRow &row) const;
    QString gapText(const HitRow &row) const;
    QString padsText(const HitRow &row) const;
    static QString NoteText(const HitRow &row, const editor::SoundNames &names);
    QString flagText(const HitRow &row) const;

    // The rows kept as CSV, a header line first, notes named by `names`.
    std::string csv(const editor::SoundNames &names) const;
    // Writes the CSV beside the dump at dumpPath ("kit-hits.csv", or the next
    // free number), never over a file.
    editor::Outcome saveBeside(const QString &dumpPath, const editor::SoundNames &names) const;

    // The settings remembered, each within its range; the defaults where none is.
    static HitFlagSettings RememberedSettings();

signals:
    // Rows came, or went with a clear.
    void logChanged();
    // A line for the status line and a screen reader about flagged hits.
    void flagNews(const QString &line);

private:
    void tellFlag(const HitRow &row);
    void tellPending();

    NoteListener &m_listener;
    PadOrder m_readingOrder;
    HitLog m_log;
    QElapsedTimer m_sinceNews;
    QTimer m_newsTimer;
    int m_pendingFlags = 0;
    QString m_lastFlagLine;
};

} // namespace play
