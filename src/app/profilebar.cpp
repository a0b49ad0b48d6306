#include "app/profilebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/settings.h"
#include "platform/convert.h"
#include "platform/desktop.h"
#include "platform/messages.h"
#include "platform/qt/gui.h"
#include "platform/qt/runner.h"

namespace {

// The ID and secret ID edits of every page; "" where a page has no secret ID.
struct IdEdits {
  const char* tid;
  const char* sid;
};
constexpr IdEdits kIdEdits[] = {{"ListTID", "ListSID"},       {"ListShinyTID", ""}, {"TIDEdit", "SIDEdit"},
                                {"ListEggTID", "ListEggSID"}, {"L2TID", "L2SID"},   {"WildTID", "WildSID"}};
// Game version selectors of pages that have one (index into the versions of
// kGameVersionNames, or the page's own captions when it offers fewer).
constexpr const char* kVersionCombos[] = {"WildVersion"};

void SetIfPresent(const char* name, const std::string& text) {
  if (*name && Form() && Form()->findChild<QLineEdit*>(QString::fromUtf8(name))) SetText(name, text);
}

// An ID edit's number, refused outside 0-65535.
uint32_t ReadId(const char* edit) {
  const int64_t v = StrToInt64(Text(edit));
  if (v < 0 || v > 0xFFFF) throw ConvertError("IDと裏IDは0から65535までの値にしてください (" + Text(edit) + ")");
  return static_cast<uint32_t>(v);
}

}  // namespace

ProfileBar::ProfileBar(QWidget* parent) : QWidget(parent) {
  setObjectName("ProfileBar");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel("トレーナー", this));
  list_ = new QComboBox(this);
  list_->setObjectName("ProfileList");
  list_->setMinimumContentsLength(12);
  row->addWidget(list_);
  version_ = new QComboBox(this);
  version_->setObjectName("ProfileVersion");
  for (const char* v : kGameVersionNames) version_->addItem(Q(v));
  row->addWidget(version_);
  const char* tip =
      "このトレーナーのIDと裏ID。トレーナーを選ぶと各ページのID欄に入ります。"
      "ページのID欄を書き換えてもそのページだけが変わり、トレーナーを選び直すとここの値に戻ります。"
      "「IDを保存」「追加」はこの欄の値を保存します。";
  row->addWidget(new QLabel("ID", this));
  tid_ = MakeEdit(this, "ProfileTID", "0");
  row->addWidget(tid_);
  row->addWidget(new QLabel("裏ID", this));
  sid_ = MakeEdit(this, "ProfileSID", "0");
  row->addWidget(sid_);
  for (QLineEdit* e : {tid_, sid_}) {
    e->setMaximumWidth(70);
    e->setToolTip(Q(tip));
  }
  const struct {
    const char* name;
    const char* caption;
    void (ProfileBar::*run)();
  } buttons[] = {{"ProfileSave", "IDを保存", &ProfileBar::SaveIds},
                 {"ProfileAdd", "追加", &ProfileBar::Add},
                 {"ProfileRename", "名前変更", &ProfileBar::Rename},
                 {"ProfileDelete", "削除", &ProfileBar::Remove}};
  for (const auto& b : buttons) {
    QPushButton* button = MakeButton(this, b.name, b.caption);
    row->addWidget(button);
    auto run = b.run;
    OnClick(button, [this, run] { (this->*run)(); });
  }
  row->addStretch(1);
  connect(list_, &QComboBox::activated, this, [this](int i) { RunHandler([this, i] { Choose(i); }); });

  set_ = ReadProfiles(IniFile(SettingsPath()));
  if (set_.capped) GetDesktop().ShowMessage(DroppedProfilesMessage(set_.found, set_.dropped));
  Refill();
}

void ProfileBar::Refill() {
  const QSignalBlocker block(list_);
  list_->clear();
  for (const TrainerProfile& p : set_.profiles) list_->addItem(Q(p.name));
  list_->setCurrentIndex(set_.current);
  const TrainerProfile& p = set_.profiles[static_cast<size_t>(set_.current)];
  version_->setCurrentIndex(p.version);
  tid_->setText(Q(std::to_string(p.tid)));
  sid_->setText(Q(std::to_string(p.sid)));
}

Trainer ProfileBar::Current() const {
  const TrainerProfile& p = set_.profiles[static_cast<size_t>(set_.current)];
  return {static_cast<GameVersion>(p.version), p.tid, p.sid};
}

void ProfileBar::Apply() {
  const TrainerProfile& p = set_.profiles[static_cast<size_t>(set_.current)];
  for (const IdEdits& e : kIdEdits) {
    SetIfPresent(e.tid, std::to_string(p.tid));
    SetIfPresent(e.sid, std::to_string(p.sid));
  }
  version_->setCurrentIndex(p.version);
  tid_->setText(Q(std::to_string(p.tid)));
  sid_->setText(Q(std::to_string(p.sid)));
  for (const char* name : kVersionCombos) {
    auto* c = Form() ? Form()->findChild<QComboBox*>(QString::fromUtf8(name)) : nullptr;
    if (!c) continue;
    const int i = c->findText(Q(kGameVersionNames[static_cast<size_t>(p.version)]));
    if (i >= 0) c->setCurrentIndex(i);
  }
  Announce();
}

void ProfileBar::takeIds(const Trainer& t) {
  version_->setCurrentIndex(static_cast<int>(t.version));
  tid_->setText(Q(std::to_string(t.tid)));
  sid_->setText(Q(std::to_string(t.sid)));
}

bool ProfileBar::Store() {
  IniFile ini(SettingsPath());
  WriteProfiles(ini, set_);
  if (ini.Save()) return true;
  GetDesktop().ShowError(SettingsNotSavedMessage(ini.Error()));
  return false;
}

void ProfileBar::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(set_.profiles.size())) return;
  set_.current = index;
  Apply();
  Store();
}

void ProfileBar::SaveIds() {
  const uint32_t tid = ReadId("ProfileTID");
  const uint32_t sid = ReadId("ProfileSID");
  TrainerProfile& p = set_.profiles[static_cast<size_t>(set_.current)];
  p.tid = tid;
  p.sid = sid;
  p.version = version_->currentIndex();
  Apply();
  if (Store())
    ShowStatusMessage("「" + p.name + "」のID " + std::to_string(tid) + "・裏ID " + std::to_string(sid) + "・" +
                      kGameVersionNames[static_cast<size_t>(p.version)] + " を保存しました");
}

void ProfileBar::Add() {
  const std::string suggested = "トレーナー" + std::to_string(set_.profiles.size() + 1);
  const std::optional<std::string> name = GetDesktop().AskText("新しいトレーナーの名前", suggested);
  if (!name || name->empty()) return;
  for (const TrainerProfile& p : set_.profiles)
    if (p.name == *name) {
      GetDesktop().ShowMessage("同じ名前のトレーナーがあります: " + *name);
      return;
    }
  const uint32_t tid = ReadId("ProfileTID");
  const uint32_t sid = ReadId("ProfileSID");
  set_.profiles.push_back({*name, version_->currentIndex(), tid, sid});
  set_.current = static_cast<int>(set_.profiles.size()) - 1;
  Refill();
  Apply();
  Store();
}

void ProfileBar::Rename() {
  TrainerProfile& p = set_.profiles[static_cast<size_t>(set_.current)];
  const std::optional<std::string> name = GetDesktop().AskText("トレーナーの名前", p.name);
  if (!name || name->empty() || *name == p.name) return;
  for (const TrainerProfile& other : set_.profiles)
    if (other.name == *name) {
      GetDesktop().ShowMessage("同じ名前のトレーナーがあります: " + *name);
      return;
    }
  p.name = *name;
  Refill();
  Store();
}

void ProfileBar::Remove() {
  if (set_.profiles.size() == 1) {
    GetDesktop().ShowMessage("最後のトレーナーは削除できません");
    return;
  }
  const std::string name = set_.profiles[static_cast<size_t>(set_.current)].name;
  if (!GetDesktop().Confirm("「" + name + "」を削除しますか？")) return;
  set_.profiles.erase(set_.profiles.begin() + set_.current);
  set_.current = std::max(0, set_.current - 1);
  Refill();
  Apply();
  Store();
}
