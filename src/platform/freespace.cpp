/*
 * Decides whether a run's output fits on the disk and words the question or refusal when it does
 * not. CheckOutputSpace asks the installed probe for free bytes, adds the size of files about to
 * be replaced and returns a shortage or nothing. ConfirmOutputSpace turns a shortage into an
 * OK/Cancel question on the desktop.
 */
#include "platform/freespace.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include "platform/desktop.h"
#include "platform/outfile.h"

namespace {

class StatvfsProbe final : public FreeSpaceProbe {
 public:
  std::optional<uint64_t> FreeBytes(const std::string& dir) override {
    struct statvfs st;
    if (::statvfs(dir.c_str(), &st) != 0) return std::nullopt;
    // Widened before multiplying, so the product is computed in 64 bits.
    return static_cast<uint64_t>(st.f_bavail) * static_cast<uint64_t>(st.f_frsize);
  }
};

StatvfsProbe g_statvfs;
FreeSpaceProbe* g_probe = &g_statvfs;

}  // namespace

FreeSpaceProbe& GetFreeSpaceProbe() { return *g_probe; }
void SetFreeSpaceProbe(FreeSpaceProbe* p) { g_probe = p ? p : &g_statvfs; }

std::optional<SpaceShortage> CheckOutputSpace(const OutputEstimate& e) {
  // The folder may not be there yet; then its parent holds the files.
  std::optional<uint64_t> free = GetFreeSpaceProbe().FreeBytes(kOutputDir);
  if (!free) free = GetFreeSpaceProbe().FreeBytes(".");
  // Unknown free space counts as fitting, so the run is not held up.
  if (!free) return std::nullopt;
  uint64_t available = *free;
  for (const std::string& path : e.files) {
    struct stat st;
    // A path that does not exist yet, or is no regular file, adds nothing.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) available += static_cast<uint64_t>(st.st_size);
  }
  if (e.bytes <= available) return std::nullopt;
  return SpaceShortage{e.bytes, available};
}

std::string SizeText(uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " バイト";
  const char* const units[] = {"KB", "MB", "GB", "TB"};
  int u = 0;
  uint64_t unit = 1024;
  while (u < 3 && bytes / unit >= 1024) {
    unit *= 1024;
    ++u;
  }
  // One decimal, rounded, without the locale's decimal sign.
  uint64_t whole = bytes / unit;
  // Adding unit / 2 rounds to nearest: 1536 bytes give whole 1 and (5120 + 512) / 1024 = 5, "1.5
  // KB".
  uint64_t tenths = ((bytes % unit) * 10 + unit / 2) / unit;
  // 2047 bytes give 10 tenths, which carry into "2.0 KB".
  if (tenths == 10) {
    ++whole;
    tenths = 0;
  }
  return std::to_string(whole) + "." + std::to_string(tenths) + " " + units[u];
}

std::string NotEnoughSpaceQuestion(const SpaceShortage& s) {
  return "出力には約" + SizeText(s.needed) + "必要ですが、出力先の空きは" + SizeText(s.available) +
         "です。空きが足りなくなると途中までしか書き込めません。このまま出力しますか？";
}

std::string NotEnoughSpaceMessage(const SpaceShortage& s) {
  return "出力には約" + SizeText(s.needed) + "必要ですが、出力先の空きは" + SizeText(s.available) +
         "です。それでも出力するときは --force を付けてください";
}

bool ConfirmOutputSpace(const OutputEstimate& e) {
  const std::optional<SpaceShortage> s = CheckOutputSpace(e);
  return !s || GetDesktop().Confirm(NotEnoughSpaceQuestion(*s));
}
