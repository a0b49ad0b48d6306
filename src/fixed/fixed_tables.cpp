/*
 * Describes the columns of three result tables: rows listed frame by frame, rows found by a
 * search, and date-shaped seed hits. A column pairs a header with a function that turns a row into
 * text, and some add a second function giving the raw integer. The two row tables put their own
 * seed columns first and then append the same creature columns, so a change to those shows in
 * both.
 */
#include "core/chatot.h"
#include "core/species.h"
#include "core/values.h"
#include "fixed/fixed.h"
#include "platform/convert.h"

namespace {

using Col = TableColumn<StaticRow>;

// The composite packs six 5-bit IVs in storage order while the table shows H A B C D S, so the
// lookup finds the place first. Storage place 5, for example, shifts by 25 and the mask keeps what
// were bits 25 to 29.
int64_t IvKey(const StaticRow& r, int display) {
  return (r.ivs >> (5 * kDisplayToStorage[static_cast<size_t>(display)])) & 31;
}
std::string IvText(const StaticRow& r, int display) { return std::to_string(IvKey(r, display)); }
// Blank where the row has no PID (the Manaphy egg).
std::string IfPid(const StaticRow& r, std::string s) { return r.hasPid ? s : std::string(); }

// Both the list and the search store syncNature 0 for leads other than Synchronize, so the nature
// is shown for Synchronize alone.
std::string LeadText(const StaticRow& r) {
  if (r.lead == static_cast<uint8_t>(StaticLead::Synchronize))
    return std::string("シンクロ（") + kNatureNames[r.syncNature] + "）";
  return kStaticLeadNames[r.lead];
}

// An egg row is blank in the PID, nature, ability and gender texts, yet the PID and nature keys
// still read the stored PID of 0 and give 0.
std::vector<Col> CreatureColumns() {
  return {
      {"先頭", LeadText},
      {"ポケモン", [](const StaticRow& r) { return StaticTemplateName(r.tpl); }},
      {"Lv", [](const StaticRow& r) { return std::to_string(kStaticTemplates[r.tpl].level); }},
      {"性格値", [](const StaticRow& r) { return IfPid(r, HexSeed(r.pid)); },
       [](const StaticRow& r) { return int64_t{r.pid}; }},
      {"性格", [](const StaticRow& r) { return IfPid(r, kNatureNames[r.pid % 25]); },
       [](const StaticRow& r) { return int64_t{r.pid % 25}; }},
      {"特性", [](const StaticRow& r) { return IfPid(r, AbilityText(r.pid & 1)); }},
      {"性別", [](const StaticRow& r) { return IfPid(r, GenderSymbol(static_cast<Gender>(r.gender))); }},
      {"H", [](const StaticRow& r) { return IvText(r, 0); }, [](const StaticRow& r) { return IvKey(r, 0); }},
      {"A", [](const StaticRow& r) { return IvText(r, 1); }, [](const StaticRow& r) { return IvKey(r, 1); }},
      {"B", [](const StaticRow& r) { return IvText(r, 2); }, [](const StaticRow& r) { return IvKey(r, 2); }},
      {"C", [](const StaticRow& r) { return IvText(r, 3); }, [](const StaticRow& r) { return IvKey(r, 3); }},
      {"D", [](const StaticRow& r) { return IvText(r, 4); }, [](const StaticRow& r) { return IvKey(r, 4); }},
      {"S", [](const StaticRow& r) { return IvText(r, 5); }, [](const StaticRow& r) { return IvKey(r, 5); }},
      {"めざパ",
       [](const StaticRow& r) {
         // Worked out from the IVs alone, so it is filled for rows without a PID too.
         const cIVs ivs(r.ivs);
         return std::string(ivs.HiddenPowerTypeName()) + " " + std::to_string(ivs.HiddenPowerPower());
       }},
      {"色違い", [](const StaticRow& r) { return std::string(r.shiny ? "★" : ""); }},
      {"ペラップ", [](const StaticRow& r) { return std::string(kChatotBandNames[r.band]); },
       [](const StaticRow& r) { return int64_t{r.band}; }},
      {"先の鳥の消費",
       [](const StaticRow& r) { return kStaticTemplates[r.tpl].bird > 0 ? std::to_string(r.before) : std::string(); },
       [](const StaticRow& r) { return int64_t{r.before}; }},
  };
}

}  // namespace

const std::vector<Col>& StaticListColumns() {
  // Initialised once, even if several threads make the first call together; later calls return the
  // same vector.
  static const std::vector<Col> cols = [] {
    std::vector<Col> c = {
        {"フレーム", [](const StaticRow& r) { return std::to_string(r.frame); },
         [](const StaticRow& r) { return r.frame; }},
        {"シード", [](const StaticRow& r) { return HexSeed(r.seed); },
         [](const StaticRow& r) { return int64_t{r.seed}; }},
    };
    for (auto& col : CreatureColumns()) c.push_back(col);
    return c;
  }();
  return cols;
}

// A negative frame is the mark Emit leaves when the walk found no date-shaped seed. The texts test
// it because dateSeed and otherDates are then 0 and would read as real values; the keys still
// return -1 and 0.
const std::vector<Col>& StaticSearchColumns() {
  static const std::vector<Col> cols = [] {
    std::vector<Col> c = {
        {"シード", [](const StaticRow& r) { return HexSeed(r.seed); },
         [](const StaticRow& r) { return int64_t{r.seed}; }},
        {"初期シード",
         [](const StaticRow& r) { return r.frame < 0 ? std::string("見つかりませんでした") : HexSeed(r.dateSeed); },
         [](const StaticRow& r) { return int64_t{r.dateSeed}; }},
        {"回前", [](const StaticRow& r) { return r.frame < 0 ? std::string() : std::to_string(r.frame); },
         [](const StaticRow& r) { return r.frame; }},
        {kOtherDatesHeader,
         [](const StaticRow& r) { return r.frame < 0 ? std::string() : std::to_string(r.otherDates); },
         [](const StaticRow& r) { return int64_t{r.otherDates}; }},
    };
    for (auto& col : CreatureColumns()) c.push_back(col);
    return c;
  }();
  return cols;
}

const std::vector<TableColumn<DateSeedHit>>& DateSeedHitColumns() {
  static const std::vector<TableColumn<DateSeedHit>> cols = {
      {"初期シード", [](const DateSeedHit& h) { return HexSeed(h.seed); },
       [](const DateSeedHit& h) { return int64_t{h.seed}; }},
      {"回前", [](const DateSeedHit& h) { return std::to_string(h.frames); },
       [](const DateSeedHit& h) { return h.frames; }},
  };
  return cols;
}
