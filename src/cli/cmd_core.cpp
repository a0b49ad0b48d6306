#include <iterator>

#include "cli/cli.h"
#include "core/identify.h"
#include "core/values.h"

namespace {

int RunIdentify(const std::vector<std::string>& args) {
  Options o(args, {{"ivs", "0,0,0,0,0,0"}, {"nature", "がんばりや"}, {"method", "Normal D/P or GBA"}});
  int32_t storage[6];
  OptIVs(o, "ivs", storage);
  std::vector<std::string> natures(kNatureNames.begin(), kNatureNames.end());
  const int nature = OptChoice(o, "nature", natures);
  const std::vector<std::string> methods(std::begin(kListMethodItems), std::end(kListMethodItems));
  const std::string method = methods[OptChoice(o, "method", methods)];
  ListMethodChange(method);
  const uint32_t composite = cIVs::Pack(storage);
  PrintLine(IdentifyHeaderLine(composite, nature));
  const IdentifyResult r = IdentifyCurrentSeed(composite, nature, method);
  for (const auto& line : r.memoLines) PrintLine(line);
  PrintLine("ListSeed=" + r.listSeedText);
  return 0;
}

}  // namespace

void RegisterCoreCommands(std::vector<Command>& table) {
  table.push_back({"identify",
                   "現在の乱数シードを特定: [--ivs H,A,B,C,D,S] [--nature 性格] "
                   "[--method \"Normal D/P or GBA\"|\"Non-Event D/P or GBA\"|\"Normal GBA\"]",
                   RunIdentify});
}
