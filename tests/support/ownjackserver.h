#pragma once

// Qt
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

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
// benchmarks that run outside CTest's fixture: jackd on the dummy driver, or
// on the PipeWire run a PipeWire server of the tests' configuration (its
// socket beside the fixture's). While it lives, the clients opened reach it.
class OwnJackServer
{
public:
    explicit OwnJackServer(const QString &name)
        : m_name(name)
        , m_named(name.toUtf8())
    {
        if (OnPipeWire()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("PIPEWIRE_CORE"), name);
            environment.remove(QStringLiteral("PIPEWIRE_REMOTE"));
            m_server.setProcessEnvironment(environment);
            m_server.setProgram(QStringLiteral("pipewire"));
        } else {
            m_server.setProgram(QStringLiteral("jackd"));
            m_server.setArguments({QStringLiteral("--no-realtime"), QStringLiteral("-n"), name, QStringLiteral("-d"),
                                   QStringLiteral("dummy")});
        }
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.setStandardOutputFile(QProcess::nullDevice());
        m_server.start();
        // Under pw-jack, jack_wait runs on pipewire-jack's libjack too.
        m_up = m_server.waitForStarted()
            && QProcess::execute(QStringLiteral("jack_wait"),
                                 {QStringLiteral("-s"), name, QStringLiteral("-w"), QStringLiteral("-t"),
                                  QStringLiteral("10")})
                == 0;
    }

    ~OwnJackServer() { stop(); }

    bool up() const { return m_up; }

    void stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished();
    }

private:
    QString m_name;
    ServerNamed m_named;
    QProcess m_server;
    bool m_up = false;
};

} // namespace testsupport
