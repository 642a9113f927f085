// The Schafkopf table's keys and mouse buttons in the rounds before play,
// and the automatic continue after a round. The keys come from the
// keyboard table at the start of the Schafkopf rules record (entry n is the
// character at +2 + n): 4 "Ich spiele", 5 "Gut", 6 "Ja", 7 "Weiter"/"Nein",
// 8 confirm, 9 continue, 10..13 the four suits, 15 and 16 the game combo
// one row back and on. Return answers the continue or confirm button of
// the round.
#include <algorithm>

#include "host/dialog.h"
#include "host/window.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"

namespace ui {

using platform::Preferences;
using platform::SchafkopfRules;
using schafkopf::SchafkopfGame;

namespace {

// Entries of the keyboard table.
enum KeyEntry : int {
  kAnyKey = -1,
  kKeyPlay = 4,
  kKeyGood = 5,
  kKeyYes = 6,
  kKeyPassOrNo = 7,
  kKeyConfirm = 8,
  kKeyContinue = 9,
  kKeySuitFirst = 10,  // 10..13
  kKeyComboBack = 15,
  kKeyComboOn = 16,
};

// The items that stand for dialog items under other ids: the suit buttons
// (105..108) and the continue button of the compulsory-solo round (110).
bool IsKeyAlias(int item) { return item < 100 || (item >= 105 && item <= 108) || item == 110; }

}  // namespace

int SchafkopfTableView::CommandForKey(int key) {
  if (key >= 105 && key <= 108) return key + 30;
  if (key == 110) return kItemSkSoloDone;
  if ((key >= 130 && key <= 133) || (key >= 139 && key <= 145) || key == 146 || key == 147) return key;
  return FourPlayerTableView::CommandForKey(key);
}

namespace {

bool KeyMatches(const uint8_t* rules, int key, int entry) {
  if (entry == kAnyKey) return true;
  if (rules == nullptr || key <= 0 || entry < 0 || entry >= SchafkopfRules::kKeyTableLength) return false;
  return rules[SchafkopfRules::kKeyTable + entry] == key;
}

}  // namespace

bool SchafkopfTableView::KeyPressesButton(int key, int entry, int item) {
  if (schafGame_ == nullptr || !KeyMatches(schafGame_->SchafRulesBytes(), key, entry)) return false;
  const int id = IsKeyAlias(item) ? CommandForKey(item) : item;
  if (!Active(id)) return false;
  Command(id);
  return true;
}

bool SchafkopfTableView::KeyTogglesCheck(int key, int entry, int item) {
  if (schafGame_ == nullptr || !KeyMatches(schafGame_->SchafRulesBytes(), key, entry)) return false;
  const int id = IsKeyAlias(item) ? CommandForKey(item) : item;
  if (!Active(id)) return false;
  const bool checked = host::GetItemCheck(window_, id) == 0;
  host::SetItemCheck(window_, id, checked ? 1 : 0);
  // A suit button that became checked unchecks the other three; one that
  // was unchecked leaves no suit chosen.
  if (checked) HandleCommand(id);
  return true;
}

bool SchafkopfTableView::KeyStepsCombo(int key, int entry, int combo, bool up) {
  if (schafGame_ == nullptr || !KeyMatches(schafGame_->SchafRulesBytes(), key, entry) || !Active(combo))
    return false;
  const host::WindowId item = host::GetDialogItem(window_, combo);
  const int rows = host::EntryCount(item);
  if (rows <= 0) return true;
  const int now = host::GetSelection(item);
  const int row = std::clamp(now < 0 ? (up ? 0 : rows - 1) : now + (up ? 1 : -1), 0, rows - 1);
  host::SetSelection(item, row);
  HandleCommand(combo);
  return true;
}

void SchafkopfTableView::Key(int key) {
  SchafkopfGame* g = schafGame_;
  if (g == nullptr) {
    FourPlayerTableView::Key(key);
    return;
  }
  const bool ret = key == 13 || key == 3;
  auto any = [&](int item) { return ret && KeyPressesButton(key, kAnyKey, item); };
  const int state = g->stateWord;
  if (phase_ == kPhaseBidding && state == schafkopf::kBidFirstPass) {
    if (KeyPressesButton(key, kKeyPlay, kItemSkPlay) || KeyPressesButton(key, kKeyPassOrNo, kItemSkPass) ||
        KeyPressesButton(key, kKeyContinue, kItemSkRoundDone) || any(kItemSkRoundDone))
      return;
  } else if (phase_ == kPhaseDeclaring) {
    switch (state) {
      case schafkopf::kBidSoloQuestion:
        if (KeyPressesButton(key, kKeyYes, kItemSkSoloYes) || KeyPressesButton(key, kKeyPassOrNo, kItemSkSoloNo) ||
            KeyPressesButton(key, kKeyContinue, 110) || any(110))
          return;
        break;
      case schafkopf::kBidSeveral:
        if (any(kItemSkRoundDone)) return;
        break;
      case schafkopf::kBidNameGame:
        for (int s = 0; s < 4; ++s)
          if (KeyTogglesCheck(key, kKeySuitFirst + s, 105 + s)) return;
        if (KeyPressesButton(key, kKeyConfirm, kItemSkConfirm) || any(kItemSkConfirm)) return;
        break;
      default:
        if ((state == schafkopf::kBidAskLocalGame || state == schafkopf::kBidAskLocalGameAlone) &&
            KeyPressesButton(key, kKeyGood, kItemSkGiveUpBid))
          return;
        for (int s = 0; s < 4; ++s)
          if (KeyTogglesCheck(key, kKeySuitFirst + s, 105 + s)) return;
        if (KeyPressesButton(key, kKeyConfirm, kItemSkConfirm) || any(kItemSkConfirm)) return;
        if (KeyStepsCombo(key, kKeyComboOn, gameComboId_, true) || KeyStepsCombo(key, kKeyComboBack, gameComboId_, false))
          return;
        break;
    }
  }
  FourPlayerTableView::Key(key);
}

void SchafkopfTableView::DefaultButton() {
  const int state = BiddingStateWord();
  if (phase_ == kPhaseBidding) {
    for (int id : {130, 131, 141})
      if (Active(id)) return Command(id);
    return;
  }
  if (phase_ == kPhaseDeclaring) {
    if (state == schafkopf::kBidSoloQuestion) {
      if (Active(kItemSkSoloYes)) return Command(kItemSkSoloYes);
      if (Active(kItemSkSoloDone)) return Command(kItemSkSoloDone);
      return;
    }
    if (state == schafkopf::kBidSeveral) {
      if (Active(kItemSkRoundDone)) Command(kItemSkRoundDone);
      return;
    }
    if (Active(kItemSkConfirm)) Command(kItemSkConfirm);
    return;
  }
  FourPlayerTableView::DefaultButton();
}

void SchafkopfTableView::CancelButton() {
  if (phase_ == kPhaseBidding && BiddingStateWord() == schafkopf::kBidFirstPass && Active(kItemSkPass))
    Command(kItemSkPass);
}

void SchafkopfTableView::AutoContinueRound(int32_t now) {
  SchafkopfGame* g = schafGame_;
  if (g != nullptr && window_ != 0 && (phase_ == kPhaseBidding || phase_ == kPhaseDeclaring)) {
    // The round's continue button: with the automatic continue after the
    // pause of the settings, at once when the person deals (except at the
    // continue question, whose answers are to be seen first).
    const int button = Active(kItemSkRoundDone) ? kItemSkRoundDone : Active(kItemSkSoloDone) ? kItemSkSoloDone : 0;
    int dealer = 0;
    g->GetDealer(dealer);
    const bool immediate = dealer == 0 && g->stateWord != schafkopf::kBidSeveral;
    const bool autoOn = settings_ != nullptr && settings_->I16(Preferences::kAutoContinue) != 0;
    if (button == 0) {
      // A countdown left from before starts anew with the next button.
      if (autoContinueStart() > 0) StopAutoContinue();
    } else if (autoOn || immediate) {
      const int32_t delay = settings_ != nullptr ? settings_->U16(Preferences::kAutoContinuePause) * 5 - 20 : 0;
      if (autoContinueStart() <= 0) {
        autoStart_ = now;
      } else if (immediate || now - autoContinueStart() > delay) {
        StopAutoContinue();
        Command(button);
      }
    }
  }
}

}  // namespace ui
