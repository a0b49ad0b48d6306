#include "platform/inifile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <unordered_map>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The name of a "[name]" line.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  const size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
  const std::string_view t = Trim(line);
  return !t.empty() && (t.front() == ';' || t.front() == '#');
}

// The key of a "key=value" line (empty view when the line holds none).
std::string_view KeyOf(std::string_view line) {
  if (IsComment(line) || SectionName(line)) return {};
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  return Trim(line.substr(0, eq));
}

std::string Reason(int err) { return std::strerror(err); }

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s.append(p);
  return s;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  std::FILE* f = std::fopen(path_.c_str(), "rb");
  if (!f) {
    if (errno != ENOENT && errno != ENOTDIR) {
      readOk_ = false;
      error_ = Join({"「", path_, "」を読み込めません: ", Reason(errno)});
    }
    return;
  }
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  if (std::ferror(f)) {
    readOk_ = false;
    error_ = Join({"「", path_, "」を読み込めません: ", Reason(errno)});
  }
  std::fclose(f);
  if (!readOk_) return;

  if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
    bom_ = text.substr(0, 3);
    text.erase(0, 3);
  }
  const bool crlf = text.find("\r\n") != std::string::npos;
  if (!crlf && text.find('\n') != std::string::npos) eol_.erase(0, 1);  // LF only
  finalEol_ = text.empty() || text.back() == '\n';
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    std::string line = text.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
    start = nl + 1;
  }
}

int IniFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i]);
    if (name && SameName(*name, section)) return static_cast<int>(i);
  }
  return -1;
}

int IniFile::FindKey(int header, std::string_view key) const {
  for (size_t i = static_cast<size_t>(header) + 1; i < lines_.size(); ++i) {
    if (SectionName(lines_[i])) break;
    const std::string_view k = KeyOf(lines_[i]);
    if (!k.empty() && SameName(k, key)) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const int header = FindSection(section);
  if (header < 0) return std::nullopt;
  const int at = FindKey(header, key);
  if (at < 0) return std::nullopt;
  const std::string& line = lines_[static_cast<size_t>(at)];
  std::string_view v = Trim(std::string_view(line).substr(line.find('=') + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  auto v = Find(section, key);
  return v ? *v : std::string(def);
}

void IniFile::RemoveKey(std::string_view section, std::string_view key) {
  const int header = FindSection(section);
  if (header < 0) return;
  const int at = FindKey(header, key);
  if (at >= 0) lines_.erase(lines_.begin() + at);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::string v(value);
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  const int header = FindSection(section);
  if (header < 0) {
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back(Join({"[", section, "]"}));
    lines_.push_back(Join({key, "=", v}));
    return;
  }
  const int at = FindKey(header, key);
  if (at >= 0) {
    std::string& line = lines_[static_cast<size_t>(at)];
    line = Join({KeyOf(line), "=", v});
    return;
  }
  // After the section's last key, or right after its header.
  size_t insert = static_cast<size_t>(header) + 1;
  for (size_t i = insert; i < lines_.size() && !SectionName(lines_[i]); ++i)
    if (!KeyOf(lines_[i]).empty()) insert = i + 1;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), Join({key, "=", v}));
}

namespace {

std::string LowerAscii(std::string_view s) {
  std::string l(s);
  for (char& c : l)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return l;
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string v(value);
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  return Join({key, "=", v});
}

}  // namespace

void IniFile::WriteKeys(std::string_view section, const std::vector<std::pair<std::string, std::string>>& keys,
                        const std::function<bool(std::string_view key)>& remove) {
  std::unordered_map<std::string, size_t> index;
  for (size_t k = 0; k < keys.size(); ++k) index.emplace(LowerAscii(keys[k].first), k);
  std::vector<bool> written(keys.size(), false);
  int header = FindSection(section);
  if (header < 0 && keys.empty()) return;
  if (header < 0) {
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back(Join({"[", section, "]"}));
    header = static_cast<int>(lines_.size()) - 1;
  }
  std::vector<std::string> out;
  out.reserve(lines_.size() + keys.size());
  size_t i = 0;
  for (; i <= static_cast<size_t>(header); ++i) out.push_back(std::move(lines_[i]));
  size_t afterLastKey = out.size();  // new keys go after the section's last key
  for (; i < lines_.size() && !SectionName(lines_[i]); ++i) {
    const std::string_view k = KeyOf(lines_[i]);
    if (!k.empty()) {
      const auto it = index.find(LowerAscii(k));
      if (it != index.end() && !written[it->second]) {
        written[it->second] = true;
        out.push_back(KeyLine(k, keys[it->second].second));
        afterLastKey = out.size();
        continue;
      }
      if (it == index.end() && remove && remove(k)) {
        afterLastKey = out.size();  // new keys go where they would have before it went
        continue;
      }
      afterLastKey = out.size() + 1;
    }
    out.push_back(std::move(lines_[i]));
  }
  std::vector<std::string> added;
  for (size_t k = 0; k < keys.size(); ++k)
    if (!written[k]) added.push_back(KeyLine(keys[k].first, keys[k].second));
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(afterLastKey), std::make_move_iterator(added.begin()),
             std::make_move_iterator(added.end()));
  for (; i < lines_.size(); ++i) out.push_back(std::move(lines_[i]));
  lines_ = std::move(out);
}

std::string IniFile::Text() const {
  std::string text = bom_;
  for (size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i];
    if (i + 1 < lines_.size() || finalEol_) text += eol_;
  }
  return text;
}

void RemoveStaleSaveFiles(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = Join({".", target.filename().string(), "."});
  const auto isTempName = [&](const std::string& name) {
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
      const char c = name[i];
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
  };
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (isTempName(name) && it->is_regular_file(ec) && !it->is_symlink(ec)) fs::remove(it->path(), ec);
  }
}

bool IniFile::Save() {
  if (!readOk_) return false;  // error_ says why
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path_);
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string tmp = (dir / Join({".", target.filename().string(), ".XXXXXX"})).string();
  const auto fail = [&](int err, bool unlinkTmp) {
    if (unlinkTmp) ::unlink(tmp.c_str());
    error_ = Join({"「", path_, "」に書き込めません: ", Reason(err)});
    return false;
  };

  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return fail(errno, false);
  const std::string text = Text();
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t w = ::write(fd, text.data() + done, text.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return fail(err, true);
    }
    done += static_cast<size_t>(w);
  }
  // The new file keeps the old one's permissions; a first file gets the
  // usual ones for new files.
  struct stat st;
  mode_t mode;
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(err, true);
  }
  if (::close(fd) != 0) return fail(errno, true);
  if (::rename(tmp.c_str(), target.c_str()) != 0) return fail(errno, true);
  error_.clear();
  return true;
}
