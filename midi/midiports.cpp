#include "midi/midiports.h"

// lib
#include "midi/midiclient.h"

// Qt
#include <QRegularExpression>

namespace midi {

const char *const kClientName = "Velkaro";

QString ApiName(Api api)
{
    return api == Api::Jack ? QStringLiteral("JACK") : QStringLiteral("ALSA");
}

bool ApiFromName(const QString &text, Api &api)
{
    if (text == QLatin1String("ALSA"))
        api = Api::Alsa;
    else if (text == QLatin1String("JACK"))
        api = Api::Jack;
    else
        return false;
    return true;
}

QString PortDisplayName(Api api, const std::string &rtmidiName)
{
    QString name = QString::fromStdString(rtmidiName);
    if (api == Api::Alsa) {
        static const QRegularExpression numbers(QStringLiteral("\\s+\\d+:\\d+$"));
        name.remove(numbers);
    }
    return name;
}

bool IsOwnPort(const QString &name)
{
    const QString client = name.section(QLatin1Char(':'), 0, 0);
    const QString own = QLatin1String(kClientName);
    if (client == own)
        return true;
    // JACK makes a taken client name unique with "-01", "-02", ...
    static const QRegularExpression numbered(QStringLiteral("^-\\d+$"));
    return client.startsWith(own) && numbered.match(client.mid(own.size())).hasMatch();
}

std::size_t MaxMessageBytes(Api)
{
    return 16379;
}

QList<Port> ListPorts(MidiBackend &backend, Direction direction)
{
    QList<Port> ports;
    for (const Api api : {Api::Alsa, Api::Jack}) {
        MidiClient client(backend, api, direction);
        for (const QString &name : client.names())
            if (!IsOwnPort(name))
                ports.append(Port{api, name});
    }
    return ports;
}

bool PortListed(MidiBackend &backend, const Port &port, Direction direction, bool *systemGone)
{
    MidiClient client(backend, port.api, direction);
    const bool listed = client.find(port.name) >= 0;
    if (systemGone)
        *systemGone = !listed && !client.reachable();
    return listed;
}

} // namespace midi
