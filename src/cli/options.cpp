#include <iostream>
#include <sstream>

#include "cli/cli.h"
#include "core/values.h"
#include "platform/convert.h"

Options::Options(const std::vector<std::string>& args, std::map<std::string, std::string> known,
                 bool takesPositional)
    : values_(std::move(known)) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      if (!takesPositional) throw UsageError("余分な引数 '" + a + "'");
      positional_.push_back(a);
      continue;
    }
    std::string name = a.substr(2);
    std::string value;
    const size_t eq = name.find('=');
    if (eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    } else {
      if (i + 1 >= args.size()) throw UsageError("--" + name + " に値がありません");
      value = args[++i];
    }
    if (!values_.count(name)) throw UsageError("不明なオプション --" + name);
    values_[name] = value;
    given_[name] = true;
  }
}

const std::string& Options::Get(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) throw std::logic_error("option not declared: " + name);
  return it->second;
}

int64_t OptInt64(const Options& o, const std::string& name) {
  int64_t v;
  if (!TryStrToInt64(o.Get(name), v)) throw UsageError("--" + name + ": '" + o.Get(name) + "' は有効な整数値ではありません");
  return v;
}

int32_t OptInt(const Options& o, const std::string& name) {
  int32_t v;
  if (!TryStrToInt(o.Get(name), v)) throw UsageError("--" + name + ": '" + o.Get(name) + "' は有効な整数値ではありません");
  return v;
}

void OptIVs(const Options& o, const std::string& name, int32_t storage[6]) {
  std::vector<std::string> parts;
  std::stringstream ss(o.Get(name));
  std::string p;
  while (std::getline(ss, p, ',')) parts.push_back(p);
  if (!o.Get(name).empty() && o.Get(name).back() == ',') parts.push_back("");  // a seventh, empty value
  if (parts.size() != 6) throw UsageError("--" + name + ": 個体値は H,A,B,C,D,S の6つをカンマ区切りで指定してください");
  for (int d = 0; d < 6; ++d) {
    int32_t v;
    if (!TryStrToInt(parts[d], v)) throw UsageError("--" + name + ": '" + parts[d] + "' は有効な整数値ではありません");
    storage[kDisplayToStorage[d]] = v;
  }
}

int OptChoice(const Options& o, const std::string& name, const std::vector<std::string>& items) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == o.Get(name)) return static_cast<int>(i);
  std::string list;
  for (const auto& s : items) list += (list.empty() ? "" : ", ") + s;
  throw UsageError("--" + name + ": '" + o.Get(name) + "' は選択肢にありません (" + list + ")");
}

bool OptYesNo(const Options& o, const std::string& name) {
  const std::string& v = o.Get(name);
  if (v == "yes") return true;
  if (v == "no") return false;
  throw UsageError("--" + name + ": yes か no を指定してください");
}

void PrintLine(const std::string& utf8) { std::cout << utf8 << '\n'; }
