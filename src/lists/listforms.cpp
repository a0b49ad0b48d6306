/*
 * Turns the texts, indexes and check states of the list page's forms into engine requests. Most
 * readers let a ConvertError pass to the caller, so the order of the conversions decides which bad
 * field is reported; ReadFrameListForm instead catches it and returns it with the fields read so
 * far.
 */
#include "lists/listforms.h"

IdentifyRequest ReadIdentifyForm(const IdentifyForm& form) {
  int32_t display[6];
  for (int d = 0; d < 6; ++d) display[d] = StrToInt(form.ivs[d]);
  int32_t storage[6];
  // Reordered in a second pass, so the conversions above run in display order and the first bad
  // edit on screen is the one reported.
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
  // The cast keeps the low 8 bits: 256 becomes 0 and -1 becomes 255.
  f.genderMax = static_cast<uint8_t>(StrToIntDef(form.genderMax, 0));
  for (int i = 0; i < 6; ++i) f.ivMin[i] = static_cast<uint8_t>(StrToIntDef(form.ivMin[i], 16));
  f.hpTypeText = form.hpType;
  f.hpMinPower = StrToIntDef(form.hpPower, 0);
  f.shinyOnly = form.shiny;
  const uint32_t tid = static_cast<uint32_t>(StrToInt(form.tid));
  const uint32_t sid = static_cast<uint32_t>(StrToInt(form.sid));
  // Only the XOR of the two IDs is kept, so the filter cannot give back either ID.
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
    // Set only once the conversion has returned, so a bad seed text leaves it false.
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

InverseListRequest ReadInverseListForm(const InverseListForm& form) {
  InverseListRequest r;
  r.seed = StrToU32(form.seed);
  r.count = StrToInt64(form.count);
  r.timeOnly = form.timeOnly;
  // Otherwise both fields are left unread, so a text there that is no number raises nothing.
  if (r.timeOnly && r.count > 0) {
    r.lowMax = StrToU32(form.lowMax);
    r.hour = StrToInt(form.hour);
  }
  return r;
}

EncountCheckReading ReadEncountCheckForm(const EncountCheckForm& form) {
  EncountCheckReading reading;
  // Converted before the other fields, so a bad target is the first to be reported.
  const int64_t target = StrToInt64(form.target);
  EncountCheckRequest& r = reading.request;
  r.seed = StrToU32(form.seed);
  r.value1 = StrToInt(form.value1);
  r.value2 = StrToInt(form.value2);
  r.party = StrToInt(form.party);
  r.kind = EncounterAreaFromCaption(form.type);
  reading.targetInRange = EncountTargetInRange(target);
  if (reading.targetInRange) r.target = static_cast<uint32_t>(target);
  return reading;
}

EggListRequest ReadEggListForm(const EggListForm& form) {
  // Item 0 gives kEggAny and item 3 gives 2; no selection, -1, gives -2.
  const auto choice = [](int index) { return index == 0 ? kEggAny : index - 1; };
  EggListRequest r;
  r.nature = choice(form.nature);
  r.ability = choice(form.ability);
  r.genderBelow = StrToInt(form.genderBelow);
  r.reroll = form.reroll;
  r.shinyOnly = form.shinyOnly;
  r.sid = StrToU32(form.sid);
  r.tid = StrToU32(form.tid);
  r.seed = StrToU32(form.seed);
  return r;
}

SecretIdRequest ReadSecretIdForm(const SecretIdForm& form) {
  SecretIdRequest r;
  r.tid = static_cast<uint32_t>(StrToInt(form.tid));
  r.pid = StrToU32(form.pid);
  return r;
}
