#pragma once
// Room for a run's output: how many bytes a run will write at most, the free
// space of the folder it writes into, and the question to ask when it will not
// fit. Free space comes from a probe (statvfs); tests install a stand-in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class FreeSpaceProbe {
 public:
  virtual ~FreeSpaceProbe() = default;
  // Bytes an ordinary user may still write into the file system holding dir;
  // std::nullopt when that cannot be told.
  virtual std::optional<uint64_t> FreeBytes(const std::string& dir) = 0;
};

FreeSpaceProbe& GetFreeSpaceProbe();
// Installs p (not owned); nullptr restores the statvfs probe.
void SetFreeSpaceProbe(FreeSpaceProbe* p);

// A stand-in that reports a fixed amount (tests).
class FixedFreeSpace final : public FreeSpaceProbe {
 public:
  explicit FixedFreeSpace(std::optional<uint64_t> b) : bytes(b) {}
  std::optional<uint64_t> FreeBytes(const std::string& dir) override {
    asked.push_back(dir);
    return bytes;
  }
  std::optional<uint64_t> bytes;
  std::vector<std::string> asked;
};

// What a run will write: the files it creates anew (paths) and their bytes
// together, counted as if every line were written.
struct OutputEstimate {
  uint64_t bytes = 0;
  std::vector<std::string> files;
};

// When the output will not fit: the bytes it needs and those it can have (the
// free space plus what the files it replaces hold now).
struct SpaceShortage {
  uint64_t needed = 0;
  uint64_t available = 0;
};
// Compares the estimate with the room of the output folder; std::nullopt when
// it fits or when the free space cannot be told.
std::optional<SpaceShortage> CheckOutputSpace(const OutputEstimate& e);

// "512 バイト", "1.5 KB", "32.0 GB" (1 KB = 1024 bytes).
std::string SizeText(uint64_t bytes);
// The window's OK/Cancel question, and the command line's refusal.
std::string NotEnoughSpaceQuestion(const SpaceShortage& s);
std::string NotEnoughSpaceMessage(const SpaceShortage& s);

// The window's check before a run: true when the output fits or the user
// answers OK to the question (through the desktop's Confirm).
bool ConfirmOutputSpace(const OutputEstimate& e);
