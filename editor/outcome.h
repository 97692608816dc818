#pragma once

// Qt
#include <QString>

// Std
#include <utility>

namespace editor {

// What a command that works on the user's files came to: done, or refused,
// and the words the status line shows for it. Whoever acts on it (the command
// line's exit code, a benchmark, a fuzzer) asks done(); the words are for
// people and may be reworded.
class Outcome
{
public:
    // Done with words to show; none for a command that says nothing when it
    // works (a save keeps the line as it was).
    static Outcome Done(QString words = QString()) { return Outcome(true, std::move(words)); }
    // Refused, with why.
    static Outcome Refused(QString words) { return Outcome(false, std::move(words)); }

    bool done() const { return m_done; }
    const QString &words() const { return m_words; }

private:
    Outcome(bool done, QString words)
        : m_done(done)
        , m_words(std::move(words))
    {
    }

    bool m_done = false;
    QString m_words;
};

} // namespace editor
