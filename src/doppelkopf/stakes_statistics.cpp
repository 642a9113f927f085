// The money side of a Doppelkopf table (the stake of each game against the
// player's capital in the rooms mode, the prize of a competition, the
// settlement when the player leaves the table) and the statistics that are
// not counted by the end of a game: the probe of what the computer would
// have won for the local player, and the final places of whole series.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "brain/brain_image.h"
#include "doppelkopf/doppelkopf_game.h"
#include "game/settings_access.h"
#include "platform/core/byte_record.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"

namespace doppelkopf {

using platform::DoppelkopfRules;
using namespace score_list;

namespace {

SessionOverCheck& InstalledSessionOverCheck() {
  static SessionOverCheck check;
  return check;
}

constexpr int kSeriesGroupWords = 5;

bool RoomsModeOn(const game::Settings& settings) { return game::SettingI16(settings, game::pref::kRoomsMode) == 2; }

bool StatisticsOn(const game::Settings* settings) {
  return settings != nullptr && game::SettingI16(*settings, game::pref::kStatisticsOn) != 0;
}

// The group of a series-statistics code: 1 the first, 8 the second, any
// other code the third.
int SeriesGroupIndex(int group) { return group == 1 ? 0 : group == 8 ? 1 : 2; }

}  // namespace

void SetSessionOverCheck(SessionOverCheck check) { InstalledSessionOverCheck() = std::move(check); }

bool SessionOverFor(const std::vector<uint8_t>& scoreList, int gameKind) {
  const SessionOverCheck& check = InstalledSessionOverCheck();
  return check ? check(scoreList, gameKind) : false;
}

// ---- stakes ----

bool DoppelkopfGame::SettleStake(int seat, int32_t amount, bool onTotal) {
  if (settings_ == nullptr || !RoomsModeOn(*settings_)) return true;
  if (IsStakeGame()) {
    int32_t points = 0;
    if (onTotal) {
      points = Total(0);
    } else if (const uint8_t* row = Row(RowCount() - 1); row != nullptr && seat >= 0 && seat < 4) {
      points = platform::LoadI16(row, kValues + 2 * seat);
    }
    const int32_t value = points * game::SettingI32(*settings_, game::pref::kStakePerPoint);
    if (value < 0) settings_->SubtractCapital(-value);
    else if (value > 0) settings_->AddCapital(value);
    return settings_->Capital() >= 0;
  }
  const bool over = SessionOverFor(scoreList, 1);
  if (!over) {
    const int mode = game::SettingI16(*settings_, game::pref::kPlayMode);
    const bool competition = mode == 2 || mode == 8;
    if (!(competition && resultSeat != -1)) return true;
  }
  if (seat == 0 && resultSeat == 1) settings_->AddCapital(amount);
  return true;
}

bool DoppelkopfGame::SettleGiveUp(int seat, int phase, int room, int32_t amount) {
  if (room < 2 || room > 8) return true;
  // Leaving before a game is under way (the deal shown, a further question,
  // the poverty exchange) costs a fixed 13 points.
  auto leaveBeforePlay = [&]() {
    if (!IsStakeGame()) return true;
    if (scoreList.size() < kHeadBytes) ResetScoreList();
    AddTotal(0, -13 - Total(0));
    return SettleStake(seat, amount, true);
  };
  switch (phase) {
    case 1:
      return leaveBeforePlay();
    case 2:
    case 3:
    case 6:
      if (!IsStakeGame()) return true;
      if (!gameSettled || brain_ == nullptr) return leaveBeforePlay();
      // The running game is lost by the leaver's party: it is given up,
      // booked as a row of its own, and that row is settled.
      AbandonGame(0, false);
      EndGame();
      return SettleStake(seat, amount, false);
    case 4:
    case 5:
    case 10:
      if (IsStakeGame()) return true;
      return SettleStake(seat, amount, false);
    default:
      return true;
  }
}

// ---- statistics ----

void DoppelkopfGame::RecordTrickStatistics() {
  if (!brain_ || !StatisticsCount() || !gameSettled || IsGameOver()) return;
  DoppelkopfRulesBrain& b = *brain_;
  const uint8_t all[4] = {1, 1, 1, 1};
  RunProbe(all, [&] {
    ClearTrick();
    const int leader = TrickLeader();
    for (int i = 0; i < 4; ++i) ComputerPlays((leader + i) % 4);
    CountTrickForStatistics(b.CurrentTrickWinner(b.PreviousSeat(leader)));
  });
}

void DoppelkopfGame::RunProbe(const uint8_t seats[4], const std::function<void()>& body) {
  DoppelkopfRulesBrain& b = *brain_;
  // Everything the computer cards of a probe change is kept and put back:
  // the core state of the brain and the working fields beside it (the
  // deciding seat, the thinking-time clock), the seat flags (also the
  // brain's), the solo counts, the holders of Sau and Supersau, the local
  // player's hand places, the announcement lines the computers' answers
  // fill, the step flags and the random sequence, so that the probe leaves
  // the game exactly as it was.
  std::vector<uint8_t> image(brain::kCoreImageSize);
  brain::WriteCoreImage(b, image.data());
  const int reSeats[2] = {b.reSeats[0], b.reSeats[1]};
  const int hochzeit = b.hochzeitSeat;
  const bool exchanged = b.povertyExchanged;
  const int16_t dryRun = b.dryRunFlag;
  const int16_t deciding = b.decidingSeat;
  const int32_t clockStart = b.announceClockStart;
  const int16_t clockSeat = b.announceClockSeat;
  uint8_t flags[4];
  std::memcpy(flags, computerSeats, sizeof flags);
  int16_t solos[4];
  std::memcpy(solos, solosPlayed, sizeof solos);
  const int16_t sau = sauHolder, supersau = supersauHolder;
  const int16_t waiting = waitingForPerson;
  const int16_t brainSau = b.sauHolder, brainSupersau = b.supersauHolder;
  uint8_t hand[12];
  std::memcpy(hand, deck, sizeof hand);
  const uint32_t randomState = platform::RandomState();
  int16_t brainComputers[brain::kMaxSeats], brainComputerSeats[brain::kMaxSeats];
  std::memcpy(brainComputers, b.isComputer, sizeof brainComputers);
  std::memcpy(brainComputerSeats, b.computerSeat, sizeof brainComputerSeats);
  const std::string lines[2] = {announcementLines_[0], announcementLines_[1]};
  bool waitSignals[4];
  std::memcpy(waitSignals, waitSignal_, sizeof waitSignals);
  const bool stepAnnounced = stepAnnounced_, stepRollback = stepRollback_;

  std::memcpy(computerSeats, seats, sizeof computerSeats);
  SyncComputerFlags();
  waitingForPerson = 0;
  b.logSwitch = 0;
  body();

  std::memcpy(computerSeats, flags, sizeof flags);
  std::memcpy(solosPlayed, solos, sizeof solos);
  waitingForPerson = waiting;
  const bool holdersChanged = sauHolder != sau || supersauHolder != supersau;
  sauHolder = sau;
  supersauHolder = supersau;
  b.sauHolder = brainSau;
  b.supersauHolder = brainSupersau;
  if (holdersChanged) {
    for (int s = 0; s < 4; ++s) SortHand(s);
    std::memcpy(deck, hand, sizeof hand);
  }
  brain::ReadCoreImage(b, image.data());
  b.reSeats[0] = reSeats[0];
  b.reSeats[1] = reSeats[1];
  b.hochzeitSeat = hochzeit;
  b.povertyExchanged = exchanged;
  b.dryRunFlag = dryRun;
  b.decidingSeat = deciding;
  b.announceClockStart = clockStart;
  b.announceClockSeat = clockSeat;
  std::memcpy(b.isComputer, brainComputers, sizeof brainComputers);
  std::memcpy(b.computerSeat, brainComputerSeats, sizeof brainComputerSeats);
  announcementLines_[0] = lines[0];
  announcementLines_[1] = lines[1];
  std::memcpy(waitSignal_, waitSignals, sizeof waitSignals);
  stepAnnounced_ = stepAnnounced;
  stepRollback_ = stepRollback;
  platform::SeedRandom(randomState);
}

int DoppelkopfGame::SuggestCard(int& kind, int& tell) {
  kind = -1;
  tell = 0;
  // Only a card of seat 0's turn: the computer player plays the seat's
  // card into the trick as it lies, and a trick whose earlier seats have
  // not played yet leaves it nothing to follow.
  if (!brain_ || !gameSettled || brain_->trickNumber < 1 || IsGameOver() || !LocalSeatToPlay()) return 0;
  DoppelkopfRulesBrain& b = *brain_;
  // The computer plays seat 0's card for real inside a probe, which puts
  // the game back afterwards.
  uint8_t seats[4];
  std::memcpy(seats, computerSeats, sizeof seats);
  seats[0] = 1;
  int card = 0;
  RunProbe(seats, [&] {
    b.announce.hesitationSeen = 0;
    const int count = b.announcementCount < 12 ? b.announcementCount : 12;
    ComputerPlays(0);
    card = b.trickCards[0] & 0xff;
    const int n = b.announcementCount < 12 ? b.announcementCount : 12;
    for (int i = count; i < n; ++i)
      if (b.announcements[i].words[1] == 0) kind = b.announcements[i].words[0];
    if (kind != -1 && b.seats[0].seatKind > 9) {
      const bool re = b.seats[0].partyFlag != 0;
      if (kind == brain::kAnnKontra) tell = b.announce.kontraSideTell;
      else if (kind == brain::kAnnRe) tell = b.announce.reSideTell;
      else if (kind == brain::kAnnKeine90) tell = re ? b.announce.keine90Tell : b.announce.kontraKeine90Tell;
    }
  });
  return card;
}

void DoppelkopfGame::CountTrickForStatistics(int seat) {
  if (seat != 0 || !rules_ || !brain_) return;
  const bool soloSeat = brain_->soloist == 0;
  auto add = [&](int offset, int32_t d) { Rules().SetI32(offset, platform::SaturatingAdd(Rules().I32(offset), d)); };
  add(soloSeat ? DoppelkopfRules::kStatProbeTricksSolo : DoppelkopfRules::kStatProbeTricksOther, 1);
  add(soloSeat ? DoppelkopfRules::kStatProbePointsSolo : DoppelkopfRules::kStatProbePointsOther,
      brain_->TrickPoints(true));
}

int RecordGameStatistics(const game::Settings* settings, uint8_t* doppelkopfRules, const int seatsByPlace[4], int seat,
                         int group, bool doppelkopf, const SeriesPlaceCounter& schafkopfCounter) {
  int place = -1;
  for (int i = 0; i < 4 && seatsByPlace != nullptr; ++i)
    if (seatsByPlace[i] == seat) {
      place = i;
      break;
    }
  if (!StatisticsOn(settings)) return place;
  if (!doppelkopf) {
    if (schafkopfCounter) schafkopfCounter(place, group);
    return place;
  }
  CountSeriesPlace(settings, doppelkopfRules, place, group);
  return place;
}

void CountSeriesPlace(const game::Settings* settings, uint8_t* doppelkopfRules, int place, int group) {
  if (!StatisticsOn(settings) || doppelkopfRules == nullptr) return;
  const DoppelkopfRules rules(doppelkopfRules);
  const int base = DoppelkopfRules::kStatSeriesByPlace + 4 * kSeriesGroupWords * SeriesGroupIndex(group);
  rules.SetI32(base, platform::SaturatingAdd(rules.I32(base), 1));
  if (place >= 0 && place < kSeriesGroupWords - 1) rules.SetI32(base + 4 + 4 * place, platform::SaturatingAdd(rules.I32(base + 4 + 4 * place), 1));
}

}  // namespace doppelkopf
