// The Skat table's commands: the buttons of the auction and the
// declaration, the local player's card and "Weiter", Kontra and Re,
// claiming the rest, giving up, replaying, the suggestion, leaving for the
// reception, the final standing of a series and the game menu's state.
#include <algorithm>

#include "game/score_sheet.h"
#include "game/skat_claim.h"
#include "game/skat_codes.h"
#include "game/skat_game.h"
#include "host/dialog.h"
#include "host/menu.h"
#include "host/window.h"
#include "league/game_server.h"
#include "media/sound_player.h"
#include "platform/alerts.h"
#include "platform/core/system_services.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/string_list.h"
#include "platform/input.h"
#include "platform/ports.h"
#include "skat_player/bid_values.h"
#include "ui/info_windows/info_windows.h"
#include "ui/rooms/reception_panel.h"
#include "ui/dialogs/settings_dialogs.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui/dialogs/small_dialogs.h"

namespace ui {

using platform::Preferences;

namespace {

constexpr int16_t kTableList = 1501;
constexpr int16_t kLabelList = 1503;
constexpr int16_t kQuestionList = 1400;
// The bits of the stake modifiers chosen at a room's entrance.
constexpr int kModifierBitsOffset = Preferences::kStakeModifiers + 2;
// These are single bits tested with &, so several rules can hold at once: a word of 5 (1 | 4)
// makes a refused card lose the game and also switches the suggestion item off.
constexpr int kModifierDiscardLoses = 1;
constexpr int kModifierWrongMoment = 2;
constexpr int kModifierNoSuggestion = 4;

// A depth above zero means a sound call is still in progress. Command drops whatever arrives
// during that time, without a beep.
bool VoicePlaying() { return media::SoundCallDepth > 0; }

// Returns the index of the lowest set bit among the four suit bits: mask 4 gives 2. A mask without
// a suit bit, such as that of a Grand, gives -1, which ShowDeclaration uses to go on to the other
// kinds.
int SuitOfMask(int mask) {
  for (int s = 0; s < 4; ++s) {
    if (mask & (1 << s)) return s;
  }
  return -1;
}

}  // namespace

// --- Commands ----------------------------------------------------------------------

bool SkatTableView::SeriesOver() {
  // The installed hook takes precedence over the server instance. With neither of them, or without
  // a game, the series counts as still running.
  if (Services().sessionOverForTable) return Services().sessionOverForTable();
  if (league::ServerInstance == nullptr || skatGame_ == nullptr) return false;
  return league::ServerInstance->IsSessionOver(static_cast<const uint8_t*>(skatGame_->scoreSheet()));
}

// Central dispatcher for the table's item ids. In the reception and the cemetery the id goes to
// the reception panel instead, and nothing of the table is touched. Other methods call it too:
// ClaimRest sends kItemContinue through here to settle a waiting trick.
void SkatTableView::Command(int id) {
  if (VoicePlaying()) return;
  if (phase_ == kPhaseReception || phase_ == kPhaseCemetery) {
    if (auto* panel = dynamic_cast<::ui::ReceptionPanel*>(TableView::ReceptionPanel())) panel->OnPanelCommand(id);
    return;
  }
  if (window_ != 0) platform::SetCurrentPort(window_);
  SetLabelFont();
  // Set for every command that gets this far, even one refused with a beep further down.
  // UpdateMenus needs it, together with a phase other than kPhaseReady, to enable item 1004.
  GameChanged = 1;
  game::SkatGame* g = skatGame_;
  auto refuse = [] { platform::Beep(1); };
  // True only when a game exists, so the auction cases may use g freely once they have tested this
  // flag.
  const bool bidding = phase_ == kPhaseBidding && g != nullptr;
  switch (id) {
    case 120:
    case 121:
    case 122:
      if (WindowCommands().command) WindowCommands().command(803);
      break;
    case 124: ShowHandMarker(4); break;
    case 125: ShowHandMarker(5); break;
    case 126: ShowHandMarker(7); break;
    case 128: refuse(); break;

    case kItemNewDeal: {
      if (phase_ != kPhaseReady && phase_ != kPhaseGameOver && phase_ != kPhaseSeriesOver) {
        refuse();
        break;
      }
      MaybeShowUpgradeHint();
      if (platform::Random() > 10000 && phase_ != kPhaseReady && Services().playSound) Services().playSound(1507, -1);
      // At a server table the button only reports that this player is ready; the phase is not
      // changed here. Disabling the button first keeps a second click from sending the report
      // again.
      if (g != nullptr && g->IsServerMode() && phase_ == kPhaseGameOver) {
        if (window_ != 0) host::EnableItem(window_, kItemNewDeal, false);
        if (league::ServerInstance != nullptr) league::ServerInstance->SendReadyForNextGame();
        break;
      }
      // The standing comes first because ShowFinalStanding sets phase_ to kPhaseSeriesOver, and
      // LeaveTable passes that phase to its question and to the settlement. If the player declines
      // to leave, the table stays in that phase.
      if (phase_ != kPhaseReady && SeriesOver()) {
        ShowFinalStanding();
        if (window_ != 0) host::EnableItem(window_, kItemNewDeal, false);
        LeaveTable();
        break;
      }
      if (phase_ == kPhaseGameOver && window_ != 0) {
        host::Rect area;
        GetTableAreaRect(area);
        const host::Rect client = host::GetClientRect(window_);
        EraseArea({client.left, area.bottom, client.right, client.bottom});
      }
      SetPhase(kPhaseBidding, false);
      break;
    }

    case kItemHigher: {
      // The state of the button decides whether the bid is allowed, so a hidden or disabled button
      // refuses the command. The window is tested first, so the item queries never run without
      // one.
      if (!bidding || window_ == 0 || !host::IsItemVisible(window_, kItemHigher) ||
          !host::IsItemEnabled(window_, kItemHigher)) {
        refuse();
        break;
      }
      bidControlLock_ = false;
      EnableBidControls(true);
      const host::WindowId combo = host::GetDialogItem(window_, kItemBidList);
      int k = combo != 0 ? std::max(0, host::GetSelection(combo)) : 0;
      const skat_player::BidList& list = skat_player::LiveBidList();
      // On the last entry the index stays put and a beep sounds, but the case carries on: the
      // checks below decide whether that last value can still be bid.
      if (k < bidCount_ - 1) {
        ++k;
      } else {
        refuse();
      }
      // The combo may still show a value the auction has passed: the bid is
      // then the next value above the bid reached.
      while (k < bidCount_ - 1 && list.values[size_t(k)] <= g->currentBid()) ++k;
      // Reached only when even the last listed value is not above the bid. Nothing is bid then;
      // the combo is merely set to the entry. In a list of 0, 18, 20, 22, 23 with the bid at 20
      // and entry 1 selected, the index instead moves to 2 and then 3, and 22 is bid.
      if (list.values[size_t(k)] <= g->currentBid()) {
        if (combo != 0) host::SetSelection(combo, k);
        break;
      }
      if (combo != 0) host::SetSelection(combo, k);
      const int value = list.values[size_t(k)];
      AdvanceBidding(value);
      // The limit is read after AdvanceBidding, so it holds the bid the auction stands at now, not
      // necessarily the value asked for. The list case below stores the chosen value itself.
      g->setBidLimit(0, g->currentBid());
      break;
    }

    case kItemBidList: {
      if (!bidding || window_ == 0) break;
      const host::WindowId combo = host::GetDialogItem(window_, kItemBidList);
      const int k = combo != 0 ? host::GetSelection(combo) : 0;
      // Entry 0 is not treated as a bid, and an index at or beyond bidCount_ would read outside
      // the live part of the list.
      if (k <= 0 || k >= bidCount_) break;
      const int value = skat_player::LiveBidList().values[size_t(k)];
      // The comparison counts only once the bid has reached 18; before that, any listed value goes
      // on to AdvanceBidding.
      if (value <= g->currentBid() && g->currentBid() >= 18) {
        // A value the auction has passed: the combo shows the bid reached.
        int back = 0;
        // Looks for the entry equal to the current bid. If the list does not hold it, back stays 0
        // and the combo returns to its first entry.
        for (int i = 0; i < bidCount_; ++i) {
          if (skat_player::LiveBidList().values[size_t(i)] == g->currentBid()) back = i;
        }
        host::SetSelection(combo, back);
        break;
      }
      bidControlLock_ = false;
      EnableBidControls(true);
      AdvanceBidding(value);
      g->setBidLimit(0, value);
      break;
    }

    case kItemHold:
      if (!bidding || window_ == 0 || !host::IsItemVisible(window_, kItemHold) || !host::IsItemEnabled(window_, kItemHold)) {
        refuse();
        break;
      }
      bidControlLock_ = false;
      EnableBidControls(true);
      {
        // The target is taken before AdvanceBidding moves the auction on, and is sent only
        // afterwards. A target of 0 or less sends nothing to the server.
        const int target = HoldTarget();
        // The argument selects the kind of move: 1 holds, 0 passes, and a value from the bid list
        // is a bid.
        AdvanceBidding(1);
        g->setBidLimit(0, g->currentBid());
        if (target > 0 && g->IsServerMode() && league::ServerInstance != nullptr) {
          league::ServerInstance->SendBidNextValue(target);
        }
      }
      break;

    case kItemPass: {
      if (!bidding || window_ == 0 || !host::IsItemVisible(window_, kItemPass) || !host::IsItemEnabled(window_, kItemPass)) {
        refuse();
        break;
      }
      for (int item : {kItemBidList, kItemPass, kItemHigher, kItemHold}) host::EnableItem(window_, item, false);
      EnableBidControls(true);
      // As with holding, the pair for the server is read while the auction still stands where the
      // player passes. The pass is then sent whatever AdvanceBidding returns, before its result is
      // looked at.
      const std::pair<int, int> passTarget = PassTarget();
      const int r = AdvanceBidding(0);
      if (g->IsServerMode() && league::ServerInstance != nullptr) {
        league::ServerInstance->SendBidPass(passTarget.first, passTarget.second);
      }
      // A result of -2 ends the command with the phase unchanged, and 0 takes the local player to
      // the declaration. Any other value is used as the declarer's seat, but only without a
      // server; at a server table nothing more happens here.
      if (r == -2) break;
      if (r == 0) {
        SetPhase(kPhaseDeclaring, false);
        break;
      }
      if (!g->IsServerMode()) {
        g->SetDeclarer(r, game::kHandCodeNormal);
        // A game the local player let go cheaply earns a remark.
        const int ownLimit = g->UnpackBidValue(g->situation().Seat(0).bidLimit);
        if (g->bidLimit(0) <= 17 && ownLimit > 17 && g->currentBid() < 30 && g->currentBid() < ownLimit &&
            Services().playSound) {
          Services().playSound(1514, 1 + (platform::Random() & 1));
        }
        SetPhase(kPhasePlaying, false);
      }
      break;
    }

    case kItemTakeSkat:
    case kItemLeaveSkat:
      if (!bidding || window_ == 0 || !host::IsItemEnabled(window_, id)) {
        refuse();
        break;
      }
      // Both buttons share this case; the argument is true for leaving the skat and false for
      // taking it.
      TakeGame(id == kItemLeaveSkat);
      break;

    case kItemContinue: {
      if (phase_ != kPhasePlaying || continuePending_ == 0 || g == nullptr) {
        refuse();
        break;
      }
      // PlayCard may have started the automatic continuation. It is stopped first, so that it
      // cannot continue the same trick a second time after the button.
      StopAutoContinue();
      // Without a server the trick is booked here, which must happen before IsGameOver is asked
      // below. At a server table the client books nothing at this point and only reports that the
      // trick was seen.
      if (!g->IsServerMode()) OnTrickDone();
      if (g->IsServerMode() && league::ServerInstance != nullptr) league::ServerInstance->SendTrickSeen();
      dirtyRects_.clear();
      InvalidateWindow();
      RedrawWindows(true, false);
      if (g->IsGameOver()) {
        // StartNextTrick normally clears this flag, but it is not called after the last trick, so
        // the flag is cleared by hand. Otherwise a waiting trick would be carried into the
        // finished game.
        continuePending_ = 0;
        SetPhase(kPhaseGameOver, false);
      } else {
        StartNextTrick(true);
      }
      break;
    }

    case kItemDiscard:
    case kItemBegin: {
      if (phase_ != kPhaseDeclaring || g == nullptr) {
        refuse();
        break;
      }
      InvalidateWindow();
      const int word = ReadDeclaration();
      // Play starts only with a readable declaration and either a hand game or a second marked
      // card. A declaration without the cards brings alert 29, and no choice at all (-1) alert 10.
      // For -2 there is no alert, because ReadDeclaration has already beeped.
      if (word >= 1 && (markedSkat_[1] != 0 || g->IsHandGame())) {
        SetPhase(kPhasePlaying, false);
      } else if (word >= 1) {
        platform::StopAlert(kTableList, 29);
      } else if (word == -1) {
        platform::StopAlert(kTableList, 10);
      }
      break;
    }

    default:
      break;
  }
}

// --- The declaration --------------------------------------------------------------------

int SkatTableView::ReadDeclaration() {
  // Returns a game mask, -1 when there is no control or nothing is chosen, or -2 after a beep for
  // an entry it cannot use. Callers therefore test for a result of at least 1 before using it as a
  // mask.
  if (window_ == 0) return -1;
  const host::WindowId combo = host::GetDialogItem(window_, kItemGameList);
  if (combo == 0) return -1;
  const int entry = host::GetSelection(combo);
  int mask = 0;
  if (entry <= 0) return -1;
  // Entries 1 to 4 become suit bits 0 to 3: entry 3 gives 1 << 2, that is 4. ShowDeclaration
  // reverses this by adding 1 to the suit index.
  if (entry >= 1 && entry <= 4) {
    mask = 1 << (entry - 1);
  } else if (entry == 5) {
    mask = game::kMaskGrand;
  } else if (entry <= 9 && entry < host::EntryCount(combo)) {
    // The Null variants are told apart by their text instead of their position. Text that matches
    // none of the three names compared here is taken as Null Ouvert Hand.
    const std::string text = host::EntryText(combo, entry);
    if (text == GameNames[5]) mask = game::kMaskNull;
    else if (text == GameNames[6]) mask = game::kMaskNullHand;
    else if (text == GameNames[7]) mask = game::kMaskNullOuvert;
    else mask = game::kMaskNullOuvertHand;
  } else {
    platform::Beep(1);
    return -2;
  }
  // The check boxes count only for suit games and Grand. The Null variants have hand and ouvert
  // built into their own mask bits, so boxes left ticked must not be added to them.
  if ((mask & (game::kMaskSuits | game::kMaskGrand)) != 0) {
    if (host::GetItemCheck(window_, kItemHand)) mask |= game::kMaskHand;
    if (host::GetItemCheck(window_, kItemOuvert)) mask |= game::kMaskOuvert;
    if (host::GetItemCheck(window_, kItemSchneider)) mask |= game::kMaskSchneider;
    if (host::GetItemCheck(window_, kItemSchwarz)) mask |= game::kMaskSchwarz;
  }
  return mask;
}

// The counterpart of ReadDeclaration: it sets the boxes and the game list from a mask, so that a
// suggested game can be read back from the controls as if the player had chosen it.
void SkatTableView::ShowDeclaration(int mask) {
  if (window_ == 0) return;
  host::SetItemCheck(window_, kItemHand, (mask & game::kMaskHand) ? 1 : 0);
  host::SetItemCheck(window_, kItemOuvert, (mask & game::kMaskOuvert) ? 1 : 0);
  host::SetItemCheck(window_, kItemSchneider, (mask & game::kMaskSchneider) ? 1 : 0);
  host::SetItemCheck(window_, kItemSchwarz, (mask & game::kMaskSchwarz) ? 1 : 0);
  const host::WindowId combo = host::GetDialogItem(window_, kItemGameList);
  if (combo == 0) return;
  const int game = mask & 0x1E1F;
  int entry = 0;
  const int suit = SuitOfMask(game);
  if (suit >= 0) {
    entry = suit + 1;
  } else if (game & game::kMaskGrand) {
    entry = 5;
  } else if (game & game::kMaskAnyNull) {
    const std::string& name = (game & game::kMaskNull)       ? GameNames[5]
                              : (game & game::kMaskNullHand) ? GameNames[6]
                              : (game & game::kMaskNullOuvert) ? GameNames[7]
                                                              : GameNames[8];
    // The search starts after Grand at entry 5 and goes by name, as in ReadDeclaration. If the
    // list lacks the variant, entry stays 0 and the combo shows no game.
    for (int i = 6; i < host::EntryCount(combo); ++i) {
      if (host::EntryText(combo, i) == name) entry = i;
    }
  }
  host::SetSelection(combo, entry);
  host::InvalidateRect(combo, nullptr, true);
}

void SkatTableView::ClearDiscardChoice(bool redraw) {
  ClearSelection();
  // With no marked cards left, starting play is refused again until new ones are marked, unless it
  // is a hand game.
  markedSkat_ = {0, 0};
  if (redraw) InvalidateWindow();
}

// --- Card play -----------------------------------------------------------------------------

bool SkatTableView::PlayCard(int card, bool& continuing) {
  // Returns true only when the card was really played. The continuing flag reports something else:
  // it turns false only when a refused card has ended the game, so a plain refusal returns false
  // with the flag still true.
  GameChanged = 1;
  continuing = true;
  if (skatGame_ == nullptr) return false;
  game::SkatGame& g = *skatGame_;
  if (!LocalSeatsTurn()) {
    platform::Beep(1);
    return false;
  }
  if (!g.PlayHumanCard(card)) {
    // Two sources can make a refused card lose the game: the player's own setting, or the room's
    // modifier bit, which counts only while the rooms are on. Without either, the player gets a
    // warning and may choose another card.
    const bool discardLoses =
        (settings_ != nullptr && settings_->I16(Preferences::kDiscardedLost) != 0) ||
        (platform::RoomsMode != 0 && settings_ != nullptr && (settings_->I16(kModifierBitsOffset) & kModifierDiscardLoses) != 0);
    if (discardLoses) {
      if (Services().playSound) Services().playSound(g.GetDeclarer() != 0 ? 1502 : 1515, -1);
      platform::NoteAlert(kTableList, 75);
      // At a competition table the server books the lost game.
      if (g.IsServerMode() && league::ServerInstance != nullptr) league::ServerInstance->SendGiveUp(1);
      // The game is settled against seat 0 before the phase changes, so the result is in place
      // when the game-over phase is entered.
      givenUp_ = g.FinishByClaim(0) ? 1 : 0;
      continuing = false;
      SetPhase(kPhaseGameOver, false);
    } else {
      platform::StopAlert(kTableList, 31);
    }
    return false;
  }
  if (badge_) {
    // With seat 1 leading, the local player comes last, so this card completes the trick and no
    // one is due to play. In the other cases seat 1 follows, and at a server table the badge
    // points there.
    if (g.situation().leader == 1) badge_->ShowMarker(false, false);
    else if (g.IsServerMode()) badge_->PointTo(1, false);
  }
  if (g.IsServerMode()) {
    // Clicks are blocked before the card is sent, so a second card cannot be played while the
    // other seats answer.
    cardClicksAllowed_ = 0;
    if (league::ServerInstance != nullptr) league::ServerInstance->SendCardPlayed(card);
  }
  DrawTricks(true);
  // Without a server the table goes straight to waiting for "Weiter": continuePending_ makes
  // Command accept it, and the automatic continuation may take the place of the click.
  if (!g.IsServerMode()) {
    if (window_ != 0) host::EnableItem(window_, kItemContinue, true);
    continuePending_ = 1;
    StartAutoContinue();
  }
  InvalidateWindow();
  RedrawWindows(true, false);
  return true;
}

void SkatTableView::StartNextTrick(bool redraw) {
  if (skatGame_ == nullptr) return;
  // Everything that belonged to the finished trick, including the selection and the waiting flag,
  // is cleared before ContinueTrick moves the game on. A flag left set would let "Weiter" be
  // accepted for a trick that is not complete.
  cardVoiced_.fill(0);
  ClearSelection();
  selectionRect_ = {};
  if (window_ != 0) host::EnableItem(window_, kItemContinue, false);
  continuePending_ = 0;
  int flag = 0;
  skatGame_->ContinueTrick(flag);
  cardAppearance_.fill(1);
  if (badge_) badge_->ShowMarker(true, false);
  if (redraw) InvalidateWindow();
  DrawTricks(true);
  InvalidateWindow();
  ResetIdleTimer();
}

void SkatTableView::OnTrickDone() {
  if (skatGame_ == nullptr) return;
  game::SkatGame& g = *skatGame_;
  skat_player::SkatSituation& sit = g.situation();
  // This must be a copy: sit refers to the live situation, and EndTrick adds the trick's points to
  // it.
  const std::array<uint8_t, 3> before = sit.points;
  g.EndTrick();
  // After EndTrick the leader of the next trick is the winner of this one. A value above 2 falls
  // back to seat 0, so the index stays valid below.
  const int winner = sit.leader <= 2 ? sit.leader : 0;
  if (sit.kind != game::kKindRamsch) {
    // Points are kept by side, 0 for the declarer and 1 for the defenders, which is why Ramsch is
    // left out. A side that goes from 30 to 58 won 28 in one trick and gets the sound; starting
    // from 40 it would not.
    const int side = winner == sit.declarer ? 0 : 1;
    const int won = sit.points[size_t(side)] - before[size_t(side)];
    if (won > 24 && before[size_t(side)] < 40 && Services().playSound) Services().playSound(1506, -1);
  }
  if (badge_) badge_->SetLeader(winner, false);
  // The trick leaves the table; a computer winner's card stays until its
  // seat gathers the trick in.
  if (window_ != 0) {
    for (int seat = 0; seat < 3; ++seat) {
      if (seat == winner && winner != 0) continue;
      const host::Rect place = TrickCardRect(seat);
      if (!place.IsEmpty()) host::InvalidateRect(window_, &place, true);
    }
  }
}

// --- Kontra and Re -----------------------------------------------------------------------------

bool SkatTableView::IsKontraTimely() {
  // Answers for the local player only. It serves UpdateMenus for the menu item and SayKontraRe for
  // deciding whether the announcement costs the game.
  if (skatGame_ == nullptr || settings_ == nullptr || phase_ != kPhasePlaying) return false;
  if (settings_->I32(Preferences::kKontraRe) == 0) return false;
  game::SkatGame& g = *skatGame_;
  const skat_player::SkatSituation& sit = g.situation();
  if (sit.kind == game::kKindRamsch) return false;
  if (sit.trickNumber > 2) return false;
  const int declarer = g.GetDeclarer();
  if (declarer != 0) {
    if (g.kontra() != 0) return false;
    if (settings_->I16(Preferences::kKontraAlways) != 0) return true;
    // Without the "always" setting a defender must have bid at least 18, or be the dealer in an
    // auction that reached 18. A player who passed at once and is not the dealer may not say
    // Kontra.
    return g.bidLimit(0) > 17 || (g.dealer() == 0 && g.currentBid() >= 18);
  }
  // The local player is the declarer here: Re needs a Kontra to answer and can be said only once.
  return g.kontra() != 0 && g.re() == 0;
}

void SkatTableView::SayKontraRe() {
  if (skatGame_ == nullptr) return;
  game::SkatGame& g = *skatGame_;
  if (!platform::AskOkCancel(kLabelList, g.kontra() != 0 ? 20 : 19)) return;
  // Timeliness has to be judged before the announcement, because AnnounceKontra changes the very
  // state that IsKontraTimely tests.
  const bool timely = IsKontraTimely();
  g.AnnounceKontra(0);
  // At a competition table the other seats hear of it through the server.
  if (g.IsServerMode() && league::ServerInstance != nullptr) league::ServerInstance->SendSeatRequest(5, 0);
  if (!timely) {
    platform::StopAlert(kQuestionList, 159);
    // An announcement at the wrong moment costs the game. The last argument, hard, skips the
    // question that giving up would otherwise ask.
    GiveUp(0, 0, 1);
  }
  InvalidateTableArea();
}

void SkatTableView::OnSeatKontra(int seat) {
  if (skatGame_ == nullptr) return;
  skatGame_->AnnounceKontra(seat);
  InvalidateTableArea();
}

// --- Claims and giving up -------------------------------------------------------------------------

void SkatTableView::ClaimRemainingTricks() {
  if (skatGame_ == nullptr || phase_ != kPhasePlaying) return;
  if (!platform::AskOkCancel(kLabelList, 21)) return;
  GameChanged = 1;
  int code = 0;
  const bool safe = game::CanClaimRest(*skatGame_, &code);
  const bool null = skatGame_->situation().kind == game::kKindNull;
  if (safe) {
    platform::NoteAlert(kLabelList, null ? 9 : 8);
  } else if (null) {
    platform::NoteAlert(kLabelList, 11);
  } else {
    // For a claim that does not hold, code names a suit: 0 to 3 select strings 1 to 4, and any
    // other value selects string 29.
    const std::string suit = code >= 0 && code <= 3 ? platform::GetIndString(kLabelList, int16_t(code + 1))
                                                    : platform::GetIndString(kLabelList, 29);
    platform::NoteAlert(kLabelList, 10, suit);
  }
  // The verdict is shown first and then carried out. With an unsafe claim ClaimRest stores the
  // summary and returns false, and the game goes on.
  ClaimRest(safe ? 0 : 1, 0);
  RedrawWindows(true, true);
  InvalidateWindow();
}

bool SkatTableView::ClaimRest(int unsafe, int seat) {
  if (skatGame_ == nullptr) return false;
  game::SkatGame& g = *skatGame_;
  // A trick still waiting is settled first. That may end the game, so the phase is tested again
  // before anything is stored for the claim.
  if (continuePending_ != 0) Command(kItemContinue);
  if (phase_ != kPhasePlaying) return false;
  g.StoreGameSummary(unsafe, seat);
  // Only the local player's own claim is sent. A claim by another seat is shown here without being
  // sent back to the server.
  if (seat == 0 && g.IsServerMode() && league::ServerInstance != nullptr) {
    league::ServerInstance->SendSeatRequest(1, unsafe);
  }
  if (seat != 0) {
    int code = 0;
    const bool safe = game::CanClaimRest(g, &code);
    const bool null = g.situation().kind == game::kKindNull;
    if (safe) {
      platform::NoteAlert(kLabelList, null ? 52 : 51, SeatName(seat));
    } else if (null) {
      platform::NoteAlert(kLabelList, 54);
    } else {
      platform::NoteAlert(kLabelList, 53, platform::GetIndString(kLabelList, int16_t(std::clamp(code, 0, 3) + 1)));
    }
    // This gives 814 for seat 1 and 815 for seat 2, the same ids UpdateMenus enables for those
    // seats.
    if (WindowCommands().command && (seat == 1 || seat == 2)) WindowCommands().command(813 + seat);
  }
  if (unsafe != 0) return false;
  givenUp_ = 1;
  if (phase_ == kPhasePlaying) {
    if (continuePending_ != 0) Command(kItemContinue);
    givenUp_ = g.ClaimRest(1, 0) ? 1 : 0;
    g.FinishByClaim(g.GetDeclarer());
    g.SetResultSeat(seat);
  }
  SetPhase(kPhaseGameOver, false);
  return true;
}

// Shared by the menu, by other seats and by a Kontra at the wrong moment. For another seat,
// wrongCard selects the alert; for the local player, a nonzero hard leaves no chance to decline.
void SkatTableView::GiveUp(int seat, int wrongCard, int hard) {
  if (skatGame_ == nullptr) return;
  if (phase_ != kPhaseDeclaring && phase_ != kPhasePlaying) {
    platform::Beep(1);
    return;
  }
  game::SkatGame& g = *skatGame_;
  if (seat == 0 && hard == 0 && !platform::AskOkCancel(kTableList, 9)) return;
  givenUp_ = 1;
  // Tricks and points are settled only if play has begun. Given up during the declaration, the
  // game just gets the flag and moves to game over.
  if (phase_ == kPhasePlaying) {
    givenUp_ = g.ClaimRest(seat, hard) ? 1 : 0;
    g.FinishByClaim(seat);
  }
  if (seat != 0) {
    platform::NoteAlert(kTableList, wrongCard != 0 ? 136 : 96, SeatName(seat));
    // With "bei Aufgabe Kartenanzeige" the declarer's cards are shown.
    if (settings_ != nullptr && settings_->I16(Preferences::kShowCardsOnGiveUp) != 0) {
      ShowOpenCardsOf(g.GetDeclarer());
      if (window_ != 0) platform::SetCurrentPort(window_);
    }
  }
  if (g.IsServerMode()) {
    if (seat == 0 && league::ServerInstance != nullptr) league::ServerInstance->SendGiveUp(0);
    // A seat that gives up before play has begun is entered as the declarer, so the result is
    // booked against that seat.
    if (seat != 0 && phase_ != kPhasePlaying) g.SetDeclarer(seat, game::kHandCodeNormal);
  }
  SetPhase(kPhaseGameOver, false);
}

// --- Replay, suggestion and the sorted display ----------------------------------------------------

void SkatTableView::ReplayGame(bool ask) {
  if (skatGame_ == nullptr || phase_ == kPhaseReady || phase_ == kPhaseReception || phase_ == kPhaseCemetery) return;
  if (ask && !platform::AskOkCancel(kTableList, 33)) return;
  HideGameControls();
  // The second argument is true here, while a new deal enters the same phase with false; it is
  // what sets a replay apart.
  SetPhase(kPhaseBidding, true);
  InvalidateAllWindows();
}

void SkatTableView::Suggest() {
  if (skatGame_ == nullptr || window_ == 0) return;
  platform::SetCurrentPort(window_);
  game::SkatGame& g = *skatGame_;
  switch (phase_) {
    case kPhaseBidding: {
      const skat_player::SkatSeatRecord& record = g.situation().Seat(0);
      const uint16_t word = uint16_t(game::ToGameKindMask(record.gameFlags, record.nullVariant, record.trumpSuit, false));
      ShowBidSuggestion(window_, word, g.UnpackBidValue(record.bidLimit));
      break;
    }
    case kPhaseDeclaring: {
      const int chosen = ReadDeclaration();
      // The mask is both input and result: a game already chosen is passed in, and -1 leaves the
      // choice to SuggestDeclaration. Only in the second case are the controls filled in
      // afterwards, so the player's own choice is not overwritten.
      int mask = chosen >= 1 ? chosen : -1;
      int c1 = 0, c2 = 0;
      g.SuggestDeclaration(c1, c2, mask);
      if (mask <= 0 || (mask & (game::kMaskSuits | game::kMaskGrand | game::kMaskAnyNull)) == 0) {
        platform::NoteAlert(kTableList, 30);
        break;
      }
      if (chosen < 1) ShowDeclaration(mask);
      // A hand game discards nothing, so the suggestion ends with the game itself and no skat
      // cards are marked.
      if (g.IsHandGame() || (mask & (game::kMaskHand | game::kMaskNullHand | game::kMaskNullOuvertHand)) != 0) break;
      ClearDiscardChoice(true);
      // Each suggested card is looked up among the twelve places, ten hand cards plus the skat,
      // and marked where it lies. Card 0 means no suggestion and must not match anything.
      for (int card : {c1, c2}) {
        for (int code = 1; code <= 12; ++code) {
          if (CardAtPlace(code) == card && card != 0) MarkSkatCard(card, PlaceRect(code));
        }
      }
      InvalidateWindow();
      break;
    }
    case kPhasePlaying: {
      if (continuePending_ != 0) break;
      const int card = g.SuggestCard();
      // Only 1 to 32 are cards; with any other answer the current selection is left alone.
      if (card >= 1 && card <= 32) SetSelection(int16_t(card));
      InvalidateWindow();
      break;
    }
    default:
      break;
  }
}

void SkatTableView::ToggleOpenCards(bool toggle) {
  // Called with false, the method keeps the mode and only applies the current order to the hands
  // again.
  if (toggle) sortedDisplay_ = sortedDisplay_ != 0 ? 0 : 1;
  if (phase_ == kPhaseDeclaring) markedSkat_ = {0, 0};
  if (skatGame_ != nullptr && skatGame_->hasSituation()) {
    for (int seat = 0; seat < 3; ++seat) {
      if (sortedDisplay_ != 0) skatGame_->SortHandForDisplay(seat);
      else skatGame_->FetchHand(seat);
    }
  }
  InvalidateWindow();
  RedrawWindows(true, false);
}

// --- The end of a series and leaving the table ------------------------------------------------------

void SkatTableView::ShowFinalStanding() {
  if (skatGame_ == nullptr) return;
  game::SkatGame& g = *skatGame_;
  std::array<std::string, 3> names;
  for (int seat = 0; seat < 3; ++seat) names[size_t(seat)] = SeatName(seat);
  const uint8_t* sheet = static_cast<const uint8_t*>(g.scoreSheet());
  std::array<int32_t, 3> totals{};
  if (sheet != nullptr) {
    const bool rating = settings_ != nullptr && settings_->I32(Preferences::kPerformanceRating) != 0;
    for (int seat = 0; seat < 3; ++seat) {
      totals[size_t(seat)] = rating ? game::sheet::Rating(sheet, seat) : game::sheet::Total(sheet, seat);
    }
  }
  // Ranks: 2 for the largest total, 0 for the smallest; of equal totals the
  // later seat ranks higher, as in the competition's rankings.
  int16_t places[3] = {0, 0, 0};
  league::RankThreeValues(totals.data(), places);
  int ranks[3] = {places[0], places[1], places[2]};
  game::CountSeriesPlacing(g, ranks, 0, settings_ != nullptr ? settings_->PlayMode() : 1);
  // Turns a rank into a place: rank 2 is first place, rank 0 third.
  SetResultSeat(3 - ranks[0]);
  std::array<std::string, 3> ordered;
  // Totals of 100, 300 and 200 give ranks 0, 2 and 1, so seat 1 comes first, seat 2 second and
  // seat 0 last. The ranks are distinct even for equal totals, so each slot is filled exactly
  // once.
  for (int seat = 0; seat < 3; ++seat) ordered[size_t(2 - ranks[seat])] = names[size_t(seat)];
  ShowEndDialog(ordered[0], ordered[1], ordered[2], 1);
  phase_ = kPhaseSeriesOver;
  seriesEnded_ = 1;
  InvalidateWindow();
}

// Leaving in the auction books -200 for the person, settled at once
// against the two others (with the performance rating a further 50 and 40
// to each of them): twice the difference to the others, at the stake per
// point.
int64_t SkatTableView::AuctionLeavingCost() {
  // The value -1 means that no such cost applies, which a caller must not mistake for an amount.
  if (settings_ == nullptr || skatGame_ == nullptr || !skatGame_->IsStakeGame()) return -1;
  constexpr int kPenaltyPoints = 200;
  const bool rating = settings_->I32(Preferences::kPerformanceRating) != 0;
  const int64_t difference = kPenaltyPoints + (rating ? 50 + 40 : 0);
  // At a stake of 5 this gives 2 * 200 * 5 = 2000, or 2 * 290 * 5 = 2900 with the performance
  // rating. The product is formed in 64 bits, so a large stake does not overflow it.
  return 2 * difference * int64_t(settings_->I32(Preferences::kStakePerPoint));
}

void SkatTableView::LeaveTable() {
  auto* panel = dynamic_cast<::ui::ReceptionPanel*>(TableView::ReceptionPanel());
  if (panel == nullptr || skatGame_ == nullptr) return;
  // The question comes before any change, so declining leaves the game, the play mode and the
  // server as they were.
  if (!ConfirmLeaveRoom(phase_)) return;
  const int room = GetRoom();
  const int32_t stakePerPoint = settings_ != nullptr ? settings_->I32(Preferences::kStakePerPoint) : 0;
  const int32_t stake = EffectiveStake(0, stakePerPoint);
  // The stake kind of the game being left: leaving a league or cup below
  // turns the play mode to normal, which is paid per point.
  const bool perPoint = IsStakePerPoint();
  const bool competition =
      settings_ != nullptr && (settings_->PlayMode() == kModeLeague || settings_->PlayMode() == kModeCup);
  // A league or cup game is no per-point stake game: leaving it loses the
  // entrance paid (as the question said), so it is given up under the
  // competition's rules, before normal play resumes. Given up after that,
  // it would be charged the auction's penalty points at the room's stake
  // on the pairing's totals.
  bool settled = true;
  if (competition) settled = game::GiveUpSkatGame(*skatGame_, 0, phase_, room, stake, SeriesOver());
  if (competition) {
    // Leaving a league or cup ends it: the competition asks about the
    // pairings still running (the answer changes nothing), lets the person's
    // seat go and goes back to normal play without its tables, so that the
    // next league or cup starts afresh.
    league::GameServer* server = league::ServerInstance;
    if (server != nullptr) server->LeaveCompetitionTable();
    settings_->SetI16(Preferences::kPlayMode, kModeNormal);
    game::ServerTableActive = 0;
    if (server != nullptr) {
      server->setMode(league::kModeSingle);
      server->CloseAllTables();
    }
  }
  if (WindowCommands().closeInfoWindows) WindowCommands().closeInfoWindows();
  const bool over = SeriesOver();
  if (!competition) settled = game::GiveUpSkatGame(*skatGame_, 0, phase_, room, stake, over);
  // A settlement that fails leads to the cemetery instead of the reception, whichever room it was.
  if (!settled) {
    if (ReceptionHooks().showCemetery) ReceptionHooks().showCemetery(5);
    HideGameControls();
    SetPhase(kPhaseCemetery, false);
    InvalidateWindow();
    return;
  }
  // In these two rooms, leaving in the middle of a game leads to the cemetery even when the
  // settlement went through. Which phases count as mid-game depends on the stake kind remembered
  // above; only without a per-point stake does a finished series also exempt the player.
  if (room == 7 || room == 8) {
    const bool inGame = perPoint ? !(phase_ == 0 || phase_ == 4 || phase_ == 5 || phase_ == 8 || phase_ == 10)
                                 : !(phase_ == 5 || phase_ == 10) && !over;
    if (inGame) {
      if (ReceptionHooks().showCemetery) ReceptionHooks().showCemetery(4);
      HideGameControls();
      SetPhase(kPhaseCemetery, false);
      InvalidateWindow();
      return;
    }
  }
  HideGameControls();
  SetPhase(kPhaseReception, false);
  InvalidateWindow();
}

// --- The game menu ------------------------------------------------------------------------------------

void SkatTableView::UpdateMenus() {
  if (MainMenu == 0) return;
  const host::MenuId menu = MainMenu;
  auto enable = [menu](int id, bool on) { host::EnableMenuItem(menu, id, on); };
  game::SkatGame* g = skatGame_;
  const int phase = phase_;
  const bool rooms = platform::RoomsMode != 0;
  const int mode = settings_ != nullptr ? settings_->PlayMode() : kModeNormal;
  // Outside the rooms the modifiers read as 0, so bits left over from an earlier visit cannot
  // affect the menu.
  const int modifiers = rooms && settings_ != nullptr ? settings_->I16(kModifierBitsOffset) : 0;
  const bool learning = mode == kModeLearning && phase != kPhaseReady;
  const bool server = game::ServerTableActive != 0;
  const bool finished = phase == kPhaseReady || phase == kPhaseGameOver || phase == kPhaseSeriesOver;
  int mask = 0;
  if (g != nullptr) g->GetGameMask(mask);
  const int declarer = g != nullptr ? g->GetDeclarer() : 0;
  const bool ouvert = (mask & (game::kMaskOuvert | game::kMaskNullOuvert | game::kMaskNullOuvertHand)) != 0;

  // "Spielweise...": the rules of a stake room were paid for with the
  // entrance; during its games they change only with F9 held.
  const bool f9Held = platform::Latches().functionKeys[8] != 0;
  enable(1103, phase == kPhaseReception || phase == kPhaseCemetery || GetRoom() == 1 || !rooms || f9Held);
  if (phase == kPhaseReception || phase == kPhaseCemetery) {
    // These two phases set their items and return early, so every item switched off here must be
    // set again below once a table is in play.
    for (int id : {701, 703, 704, 705, 706, 707, 709, 710, 712, 803, 804, 805, 807, 808, 809, 810, 811, 814, 815}) {
      enable(id, false);
    }
    if (phase == kPhaseReception) {
      enable(708, false);
      enable(713, true);
    } else {
      enable(713, false);
      enable(802, false);
      // Only a new game leaves the cemetery: "Neu..." is offered at once.
      enable(1001, true);
    }
    return;
  }
  enable(1004, phase != kPhaseReady && GameChanged != 0);
  enable(1005, phase != kPhaseReady);
  enable(701, !server && (phase == kPhaseBidding || phase == kPhaseDeclaring ||
                          (phase == kPhasePlaying && continuePending_ == 0)) &&
                  (modifiers & kModifierNoSuggestion) == 0);
  enable(702, !finished);
  host::CheckMenuItem(menu, 702, sortedDisplay_ != 0);
  const bool dealActive = window_ != 0 && host::IsItemVisible(window_, kItemNewDeal) && host::IsItemEnabled(window_, kItemNewDeal);
  enable(703, phase == kPhaseReady || (finished && dealActive));
  // Under the wrong-moment rule the item stays available throughout and an untimely call costs the
  // game in SayKontraRe. Otherwise the menu offers it only at the right time.
  enable(704, (modifiers & kModifierWrongMoment) != 0 ? true : IsKontraTimely());
  enable(705, learning);
  bool claim = false;
  if (g != nullptr && phase == kPhasePlaying && g->hasSituation()) {
    const skat_player::SkatSituation& sit = g->situation();
    int own = 0;
    g->GetTrickCard(0, own);
    // The local player has the lead either when a finished trick is waiting for "Weiter" or when
    // leading the current one with no card played yet. Only then can the declarer claim the rest.
    const bool leads = continuePending_ != 0 || (sit.leader == 0 && own == 0);
    claim = leads && !g->summaryValid() && sit.kind != game::kKindRamsch && sit.declarer == 0;
  }
  enable(706, claim);
  enable(707, phase == kPhaseDeclaring || phase == kPhasePlaying);
  enable(712, rooms);
  enable(713, rooms);
  enable(803, phase != kPhaseReady);
  enable(805, phase != kPhaseReady);
  enable(804, learning);
  enable(807, !server && phase == kPhaseBidding && (!rooms || GetRoom() == 1));
  for (int seat = 1; seat <= 2; ++seat) {
    // Items 814 and 815 belong to seats 1 and 2. Besides learning mode, an item is enabled only
    // for the seat that is playing an ouvert game.
    enable(813 + seat, phase != kPhaseReady && (learning || (phase == kPhasePlaying && ouvert && declarer == seat)));
  }
  // The competition's items. The reception disables them, so they are set
  // again here by the competition's mode, as the frame does without a
  // table: the match-day results and the league table in a league, the
  // cup table in a cup.
  const league::GameServer* competition = league::ServerInstance;
  // At a server table the competition's own mode counts, because it may differ from the play mode
  // in the settings.
  const int competitionMode = server && competition != nullptr ? competition->mode() : mode;
  enable(808, competitionMode == kModeLeague);
  enable(809, competitionMode == kModeLeague);
  enable(810, competitionMode == kModeCup);
  // The next pairing and the change of match day wait for the person's
  // pairing to be over (or for a match day on which the person sits out);
  // the next pairing also for the end of this table's series.
  const bool pairingOver = server && competition != nullptr && competition->ownPlayer() >= 0 &&
                           (competition->FindTableOfPlayer(competition->ownPlayer()) < 0 ||
                            competition->pairingFinished());
  enable(709, pairingOver && seriesEnded_ != 0);
  enable(710, pairingOver);
}

}  // namespace ui
