#pragma once

// Qt
#include <QList>
#include <QObject>

namespace editor {
class Editor;
class Messages;
} // namespace editor

namespace play {

class NoteListener;

// Learn: the next Note On from MIDI in becomes the note of the pad whose
// selector has the focus, chosen as the user would choose it (recorded only
// by Record), and Learn switches itself off. It listens through Listen,
// switching it on when it is off.
class NoteLearner : public QObject
{
    Q_OBJECT

public:
    NoteLearner(editor::Messages &messages, editor::Editor &editor, NoteListener &listener, QObject *parent = nullptr);

    bool learning() const { return m_learning; }
    void setLearning(bool on);
    // The pad (dump::kPadOrder) whose selector has the focus; -1 for none.
    void setFocusedPad(int pad) { m_focusedPad = pad; }

signals:
    void learningChanged(bool learning);
    // The editor holds the note now; its selector is to show it.
    void learned(int pad, int note);

private:
    void takeHit(int note, int velocity, const QList<int> &pads);

    editor::Messages &m_messages;
    editor::Editor &m_editor;
    NoteListener &m_listener;
    bool m_learning = false;
    int m_focusedPad = -1;
};

} // namespace play
