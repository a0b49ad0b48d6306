/*
 * Registers the identify command, which works out the current random seed from a creature's IVs
 * and nature. With --iv-sets the whole argument list goes to RunIdentifyRanges. Otherwise the
 * options become form texts, the form becomes a request, and the result is printed as a header,
 * memo lines and a ListSeed line.
 */
#include <iterator>

#include "cli/cli.h"
#include "core/identify.h"
#include "core/values.h"
#include "lists/listforms.h"

namespace {

int RunIdentify(const std::vector<std::string>& args) {
  if (GivesOption(args, "iv-sets")) return RunIdentifyRanges(args);
  Options o(args, {{"ivs", "0,0,0,0,0,0"}, {"nature", "がんばりや"}, {"method", "Normal D/P or GBA"}});
  int32_t storage[6];
  OptIVs(o, "ivs", storage);
  IdentifyForm form;
  // OptIVs fills storage order but the form wants display order, so form slot d reads
  // storage[kDisplayToStorage[d]].
  for (int d = 0; d < 6; ++d) form.ivs[d] = std::to_string(storage[kDisplayToStorage[d]]);
  std::vector<std::string> natures(kNatureNames.begin(), kNatureNames.end());
  form.nature = OptChoice(o, "nature", natures);
  const std::vector<std::string> methods(std::begin(kListMethodItems), std::end(kListMethodItems));
  // OptChoice returns an index; the form takes the pattern as text, so the index is turned back
  // into its list item.
  form.pattern = methods[OptChoice(o, "method", methods)];
  const IdentifyRequest rq = ReadIdentifyForm(form);
  PrintLine(IdentifyHeaderLine(rq.composite, rq.natureIndex));
  const IdentifyResult r = IdentifyCurrentSeed(rq.composite, rq.natureIndex, rq.pattern);
  for (const auto& line : r.memoLines) PrintLine(line);
  PrintLine("ListSeed=" + r.listSeedText);
  return 0;
}

}  // namespace

void RegisterCoreCommands(std::vector<Command>& table) {
  table.push_back({"identify",
                   "現在の乱数シードを特定: [--ivs H,A,B,C,D,S] [--nature 性格] "
                   "[--method \"Normal D/P or GBA\"|\"Non-Event D/P or GBA\"|\"Normal GBA\"]; "
                   "個体値の範囲から: --iv-sets 30-31,12/14,… [--nature 性格] [--method …] [--species 名前] "
                   "[--tid ID --sid 裏ID] [--characteristic 個性] [--hp-type タイプ] [--hp-power N] [--limit N]",
                   RunIdentify});
}
