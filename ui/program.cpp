#include "ui/program.h"

// lib
#include "editor/soundfit.h"
#include "ui/shared/geometry.h"
#include "ui/sharedpalettestyle.h"

// Qt
#include <QApplication>

namespace ui {

namespace {

// The editor starts at the process's current folder.
QString StartFolder(const ProgramParts &parts, const editor::Editor &editor)
{
    return parts.startFolder.isEmpty() ? editor.fileListFolder() : parts.startFolder;
}

files::DriveChoice DrivesFor(const ProgramParts &parts, const QString &startFolder)
{
    return parts.drives ? *parts.drives : files::ChooseDrives(files::MountedVolumes(), startFolder);
}

} // namespace

Program::Program(const ProgramParts &parts)
    : m_editor(m_messages, parts.box ? *parts.box : m_modalBox)
    , m_filePanel(m_messages, m_editor, DrivesFor(parts, StartFolder(parts, m_editor)), StartFolder(parts, m_editor))
{
    // One line for every user of the input that went; each stopped on gone() before.
    QObject::connect(&m_input, &midi::SharedInput::goneLine, &m_messages, &editor::Messages::setStatus);
    // The table first: the window's slot reads nothing of it, but the
    // overview repaints from it as the pads do.
    if (!m_sounds.names().isGeneralMidi())
        m_setupTable.setSoundNames(m_sounds.names());
    QObject::connect(&m_sounds, &editor::SoundChoice::namesChanged, &m_setupTable, &editor::SetupTable::setSoundNames);
    QObject::connect(&m_sounds, &editor::SoundChoice::namesChanged, &m_window, &Form1::showSoundNames);
    // A fit was made for the map chosen before.
    editor::EndFitOnOtherNames(m_comparison, m_sounds);
}

OverviewParts Program::overviewParts()
{
    return {m_messages, m_setupTable, m_editor, m_comparison, m_comparedTable, m_kit.lights()};
}

play::PadOrder PadReadingOrder()
{
    play::PadOrder order{};
    const auto names = geometry::PadsLeftToRight();
    for (std::size_t i = 0; i < names.size(); ++i)
        order[i] = dump::PadIndex(names[i]);
    return order;
}

void SetUpApplication()
{
    // The name alone, not a display name: Qt would append a display name to
    // every window caption.
    QGuiApplication::setApplicationName(QStringLiteral("Velkaro"));
    // Gives the settings their own folder, ~/.config/Velkaro.
    QGuiApplication::setOrganizationName(QStringLiteral("Velkaro"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VELKARO_VERSION));
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.velkaro.Velkaro"));
    QApplication::setStyle(new SharedPaletteStyle);
}

} // namespace ui
