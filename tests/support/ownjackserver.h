#pragma once

// Qt
#include <QByteArray>
#include <QProcess>
#include <QString>

namespace testsupport {

// A JACK server of the caller's own, on the dummy driver, for cases that stop
// one and for benchmarks that run outside CTest's fixture. While it lives,
// JACK_DEFAULT_SERVER names it.
class OwnJackServer
{
public:
    explicit OwnJackServer(const QString &name)
        : m_name(name)
        , m_before(qgetenv("JACK_DEFAULT_SERVER"))
    {
        m_jackd.setProgram(QStringLiteral("jackd"));
        m_jackd.setArguments({QStringLiteral("--no-realtime"), QStringLiteral("-n"), name, QStringLiteral("-d"),
                              QStringLiteral("dummy")});
        m_jackd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_jackd.setStandardOutputFile(QProcess::nullDevice());
        m_jackd.start();
        m_up = m_jackd.waitForStarted()
            && QProcess::execute(QStringLiteral("jack_wait"),
                                 {QStringLiteral("-s"), name, QStringLiteral("-w"), QStringLiteral("-t"),
                                  QStringLiteral("10")})
                == 0;
        qputenv("JACK_DEFAULT_SERVER", name.toUtf8());
    }

    ~OwnJackServer()
    {
        stop();
        qputenv("JACK_DEFAULT_SERVER", m_before);
    }

    bool up() const { return m_up; }

    void stop()
    {
        if (m_jackd.state() == QProcess::NotRunning)
            return;
        m_jackd.terminate();
        if (!m_jackd.waitForFinished(5000))
            m_jackd.kill();
        m_jackd.waitForFinished();
    }

private:
    QString m_name;
    QByteArray m_before;
    QProcess m_jackd;
    bool m_up = false;
};

} // namespace testsupport
