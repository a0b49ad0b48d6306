#pragma once
// The pieces of a comma-separated option value, as typed (no trimming), and
// the --iv-set option's six groups.
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

inline std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream ss(text);
  for (std::string p; std::getline(ss, p, ',');) parts.push_back(p);
  return parts;
}

// Six groups in display order, each "*" (the range) or values joined by '/'.
inline std::array<std::string, 6> IvSetTexts(const Options& o) {
  std::array<std::string, 6> t{};
  const std::string& text = o.Get("iv-set");
  if (text.empty()) return t;
  size_t d = 0, b = 0;
  for (;; ++d) {
    const size_t e = text.find(',', b);
    if (d < 6) t[d] = text.substr(b, e == std::string::npos ? std::string::npos : e - b);
    if (e == std::string::npos) break;
    b = e + 1;
  }
  if (d != 5) throw UsageError("--iv-set: H,A,B,C,D,S の6つをカンマ区切りで指定してください (* は範囲のまま)");
  return t;
}
