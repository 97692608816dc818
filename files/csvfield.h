#pragma once

// Qt
#include <QString>

// Std
#include <string>

namespace files {

// A field of the CSV files the program writes (the chart, the hit log): the
// text as UTF-8 in double quotes, each quote doubled, so a trailing blank, a
// comma or a quote survives any spreadsheet.
std::string QuotedCsvField(const QString &text);

} // namespace files
