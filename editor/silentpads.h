#pragma once

// Qt
#include <QObject>
#include <QString>

namespace editor {

class Editor;
class Messages;
class SoundChoice;
class SoundNames;

// While a sampler's map is chosen, tells on the status line how many pads of
// the shown setup send a note the map plays nothing on: when a map is chosen
// and whenever a setup comes onto the pads. Under General MIDI it says
// nothing, but when General MIDI is chosen again, so every line of today
// stays as it is.
class SilentPads : public QObject
{
    Q_OBJECT

public:
    SilentPads(Messages &messages, const Editor &editor, const SoundChoice &choice, QObject *parent = nullptr);

private:
    void namesChosen(const SoundNames &names);
    void setupShown();

    Messages &m_messages;
    const Editor &m_editor;
    const SoundChoice &m_choice;
};

// "3 PADS OF SETUP  1 PLAY NOTHING IN <title>", "1 PAD OF SETUP  1 PLAYS
// NOTHING IN <title>", "EVERY PAD OF SETUP  1 PLAYS IN <title>"; empty
// under General MIDI.
QString SilentPadsLine(const Editor &editor, const SoundNames &names);

} // namespace editor
