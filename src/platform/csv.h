#pragma once
// CSV files: rows of UTF-8 cells written as cp932 with CR LF line ends; a cell
// holding a comma, a double quote or a line break is quoted, its quotes
// doubled.
#include <string>
#include <vector>

#include "platform/sink.h"

// One row without its line end, still UTF-8.
std::string CsvLine(const std::vector<std::string>& cells);

// Writes rows to a sink as cp932 lines; returns the sink's state.
bool WriteCsvRows(TextSink& sink, const std::vector<std::vector<std::string>>& rows);

// Creates (replaces) the file at path and writes the rows; false when the file
// cannot be created or written. The file is written under a temporary name and
// renamed when complete: a failed write leaves an old file at path as it was
// and keeps its text at `*kept` (PartialPath(path); path itself when nothing
// is kept elsewhere).
bool WriteCsvFile(const std::string& path, const std::vector<std::vector<std::string>>& rows,
                  std::string* kept = nullptr);
