/*
 * Keeps an ini file as a list of line views and edits those lines in place, so untouched lines go
 * back as they were read. Parse fills a Data with views into its text; reads and writes find their
 * line through a lazily built index of section headers and key offsets, and TextOf joins the lines
 * again for saving. Line and header changes must be matched in the index, or the index marked
 * stale. While an IniSaveBatch is registered, IniFiles opened on its path share its Data, and Save
 * just marks it for the batch's Commit, which does the one disk write.
 */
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

// The name of a "[name]" line.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view t = Trim(line);
  // Text after the bracket is ignored, so "[a] x" names "a"; "[]" is still a header, with an empty
  // name.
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
  // Ruled out first, so "; a=b" and "[a=b]" do not count as keys.
  if (IsComment(line) || SectionName(line)) return {};
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  return Trim(line.substr(0, eq));
}

std::string LowerAscii(std::string_view s) {
  std::string l(s);
  for (char& c : l)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return l;
}

std::string Reason(int err) { return std::strerror(err); }

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s.append(p);
  return s;
}

}  // namespace

namespace {

// The file's bytes; false (with the message) when it exists but cannot be read.
bool ReadWhole(const std::string& path, std::string& text, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (errno == ENOENT || errno == ENOTDIR) return true;  // a missing file is an empty one
    error = Join({"「", path, "」を読み込めません: ", Reason(errno)});
    return false;
  }
  struct stat st;
  // The size just saves reallocations; the loop below reads to the end whatever it says.
  if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    text.reserve(static_cast<size_t>(st.st_size));
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  // fread returns 0 both at the end and on an error, and ferror tells them apart. The message is
  // built before fclose, which may change errno.
  const bool ok = !std::ferror(f);
  if (!ok) error = Join({"「", path, "」を読み込めません: ", Reason(errno)});
  std::fclose(f);
  return ok;
}

// Writes text as the whole file at path, beside it first and renamed over it.
bool WriteWholeFile(const std::string& path, const std::string& text, std::string& error);

// The batch of saves in progress (IniSaveBatch), or null.
IniSaveBatch* g_batch = nullptr;

}  // namespace

namespace {

// Splits text (the file's bytes) into d's lines.
void Parse(std::string text, IniFile::Data& d) {
  // Set aside so that a header on the first line starts with '['; TextOf puts it back.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
    d.bom = text.substr(0, 3);
    text.erase(0, 3);
  }
  // One CRLF anywhere makes the whole file CRLF when saved. Text with no line end at all keeps the
  // default CRLF.
  const bool crlf = text.find("\r\n") != std::string::npos;
  if (!crlf && text.find('\n') != std::string::npos) d.eol.erase(0, 1);  // LF only
  // Empty text counts as ended, so lines added to a new file finish with a line end.
  d.finalEol = text.empty() || text.back() == '\n';
  // Moved before any view is taken, because moving a short string can relocate its bytes. d.text
  // must not change after this, as the lines point into it.
  d.text = std::move(text);
  size_t start = 0;
  const std::string_view all(d.text);
  while (start < all.size()) {
    size_t nl = all.find('\n', start);
    // A last line without a line end runs to the end of the text; "a\nb" gives two lines, "a\n"
    // one.
    if (nl == std::string_view::npos) nl = all.size();
    std::string_view line = all.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    d.lines.push_back(line);
    start = nl + 1;
  }
}

std::string TextOf(const IniFile::Data& d) {
  size_t size = d.bom.size();
  for (const std::string_view line : d.lines) size += line.size() + d.eol.size();
  std::string text;
  text.reserve(size);
  text += d.bom;
  for (size_t i = 0; i < d.lines.size(); ++i) {
    text += d.lines[i];
    if (i + 1 < d.lines.size() || d.finalEol) text += d.eol;
  }
  return text;
}

}  // namespace

struct IniSaveBatch::State {
  std::string path;
  std::shared_ptr<IniFile::Data> data;  // the file as read, with the saves so far
  bool saved = false;
  std::string error;
};

IniSaveBatch::IniSaveBatch(std::string path) : state_(std::make_unique<State>()) {
  state_->path = std::move(path);
  state_->data = std::make_shared<IniFile::Data>();
  std::string text;
  state_->data->readOk = ReadWhole(state_->path, text, state_->error);
  if (state_->data->readOk) Parse(std::move(text), *state_->data);
  // Registered even when the read failed, so an IniFile of this path gets the failed state and its
  // error, and its Save refuses.
  g_batch = this;
}

IniSaveBatch::~IniSaveBatch() {
  // The check keeps the end of one batch from unregistering another that was set up after it.
  if (g_batch == this) g_batch = nullptr;
}

bool IniSaveBatch::Commit() {
  // Unregistered before writing, so an IniFile opened from here on reads the disk again.
  if (g_batch == this) g_batch = nullptr;
  // No Save reached the batch, so there is nothing to write and that is a success.
  if (!state_->saved) return true;
  return WriteWholeFile(state_->path, TextOf(*state_->data), state_->error);
}

const std::string& IniSaveBatch::Error() const { return state_->error; }

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  if (g_batch && g_batch->state_->path == path_) {
    // The Data is shared, not copied: a write through one IniFile shows in the others at once,
    // even before its Save. Paths are compared as spelled.
    d_ = g_batch->state_->data;
    error_ = g_batch->state_->error;
    return;
  }
  d_ = std::make_shared<Data>();
  std::string text;
  d_->readOk = ReadWhole(path_, text, error_);
  if (d_->readOk) Parse(std::move(text), *d_);
}

std::string_view IniFile::Own(std::string line) {
  // A deque does not move its elements on push_back, so earlier views stay valid. Replaced lines
  // stay here as long as the Data lives.
  d_->owned.push_back(std::move(line));
  return d_->owned.back();
}

void IniFile::Index() const {
  if (d_->indexed) return;
  d_->headers.clear();
  d_->sections.clear();
  d_->keys.clear();
  for (size_t i = 0; i < d_->lines.size(); ++i) {
    const auto name = SectionName(d_->lines[i]);
    if (!name) continue;
    // emplace keeps the first header of a name. A repeated section still gets its own ordinal, so
    // headers and keys stay parallel, but lookups by name do not reach it.
    d_->sections.emplace(LowerAscii(*name), static_cast<int>(d_->headers.size()));
    d_->headers.push_back(static_cast<int>(i));
  }
  d_->keys.resize(d_->headers.size());
  d_->indexed = true;
}

int IniFile::Section(std::string_view section) const {
  Index();
  const auto it = d_->sections.find(LowerAscii(section));
  return it == d_->sections.end() ? -1 : it->second;
}

IniSectionKeys& IniFile::KeysOf(int ordinal) const {
  // Scanned on first use and then kept. Offsets count from the header, so a line added in an
  // earlier section leaves this table valid and just moves the header.
  std::unique_ptr<IniSectionKeys>& keys = d_->keys[static_cast<size_t>(ordinal)];
  if (!keys) {
    keys = std::make_unique<IniSectionKeys>();
    const size_t header = static_cast<size_t>(d_->headers[static_cast<size_t>(ordinal)]);
    for (size_t i = header + 1; i < d_->lines.size() && !SectionName(d_->lines[i]); ++i) {
      const std::string_view k = KeyOf(d_->lines[i]);
      if (k.empty()) continue;
      const int offset = static_cast<int>(i - header);
      // For a repeated key the first line wins, while lastKey still moves on to the later one, so
      // new keys go below both.
      keys->at.emplace(LowerAscii(k), offset);
      keys->lastKey = offset;
    }
  }
  return *keys;
}

void IniFile::Shift(int ordinal, int delta) const {
  for (size_t j = static_cast<size_t>(ordinal) + 1; j < d_->headers.size(); ++j) d_->headers[j] += delta;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const int s = Section(section);
  if (s < 0) return std::nullopt;
  const IniSectionKeys& keys = KeysOf(s);
  const auto it = keys.at.find(LowerAscii(key));
  if (it == keys.at.end()) return std::nullopt;
  const std::string_view line = d_->lines[static_cast<size_t>(d_->headers[static_cast<size_t>(s)] + it->second)];
  // Split at the first '=', so the value may contain more of them. KeyOf accepted this line, so
  // there is one.
  std::string_view v = Trim(line.substr(line.find('=') + 1));
  // The length test keeps a lone quote from counting as both ends; a pair of quotes with nothing
  // between gives an empty value.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v);
}

void IniFile::ForEachKey(std::string_view section, const std::function<void(std::string_view key)>& fn) const {
  const int s = Section(section);
  if (s < 0) return;
  // Keys arrive in lower case. fn must not add or remove keys of this section, since that changes
  // or frees the table being walked.
  for (const auto& [key, offset] : KeysOf(s).at) fn(key);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  auto v = Find(section, key);
  return v ? *v : std::string(def);
}

void IniFile::RemoveKey(std::string_view section, std::string_view key) {
  const int s = Section(section);
  if (s < 0) return;
  IniSectionKeys& keys = KeysOf(s);
  const auto it = keys.at.find(LowerAscii(key));
  if (it == keys.at.end()) return;
  d_->lines.erase(d_->lines.begin() + d_->headers[static_cast<size_t>(s)] + it->second);
  Shift(s, -1);
  d_->keys[static_cast<size_t>(s)].reset();  // a later key of the name, and the offsets after it
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::string v(value);
  // A line break inside the value would be read back as a separate line.
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  const int s = Section(section);
  if (s < 0) {
    // A blank line sets the new section off, unless the file is empty or already ends with one.
    if (!d_->lines.empty() && !Trim(d_->lines.back()).empty()) d_->lines.emplace_back();
    d_->sections.emplace(LowerAscii(section), static_cast<int>(d_->headers.size()));
    // Taken before the header line is pushed, so the current size is the index it will get. The
    // empty key table added next is filled by KeysOf when first needed.
    d_->headers.push_back(static_cast<int>(d_->lines.size()));
    d_->keys.emplace_back();
    d_->lines.push_back(Own(Join({"[", section, "]"})));
    d_->lines.push_back(Own(Join({key, "=", v})));
    return;
  }
  IniSectionKeys& keys = KeysOf(s);
  const int header = d_->headers[static_cast<size_t>(s)];
  const std::string lower = LowerAscii(key);
  const auto it = keys.at.find(lower);
  if (it != keys.at.end()) {
    std::string_view& line = d_->lines[static_cast<size_t>(header + it->second)];
    // Keeps the key's spelling from the file; blanks around '=' are dropped.
    line = Own(Join({KeyOf(line), "=", v}));
    return;
  }
  // After the section's last key, or right after its header.
  const int offset = keys.lastKey + 1;
  d_->lines.insert(d_->lines.begin() + header + offset, Own(Join({key, "=", v})));
  // Later headers move by one and the new key is entered at its offset, so the index stays right
  // without a rescan.
  Shift(s, +1);
  keys.at.emplace(lower, offset);
  keys.lastKey = offset;
}

namespace {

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
  const int s = Section(section);
  // Without keys to write, a missing section is not created.
  if (s < 0 && keys.empty()) return;
  int header = s < 0 ? -1 : d_->headers[static_cast<size_t>(s)];
  if (header < 0) {
    if (!d_->lines.empty() && !Trim(d_->lines.back()).empty()) d_->lines.emplace_back();
    d_->lines.push_back(Own(Join({"[", section, "]"})));
    header = static_cast<int>(d_->lines.size()) - 1;
  }
  // The result is built in a second list, since inserting and erasing in place would move the rest
  // of the lines each time. Just views are copied, not text.
  std::vector<std::string_view> out;
  out.reserve(d_->lines.size() + keys.size());
  size_t i = 0;
  for (; i <= static_cast<size_t>(header); ++i) out.push_back(d_->lines[i]);
  size_t afterLastKey = out.size();  // new keys go after the section's last key
  for (; i < d_->lines.size() && !SectionName(d_->lines[i]); ++i) {
    const std::string_view k = KeyOf(d_->lines[i]);
    if (!k.empty()) {
      const auto it = index.find(LowerAscii(k));
      // The first line of a key takes the new value; later lines of the same key fall through and
      // stay as they are.
      if (it != index.end() && !written[it->second]) {
        written[it->second] = true;
        out.push_back(Own(KeyLine(k, keys[it->second].second)));
        afterLastKey = out.size();
        continue;
      }
      // remove is asked just about keys not being written, and gets the name as spelled in the
      // file.
      if (it == index.end() && remove && remove(k)) {
        afterLastKey = out.size();  // new keys go where they would have before it went
        continue;
      }
      // One more than the current size, because this line is pushed just below.
      afterLastKey = out.size() + 1;
    }
    out.push_back(d_->lines[i]);
  }
  std::vector<std::string_view> added;
  for (size_t k = 0; k < keys.size(); ++k)
    if (!written[k]) added.push_back(Own(KeyLine(keys[k].first, keys[k].second)));
  // With the header at 0, keys at 1 and 2 and a blank at 3, afterLastKey is 3, so new keys land
  // before the blank. The following sections are appended after this.
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(afterLastKey), added.begin(), added.end());
  for (; i < d_->lines.size(); ++i) out.push_back(d_->lines[i]);
  d_->lines = std::move(out);
  // Line numbers and offsets have changed, so the next lookup rebuilds the index.
  d_->indexed = false;
}

bool IniFile::ReadOk() const { return d_->readOk; }

std::string IniFile::Text() const { return TextOf(*d_); }

// Looks for names of the form WriteWholeFile gives its temporary files, in the folder where it
// makes them. A save in progress has such a file too, so this must not run during one.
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
    // For "a.ini" the prefix ".a.ini." has 7 characters, so a match has exactly 13.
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
  if (!d_->readOk) return false;  // error_ says why
  // The Data must match as well as the path: an IniFile opened before the batch has its own Data
  // and writes to disk directly.
  if (g_batch && g_batch->state_->path == path_ && g_batch->state_->data == d_) {
    g_batch->state_->saved = true;  // written once, at Commit
    error_.clear();
    return true;
  }
  if (!WriteWholeFile(path_, Text(), error_)) return false;
  error_.clear();
  return true;
}

namespace {

bool WriteWholeFile(const std::string& path, const std::string& text, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path);
  // Renaming over a symbolic link would replace the link itself, so the file it points to becomes
  // the target.
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // Made in the target's own folder because rename does not work across file systems.
  std::string tmp = (dir / Join({".", target.filename().string(), ".XXXXXX"})).string();
  const auto fail = [&](int err, bool unlinkTmp) {
    if (unlinkTmp) ::unlink(tmp.c_str());
    error = Join({"「", path, "」に書き込めません: ", Reason(err)});
    return false;
  };

  // mkstemp replaces the X's inside tmp, so from here tmp names the real file for unlink and
  // rename.
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return fail(errno, false);
  size_t done = 0;
  while (done < text.size()) {
    // write may take fewer bytes than asked, so the loop continues from what was done; an
    // interrupted call is retried.
    const ssize_t w = ::write(fd, text.data() + done, text.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close and unlink may overwrite errno.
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
    // The mask can be read just by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  // mkstemp creates the file for its owner alone, hence the fchmod. fsync comes before the rename
  // so that the contents are on disk before the name points to them.
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(err, true);
  }
  // close can still report a failed write, in which case the old file is left in place.
  if (::close(fd) != 0) return fail(errno, true);
  if (::rename(tmp.c_str(), target.c_str()) != 0) return fail(errno, true);
  return true;
}

}  // namespace
