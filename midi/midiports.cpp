/*
 * Converts between Api and the system names kept in the settings, shortens RtMidi's port names
 * into names that stay the same across replugging, and recognises this program's own clients.
 */
#include "midi/midiports.h"

// Qt
#include <QRegularExpression>

namespace midi {

const char *const kClientName = "Velkaro";

QString ApiName(Api api)
{
    // Any value other than Jack reads as ALSA.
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
        // Removes the whitespace and the trailing client:port numbers, so "Halvoro USB:Halvoro USB
        // MIDI 1 24:0" becomes "Halvoro USB:Halvoro USB MIDI 1".
        static const QRegularExpression numbers(QStringLiteral("\\s+\\d+:\\d+$"));
        name.remove(numbers);
    }
    return name;
}

bool IsOwnPort(const QString &name)
{
    // The client is the text before the first colon; a name with no colon is compared whole.
    const QString client = name.section(QLatin1Char(':'), 0, 0);
    const QString own = QLatin1String(kClientName);
    if (client == own)
        return true;
    // JACK makes a taken client name unique with "-01", "-02", ...
    static const QRegularExpression numbered(QStringLiteral("^-\\d+$"));
    // "Velkaro-01" leaves "-01" after the prefix, which matches; "VelkaroX" leaves "X", which does
    // not.
    return client.startsWith(own) && numbered.match(client.mid(own.size())).hasMatch();
}

std::size_t MaxMessageBytes(Api)
{
    return 16379;
}

} // namespace midi
