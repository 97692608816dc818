#include "midi/midimodule.h"

// lib
#include "midi/midibackend.h"

// Qt
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace midi {

MidiModule::MidiModule(const QStringList &files)
    : m_files(files)
    , m_filesGiven(true)
{
}

MidiModule::MidiModule(MidiBackend &backend)
    : m_filesGiven(true)
    , m_tried(true)
    , m_backend(&backend)
{
}

QStringList MidiModule::DefaultFiles()
{
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral(VELKARO_MIDI_MODULE_DIR "/" VELKARO_MIDI_MODULE_NAME));
    // The build's own module only for a program run from the build tree: an
    // installed program must never load code from wherever it was built.
    const QString buildTree = QFileInfo(QStringLiteral(VELKARO_BUILD_DIR)).canonicalFilePath();
    const QString programFolder = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    if (buildTree.isEmpty() || !(programFolder + QLatin1Char('/')).startsWith(buildTree + QLatin1Char('/')))
        return {QDir::cleanPath(installed)};
    return {QDir::cleanPath(installed), QStringLiteral(VELKARO_MIDI_MODULE_BUILT)};
}

MidiBackend *MidiModule::backend()
{
    if (m_tried)
        return m_backend;
    m_tried = true;
    const QStringList files = m_filesGiven ? m_files : DefaultFiles();
    QStringList problems;
    for (const QString &file : files) {
        if (!QFileInfo::exists(file)) {
            problems.append(file + QStringLiteral(": not found"));
            continue;
        }
        // Never unloaded: the system's threads and clients left behind by a
        // server that stopped run the module's code to the end.
        QLibrary library(file);
        if (!library.load()) {
            problems.append(library.errorString());
            continue;
        }
        const auto factory = reinterpret_cast<MidiBackendFactory>(library.resolve(kMidiBackendFactory));
        if (!factory) {
            problems.append(file + QStringLiteral(": holds no ") + QLatin1String(kMidiBackendFactory));
            library.unload();
            continue;
        }
        m_backend = factory();
        m_problem.clear();
        return m_backend;
    }
    m_problem = problems.join(QStringLiteral("; "));
    return nullptr;
}

} // namespace midi
