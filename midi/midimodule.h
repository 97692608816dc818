#pragma once

// Qt
#include <QString>
#include <QStringList>

namespace midi {

class MidiBackend;

// The RtMidi module, loaded the first time MIDI is asked for: a port list
// opened, Receive or Send pressed. Until then the program has loaded none of
// RtMidi, ALSA, JACK and their own libraries, so they cost start-up nothing.
// Once loaded the module stays for the rest of the run.
class MidiModule
{
public:
    // Looks where the program installs the module, then in the build tree.
    MidiModule() = default;
    // Looks in these files, in this order.
    explicit MidiModule(const QStringList &files);
    // Hands out the caller's backend and loads nothing: a MIDI system in
    // memory drives the receive path with no server (fuzzers, tests).
    explicit MidiModule(MidiBackend &backend);

    // The places looked in by default: "../<libdir>/velkaro/" beside the
    // program's own folder, wherever the tree was installed, then the module
    // the build made.
    static QStringList DefaultFiles();

    // The backend, loading the module on the first call; null when no file
    // held it, and then problem() says why.
    MidiBackend *backend();
    const QString &problem() const { return m_problem; }

private:
    QStringList m_files;
    bool m_filesGiven = false;
    bool m_tried = false;
    MidiBackend *m_backend = nullptr;
    QString m_problem;
};

} // namespace midi
