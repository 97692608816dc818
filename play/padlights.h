#pragma once

// lib
#include "dump/dumptext.h"

// Qt
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

// Std
#include <array>

namespace play {

// How long a struck pad takes to go dark again.
constexpr int kFadeMs = 500;

// How strongly a pad glows this long after a hit of that velocity: at the
// hit from a quarter for the softest (still plain to see) up to 1 for 127,
// evenly with the velocity, then falling evenly to 0 at kFadeMs. Nothing for
// a velocity of 0 or a time outside the fade.
double GlowStrength(int velocity, qint64 elapsedMs);

// Which pads glow after a hit and how strongly, for every view of the pads
// to draw: the main window's selectors and the overview's cells. While any
// pad glows a timer steps the fade; with all dark nothing runs.
class PadLights : public QObject
{
    Q_OBJECT

public:
    // A step of the fade: smooth to the eye, and no more.
    static constexpr int kStepMs = 16;

    explicit PadLights(QObject *parent = nullptr);

    // Pads in the dump's pad order (dump::kPadOrder).
    void light(const QList<int> &pads, int velocity);
    // 0 to 1, now; 0 for a dark pad.
    double strength(int pad) const;
    // The velocity of the hit a pad glows from; 0 while it is dark.
    int velocity(int pad) const;
    bool anyLit() const;

signals:
    // Some pad lit up, or its glow stepped down.
    void changed();

private:
    void step();

    QElapsedTimer m_clock;
    QTimer m_fade;
    std::array<int, dump::kPadCount> m_velocity{};
    std::array<qint64, dump::kPadCount> m_litAt{};
};

} // namespace play
