// The check of creature record files: which pattern made the PID and IVs a
// record holds, or whether its PID is a radar-chain shiny PID of its IDs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/methods.h"
#include "pidcalc/pidcalc.h"

namespace {
// Building the value from single bytes makes it independent of host byte order and alignment:
// bytes 34 12 give 0x1234.
uint32_t Le16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }
}  // namespace

// Attach must come first, since data starts out null and is read unchecked. Together the two
// readers touch offsets up to 0x3B, so the buffer needs at least 60 bytes.
PkmHeader clspkm::ReadHeader() const { return {Le32(data), Le16(data + 0x0C), Le16(data + 0x0E)}; }
uint32_t clspkm::ReadIVs() const { return Le32(data + 0x38); }

std::string RecordCheck(uint32_t pid, uint32_t ivWord1, uint32_t ivWord2, int32_t tid, int32_t sid) {
  std::string verdict = IdentifyMethod(pid, ivWord1, ivWord2);
  // This text is IdentifyMethod's "no match" result and must stay identical to it, or the chain
  // search is never reached. A PID that fits both keeps the ordinary label.
  if (verdict != "一致無し") return verdict;
  return ChainShinySearch(ivWord1, ivWord2, tid, sid, pid, ChainMode::Match, nullptr)
             ? "Chain Shiny"
             : "一致する組み合わせは見つかりませんでした";
}

std::string CheckLine(uint32_t ivField, uint32_t pid) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "個体値 = %08X , 性格値 = %08X", ivField, pid);
  return buf;
}

Lines CheckRecordBytes(std::string_view bytes) {
  uint8_t record[kPkmReadSize];
  // A short record reads as 0xFF past its end, so an empty one gives PID FFFFFFFF and two IV words
  // of 7FFF.
  std::fill(record, record + kPkmReadSize, 0xFF);
  std::memcpy(record, bytes.data(), std::min(bytes.size(), static_cast<size_t>(kPkmReadSize)));
  clspkm reader;
  reader.Attach(record);
  const PkmHeader head = reader.ReadHeader();
  const uint32_t ivField = reader.ReadIVs();
  // The check line shows all 32 bits, but the masks drop bits 30 and 31 from the words;
  // ChainShinySearch finds nothing for a second word above 0x7FFF.
  return {CheckLine(ivField, head.pid), RecordCheck(head.pid, ivField & 0x7FFF, (ivField >> 15) & 0x7FFF,
                                                    static_cast<int32_t>(head.tid), static_cast<int32_t>(head.sid))};
}

namespace {

// Reads the first bytes of a regular file; on failure `why` says what kept it
// from being read. Never waits on pipes or devices.
bool ReadHead(const std::string& path, std::string& bytes, std::string& why) {
  // O_NONBLOCK lets the open of a pipe without a writer return at once, so the type check below
  // can turn it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ENOENT || errno == ENOTDIR ? "見つかりません"
          : errno == EACCES || errno == EPERM ? "読み取りの権限がありません"
                                              : "開けません";
    return false;
  }
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok)
    why = "開けません";
  else if (S_ISDIR(st.st_mode))
    why = "フォルダです", ok = false;
  else if (!S_ISREG(st.st_mode))
    why = "通常のファイルではありません", ok = false;
  char buf[kPkmReadSize];
  size_t got = 0;
  // A read may deliver less than asked, so the loop runs until 135 bytes or end of file. Short and
  // empty files still succeed.
  while (ok && got < sizeof buf) {
    const ssize_t r = ::read(fd, buf + got, sizeof buf - got);
    if (r == 0) break;
    if (r < 0) {
      if (errno == EINTR) continue;
      why = "読み込みに失敗しました";
      ok = false;
      break;
    }
    got += static_cast<size_t>(r);
  }
  ::close(fd);
  if (ok) bytes.assign(buf, got);
  return ok;
}

}  // namespace

Lines CheckDroppedFiles(const std::vector<std::string>& paths) {
  Lines out;
  for (const std::string& path : paths) {
    out.push_back(path);
    std::string bytes;
    std::string why;
    if (!ReadHead(path, bytes, why)) {
      // A failed file adds two lines instead of three.
      out.push_back("ファイルを開けませんでした（" + why + "）");
      continue;
    }
    for (std::string& line : CheckRecordBytes(bytes)) out.push_back(std::move(line));
  }
  return out;
}
