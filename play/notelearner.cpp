/*
 * While learning is on, the next hit sets its note on the pad in focus through the editor, and
 * learning then ends. Switching learning on needs Listen on.
 */
#include "play/notelearner.h"

// lib
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "editor/messages.h"
#include "play/notelistener.h"

namespace play {

NoteLearner::NoteLearner(editor::Messages &messages, editor::Editor &editor, NoteListener &listener, QObject *parent)
    : QObject(parent)
    , m_messages(messages)
    , m_editor(editor)
    , m_listener(listener)
{
    connect(&m_listener, &NoteListener::hit, this, &NoteLearner::takeHit);
    // Listen going off ends learning too.
    connect(&m_listener, &NoteListener::listeningChanged, this, [this](bool listening) {
        if (!listening)
            setLearning(false);
    });
}

void NoteLearner::setLearning(bool on)
{
    if (on == m_learning)
        return;
    if (on) {
        // Listen says why when the input cannot open; Learn then stays off.
        m_listener.setListening(true);
        // If Listen did not come on, learningChanged(false) lets a toggle return to off.
        if (!m_listener.listening()) {
            emit learningChanged(false);
            return;
        }
        m_messages.setStatus(QStringLiteral("LEARN: PLAY THE NOTE FOR THE PAD IN FOCUS"));
    }
    m_learning = on;
    emit learningChanged(on);
}

void NoteLearner::takeHit(int note, int, const QList<int> &)
{
    if (!m_learning)
        return;
    // A hit with no pad in focus is reported, and learning stays on.
    if (m_focusedPad < 0 || m_focusedPad >= dump::kPadCount) {
        m_messages.setStatus(QStringLiteral("NOTE %1 NOT LEARNED: NO PAD IN FOCUS").arg(note));
        return;
    }
    m_editor.setPadSelection(m_focusedPad, note);
    emit learned(m_focusedPad, note);
    // The first two characters of the pad's name in dump::kPadOrder.
    m_messages.setStatus(QStringLiteral("PAD %1 LEARNED NOTE %2")
                             .arg(QLatin1String(dump::kPadOrder[static_cast<std::size_t>(m_focusedPad)].data(), 2))
                             .arg(note));
    // One note per round of learning: it switches off after each.
    setLearning(false);
}

} // namespace play
