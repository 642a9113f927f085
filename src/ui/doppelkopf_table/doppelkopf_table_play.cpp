// Trick play at the Doppelkopf table: the computer seats' cards up to the
// local player, the local player's card, every seat's announcements with
// their voices and marks, Sau and Supersau, the local player's
// announcements from the menu and the keyboard, the suggestion, the solo
// preview and the menu states.
#include <algorithm>
#include <cstring>

#include "brain/brain_types.h"
#include "doppelkopf/doppelkopf_game.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/keys.h"
#include "host/menu.h"
#include "host/message_box.h"
#include "host/window.h"
#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/core/ticks.h"
#include "platform/input.h"
#include "platform/ports.h"
#include "ui/doppelkopf_table/doppelkopf_table_view.h"
#include "ui/rooms/stakes.h"

namespace ui {

using platform::Preferences;
using namespace brain;
using doppelkopf::DoppelkopfGame;

namespace {

constexpr int16_t kTableList = 1501;
constexpr int16_t kDokoList = 1600;
constexpr int16_t kRoomList = 1400;

constexpr int kAnnouncementVoice[8] = {1530, 1531, 1600, 1601, 1602, 1524, 1650, 1651};

int WaitTime(DoppelkopfGame* g) {
  if (g == nullptr || g->RulesBytes() == nullptr) return 0;
  return platform::DoppelkopfRules(g->RulesBytes()).I16(platform::DoppelkopfRules::kAnnouncementWaitTime);
}

bool AnnouncementsOn(DoppelkopfGame* g) {
  return g != nullptr && g->RulesBytes() != nullptr && platform::DoppelkopfRules(g->RulesBytes()).AnnouncementsOn() != 0;
}

// The next announcement the seat may make now, -1 when none.
int NextAnnouncement(DoppelkopfGame* g, int seat) {
  if (g == nullptr || g->Brain() == nullptr || !g->gameSettled || g->IsGameOver()) return -1;
  int kind = -1;
  return g->NextPossibleAnnouncement(seat, kind) ? kind : -1;
}

}  // namespace

std::string DoppelkopfTableView::AnnouncementText(int kind) {
  if (kind >= 0 && kind <= 5) return platform::GetIndString(kDokoList, int16_t(51 + kind));
  if (kind == 6) return "Sau";
  if (kind == 7) return "Supersau";
  return {};
}

void DoppelkopfTableView::GetTrickCards(int cards[4], int& leader) {
  doppelkopf::DoppelkopfRulesBrain* b = fourGame_ != nullptr ? fourGame_->Brain() : nullptr;
  for (int s = 0; s < 4; ++s) cards[s] = b != nullptr ? b->trickCards[s] & 0xff : 0;
  leader = b != nullptr ? b->leader & 3 : 0;
}

// ---- the announcement step ---------------------------------------------------

void DoppelkopfTableView::ShowAnnouncementsSince(int& known) {
  doppelkopf::DoppelkopfRulesBrain& b = *fourGame_->Brain();
  const int count = std::min<int>(b.announcementCount, 12);
  if (count <= known) {
    known = count;
    return;
  }
  RedrawGameLine();
  VoiceAnnouncements(count - known);
  DrawAnnouncementMarks(b.announcements[count - 1].words[1], -1, count - known);
  known = count;
}

void DoppelkopfTableView::AnnouncementStep(int seat, bool inContinuePlay, bool announced, bool rollback,
                                           int& known) {
  DoppelkopfGame* g = fourGame_;
  doppelkopf::DoppelkopfRulesBrain& b = *g->Brain();
  const int w = WaitTime(g);
  const int16_t count = b.announcementCount;
  int16_t kept = -1;
  if (count != known) {
    if (rollback) {
      // Said with the seat's card: hidden until the card lies.
      kept = count;
      b.announcementCount = int16_t(known);
    } else {
      if (announced) {
        // The computer seat takes the time a person would take who signals
        // with waiting, so that the person can read it the same way.
        const AnnounceWords& t = b.announce;
        const bool reWaits = t.reSideTell == 8 && b.TrickPosition(b.decidingSeat) == 2;
        const bool kontraWaits = b.decidingSeat == t.tellSeat && (t.kontraSideTell == 12 || t.kontraSideTell == 3);
        if (inContinuePlay && (reWaits || kontraWaits)) Delay(w * 6);
        else if (!inContinuePlay && reWaits) Delay(w * 4);
      }
      // Two partners who announced together are shown one after the other.
      const bool together = announced && g->AnnouncedTogether();
      if (together) b.announcementCount = int16_t(count - 1);
      ShowAnnouncementsSince(known);
      if (announced) {
        Delay(inContinuePlay ? 30 : w * 6);
        if (together) {
          b.announcementCount = count;
          ShowAnnouncementsSince(known);
        }
        // The other computer seats may answer at once.
        std::string text;
        g->AskComputerAnnouncements(text, -1);
        ShowAnnouncementsSince(known);
        Delay(w * 2);
      }
    }
  } else if (announced) {
    // The seat waits before its card (a silent request).
    Delay(w * 8);
  }
  if (g->sauHolder != knownSau_) {
    knownSau_ = g->sauHolder;
    if (Services().playSound) Services().playSound(1650, knownSau_);
    RedrawLineAndHand();
  } else if (g->supersauHolder != knownSupersau_) {
    knownSupersau_ = g->supersauHolder;
    if (Services().playSound) Services().playSound(1651, knownSupersau_);
    RedrawLineAndHand();
  }
  if (!g->waitingForPerson) {
    const int next = (seat + 1) % 4;
    const bool pause = inContinuePlay ? (next != 0 && g->computerSeats[next] != 0) : (b.leader & 3) != next;
    DrawSeatCard(seat, g->PlayedCardOf(seat), pause, true);
  }
  if (kept >= 0) {
    Delay(50);
    b.announcementCount = kept;
    ShowAnnouncementsSince(known);
  }
  if (g->AnnouncedThisTrick(seat)) DrawAnnouncementMarks(seat, -1, 1);
}

void DoppelkopfTableView::ContinuePlay() {
  FourPlayerTableView::ContinuePlay();
  DoppelkopfGame* g = fourGame_;
  if (g == nullptr || g->Brain() == nullptr) return;
  doppelkopf::DoppelkopfRulesBrain& b = *g->Brain();
  int known = std::min<int>(b.announcementCount, 12);
  knownSau_ = g->sauHolder;
  knownSupersau_ = g->supersauHolder;
  int seat = g->TrickLeader();
  bool announced = false, rollback = false;
  for (int guard = 0; guard < 8 && !g->PlayToLocalSeat(announced, rollback); ++guard) {
    AnnouncementStep(seat, true, announced, rollback, known);
    if (!g->waitingForPerson) seat = (seat + 1) % 4;
  }
  b.BeginTurn(0);
  // Before the person leads, the computer seats may announce.
  if ((b.leader & 3) == 0 && NextAnnouncement(g, 0) >= 0) {
    std::string text;
    g->AskComputerAnnouncements(text, 0);
    ShowAnnouncementsSince(known);
  }
  cardPlayTick_ = platform::TickCount();
  ResetIdleTimer();
}

bool DoppelkopfTableView::PlayCard(int card, bool& redraw, bool sameAsPrevious) {
  redraw = true;
  GameChanged = 1;
  DoppelkopfGame* g = fourGame_;
  if (g == nullptr || g->Brain() == nullptr) return false;
  doppelkopf::DoppelkopfRulesBrain& b = *g->Brain();
  // Sau and Supersau: asked when the card allows it.
  if (card == kKaroAs && g->sauHolder < 0 && b.MayAnnounceSau(0) && platform::AskOkCancel(kDokoList, 134)) {
    g->SetSauHolder(0);
    InvalidateTableArea();
  }
  const int supersauCard =
      g->RulesBytes() != nullptr ? platform::DoppelkopfRules(g->RulesBytes()).I16(platform::DoppelkopfRules::kSupersauCard) : 0;
  if (supersauCard != 0 && card == supersauCard && g->supersauHolder < 0 && b.MayAnnounceSupersau(0) &&
      platform::AskOkCancel(kDokoList, 135)) {
    g->SetSupersauHolder(0);
    InvalidateTableArea();
  }
  const int32_t soloistBefore = b.soloist;
  const int r = g->PlayHumanCard(card, 0, sameAsPrevious);
  if (r != 1) {
    const bool rooms = platform::RoomsMode != 0;
    const bool loses = (g->RulesBytes() != nullptr &&
                        platform::DoppelkopfRules(g->RulesBytes()).WrongCardLoses() != 0) ||
                       (rooms && settings_ != nullptr && (settings_->I16(kModifierBitsOffset) & 1) != 0);
    if (loses) {
      if (Services().playSound) Services().playSound(b.partyTable[0] == 0 || b.partyTable[1] == 0 ? 1515 : 1502, 0);
      platform::NoteAlert(kTableList, 75);
      g->GiveUp(0);
      endedEarly_ = 1;
      SetPhase(kPhaseGameOver, false);
      redraw = false;
    } else {
      platform::StopAlert(kTableList, 31);
    }
    return false;
  }
  // The person's thinking time, from the moment the card was asked for.
  g->RecordThinkingTime(0, int((platform::TickCount() - cardPlayTick_) * 16.66));
  if (soloistBefore == -1 && b.soloist != -1) {
    InvalidateTableArea();
  }
  if (oneRowHand()) {
    uint8_t hand[12] = {};
    LocalHand(hand);
    DrawHand(hand);
  }
  DrawSeatCard(0, card, true, true);
  int known = std::min<int>(b.announcementCount, 12);
  knownSau_ = g->sauHolder;
  knownSupersau_ = g->supersauHolder;
  bool announced = false, rollback = false;
  for (int guard = 0; guard < 8 && !g->ContinueTrick(announced, rollback); ++guard)
    AnnouncementStep(b.decidingSeat, false, announced, rollback, known);
  if (window_ != 0) host::EnableItem(window_, kItemFpContinue, true);
  continuePending_ = 1;
  StartAutoContinue();
  RedrawWindows(false, false);
  ResetIdleTimer();
  return true;
}

void DoppelkopfTableView::RedrawLineAndHand() {
  RedrawGameLine();
  uint8_t hand[12] = {};
  LocalHand(hand);
  DrawHand(hand);
}

// ---- the local player's announcements ----------------------------------------

void DoppelkopfTableView::Announce(int kind) {
  DoppelkopfGame* g = fourGame_;
  if (g == nullptr || g->Brain() == nullptr || phase_ != kPhasePlaying) return;
  // While the computer seats' cards and announcements are being shown the
  // table is not the person's to speak at.
  if (Waiting()) {
    platform::Beep(5);
    return;
  }
  doppelkopf::DoppelkopfRulesBrain& b = *g->Brain();
  const bool rooms = platform::RoomsMode != 0;
  const bool punished = rooms && settings_ != nullptr && (settings_->I16(kModifierBitsOffset) & 2) != 0;
  bool possible = false;
  if (kind == 6) possible = g->sauHolder < 0 && b.MayAnnounceSau(0);
  else if (kind == 7) possible = g->supersauHolder < 0 && b.MayAnnounceSupersau(0);
  // Any level of the side may be said while some announcement is still
  // open (keine 60 straight after Re); whether this one is, the game
  // decides below.
  else possible = NextAnnouncement(g, 0) >= 0;
  if (!possible) {
    if (punished) {
      platform::StopAlert(kRoomList, 159);
      GiveUp(0, 0, 1);
    } else {
      platform::WarningAlert(kDokoList, 60);
    }
    return;
  }
  if (kind == 6 || kind == 7) {
    const Card card = kind == 6 ? kKaroAs
                                : Card(g->RulesBytes() != nullptr
                                           ? platform::DoppelkopfRules(g->RulesBytes()).I16(platform::DoppelkopfRules::kSupersauCard)
                                           : 0);
    uint8_t hand[12] = {};
    LocalHand(hand);
    for (int i = 0; i < 12; ++i)
      if (hand[i] == card && card != 0) {
        DrawCardItem(0, cardRects_[size_t(i)]);
        break;
      }
    g->Announce(kind);
    knownSau_ = g->sauHolder;
    knownSupersau_ = g->supersauHolder;
    bool redraw = true;
    if (card != 0) PlayCard(card, redraw, false);
    InvalidateWindow();
    return;
  }
  const int before = b.announcementCount;
  if (!g->Announce(kind)) {
    platform::WarningAlert(kDokoList, 60);
    return;
  }
  // The computer seats may answer at once.
  std::string text;
  g->AskComputerAnnouncements(text, -1);
  VoiceAnnouncements(b.announcementCount - before);
  DrawAnnouncementMarks(b.announcements[std::clamp(b.announcementCount - 1, 0, 11)].words[1], -1, 1);
  InvalidateStatus();
  RedrawGameLine();
}

void DoppelkopfTableView::AnnounceNext(int seat) {
  DoppelkopfGame* g = fourGame_;
  if (phase_ != kPhasePlaying || !AnnouncementsOn(g)) return;
  const int next = NextAnnouncement(g, seat);
  if (next >= 0) Announce(next);
}

bool DoppelkopfTableView::PollAnnouncements() {
  // Only while the person thinks about the card (not during the pauses of
  // the computer seats' steps).
  if (fourGame_ == nullptr || fourGame_->Brain() == nullptr || phase_ != kPhasePlaying || continuePending_ ||
      Waiting())
    return false;
  bool announced = false;
  const bool seen = fourGame_->PollAnnouncementTiming(announced);
  if (announced) ShowNewAnnouncement();
  return seen;
}

void DoppelkopfTableView::ShowNewAnnouncement() {
  RedrawGameLine();
  VoiceAnnouncements(1);
  doppelkopf::DoppelkopfRulesBrain* b = fourGame_ != nullptr ? fourGame_->Brain() : nullptr;
  if (b != nullptr && b->announcementCount > 0) DrawAnnouncementMarks(b->announcements[b->announcementCount - 1].words[1], -1, 1);
}

void DoppelkopfTableView::VoiceAnnouncements(int n) {
  doppelkopf::DoppelkopfRulesBrain* b = fourGame_ != nullptr ? fourGame_->Brain() : nullptr;
  if (b == nullptr || b->announcementCount <= 0 || n <= 0) return;
  ResetIdleTimer();
  const int count = std::min<int>(b->announcementCount, 12);
  for (int i = std::max(0, count - n); i < count; ++i) {
    const int kind = b->announcements[i].words[0];
    if (kind >= 0 && kind < 8 && Services().playSound) Services().playSound(kAnnouncementVoice[kind], b->announcements[i].words[1]);
  }
  ResetIdleTimer();
}

void DoppelkopfTableView::DrawAnnouncementMarks(int seat, int, int n) {
  doppelkopf::DoppelkopfRulesBrain* b = fourGame_ != nullptr ? fourGame_->Brain() : nullptr;
  if (b == nullptr) return;
  const int count = std::min<int>(b->announcementCount, 12);
  if (n == 1) {
    for (int i = count - 1; i >= 0; --i)
      if (b->announcements[i].words[1] == seat) {
        DrawAnnouncementMark(seat, i);
        return;
      }
    return;
  }
  for (int i = std::max(0, count - n); i < count; ++i) DrawAnnouncementMark(b->announcements[i].words[1], i);
}

void DoppelkopfTableView::DrawAnnouncementMark(int seat, int entry) {
  doppelkopf::DoppelkopfRulesBrain* b = fourGame_ != nullptr ? fourGame_->Brain() : nullptr;
  if (b == nullptr || seat < 0 || seat > 3 || entry < 0 || entry >= 12 || window_ == 0) return;
  const std::string text = AnnouncementText(b->announcements[entry].words[0]);
  if (seatVoiced_[size_t(seat)] == 0 || b->trickCards[seat] == 0) return;
  host::Rect r;
  SeatTrickRect(r, seat);
  platform::SetTextFont(0);
  platform::SetTextFace(1);
  platform::SetTextSize(14);
  const int w = platform::StringWidth(text);
  if (RoomSize() == kRoomSmall && w >= 25) platform::SetTextSize(10);
  const int x = w < 25 ? r.left + (r.Width() - w) / 5 : RoomSize() == kRoomSmall ? r.left + 2 : r.left + (r.Width() - w) / 4;
  const int y = r.bottom - r.Height() / 2;
  DrawColoredText(x, y, text, host::Color{0xC0, 0, 0}, true);
  platform::SetTextFace(0);
  platform::SetTextFont(3);
  platform::SetTextSize(12);
  if (seat == 0) return;
  // The seat says it in its speech bubble, as it gives its reservation
  // answer: the bubble's picture first, then the text inside it. The large
  // rooms speak in the wide bubbles (elements 36-39).
  const int shown = RoomSize() >= kRoomLarge ? seat + 36 : seat + 32;
  host::Rect bubble;
  DrawElementPicture(shown, bubble);
  DrawBubbleText(shown, text);
}

void DoppelkopfTableView::DrawTrick() {
  FourPlayerTableView::DrawTrick();
  // A repaint draws the trick's cards afresh; the announcements made during
  // this trick go on them again, so that a repaint neither loses them nor
  // leaves parts of them behind.
  DoppelkopfGame* g = fourGame_;
  if (g == nullptr || g->Brain() == nullptr || window_ == 0) return;
  for (int seat = 0; seat < 4; ++seat)
    if (g->AnnouncedThisTrick(seat)) DrawAnnouncementMarks(seat, -1, 1);
}

// ---- suggestion and solo preview ------------------------------------------------

void DoppelkopfTableView::Suggest() {
  if (Waiting() || fourGame_ == nullptr || fourGame_->Brain() == nullptr) return;
  TableView::Suggest();
  DoppelkopfGame* g = fourGame_;
  doppelkopf::DoppelkopfRulesBrain& b = *g->Brain();
  if (phase_ == kPhaseBidding || phase_ == kPhaseDeclaring) {
    GameChoice choice;
    g->SeatGameChoice(0, choice);
    const std::string text = platform::GetIndString(kTableList, 34) + ": " + GameKindText(choice.kind, choice.trumpSuit);
    host::MessageBox(window_, text, "Vorschlag", host::Buttons::Ok, host::Icon::Information);
    return;
  }
  if (phase_ != kPhasePlaying) return;
  // Before the seats ahead of the person have played (a trick not yet
  // begun) no card is the person's to play: a beep, no suggestion.
  if (!g->LocalSeatToPlay()) {
    platform::Beep();
    return;
  }
  // The computer player's own choice for the local seat, played in a probe
  // that leaves the game as it was.
  int kind = -1, tell = 0;
  const Card card = Card(g->SuggestCard(kind, tell));
  if (kind >= 0 && kind <= 5) {
    const bool hochzeit = (b.Game().kind & kGameKindBits) == 0x2000;
    int moment = 0;
    if (kind == 0 && tell == 1) moment = 172;
    else if (kind == 1 && tell == 1) moment = 172;
    else if (kind == 1 && tell == 2) moment = hochzeit ? 179 : 173;
    else if (kind == 1 && tell == 5) moment = 174;
    else if (kind == 1 && tell == 8) moment = hochzeit ? 178 : 175;
    else if (kind == 1 && tell == 9) moment = 176;
    else if (kind == 1 && tell == 10) moment = 177;
    else if (kind == 2 && tell >= 1 && tell <= 3) moment = 168 + tell;
    if (kind == 0 && tell == 3) {
      // The silent Kontra request: waiting instead of saying it.
      platform::NoteAlert(kDokoList, 168);
    } else {
      platform::NoteAlert(kDokoList, int16_t(138 + kind),
                          moment != 0 ? platform::GetIndString(kDokoList, int16_t(moment)) : std::string());
    }
  }
  if (card == 0) {
    platform::Beep(5);
    platform::StopAlert(192, 4, "Vorschlag-Karten Err");
    return;
  }
  bool sauFirst = false;
  if (g->MayAnnounceSau(0, card)) {
    platform::NoteAlert(kDokoList, 127);
    InvalidateTableArea();
  } else if (g->MayAnnounceSupersau(0, card, sauFirst)) {
    platform::NoteAlert(kDokoList, sauFirst ? 127 : 128);
    InvalidateTableArea();
  }
  SetSelection(int16_t(card));
  uint8_t hand[12] = {};
  LocalHand(hand);
  for (int i = 0; i < handSize_; ++i)
    if (hand[i] == card) {
      selectedRect_ = cardRects_[size_t(i)];
      DrawCardItem(card, selectedRect_);
      break;
    }
}

void DoppelkopfTableView::PreviewGameChoice(int menuId) {
  if (fourGame_ == nullptr || fourGame_->Brain() == nullptr) return;
  if (phase_ != kPhaseBidding && phase_ != kPhaseDeclaring) return;
  const int i = menuId - kCmdFpPreviewFirst;
  GameChoice preview{4, 0};
  if (i >= 0 && i < 4) preview = {i, 4};
  else if (i >= 4 && i < 8) preview = {i - 4, 2};
  else if (i == 8) preview = {4, 8};
  else if (i == 9) preview = {4, 16};
  else if (i >= 10 && i < 14) preview = {i - 10, 32};
  else if (i >= 14 && i < 18) preview = {i - 14, 64};
  else if (i >= 18 && i < 24) preview = {4, uint32_t(128) << (i - 18)};
  else return;
  doppelkopf::DoppelkopfRulesBrain& b = *fourGame_->Brain();
  const GameChoice saved = b.Game();
  b.SetGame(preview);
  fourGame_->SortHand(0);
  b.SetGame(saved);
  InvalidateWindow();
}

// ---- menus -------------------------------------------------------------------

void DoppelkopfTableView::UpdateMenus() {
  if (MainMenu == 0) return;
  auto enable = [](int id, bool on) { host::EnableMenuItem(MainMenu, id, on); };
  if (phase_ == kPhaseCemetery) {
    for (int id : {1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1402, 1403, 1404, 1405, 1406, 1407, 1408,
                   1409, 1410, 1411, 1412, 1413, 1414})
      enable(id, false);
    // The game was abandoned on the way here: what trick play or the
    // questions before it left enabled has nothing to act on.
    for (int id = 1301; id <= 1310; ++id) enable(id, false);
    for (int id = kCmdFpPreviewFirst; id <= kCmdFpPreviewLast; ++id) enable(id, false);
    UpdateCompetitionMenus();
    return;
  }
  const int32_t solos = fourGame_ != nullptr && fourGame_->RulesBytes() != nullptr
                            ? platform::DoppelkopfRules(fourGame_->RulesBytes()).I32(platform::DoppelkopfRules::kSoloKinds)
                            : 0;
  for (int id = kCmdFpPreviewFirst; id <= kCmdFpPreviewLast; ++id) {
    const int i = id - kCmdFpPreviewFirst;
    const uint32_t bit = i < 4 ? 4 : i < 8 ? 2 : i == 8 ? 8 : i == 9 ? 16 : i < 14 ? 32 : i < 18 ? 64 : uint32_t(128) << (i - 18);
    enable(id, (phase_ == kPhaseBidding || phase_ == kPhaseDeclaring) && (uint32_t(solos) & bit) != 0);
  }
  enable(kCmdFpCardHints, phase_ == kPhasePlaying);
  doppelkopf::DoppelkopfRulesBrain* b = fourGame_ != nullptr ? fourGame_->Brain() : nullptr;
  const bool sauOk = b != nullptr && phase_ == kPhasePlaying && !continuePending_;
  enable(kCmdFpSau, sauOk && fourGame_->sauHolder < 0 && b->MayAnnounceSau(0));
  enable(kCmdFpSupersau, sauOk && fourGame_->supersauHolder < 0 && b->MayAnnounceSupersau(0));
  if (phase_ == kPhaseReception) {
    for (int id : {1201, 1203, 1204, 1205, 1206, 1207, 1208, 1209}) enable(id, false);
    for (int id = 1403; id <= 1414; ++id) enable(id, false);
    enable(kCmdFpRestaurant, true);
    for (int id = 1301; id <= 1306; ++id) enable(id, false);
    enable(kCmdFpNextAnnouncement, false);
    UpdateCompetitionMenus();
    return;
  }
  enable(kCmdFpScoreSheet, true);
  enable(kCmdFpReception, platform::RoomsMode != 0);
  enable(kCmdFpRestaurant, platform::RoomsMode != 0);
  bool on[6] = {};
  const int next = phase_ == kPhasePlaying && AnnouncementsOn(fourGame_) ? NextAnnouncement(fourGame_, 0) : -1;
  // In a room where an announcement at the wrong time loses the game, the
  // levels stay on offer through trick play: the table answers a wrong one
  // with the lost game.
  const bool punished = platform::RoomsMode != 0 && settings_ != nullptr &&
                        (settings_->I16(kModifierBitsOffset) & 2) != 0;
  if (punished && b != nullptr && phase_ == kPhasePlaying && AnnouncementsOn(fourGame_)) {
    const bool re = b->seats[0].partyFlag != 0;
    on[0] = !re;
    on[1] = re;
    for (int k = 2; k < 6; ++k) on[k] = true;
  } else if (next >= 0 && b != nullptr) {
    const bool re = b->seats[0].partyFlag != 0;
    const int h = b->HighestPartyAnnouncement(re);
    bool g = false;
    if (re) {
      on[1] = h < 1;
      g = h >= 1;
    } else {
      on[0] = h < 0;
      g = (h == 0 || h >= 2) && next != 1;
    }
    for (int k = 2; k <= 5; ++k) on[k] = g && h < k;
    // What the deadlines already closed stays off.
    for (int k = 0; k < 6; ++k) on[k] = on[k] && k >= next;
  }
  for (int k = 0; k < 6; ++k) enable(kCmdFpAnnounceFirst + k, on[k]);
  enable(kCmdFpNextAnnouncement, next >= 0);
  FourPlayerTableView::UpdateMenus();
}

}  // namespace ui
