#pragma once
// A profile (ini) file: "[section]" headers and "key=value" lines. Reads and
// writes one key at a time in memory; Save puts the whole file back at once.
// Everything the file holds besides the keys written (other sections, other
// keys, comments, blank lines) is kept as it was. Section and key names
// compare without regard to ASCII case; values are bytes as they stand in the
// file (blanks around them and one pair of enclosing quotes removed on read).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Removes the temporary files a save that was killed before its rename left
// beside path (".<name>.XXXXXX", six letters or digits); path itself and every
// other file are left alone.
void RemoveStaleSaveFiles(const std::string& path);

class IniFile {
 public:
  // Reads path; a missing file is an empty one.
  explicit IniFile(std::string path);

  const std::string& Path() const { return path_; }
  // False when the file exists but could not be read; Save then refuses, so
  // that a file that could not be read is never replaced.
  bool ReadOk() const { return readOk_; }

  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Replaces the key's value where it stands, or adds the key at the end of
  // its section (the section at the end of the file when missing). CR and LF
  // in the value become blanks.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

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

  // The file's text as Save would write it.
  std::string Text() const;

 private:
  // Index of the section's header line, or -1.
  int FindSection(std::string_view section) const;
  // Index of the key's line inside the section starting at header, or -1.
  int FindKey(int header, std::string_view key) const;

  std::string path_;
  std::vector<std::string> lines_;  // without line ends
  std::string bom_;
  std::string eol_ = "\r\n";
  bool finalEol_ = true;
  bool readOk_ = true;
  std::string error_;
};
