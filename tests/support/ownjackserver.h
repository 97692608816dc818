#pragma once

// Qt
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The MIDI tests run twice: on jackd, and on PipeWire through pipewire-jack's
// libjack (pw-jack). CTest's environment says which: VELKARO_TEST_SERVER is
// "pipewire" for the second run, with PipeWire's runtime and configuration
// folders of the tests' own.
inline bool OnPipeWire()
{
    return qgetenv("VELKARO_TEST_SERVER") == "pipewire";
}

// Empty when the server of the run can be reached the way the run says, else
// what is wrong: a run meant for PipeWire that loaded jackd's libjack would
// pass on the wrong server without a word.
inline QString MidiServerProblem()
{
    if (qgetenv("JACK_DEFAULT_SERVER").isEmpty())
        return QStringLiteral("run through CTest: its fixture starts the JACK server");
    if (!OnPipeWire())
        return {};
    if (qgetenv("PIPEWIRE_REMOTE").isEmpty() || qgetenv("PIPEWIRE_RUNTIME_DIR").isEmpty())
        return QStringLiteral("run through CTest: its fixture starts the PipeWire server");
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly) || !maps.readAll().contains("/pipewire-0.3/jack/libjack"))
        return QStringLiteral("run under pw-jack: pipewire-jack's libjack is not the one loaded");
    return {};
}

// libjack finds its server by JACK_DEFAULT_SERVER; pipewire-jack's libjack
// ignores that and reads PIPEWIRE_REMOTE. While it lives, both name the
// server given.
class ServerNamed
{
public:
    explicit ServerNamed(const QByteArray &name)
        : m_jack(qgetenv("JACK_DEFAULT_SERVER"))
        , m_pipewire(qgetenv("PIPEWIRE_REMOTE"))
    {
        qputenv("JACK_DEFAULT_SERVER", name);
        qputenv("PIPEWIRE_REMOTE", name);
    }
    ~ServerNamed()
    {
        qputenv("JACK_DEFAULT_SERVER", m_jack);
        if (m_pipewire.isEmpty())
            qunsetenv("PIPEWIRE_REMOTE");
        else
            qputenv("PIPEWIRE_REMOTE", m_pipewire);
    }
    ServerNamed(const ServerNamed &) = delete;
    ServerNamed &operator=(const ServerNamed &) = delete;

private:
    QByteArray m_jack;
    QByteArray m_pipewire;
};

// A JACK server of the caller's own, for cases that stop one and for
// benchmarks that run outside CTest's fixture, started and stopped by the
// same scripts as the fixture's (tests/support/jackserver.sh and
// pipewireserver.sh): jackd on the dummy driver, or on the PipeWire run a
// PipeWire server of the tests' configuration, its socket beside the
// fixture's. While it lives, the clients opened reach it.
class OwnJackServer
{
public:
    explicit OwnJackServer(const QString &name);
    ~OwnJackServer();
    OwnJackServer(const OwnJackServer &) = delete;
    OwnJackServer &operator=(const OwnJackServer &) = delete;

    bool up() const { return m_up; }

    void stop();

private:
    // The run's script with that action ("start", "stop"); true when it
    // succeeded.
    bool runScript(const QString &action) const;

    QString m_name;
    ServerNamed m_named;
    // Where the script keeps the pid and the log: a folder of this server's
    // own for jackd; on PipeWire the fixture's (see the constructor).
    QTemporaryDir m_jackFolder;
    QString m_folder;
    bool m_started = false;
    bool m_up = false;
};

} // namespace testsupport
