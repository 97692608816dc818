#include "editor/silentpads.h"

// lib
#include "editor/editor.h"
#include "editor/messages.h"
#include "editor/soundchoice.h"
#include "editor/soundnames.h"

namespace editor {

QString SilentPadsLine(const Editor &editor, const SoundNames &names)
{
    const int setup = editor.chosenSetup();
    if (names.isGeneralMidi() || setup == Editor::kNoSetup)
        return {};
    int silent = 0;
    for (int k = 0; k < dump::kPadCount; ++k) {
        const int note = editor.padSelection(k);
        silent += note != Editor::kNoSelection && names.playsNothing(note) ? 1 : 0;
    }
    const QString setupWords = QStringLiteral("SETUP ") + SetupNumberText(setup);
    const QString title = QString::fromStdString(names.title());
    if (silent == 0)
        return QStringLiteral("EVERY PAD OF ") + setupWords + QStringLiteral(" PLAYS IN ") + title;
    if (silent == 1)
        return QStringLiteral("1 PAD OF ") + setupWords + QStringLiteral(" PLAYS NOTHING IN ") + title;
    return QString::number(silent) + QStringLiteral(" PADS OF ") + setupWords + QStringLiteral(" PLAY NOTHING IN ")
        + title;
}

SilentPads::SilentPads(Messages &messages, const Editor &editor, const SoundChoice &choice, QObject *parent)
    : QObject(parent)
    , m_messages(messages)
    , m_editor(editor)
    , m_choice(choice)
{
    connect(&m_choice, &SoundChoice::namesChanged, this, &SilentPads::namesChosen);
    // After the setup's notes are on the pads: chosenSetupChanged comes
    // before them, and not at all when a load shows the same setup again.
    connect(&m_editor, &Editor::padSelectionsChanged, this, &SilentPads::setupShown);
}

void SilentPads::namesChosen(const SoundNames &names)
{
    if (names.isGeneralMidi()) {
        m_messages.setStatus(QStringLiteral("SOUND NAMES: General MIDI"));
        return;
    }
    const QString line = SilentPadsLine(m_editor, names);
    // No setup on the pads yet: the map's name is all there is to say.
    m_messages.setStatus(line.isEmpty() ? QStringLiteral("SOUND NAMES: ") + QString::fromStdString(names.title())
                                        : line);
}

void SilentPads::setupShown()
{
    const QString line = SilentPadsLine(m_editor, m_choice.names());
    if (!line.isEmpty())
        m_messages.setStatus(line);
}

} // namespace editor
