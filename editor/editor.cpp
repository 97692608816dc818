#include "editor/editor.h"

// lib
#include "dump/hextonumber.h"
#include "dump/numbertohex.h"
#include "dump/sysexbytes.h"
#include "editor/notelist.h"
#include "files/atomicwriters.h"
#include "files/filereader.h"
#include "files/systempath.h"

// Qt
#include <QDir>

// Std
#include <cstdint>

namespace editor {

namespace {

bool IsSetupIndex(int index)
{
    return index >= 0 && index < dump::kSetupCount;
}

bool IsPad(int pad)
{
    return pad >= 0 && pad < dump::kPadCount;
}

} // namespace

QString SetupNumberText(int index)
{
    return QLatin1Char(' ') + QString::number(index + 1);
}

Editor::Editor(Messages &messages, dump::MessageBox &box, QObject *parent)
    : QObject(parent)
    , m_messages(messages)
    , m_box(box)
    , m_fileListFolder(QDir::currentPath())
{
    m_pads.fill(kNoSelection);
}

int Editor::padSelection(int pad) const
{
    return IsPad(pad) ? m_pads[static_cast<std::size_t>(pad)] : kNoSelection;
}

void Editor::setPadSelection(int pad, int entry)
{
    if (!IsPad(pad))
        return;
    m_pads[static_cast<std::size_t>(pad)] = (entry >= 0 && entry < kNoteCount) ? entry : kNoSelection;
}

void Editor::setFileListFolder(const QString &folder)
{
    m_fileListFolder = folder;
}

void Editor::setNameBoxText(const QString &text)
{
    if (text == m_nameBoxText)
        return;
    m_nameBoxText = text;
    // Typed away and back, the name shown is the file picked, not a new file
    // that shows alike.
    m_fileName = text == files::ShownPath(m_pickedName) ? m_pickedName : text;
    emit nameBoxTextChanged(text);
}

void Editor::setFileName(const QString &name)
{
    m_pickedName = name;
    m_fileName = name;
    const QString shown = files::ShownPath(name);
    if (shown == m_nameBoxText)
        return;
    m_nameBoxText = shown;
    emit nameBoxTextChanged(shown);
}

QString Editor::filePath() const
{
    return m_fileListFolder + QDir::separator() + m_fileName;
}

void Editor::showSetup(int setup)
{
    if (!IsSetupIndex(setup))
        return;
    chooseSetup(setup);
    for (int k = 0; k < dump::kPadCount; ++k) {
        const std::string field = dump::ReadField(m_dumpText, dump::FieldPosition(setup, k));
        // A bad field has already shown its box; it counts as note 0.
        const std::int32_t value = dump::HexToNumber(field, m_box).value_or(0);
        // 80-FF name no note: the selector shows no entry rather than a wrong one.
        setPadSelection(k, value);
    }
    emit padSelectionsChanged();
}

void Editor::recordSetup(int setup)
{
    if (!IsSetupIndex(setup))
        return;
    const QString number = SetupNumberText(setup);
    // A field past the end cannot be written without growing the text, so
    // refuse the whole setup before touching a character of it.
    if (!dump::SetupFits(m_dumpText, setup)) {
        m_messages.setStatus(
            QStringLiteral("CANNOT RECORD SETUP ") + number
            + (m_dumpText.empty() ? QStringLiteral(": NO DUMP LOADED") : QStringLiteral(": DUMP TOO SHORT")));
        return;
    }

    // Replaced below before the window can paint it; a listener to
    // Messages::statusChanged still sees the recording begin, then end.
    m_messages.setStatus(QStringLiteral("RECORDING SETUP ") + number);
    for (int k = 0; k < dump::kPadCount; ++k) {
        const int entry = m_pads[static_cast<std::size_t>(k)];
        // No entry chosen: keep the field, since "FF" would be no note at all.
        if (entry == kNoSelection)
            continue;
        dump::ReplaceField(m_dumpText, dump::FieldPosition(setup, k),
                           dump::NumberToHex(static_cast<std::int16_t>(entry)));
    }
    m_messages.setStatus(QStringLiteral("RECORDED SETUP ") + number);
    emit setupRecorded(setup);
}

Outcome Editor::load()
{
    return loadFile(filePath());
}

Outcome Editor::loadFile(const QString &path)
{
    m_messages.setFileLine(QStringLiteral("File Loading ") + files::ShownPath(path));

    files::FileRead file = files::ReadWholeFile(path);
    if (!file.ok) {
        // The dump held so far stays, so nothing the user had is lost.
        return report(Outcome::Refused(QStringLiteral("CANNOT LOAD: ") + file.reason));
    }

    // The form goes with the text, also when the markers fail below: saving
    // whatever text is held writes it back the way it was read.
    if (dump::IsBinarySysex(file.bytes))
        setDumpText(dump::BytesToDumpText(file.bytes), DumpForm::Binary);
    else
        setDumpText(dump::ReadDumpTextInPlace(std::move(file.bytes)), DumpForm::Text);
    if (!dump::HasSysexStart(m_dumpText))
        return report(Outcome::Refused(QStringLiteral("NOT AN ASCII SYSEX FILE")));
    m_messages.setFileLine(QStringLiteral("Sysex Loaded"));
    if (!dump::HasHalvoroId(m_dumpText))
        return report(Outcome::Refused(QStringLiteral("NOT A HALVORO SYSEX")));
    m_messages.setFileLine(QStringLiteral("Sysex Loaded And Verified"));
    const Outcome loaded = report(Outcome::Done());
    // Shown directly, so setup 1 of the new dump appears even when its button
    // was already down after an earlier load.
    showSetup(0);
    return loaded;
}

void Editor::takeReceivedDump(const std::string &bytes)
{
    setDumpText(dump::BytesToDumpText(bytes), DumpForm::Binary);
    m_messages.setFileLine(QStringLiteral("Sysex Received And Verified"));
    m_messages.setStatus(QString());
    showSetup(0);
}

Outcome Editor::save()
{
    // Saving nothing would overwrite the named file with an empty line.
    if (m_dumpText.empty())
        return report(Outcome::Refused(QStringLiteral("NOTHING TO SAVE: NO DUMP LOADED")));
    std::string contents;
    if (m_dumpForm == DumpForm::Binary) {
        // Checked before the file is opened, so a bad text never touches it.
        std::optional<std::string> bytes = dump::DumpTextToBytes(m_dumpText);
        if (!bytes)
            return report(Outcome::Refused(QStringLiteral("SAVE FAILED: DUMP IS NOT VALID HEX")));
        contents = std::move(*bytes);
    } else {
        contents = dump::DumpFileContents(m_dumpText);
    }
    const QString problem = files::ReplaceFileAtomically(filePath(), contents);
    if (!problem.isEmpty())
        return report(Outcome::Refused(QStringLiteral("SAVE FAILED: ") + problem));
    emit dumpSaved();
    // Said nowhere: the line keeps what the recording before it said.
    return Outcome::Done();
}

Outcome Editor::report(Outcome outcome)
{
    m_messages.setStatus(outcome.words());
    return outcome;
}

void Editor::chooseSetup(int index)
{
    if (index == m_chosenSetup)
        return;
    m_chosenSetup = index;
    emit chosenSetupChanged(index);
}

} // namespace editor
