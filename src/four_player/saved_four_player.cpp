#include "four_player/saved_four_player.h"

#include <cstring>

#include "brain/brain_image.h"
#include "brain/card_brain.h"
#include "four_player/four_player_game.h"
#include "four_player/score_record.h"
#include "platform/core/byte_record.h"

namespace doppelkopf {

using platform::LoadI16;
using platform::LoadI32;

bool FourPlayerListsSound(const game::FourPlayerData& data) {
  const size_t size = data.scoreList.size();
  if (size < static_cast<size_t>(score_list::kHeadBytes)) return false;
  const int32_t rows = LoadI32(data.scoreList.data(), score_list::kCount);
  if (rows < 0 || rows > 10000) return false;
  if (size != static_cast<size_t>(score_list::kHeadBytes) + static_cast<size_t>(score_list::kRowBytes) * (rows + 1))
    return false;
  for (const std::vector<uint8_t>& log : data.logs)
    if (!log.empty() && log.size() != static_cast<size_t>(brain::kLogBytes)) return false;
  return true;
}

bool FourPlayerBlockASound(const uint8_t* a) {
  for (int i = 0; i < 96; ++i)
    if (a[i] > kUndealt) return false;
  const int dealer = LoadI16(a, 108);
  if (dealer < 0 || dealer > 3) return false;
  for (int offset : {116, 118, 132, 142, 150, 152, 154, 156, 162})
    if (!SeatOrNone(LoadI16(a, offset))) return false;
  for (int s = 0; s < 4; ++s)
    if (LoadI16(a, 120 + 2 * s) < 0) return false;
  return LoadI16(a, 112) >= 0 && LoadI16(a, 128) >= 0;
}

bool FourPlayerBlockBSound(const uint8_t* b) {
  const int lines = LoadI16(b, 2);
  if (lines < 0 || lines > kMaxScoreLines) return false;
  for (int i = 0; i < 3; ++i)
    if (!SeatOrNone(LoadI16(b, 4 + 2 * i))) return false;
  return true;
}

bool FourPlayerBrainSound(const uint8_t* image, int lastTrick) {
  namespace im = brain::image;
  const int trick = LoadI16(image, im::kTrickNumber);
  if (trick < 0 || trick > lastTrick + 1) return false;
  if (!SeatOrNone(LoadI16(image, im::kLeader)) || !SeatOrNone(LoadI16(image, im::kDecidingSeat))) return false;
  const int32_t soloist = LoadI32(image, im::kSoloist);
  if (soloist < -1 || soloist > 3) return false;
  for (int i = 0; i < 5; ++i)
    if (!SeatOrNone(LoadI16(image, im::kPartyTable + 2 * i))) return false;
  const int specials = LoadI16(image, im::kSpecialCount);
  const int announcements = LoadI16(image, im::kAnnouncementCount);
  if (specials < 0 || specials > 14 || announcements < 0 || announcements > 12) return false;
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < 12; ++i)
      if (image[im::kSeats + brain::kSeatRecordSize * s + i] > 32) return false;
  return true;
}

bool FourPlayerSeatsAgree(const uint8_t* a, const uint8_t* image, int lastTrick) {
  namespace im = brain::image;
  const uint8_t* deck = a + 48;  // the places the seats still hold
  const bool inPlay = LoadI16(a, 110) != 0;
  const int trick = LoadI16(image, im::kTrickNumber);
  const int leader = LoadI16(image, im::kLeader);
  int held[4] = {};
  int played = 0;
  bool playedThisTrick[4] = {};
  for (int s = 0; s < 4; ++s) {
    const uint8_t* seat = image + im::kSeats + brain::kSeatRecordSize * s;
    // The computer player reads a hand by its suit counts: as many cards
    // as they count, packed from the first place.
    int counted = 0;
    for (int e = 0; e < brain::kSuitSlots; ++e) {
      const int n = LoadI16(seat, im::kSeatCounts + 2 * e);
      if (n < 0 || n > brain::kHandPlaces) return false;
      counted += n;
    }
    if (counted > brain::kHandPlaces) return false;
    for (int i = 0; i < brain::kHandPlaces; ++i) {
      if ((seat[im::kSeatHand + i] != 0) != (i < counted)) return false;
    }
    held[s] = counted;
    // The hand is what the game deals the seat: every card the player
    // holds lies in the seat's places of the deck; once the game is played
    // the deck holds nothing else but the card the seat has just put on
    // the trick.
    int inDeck[33] = {};
    for (int i = 0; i < 12; ++i) {
      const int c = deck[12 * s + i];
      if (c >= 1 && c <= 32) ++inDeck[c];
    }
    for (int i = 0; i < counted; ++i) {
      if (--inDeck[seat[im::kSeatHand + i]] < 0) return false;
    }
    const int onTrick = LoadI16(image, im::kTrickCards + 2 * s);
    if (onTrick != 0) {
      playedThisTrick[s] = true;
      ++played;
      if (onTrick >= 1 && onTrick <= 32 && inDeck[onTrick] > 0) --inDeck[onTrick];
    }
    if (inPlay) {
      for (int c = 1; c <= 32; ++c)
        if (inDeck[c] != 0) return false;
    }
  }
  if (!inPlay || trick < 1 || trick > lastTrick) return true;
  // The running trick: the seats that have put a card on it follow each
  // other from its leader, each holds one card fewer than those still to
  // play, and each of those has a card to play.
  if (played > 0 && played < 4) {
    if (leader < 0 || leader > 3) return false;
    for (int k = 0; k < 4; ++k)
      if (playedThisTrick[(leader + k) % 4] != (k < played)) return false;
  }
  int toPlay = -1, done = -1;
  for (int s = 0; s < 4; ++s) {
    int& expected = playedThisTrick[s] ? done : toPlay;
    if (expected < 0) expected = held[s];
    if (held[s] != expected) return false;
  }
  if (toPlay == 0) return false;
  return toPlay < 0 || done < 0 || toPlay == done + 1;
}

void WriteBlockBHead(uint8_t* out, int16_t stateWord, const GameScoreRecord& record, const int16_t answers[4]) {
  using platform::StoreI16;
  StoreI16(out, 0, stateWord);
  StoreI16(out, 2, record.lineCount);
  for (int i = 0; i < 3; ++i) StoreI16(out, 4 + 2 * i, record.winners[i]);
  StoreI16(out, 10, record.clearWinner);
  StoreI16(out, 12, record.points);
  StoreI16(out, 14, record.total);
  for (int i = 0; i < 3; ++i) StoreI16(out, 16 + 2 * i, record.spare[i]);
  for (int i = 0; i < kMaxScoreLines; ++i) {
    StoreI16(out, 22 + 4 * i, record.lines[i][0]);
    StoreI16(out, 24 + 4 * i, record.lines[i][1]);
  }
  for (int s = 0; s < 4; ++s) StoreI16(out, 102 + 2 * s, answers[s]);
}

void ReadBlockBHead(const uint8_t* in, int16_t& stateWord, GameScoreRecord& record, int16_t answers[4]) {
  stateWord = LoadI16(in, 0);
  record.lineCount = LoadI16(in, 2);
  for (int i = 0; i < 3; ++i) record.winners[i] = LoadI16(in, 4 + 2 * i);
  record.clearWinner = LoadI16(in, 10);
  record.points = LoadI16(in, 12);
  record.total = LoadI16(in, 14);
  for (int i = 0; i < 3; ++i) record.spare[i] = LoadI16(in, 16 + 2 * i);
  for (int i = 0; i < kMaxScoreLines; ++i) {
    record.lines[i][0] = LoadI16(in, 22 + 4 * i);
    record.lines[i][1] = LoadI16(in, 24 + 4 * i);
  }
  for (int s = 0; s < 4; ++s) answers[s] = LoadI16(in, 102 + 2 * s);
}

namespace {

static_assert(brain::image::kDeciderLists + 2 * brain::image::kDeciderListsWords <= brain::kCoreImageSize);

void WriteDeciderLists(const brain::CardBrain& b, uint8_t* image) {
  size_t at = brain::image::kDeciderLists;
  auto put = [&](int v) { platform::StoreI16(image, at, static_cast<int16_t>(v)), at += 2; };
  for (int16_t s : b.partners) put(s + 1);
  for (int16_t s : b.opponents) put(s + 1);
  for (int16_t s : b.reList) put(s + 1);
  for (int16_t s : b.kontraList) put(s + 1);
  put(b.opponentCount + 1);
  put(b.allowance + 1);
  put(b.cardSafe + 1);
  put(b.safeInTrick + 1);
}

// A seat, count or flag word out of range reads as the reset state of its
// field.
void ReadDeciderLists(brain::CardBrain& b, const uint8_t* image) {
  size_t at = brain::image::kDeciderLists;
  auto next = [&] { return at += 2, platform::LoadI16(image, at - 2); };
  auto seat = [&] {
    const int v = next() - 1;
    return static_cast<int16_t>(v >= -1 && v <= 3 ? v : -1);
  };
  for (int16_t& s : b.partners) s = seat();
  for (int16_t& s : b.opponents) s = seat();
  for (int16_t& s : b.reList) s = seat();
  for (int16_t& s : b.kontraList) s = seat();
  const int count = next() - 1;
  b.opponentCount = static_cast<int16_t>(count >= 0 && count <= 3 ? count : 0);
  // The gap is a count that is only compared (it can fall below -1).
  b.allowance = static_cast<int16_t>(next() - 1);
  // The flags are stored plus one: 1 no, 2 yes, anything else their reset
  // state (no safe card, the trick safe).
  const int safe = next(), inTrick = next();
  b.cardSafe = safe == 2;
  b.safeInTrick = inTrick != 1;
}

}  // namespace

void CaptureBrainCore(const brain::CardBrain& b, game::FourPlayerData& out) {
  brain::WriteCoreImage(b, out.brain.data());
  WriteDeciderLists(b, out.brain.data());
  for (int s = 0; s < 4; ++s) {
    if (const uint8_t* log = b.Log(s)) out.logs[s].assign(log, log + brain::kLogBytes);
    else out.logs[s].clear();
  }
}

void RestoreBrainCore(brain::CardBrain& b, const game::FourPlayerData& data) {
  brain::ReadCoreImage(b, data.brain.data());
  ReadDeciderLists(b, data.brain.data());
  for (int s = 0; s < 4; ++s) {
    if (data.logs[s].empty()) continue;
    if (uint8_t* log = b.EnsureLog(s)) std::memcpy(log, data.logs[s].data(), brain::kLogBytes);
  }
}

}  // namespace doppelkopf
