#pragma once

// Qt
#include <QLatin1String>
#include <QStringView>

// Std
#include <memory>
#include <string>
#include <string_view>

class QXmlStreamReader;

namespace sounds {

// A map's XML read element by element, refusing what no map needs: a
// document type that declares entities (an expansion bomb, an external
// entity such as SYSTEM "file:///etc/passwd") is refused before any entity
// is used, and nothing is ever fetched. A broken or cut document is refused
// with its line.
class MapXml
{
public:
    explicit MapXml(std::string_view bytes);
    ~MapXml();
    MapXml(const MapXml &) = delete;
    MapXml &operator=(const MapXml &) = delete;

    // To the next start or end of an element. False at the document's end,
    // which is read to the last byte, or when it is refused: then reason()
    // says why.
    bool next();
    bool isStart() const;
    // The element's name without a namespace prefix, and its depth: the
    // root's is 1.
    QStringView name() const;
    int depth() const { return m_depth; }
    // An attribute of the element just started, UTF-8; absent gives empty.
    std::string attribute(QLatin1String name) const;
    bool hasAttribute(QLatin1String name) const;
    // The text of the element just started, as UTF-8, read to its end
    // (elements inside it are skipped). False when the document is refused.
    bool readText(std::string &text);

    // Refuses the document for a reason of the caller's.
    void refuse(std::string reason);
    const std::string &reason() const { return m_reason; }

private:
    bool takeFault();

    std::unique_ptr<QXmlStreamReader> m_reader;
    int m_depth = 0;
    std::string m_reason;
};

// The local name of the document's first element, or empty with reason set
// when the document is refused before it.
std::string RootElement(std::string_view bytes, std::string &reason);

} // namespace sounds
