// frame-list: the frame lists of the "list" page's STEP-2.
#include <iostream>

#include "cli/cli.h"
#include "core/filters.h"
#include "core/identify.h"
#include "core/values.h"
#include "lists/framelist.h"
#include "platform/outfile.h"

namespace {

std::vector<std::string> WithAny(const char* const* names, size_t count) {
  std::vector<std::string> items{kAnyChoice};
  items.insert(items.end(), names, names + count);
  return items;
}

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
  // Every input is read before anything is written.
  FrameListRun run;
  run.count = OptInt(o, "count");
  const uint32_t seed = static_cast<uint32_t>(OptInt64(o, "seed"));
  std::vector<std::string> syncItems(kNatureNames.begin(), kNatureNames.end());
  syncItems.push_back(kAllNaturesItem);
  const int32_t syncIndex = OptChoice(o, "sync", syncItems);
  const std::string type = kListTypeItems[OptChoice(o, "type", {kListTypeItems[0], kListTypeItems[1], kListTypeItems[2]})];
  run.offset = StartOffsetFrom(OptInt64(o, "start"));
  const std::string method =
      kListMethodItems[OptChoice(o, "method", {kListMethodItems[0], kListMethodItems[1], kListMethodItems[2]})];

  strShinyFilterRecord f = strShinyFilter;
  const std::vector<std::string> natures = WithAny(kNatureNames.data(), 25);
  f.natureText = natures[OptChoice(o, "nature", natures)];
  const std::vector<std::string> abilities = {kAnyChoice, kAbility1, kAbility2};
  f.abilityText = abilities[OptChoice(o, "ability", abilities)];
  f.genderBound = static_cast<uint8_t>(OptInt(o, "gender-max"));
  int32_t ivMin[6];
  OptIVs(o, "iv-min", ivMin);
  for (int i = 0; i < 6; ++i) f.ivMin[i] = static_cast<uint8_t>(ivMin[i]);
  const std::vector<std::string> types = WithAny(kHiddenPowerTypeNames.data(), 16);
  f.hpTypeText = types[OptChoice(o, "hp-type", types)];
  f.hpMinPower = OptInt(o, "hp-power");
  f.shinyOnly = OptYesNo(o, "shiny");
  f.tsv = static_cast<uint32_t>(OptInt(o, "tid")) ^ static_cast<uint32_t>(OptInt(o, "sid"));
  strShinyFilter = f;
  ListMethodChange(method);

  std::vector<std::string> memo;
  if (run.count > kMaxFrameCount) {
    run.count = kMaxFrameCount;
    memo.push_back(kFrameCountLimitMessage);
  }
  RequireOutputSpace(o, EstimateFrameListOutput(seed, type, syncIndex, run));
  bool ok = EnsureOutputDir();
  if (!ok) {
    memo.push_back(kCannotCreateMessage);
  } else {
    ok = WriteFrameLists(seed, type, syncIndex, run, memo).written;
    ok = WritePlainList(seed, true, run, memo) && ok;
  }
  // What went wrong goes to standard error, the rest of the memo to standard output.
  for (const auto& line : memo) {
    if (line == kCannotCreateMessage || line.rfind(kIncompleteWriteMessage, 0) == 0) {
      std::cerr << line << "\n";
    } else {
      PrintLine(line);
    }
  }
  return ok ? 0 : 1;
}

}  // namespace

void RegisterListsCommands(std::vector<Command>& table) {
  table.push_back({"frame-list",
                   "フレームリストを output/ に出力: [--seed 0] [--type シンクロ有り|シンクロ無し|徘徊] "
                   "[--sync ようき|…|全て出力] [--count 65000] [--start 1] [--method \"Normal D/P or GBA\"] "
                   "フィルタ: [--nature 指定無し|性格] [--ability 指定無し|特性１|特性２] [--gender-max 255] "
                   "[--iv-min H,A,B,C,D,S] [--hp-type 指定無し|タイプ] [--hp-power 0] [--shiny yes|no] [--tid 0] [--sid 0] "
                   "[--force (出力先の空きが足りなくても出力)]",
                   RunFrameList});
}
