// frame-list: the frame lists of the "list" page's STEP-2.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/cli.h"
#include "core/filters.h"
#include "core/identify.h"
#include "core/values.h"
#include "lists/framelist.h"
#include "lists/listforms.h"
#include "platform/outfile.h"

namespace {

// The "any" item takes index 0, so names[n] ends up at index n + 1. The pointer must lead to at
// least count names.
std::vector<std::string> WithAny(const char* const* names, size_t count) {
  std::vector<std::string> items{kAnyChoice};
  items.insert(items.end(), names, names + count);
  return items;
}

// Goes from options to form, from form to request, and then writes two sets of lists under one
// folder lock. Returns 1 if the folder or a file failed.
int RunFrameList(const std::vector<std::string>& args) {
  Options o(args, {{"seed", "0"},
                   {"type", kListTypeItems[1]},
                   {"sync", kNatureNames[13]},
                   {"count", "65000"},
                   {"start", "1"},
                   {"method", kListMethodItems[0]},
                   {"nature", kNatureNames[13]},
                   {"ability", kAnyChoice},
                   {"gender-max", "255"},
                   {"iv-min", "0,0,0,0,0,0"},
                   {"hp-type", kAnyChoice},
                   {"hp-power", "0"},
                   {"shiny", "no"},
                   {"tid", "0"},
                   {"sid", "0"},
                   {"force", "no"}});
  // Every input is checked before anything is written.
  FrameListForm form;
  // Numbers are parsed and turned back into text, because the form holds texts as edit boxes do.
  // The form reader so gets plain decimal digits.
  form.count = std::to_string(OptInt(o, "count"));
  form.seed = std::to_string(OptInt64(o, "seed"));
  std::vector<std::string> syncItems(kNatureNames.begin(), kNatureNames.end());
  // Added at the end, so that the natures before it keep their own index; form.sync stores that
  // index.
  syncItems.push_back(kAllNaturesItem);
  form.sync = OptChoice(o, "sync", syncItems);
  form.type = kListTypeItems[OptChoice(o, "type", {kListTypeItems[0], kListTypeItems[1], kListTypeItems[2]})];
  form.start = std::to_string(OptInt64(o, "start"));
  // The cast relies on kListMethodItems and ListPattern having the same order.
  const ListPattern pattern =
      static_cast<ListPattern>(OptChoice(o, "method", {kListMethodItems[0], kListMethodItems[1], kListMethodItems[2]}));

  const std::vector<std::string> natures = WithAny(kNatureNames.data(), 25);
  // OptChoice checks the text and returns its position; the form wants the text of the item, so it
  // is looked up again. The ability and the Hidden Power type go the same way.
  form.nature = natures[OptChoice(o, "nature", natures)];
  const std::vector<std::string> abilities = {kAnyChoice, kAbility1, kAbility2};
  form.ability = abilities[OptChoice(o, "ability", abilities)];
  form.genderMax = std::to_string(OptInt(o, "gender-max"));
  int32_t ivMin[6];
  OptIVs(o, "iv-min", ivMin);
  for (int i = 0; i < 6; ++i) form.ivMin[i] = std::to_string(ivMin[i]);
  const std::vector<std::string> types = WithAny(kHiddenPowerTypeNames.data(), 16);
  form.hpType = types[OptChoice(o, "hp-type", types)];
  form.hpPower = std::to_string(OptInt(o, "hp-power"));
  form.shiny = OptYesNo(o, "shiny");
  form.tid = std::to_string(OptInt(o, "tid"));
  form.sid = std::to_string(OptInt(o, "sid"));
  const FrameListReading reading = ReadFrameListForm(form, ListMethodSettingFor(pattern));
  // Thrown before the folder is made or locked, so a refused form leaves the disk untouched.
  if (reading.error) throw *reading.error;
  FrameListRequest rq = reading.request;
  // Each failed file is named once, with its path and the system's reason.
  std::vector<FileFailure> failures;
  // Both writers add to this local list through the pointer in the request, so it must outlive
  // them.
  rq.run.failures = &failures;

  std::vector<std::string> memo;
  if (reading.countLowered) memo.push_back(kFrameCountLimitMessage);
  // Comes before the folder is created. It gets the options as well, since --force lets a run go
  // on without enough space.
  RequireOutputSpace(o, EstimateFrameListOutput(rq));
  bool ok = EnsureOutputDir();
  if (!ok) {
    std::cerr << "出力用フォルダを作れませんでした: " << kOutputDir << " (" << std::strerror(errno) << ")\n";
  } else {
    // The files of one run are one set: another run writing into the folder
    // is waited for.
    const OutputFolderLock lock("dprng-cli frame-list", [](const std::string& holder) {
      std::cerr << "出力用フォルダ " << kOutputDir << " は別の実行 (" << holder
                << ") が使っています。終わるまで待ちます\n";
    });
    // The plain list is tried after full success, or when each failed file has a non-empty kept,
    // which means that it had been created. Its call stands left of "&& ok", so it runs even after
    // a failed first step, while that failure still decides the exit status.
    ok = WriteFrameLists(rq, memo).written;
    // A file that could not be created: the rest of the set is not tried.
    if (ok || std::all_of(failures.begin(), failures.end(), [](const FileFailure& f) { return !f.kept.empty(); }))
      ok = WritePlainList(rq, true, memo) && ok;
  }
  // What went wrong goes to standard error, the rest of the memo to standard output.
  for (const FileFailure& f : failures) std::cerr << FileFailureMessage(f) << "\n";
  // Lines about failed files are left out, as the loop above has already reported them. The
  // incomplete-write line is matched by its beginning, since more text may follow it.
  for (const auto& line : memo)
    if (line != kCannotCreateMessage && line.rfind(kIncompleteWriteMessage, 0) != 0) PrintLine(line);
  return ok ? 0 : 1;
}

}  // namespace

// The defaults in the help text are typed by hand, such as 65000 for --count, and must be changed
// together with the table in RunFrameList.
void RegisterListsCommands(std::vector<Command>& table) {
  table.push_back(
      {"frame-list",
       "フレームリストを output/ に出力: [--seed 0] [--type シンクロ有り|シンクロ無し|徘徊] "
       "[--sync ようき|…|全て出力] [--count 65000] [--start 1] [--method \"Normal D/P or GBA\"] "
       "フィルタ: [--nature 指定無し|性格] [--ability 指定無し|特性１|特性２] [--gender-max 255] "
       "[--iv-min H,A,B,C,D,S] [--hp-type 指定無し|タイプ] [--hp-power 0] [--shiny yes|no] [--tid 0] [--sid 0] "
       "[--force (出力先の空きが足りなくても出力)]",
       RunFrameList});
}
