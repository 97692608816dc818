#include "tests/support/ownjackserver.h"

// Qt
#include <QFileInfo>
#include <QProcess>

namespace testsupport {

OwnJackServer::OwnJackServer(const QString &name)
    : m_name(name)
    , m_named(name.toUtf8())
    // pipewireserver.sh keeps the socket in FOLDER/run: the run's own
    // runtime folder, where its clients look.
    , m_folder(OnPipeWire() ? QFileInfo(qEnvironmentVariable("PIPEWIRE_RUNTIME_DIR")).path() : m_jackFolder.path())
{
    // A start that fails half way may leave a server running: stop it all the same.
    m_started = true;
    m_up = runScript(QStringLiteral("start"));
}

OwnJackServer::~OwnJackServer()
{
    stop();
}

void OwnJackServer::stop()
{
    if (!m_started)
        return;
    m_started = false;
    runScript(QStringLiteral("stop"));
}

bool OwnJackServer::runScript(const QString &action) const
{
    const QString script = QStringLiteral(VELKARO_TEST_SERVER_SCRIPTS "/%1")
                               .arg(OnPipeWire() ? QStringLiteral("pipewireserver.sh")
                                                 : QStringLiteral("jackserver.sh"));
    return QProcess::execute(script, {action, m_name, m_folder}) == 0;
}

} // namespace testsupport
