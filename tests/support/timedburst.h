#pragma once

// lib
#include "tests/support/timedjackoutput.h"

// Qt
#include <QByteArray>
#include <QtGlobal>

// Std
#include <cstddef>
#include <functional>
#include <vector>

namespace testsupport {

// The notes of a burst as played, at their frames, and each note's time
// after the first as its frame makes it.
struct TimedBurst
{
    std::vector<TimedJackOutput::Timed> played;
    int sampleRate = 0;

    qint64 microsAfterFirst(std::size_t note) const;
    double msAfterFirst(std::size_t note) const;
};

// Plays a drum roll and a flam through `output`, note i being message(i):
// most gaps shorter than a cycle of either server (jackd's 21 ms,
// PipeWire's 85 ms), a few spanning cycles. Returns once the last note is
// out and 300 ms more have passed, so that the calling thread takes nothing
// it is sent until well after the last note.
TimedBurst PlayTimedBurst(TimedJackOutput &output, const std::function<QByteArray(std::size_t)> &message);

} // namespace testsupport
