/*
 * Quotes text byte by byte over its UTF-8 form, whose multibyte characters never contain a quote
 * byte.
 */
#include "files/csvfield.h"

namespace files {

std::string QuotedCsvField(const QString &text)
{
    std::string quoted = "\"";
    for (const char c : text.toStdString()) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace files
