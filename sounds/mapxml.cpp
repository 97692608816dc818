/*
 * Wraps a Qt streaming XML reader over bytes the caller owns, so that map readers can walk
 * elements one at a time while any entity declaration or reference is refused. next() and
 * readText() advance the same reader, and both keep m_depth in step, so depth() stays right
 * whichever one the caller used last. The first reason recorded, by refuse() or takeFault(), stops
 * every later read. RootElement builds a short-lived reader only to learn the name of the first
 * element.
 */
#include "sounds/mapxml.h"

// Qt
#include <QByteArray>
#include <QXmlStreamReader>

namespace sounds {

namespace {

// A map never needs an entity beyond XML's own five; a few in the document
// type would still be refused before this limit is near.
constexpr int kMostEntityExpansion = 1024;

// Wraps the bytes without copying them, so the bytes given to MapXml must outlive it: the reader
// reads straight from that memory.
QByteArray Unowned(std::string_view bytes)
{
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

MapXml::MapXml(std::string_view bytes)
    : m_reader(std::make_unique<QXmlStreamReader>(Unowned(bytes)))
{
    // Caps entity expansion as a second guard behind the refusal of declarations in next().
    m_reader->setEntityExpansionLimit(kMostEntityExpansion);
}

MapXml::~MapXml() = default;

bool MapXml::next()
{
    // Once a reason is set, every later call returns false without reading.
    if (!m_reason.empty())
        return false;
    for (;;) {
        // Loops past tokens no caller wants (the XML declaration, characters, comments, processing
        // instructions), so a true return always lands on a start or an end element.
        switch (m_reader->readNext()) {
        case QXmlStreamReader::StartElement:
            // Depth counts open elements: the root's start takes it from 0 to 1, and its end takes
            // it back to 0.
            ++m_depth;
            return true;
        case QXmlStreamReader::EndElement:
            --m_depth;
            return true;
        case QXmlStreamReader::DTD:
            // Checked on the declaration itself: a parameter entity is not
            // in entityDeclarations(), and is refused all the same.
            if (!m_reader->entityDeclarations().isEmpty() || m_reader->text().contains(QLatin1String("<!ENTITY"))) {
                // The refusal comes on the declaration, before any use of an entity later in the
                // document can be read.
                refuse("THE FILE DECLARES XML ENTITIES");
                return false;
            }
            break;
        // No entity can be declared here, so a reference names one the reader cannot resolve; it
        // is refused rather than read as missing text.
        case QXmlStreamReader::EntityReference:
            refuse("THE FILE USES AN XML ENTITY IT DOES NOT DECLARE");
            return false;
        case QXmlStreamReader::Invalid:
            takeFault();
            return false;
        // End of the document: false with reason() still empty, which callers tell apart from a
        // refusal.
        case QXmlStreamReader::EndDocument:
            return false;
        default:
            break;
        }
    }
}

bool MapXml::isStart() const
{
    return m_reader->tokenType() == QXmlStreamReader::StartElement;
}

QStringView MapXml::name() const
{
    return m_reader->name();
}

std::string MapXml::attribute(QLatin1String name) const
{
    return m_reader->attributes().value(name).toString().toStdString();
}

bool MapXml::hasAttribute(QLatin1String name) const
{
    return m_reader->attributes().hasAttribute(name);
}

bool MapXml::readText(std::string &text)
{
    // Read here rather than with readElementText, which would take an
    // entity it cannot resolve as no text at all.
    QString read;
    // Text is kept only at the started element's own depth. For <a>x<b>y</b>z</a> the start of b
    // lifts m_depth above depth, so y is skipped, b's end brings it back, and the result is "xz".
    const int depth = m_depth;
    while (m_reason.empty()) {
        switch (m_reader->readNext()) {
        case QXmlStreamReader::Characters:
            if (m_depth == depth)
                read += m_reader->text();
            break;
        case QXmlStreamReader::StartElement:
            ++m_depth;
            break;
        case QXmlStreamReader::EndElement:
            // Only the started element's own end brings the depth below where it began; an end of
            // a nested element leaves it equal.
            if (--m_depth < depth) {
                text = read.toStdString();
                return true;
            }
            break;
        case QXmlStreamReader::EntityReference:
            refuse("THE FILE USES AN XML ENTITY IT DOES NOT DECLARE");
            return false;
        case QXmlStreamReader::Invalid:
            // takeFault always returns true, so this returns false with a reason set.
            return !takeFault();
        default:
            break;
        }
    }
    // The loop ends only when a reason is already set.
    return false;
}

void MapXml::refuse(std::string reason)
{
    // Keeps the first reason; a later refusal does not replace it.
    if (m_reason.empty())
        m_reason = std::move(reason);
    // Marks the reader as failed as well, so that it stops reading.
    if (!m_reader->hasError())
        m_reader->raiseError(QStringLiteral("refused"));
}

bool MapXml::takeFault()
{
    // The error that refuse() raised on the reader arrives here as Invalid; this check keeps the
    // refusal's own reason in place of a line number.
    if (!m_reason.empty())
        return true;
    const std::string line = std::to_string(m_reader->lineNumber());
    // A document cut short, such as one that never closes its root element, is told apart from one
    // that is malformed.
    m_reason = m_reader->error() == QXmlStreamReader::PrematureEndOfDocumentError ? "THE XML ENDS SHORT AT LINE " + line
                                                                                  : "BROKEN XML AT LINE " + line;
    return true;
}

std::string RootElement(std::string_view bytes, std::string &reason)
{
    MapXml xml(bytes);
    if (xml.next() && xml.isStart())
        return xml.name().toString().toStdString();
    reason = xml.reason().empty() ? "BROKEN XML AT LINE 1" : xml.reason();
    return {};
}

} // namespace sounds
