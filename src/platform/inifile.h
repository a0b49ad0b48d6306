#pragma once
// A profile (ini) file: "[section]" headers and "key=value" lines. Reads and
// writes one key at a time in memory; Save puts the whole file back at once.
// Everything the file holds besides the keys written (other sections, other
// keys, comments, blank lines) is kept as it was. Section and key names
// compare without regard to ASCII case; values are bytes as they stand in the
// file (blanks around them and one pair of enclosing quotes removed on read).
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Removes the temporary files a save that was killed before its rename left
// beside path (".<name>.XXXXXX", six letters or digits); path itself and every
// other file are left alone.
void RemoveStaleSaveFiles(const std::string& path);

// The lines of one section: each key (lower case) at its offset from the
// header, and the offset of the last key line (0: none).
struct IniSectionKeys {
  std::unordered_map<std::string, int> at;  // the first line of each key
  int lastKey = 0;
};

// The saves of one file gathered into one write (closing the window, where
// every page saves its own section): while a batch for path lives, each
// IniFile of that path starts from the text the batch holds (the file read
// once, with the saves before it) and its Save hands its text back to the
// batch; Commit writes the file once. One batch at a time, on one thread;
// without Commit nothing is written.
class IniSaveBatch {
 public:
  explicit IniSaveBatch(std::string path);
  ~IniSaveBatch();
  IniSaveBatch(const IniSaveBatch&) = delete;
  IniSaveBatch& operator=(const IniSaveBatch&) = delete;
  // False on failure, with Error() saying why (UTF-8).
  bool Commit();
  const std::string& Error() const;

 private:
  friend class IniFile;
  struct State;
  std::unique_ptr<State> state_;
};

class IniFile {
 public:
  // Reads path; a missing file is an empty one.
  explicit IniFile(std::string path);
  // The lines point into the object's own text.
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::string& Path() const { return path_; }
  // False when the file exists but could not be read; Save then refuses, so
  // that a file that could not be read is never replaced.
  bool ReadOk() const;

  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Replaces the key's value where it stands, or adds the key at the end of
  // its section (the section at the end of the file when missing). CR and LF
  // in the value become blanks.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  // Calls fn with each key of the section (the first section of the name),
  // each name once, in no particular order.
  void ForEachKey(std::string_view section, const std::function<void(std::string_view key)>& fn) const;

  // Removes the key's line, if the section has it.
  void RemoveKey(std::string_view section, std::string_view key);

  // WriteString for many keys of one section in one pass over the file (time
  // linear in its lines and the keys), removing on the way the section's other
  // keys for which `remove` says so: the text of one WriteString per key
  // followed by one RemoveKey per such key.
  void WriteKeys(std::string_view section, const std::vector<std::pair<std::string, std::string>>& keys,
                 const std::function<bool(std::string_view key)>& remove);

  // Writes a new file beside the old one and renames it over the old one, so
  // the file on disk is always either the old or the new one. False on
  // failure, with Error() saying why (UTF-8).
  bool Save();
  const std::string& Error() const { return error_; }

  // The file's text as Save would write it (under a batch, with the other
  // IniFiles' writes).
  std::string Text() const;

 public:
  struct Data;  // the text, its lines and their index

 private:
  // The lookup tables, built on first use and kept up to date through
  // WriteString and RemoveKey, so that each of those takes time in the keys
  // it touches, not in the file's size: every header's line in file order,
  // each name's first section, and per section its keys (lower case) by their
  // offset from the header.
  void Index() const;
  // The ordinal of the section (its first header of the name), or -1.
  int Section(std::string_view section) const;
  IniSectionKeys& KeysOf(int ordinal) const;
  // Lines inserted (+1) or removed (-1) at line `at` of section `ordinal`.
  void Shift(int ordinal, int delta) const;
  // A line that was written or added, stored where no insert moves it.
  std::string_view Own(std::string line);

  std::string path_;
  std::string error_;
  std::shared_ptr<Data> d_;  // shared with an IniSaveBatch of the path
};

struct IniFile::Data {
  std::string text;                     // the file as read
  std::vector<std::string_view> lines;  // without line ends; into text or owned
  std::deque<std::string> owned;        // lines written or added
  std::string bom;
  std::string eol = "\r\n";
  bool finalEol = true;
  bool readOk = true;
  bool indexed = false;
  std::vector<int> headers;                           // header lines in file order
  std::unordered_map<std::string, int> sections;      // lower name -> ordinal of its first section
  std::vector<std::unique_ptr<IniSectionKeys>> keys;  // by ordinal; null until needed
};
