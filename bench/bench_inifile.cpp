// Closing the window with a large settei.ini: eight pages each open the file,
// write their keys and save it, one after the other, or all of them into one
// IniSaveBatch (what the window does), which reads and writes the file once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/inifile.h"

namespace {

// A settings file of about `bytes`, most of it one section of keys.
std::string MakeFile(size_t bytes) {
  char tmpl[] = "/tmp/bench_inifile.XXXXXX";
  const std::string dir = ::mkdtemp(tmpl) ? tmpl : "/tmp";
  const std::string path = dir + "/settei.ini";
  std::ofstream f(path, std::ios::binary);
  f << "[Common]\r\nTID=1\r\n[Junk]\r\n";
  size_t n = 0;
  for (int i = 0; n < bytes; ++i) {
    const std::string line = "Key" + std::to_string(i) + "=" + std::string(40, 'x') + "\r\n";
    f << line;
    n += line.size();
  }
  return path;
}

void SavePages(const std::string& path) {
  for (int page = 0; page < 8; ++page) {
    IniFile ini(path);
    for (int k = 0; k < 20; ++k) ini.WriteString("Page" + std::to_string(page), "K" + std::to_string(k), "v");
    benchmark::DoNotOptimize(ini.Save());
  }
}

void BM_ClosePerPage(benchmark::State& state) {
  const std::string path = MakeFile(static_cast<size_t>(state.range(0)) << 20);
  for (auto _ : state) SavePages(path);
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

void BM_CloseBatched(benchmark::State& state) {
  const std::string path = MakeFile(static_cast<size_t>(state.range(0)) << 20);
  for (auto _ : state) {
    IniSaveBatch batch(path);
    SavePages(path);
    benchmark::DoNotOptimize(batch.Commit());
  }
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

BENCHMARK(BM_ClosePerPage)->Arg(4)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseBatched)->Arg(4)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
