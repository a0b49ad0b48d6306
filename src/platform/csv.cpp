/*
 * Builds CSV lines in UTF-8 and converts each whole line to cp932 as it goes to the sink. Writing
 * stops at the first row after which the sink reports failure.
 */
#include "platform/csv.h"

#include "platform/cp932.h"
#include "platform/outfile.h"

namespace {
bool NeedsQuotes(const std::string& cell) { return cell.find_first_of(",\"\r\n") != std::string::npos; }
}  // namespace

std::string CsvLine(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) line += ',';
    const std::string& c = cells[i];
    if (!NeedsQuotes(c)) {
      line += c;
      continue;
    }
    line += '"';
    for (char ch : c) {
      // Doubles a quote inside the cell: a"b is written as "a""b".
      if (ch == '"') line += '"';
      // A CR of the cell's own would double the CR of the file's line ends.
      if (ch == '\r') continue;
      line += ch;
    }
    line += '"';
  }
  return line;
}

bool WriteCsvRows(TextSink& sink, const std::vector<std::vector<std::string>>& rows) {
  for (const auto& row : rows) {
    sink.Write(cp932::FromUtf8(CsvLine(row)));
    sink.Write("\n");
    if (!sink.Ok()) return false;
  }
  return sink.Ok();
}

bool WriteCsvFile(const std::string& path, const std::vector<std::vector<std::string>>& rows, std::string* kept) {
  if (kept) *kept = path;
  OutputFile file;
  if (!file.Open(path)) return false;
  const bool ok = WriteCsvRows(file, rows);
  // Close runs even after a failed row, and its own result counts too, so success needs both.
  const bool closed = file.Close();
  if (kept) *kept = file.KeptPath();
  return closed && ok;
}
