#pragma once
// The pieces of a comma-separated option value, as typed (no trimming).
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream ss(text);
  for (std::string p; std::getline(ss, p, ',');) parts.push_back(p);
  return parts;
}
