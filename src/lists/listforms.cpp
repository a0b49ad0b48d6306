#include "lists/listforms.h"

IdentifyRequest ReadIdentifyForm(const IdentifyForm& form) {
  int32_t display[6];
  for (int d = 0; d < 6; ++d) display[d] = StrToInt(form.ivs[d]);
  int32_t storage[6];
  for (int d = 0; d < 6; ++d) storage[kDisplayToStorage[d]] = display[d];
  IdentifyRequest r;
  r.composite = cIVs::Pack(storage);
  r.natureIndex = form.nature;
  r.pattern = IdentifyPatternFor(form.pattern);
  return r;
}

namespace {

void ReadFilter(const FrameListForm& form, strShinyFilterRecord& f) {
  f.natureText = form.nature;
  f.abilityText = form.ability;
  f.genderMax = static_cast<uint8_t>(StrToIntDef(form.genderMax, 0));
  for (int i = 0; i < 6; ++i) f.ivMin[i] = static_cast<uint8_t>(StrToIntDef(form.ivMin[i], 16));
  f.hpTypeText = form.hpType;
  f.hpMinPower = StrToIntDef(form.hpPower, 0);
  f.shinyOnly = form.shiny;
  const uint32_t tid = static_cast<uint32_t>(StrToInt(form.tid));
  const uint32_t sid = static_cast<uint32_t>(StrToInt(form.sid));
  f.tsv = tid ^ sid;
}

}  // namespace

FrameListReading ReadFrameListForm(const FrameListForm& form, const ListMethodSettingRecord& method) {
  FrameListReading r;
  FrameListRequest& rq = r.request;
  rq.method = method;
  try {
    rq.run.count = StrToInt(form.count);
    if (rq.run.count > kMaxFrameCount) {
      rq.run.count = kMaxFrameCount;
      r.countLowered = true;
    }
    rq.seed = StrToU32(form.seed);
    r.seedRead = true;
    rq.syncIndex = form.sync;
    rq.kind = FrameListKindFromCaption(form.type);
    rq.run.offset = StartOffsetFrom(StrToInt64(form.start));
    ReadFilter(form, rq.filter);
  } catch (const ConvertError& e) {
    r.error = e;
  }
  return r;
}
