#include "game/saved_game_check.h"

#include <array>
#include <utility>

#include "brain/brain_image.h"
#include "game/saved_game.h"
#include "game/score_sheet.h"
#include "game/skat_codes.h"
#include "game/skat_game.h"
#include "platform/core/byte_record.h"
#include "skat_player/situation.h"
#include "skat_player/situation_primitives.h"
#include "skat_player/skat_brain.h"

namespace game {

namespace {

using platform::LoadI16;
using platform::LoadI32;
namespace im = brain::image;
namespace sp = skat_player;

// What the last refused check found, for the developer.
std::string& Detail() {
  static std::string detail;
  return detail;
}

bool Fail(const char* what) {
  Detail() = Detail().empty() ? std::string(what) : std::string(what) + ": " + Detail();
  return false;
}

CompetitionCheck& InstalledCompetitionCheck() {
  static CompetitionCheck check;
  return check;
}

constexpr bool IsCardCode(int c) { return c >= 1 && c <= 32; }
constexpr bool CardOrNone(int c) { return c == 0 || IsCardCode(c); }
constexpr bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// Collects card codes and answers false at the second sighting of one.
class CardSet {
 public:
  bool Add(int card) {
    if (card == 0) return true;
    if (!IsCardCode(card)) return Fail("!IsCardCode(card)");
    const uint64_t bit = uint64_t{1} << card;
    if ((seen_ & bit) != 0) return Fail("(seen_ & bit) != 0");
    seen_ |= bit;
    return true;
  }
  uint64_t mask() const { return seen_; }

 private:
  uint64_t seen_ = 0;
};

// ---- the deal record ----

bool DealRecordSound(const DealRecord& d, int gameBlock) {
  // Skat deals 32 cards from the front of the 48 places; every card once.
  CardSet deck;
  const int places = gameBlock == 0 ? 32 : DealRecord::kDeckSize;
  for (int i = 0; i < DealRecord::kDeckSize; ++i) {
    const int c = d.deckCard(i);
    if (gameBlock <= 0) {
      if (i >= places ? c != 0 : !deck.Add(c)) return Fail("i >= places ? c != 0 : !deck.Add(c)");
    }
  }
  for (int s = 0; s < 2; ++s) {
    if (!CardOrNone(d.skatCard(s))) return Fail("!CardOrNone(d.skatCard(s))");
  }
  if (!InRange(d.declarer(), -1, 3)) return Fail("!InRange(d.declarer(), -1, 3)");
  for (int n = 1; n <= DealRecord::kTricks; ++n) {
    if (!InRange(d.trickWinner(n), -1, 3)) return Fail("!InRange(d.trickWinner(n), -1, 3)");
    if (gameBlock <= 0) {
      for (int s = 0; s < 3; ++s) {
        if (!CardOrNone(d.trickCard(n, s))) return Fail("!CardOrNone(d.trickCard(n, s))");
      }
    }
  }
  // Table phases 0..10, -1 before any table; the four-player phases 5 and
  // 6 only with a four-player game.
  const int phase = d.tablePhase();
  if (!InRange(phase, -1, 10)) return Fail("!InRange(phase, -1, 10)");
  if ((phase == 5 || phase == 6) && gameBlock == 0) return Fail("(phase == 5 || phase == 6) && gameBlock == 0");
  if (!InRange(d.dealState(), 0, 255)) return Fail("!InRange(d.dealState(), 0, 255)");
  return true;
}

// ---- the score sheet ----

bool ScoreSheetSound(const std::vector<uint8_t>& sheetBytes) {
  if (sheetBytes.empty()) return true;
  const uint8_t* s = sheetBytes.data();
  const int32_t rows = sheet::RowCount(s);
  for (int32_t r = 0; r < rows; ++r) {
    const sheet::ScoreRow row = sheet::ReadRow(s, r);
    if (!InRange(row.seat, -1, 2) || !InRange(row.dealer, -1, 2)) return Fail("!InRange(row.seat, -1, 2) || !InRange(row.dealer, -1, 2)");
    for (int k = 0; k < 3; ++k) {
      if (row.kinds[static_cast<size_t>(k)] >= kPlayerKindCount || row.styles[static_cast<size_t>(k)] > 4) return Fail("row.kinds[static_cast<size_t>(k)] >= kPlayerKindCount || row.styles[static_cast<size_t>(k)] > 4");
    }
  }
  return true;
}

// ---- the situation record ----

bool SeatRecordSound(const sp::SkatSeatRecord& r) {
  // Cards of a record are in one order throughout (situation or Null
  // order), so each appears at most once.
  CardSet cards;
  for (uint8_t c : r.cards) {
    if (!cards.Add(c)) return Fail("!cards.Add(c)");
  }
  int counted = 0;
  for (uint8_t n : r.suitCount) {
    if (n > 12) return Fail("n > 12");
    counted += n;
  }
  if (counted > 12) return Fail("counted > 12");
  if (r.aceCount > 4 || r.tenCount > 4 || r.jackCount > 4 || r.trumpCount > 12) return Fail("r.aceCount > 4 || r.tenCount > 4 || r.jackCount > 4 || r.trumpCount > 12");
  if (r.trumpSuit > sp::kNoTrumpSuit && r.trumpSuit != sp::kNoNullLead) return Fail("trump suit");
  if (r.style > 4) return Fail("style");
  if (r.nullVariant > 3) return Fail("Null variant");
  return true;
}

bool SituationSound(const sp::SkatSituation& sit) {
  if (!(sit.kind <= 3 || sit.kind == 255)) return Fail("!(sit.kind <= 3 || sit.kind == 255)");
  if (sit.trickNumber > 12) return Fail("sit.trickNumber > 12");
  if (sit.leader > 2 || sit.currentSeat > 2) return Fail("sit.leader > 2 || sit.currentSeat > 2");
  if (!(sit.declarer <= 2 || sit.declarer == 255)) return Fail("!(sit.declarer <= 2 || sit.declarer == 255)");
  if (!SeatRecordSound(sit.work) || !SeatRecordSound(sit.work2)) return Fail("!SeatRecordSound(sit.work) || !SeatRecordSound(sit.work2)");
  CardSet held;
  for (const sp::SkatSeatRecord& r : sit.seatRecord) {
    if (!SeatRecordSound(r)) return Fail("!SeatRecordSound(r)");
  }
  for (int s = 0; s < 3; ++s) {
    if (!CardOrNone(sit.trickCard[static_cast<size_t>(s)])) return Fail("!CardOrNone(sit.trickCard[static_cast<size_t>(s)])");
    if (!CardOrNone(sit.trickCardNull[static_cast<size_t>(s)])) return Fail("!CardOrNone(sit.trickCardNull[static_cast<size_t>(s)])");
  }
  for (uint8_t p : sit.points) {
    if (p > 120) return Fail("p > 120");
  }
  if (sit.jacksGoneA > 4 || sit.jacksGoneB > 4) return Fail("sit.jacksGoneA > 4 || sit.jacksGoneB > 4");
  if (!(sit.nullFirstLeadSuit <= 3 || sit.nullFirstLeadSuit == 7)) return Fail("!(sit.nullFirstLeadSuit <= 3 || sit.nullFirstLeadSuit == 7)");
  return true;
}

// The hand of a seat in the computer player's card order, from the
// situation record.
uint64_t SituationHand(const sp::SkatSituation& sit, int seat) {
  uint64_t mask = 0;
  const sp::SkatSeatRecord& r = sit.seatRecord[static_cast<size_t>(seat)];
  for (int i = 0; i < 10; ++i) {
    uint8_t c = r.HandCard(i);
    if (c == 0) continue;
    if (sit.kind == kKindNull) c = sp::FromNullOrder(c);
    mask |= uint64_t{1} << SkatGame::SituationToCoreCard(c);
  }
  return mask;
}

// ---- the Skat game's own fields ----

bool GameBytesSound(const std::array<uint8_t, 160>& g) {
  // The two decks: cards by place, 33 for an emptied place.
  for (int deck = 0; deck < 2; ++deck) {
    CardSet cards;
    for (int i = 0; i < 32; ++i) {
      const int c = g[static_cast<size_t>(32 * deck + i)];
      if (c == kEmptyPlace) continue;
      if (!cards.Add(c)) return Fail("!cards.Add(c)");
    }
  }
  if (!InRange(LoadI16(g.data(), 64), 0, 2)) return Fail("!InRange(LoadI16(g.data(), 64), 0, 2)");  // dealer
  for (int s = 0; s < 3; ++s) {
    const int last = LoadI16(g.data(), static_cast<size_t>(78 + 2 * s));
    if (!(CardOrNone(last) || last == kEmptyPlace)) return Fail("!(CardOrNone(last) || last == kEmptyPlace)");
    if (!InRange(LoadI16(g.data(), static_cast<size_t>(84 + 2 * s)), 0, 4)) return Fail("!InRange(LoadI16(g.data(), static_cast<size_t>(84 + 2 * s)), 0, 4)");  // style
  }
  // Seats stored by the game: leaders, the summary's and Kontra's seat,
  // the seat of the last result.
  for (int at : {96, 98, 104, 114, 124}) {
    if (!InRange(LoadI16(g.data(), static_cast<size_t>(at)), -1, 2)) return Fail("!InRange(LoadI16(g.data(), static_cast<size_t>(at)), -1, 2)");
  }
  if (LoadI16(g.data(), 94) < 0 || LoadI16(g.data(), 100) < 0 || LoadI16(g.data(), 122) < 0) return Fail("LoadI16(g.data(), 94) < 0 || LoadI16(g.data(), 100) < 0 || LoadI16(g.data(), 122) < 0");
  if (LoadI32(g.data(), 116) < 0) return Fail("LoadI32(g.data(), 116) < 0");  // play time
  return true;
}

// ---- the computer player ----

int Image16(const std::array<uint8_t, kBrainImageBytes>& b, size_t at) { return LoadI16(b.data(), at); }

// noGameTrump: the trump word a game without a game may hold (the Schafkopf
// deal that all four passed keeps 255 until the next deal), -1 for none.
bool BrainImageSound(const std::array<uint8_t, kBrainImageBytes>& b, bool skat, int noGameTrump = -1) {
  const int seats = skat ? 3 : 4;
  // The seats' hands: card codes, each card in one hand only (the
  // four-seat games play with two copies of every card).
  CardSet held;
  int copies[33] = {};
  for (int s = 0; s < brain::kMaxSeats; ++s) {
    const size_t seat = im::kSeats + brain::kSeatRecordSize * static_cast<size_t>(s);
    for (int i = 0; i < brain::kHandPlaces; ++i) {
      const int c = b[seat + im::kSeatHand + static_cast<size_t>(i)];
      if (!skat) {
        if (!CardOrNone(c) || (c != 0 && ++copies[c] > 2)) return Fail("a card more than twice in the hands");
        continue;
      }
      if (s < seats ? !held.Add(c) : !CardOrNone(c)) return Fail("s < seats ? !held.Add(c) : !CardOrNone(c)");
    }
    for (int k = 0; k < brain::kSuitSlots; ++k) {
      if (!InRange(Image16(b, seat + im::kSeatCounts + 2 * static_cast<size_t>(k)), 0, brain::kHandPlaces)) return Fail("!InRange(Image16(b, seat + im::kSeatCounts + 2 * static_cast<size_t>(k)), 0, brain::kHandPlaces)");
      if (!InRange(Image16(b, seat + im::kSeatRankCounts + 2 * static_cast<size_t>(k)), 0, brain::kHandPlaces)) return Fail("!InRange(Image16(b, seat + im::kSeatRankCounts + 2 * static_cast<size_t>(k)), 0, brain::kHandPlaces)");
    }
    if (!InRange(LoadI32(b.data(), seat + im::kSeatGameChoice), 0, 4)) return Fail("!InRange(LoadI32(b.data(), seat + im::kSeatGameChoice), 0, 4)");
  }
  // The current game, the seats it names and the trick in progress.
  const int32_t trump = LoadI32(b.data(), im::kGameChoice);
  if (!InRange(trump, 0, 4) && !(noGameTrump >= 0 && trump == noGameTrump)) return Fail("!InRange(LoadI32(b.data(), im::kGameChoice), 0, 4)");
  if (skat && platform::LoadU32(b.data(), im::kGameChoice + 4) > 0x7FFu) return Fail("skat && platform::LoadU32(b.data(), im::kGameChoice + 4) > 0x7FFu");
  if (!InRange(LoadI32(b.data(), im::kSoloist), -1, 3)) return Fail("!InRange(LoadI32(b.data(), im::kSoloist), -1, 3)");
  if (!InRange(Image16(b, im::kLeader), -1, 3)) return Fail("!InRange(Image16(b, im::kLeader), -1, 3)");
  if (!InRange(Image16(b, im::kDecidingSeat), -1, 3)) return Fail("!InRange(Image16(b, im::kDecidingSeat), -1, 3)");
  for (int s = 0; s < brain::kMaxSeats; ++s) {
    const size_t k = 2 * static_cast<size_t>(s);
    if (!InRange(Image16(b, im::kTricksWon + k), 0, brain::kMaxTricks)) return Fail("!InRange(Image16(b, im::kTricksWon + k), 0, brain::kMaxTricks)");
    if (!InRange(Image16(b, im::kPointsTaken + k), 0, 240)) return Fail("!InRange(Image16(b, im::kPointsTaken + k), 0, 240)");
    if (!CardOrNone(Image16(b, im::kTrickCards + k))) return Fail("!CardOrNone(Image16(b, im::kTrickCards + k))");
    for (int suit = 0; suit < brain::kSuitSlots; ++suit) {
      const size_t at = im::kPlayedCounts + 2 * static_cast<size_t>(brain::kSuitSlots * s + suit);
      if (!InRange(Image16(b, at), 0, brain::kHandPlaces)) return Fail("!InRange(Image16(b, at), 0, brain::kHandPlaces)");
    }
  }
  if (!InRange(Image16(b, im::kTrickNumber), 0, brain::kMaxTricks + 1)) return Fail("!InRange(Image16(b, im::kTrickNumber), 0, brain::kMaxTricks + 1)");
  if (!InRange(Image16(b, im::kSpecialCount), 0, 14)) return Fail("!InRange(Image16(b, im::kSpecialCount), 0, 14)");
  if (!InRange(Image16(b, im::kAnnouncementCount), 0, 12)) return Fail("!InRange(Image16(b, im::kAnnouncementCount), 0, 12)");
  // The tricks played so far.
  for (int t = 0; t < brain::kMaxTricks; ++t) {
    const size_t trick = im::kHistory + 12 * static_cast<size_t>(t);
    for (int s = 0; s < brain::kMaxSeats; ++s) {
      if (!CardOrNone(Image16(b, trick + 2 * static_cast<size_t>(s)))) return Fail("!CardOrNone(Image16(b, trick + 2 * static_cast<size_t>(s)))");
    }
    if (!InRange(Image16(b, trick + 8), -1, 3) || !InRange(Image16(b, trick + 10), -1, 3)) return Fail("!InRange(Image16(b, trick + 8), -1, 3) || !InRange(Image16(b, trick + 10), -1, 3)");
  }
  // What the seats infer about each other's hands.
  for (int s = 0; s < brain::kMaxSeats; ++s) {
    const size_t block = im::kInference + im::kInferenceSize * static_cast<size_t>(s);
    for (int i = 0; i < brain::kHandPlaces; ++i) {
      if (!CardOrNone(b[block + 4 + static_cast<size_t>(i)])) return Fail("!CardOrNone(b[block + 4 + static_cast<size_t>(i)])");
    }
    for (int k = 0; k < 3 * brain::kSuitSlots; ++k) {
      if (!InRange(Image16(b, block + 16 + 2 * static_cast<size_t>(k)), -1, brain::kHandPlaces)) return Fail("!InRange(Image16(b, block + 16 + 2 * static_cast<size_t>(k)), -1, brain::kHandPlaces)");
    }
    const size_t known = im::kKnowledge + im::kKnowledgeSize * static_cast<size_t>(s);
    for (int k = 0; k < brain::kSuitSlots; ++k) {
      if (!InRange(Image16(b, known + 2 + 2 * static_cast<size_t>(k)), 0, 100)) return Fail("!InRange(Image16(b, known + 2 + 2 * static_cast<size_t>(k)), 0, 100)");
    }
  }
  return true;
}

// A log: its entry count within the entries, its index words within them.
bool LogSound(const std::vector<uint8_t>& log) {
  if (log.empty()) return true;
  if (!InRange(LoadI16(log.data(), 0), 0, brain::kLogEntries)) return Fail("!InRange(LoadI16(log.data(), 0), 0, brain::kLogEntries)");
  for (int i = 0; i < 12; ++i) {
    if (!InRange(LoadI16(log.data(), static_cast<size_t>(brain::kLogIndexOffset + 2 * i)), 0, brain::kLogEntries)) return Fail("!InRange(LoadI16(log.data(), static_cast<size_t>(brain::kLogIndexOffset + 2 * i)), 0, brain::kLogEntries)");
  }
  return true;
}

// The computer player's image and the situation record describe the same
// deal: every seat holds the same cards in both.
bool BrainAgreesWithSituation(const std::array<uint8_t, kBrainImageBytes>& b, const sp::SkatSituation& sit) {
  for (int s = 0; s < 3; ++s) {
    uint64_t mask = 0;
    const size_t seat = im::kSeats + brain::kSeatRecordSize * static_cast<size_t>(s);
    for (int i = 0; i < brain::kHandPlaces; ++i) {
      const int c = b[seat + im::kSeatHand + static_cast<size_t>(i)];
      if (c != 0) mask |= uint64_t{1} << c;
    }
    if (mask != SituationHand(sit, s)) return Fail("mask != SituationHand(sit, s)");
  }
  return true;
}

// Each seat's hand lies in the order the computer player reads it: the
// cards of effective suit 0 first, then 1 ... 4, as many of each as its
// suit counts say, the empty places after them.
bool BrainHandsInOrder(const std::array<uint8_t, kBrainImageBytes>& b) {
  skat_player::SkatBrain model;
  brain::ReadCoreImage(model, b.data());
  for (int s = 0; s < 3; ++s) {
    const brain::SeatRecord& r = model.seats[s];
    int place = 0;
    for (int e = 0; e < brain::kSuitSlots; ++e) {
      for (int n = 0; n < r.counts[e]; ++n, ++place) {
        if (place >= brain::kHandPlaces) return Fail("more cards counted than places");
        const brain::Card c = r.hand[place];
        if (c == 0 || model.EffectiveSuit(c) != e) return Fail("a hand out of its counted order");
      }
    }
    for (; place < brain::kHandPlaces; ++place) {
      if (r.hand[place] != 0) return Fail("a card beyond the counted ones");
    }
  }
  return true;
}

bool SkatPlayStateSound(const SavedGameImage& image) {
  if (image.playStateBytes < 2) return true;
  return InRange(LoadI16(image.playState.data(), 0), 0, 3);
}

bool ListFits(const std::vector<uint8_t>& list, size_t head, size_t record) {
  if (list.empty()) return true;
  if (list.size() < head) return Fail("list.size() < head");
  const int count = LoadI16(list.data(), 0);
  return count >= 0 && list.size() >= head + static_cast<size_t>(count) * record;
}

}  // namespace

std::string_view FilePartName(FilePart part) {
  switch (part) {
    case FilePart::None: return "";
    case FilePart::Header: return "die Kennung der Datei";
    case FilePart::DealRecord: return "der Verlauf des laufenden Spiels";
    case FilePart::ScoreSheet: return "die Spielliste";
    case FilePart::Situation: return "die Spielsituation";
    case FilePart::GameBytes: return "die Daten des Skatspiels";
    case FilePart::ComputerPlayer: return "die Daten der Computerspieler";
    case FilePart::FourPlayerGame: return "das Doppelkopf- oder Schafkopfspiel";
    case FilePart::Competition: return "die Daten von Liga und Pokal";
    case FilePart::Settings: return "die Einstellungen";
  }
  return "";
}

std::string_view LastCheckDetail() { return Detail(); }

void SetCompetitionCheck(CompetitionCheck check) { InstalledCompetitionCheck() = std::move(check); }

FilePart CheckGameImage(const SavedGameImage& image) {
  Detail().clear();
  if (!DealRecordSound(image.deal, image.gameBlock)) return FilePart::DealRecord;
  // A file without a game block is written only for a deal of no game; a
  // deal of a game without its block would be saved again with the block
  // of the running game, which does not belong to it.
  if (image.gameBlock < 0 && image.deal.gameKind() >= 0 && image.deal.gameKind() <= 2) {
    Fail("the deal of a game without the game's block");
    return FilePart::DealRecord;
  }
  if (image.gameBlock == 0) {
    if (!ScoreSheetSound(image.scoreSheet)) return FilePart::ScoreSheet;
    const sp::SkatSituation sit = sp::FromBytes(image.situation);
    if (!SituationSound(sit)) return FilePart::Situation;
    if (!GameBytesSound(image.gameBytes)) return FilePart::GameBytes;
    if (!BrainImageSound(image.brain, true)) return FilePart::ComputerPlayer;
    for (const auto& log : image.logs) {
      if (!LogSound(log)) return FilePart::ComputerPlayer;
    }
    if (!SkatPlayStateSound(image)) return FilePart::ComputerPlayer;
    if (!BrainAgreesWithSituation(image.brain, sit)) return FilePart::ComputerPlayer;
    // Once the game is announced (and whenever the table says the cards are
    // being played) the deal is a game in play, and the computer player
    // reads its hands by their suit counts.
    if (sit.announcedMarker == 255 || image.deal.tablePhase() == 3) {
      if (sit.kind > 3 || !InRange(sit.trickNumber, 1, 11)) {
        Fail("a game in play without its game or trick");
        return FilePart::Situation;
      }
      if (!BrainHandsInOrder(image.brain)) return FilePart::ComputerPlayer;
    }
  } else if (image.gameBlock > 0) {
    // The four-player games have no table in this program: their blocks are
    // kept as they are and only the cards and seats of the image are checked.
    if (!BrainImageSound(image.four.brain, false, image.gameBlock == 2 ? 255 : -1)) return FilePart::FourPlayerGame;
  }
  const CompetitionData& c = image.competition;
  if (!ListFits(c.pairings, 2, CompetitionData::kPairingSize) ||
      !ListFits(c.pairings2, 2, CompetitionData::kPairingSize) ||
      !ListFits(c.players, 4, CompetitionData::kPlayerSize) ||
      !ListFits(c.standings, 2, CompetitionData::kStandingSize) || !ListFits(c.repechage, 2, 2)) {
    return FilePart::Competition;
  }
  if (const CompetitionCheck& check = InstalledCompetitionCheck(); check && !check(c)) return FilePart::Competition;
  return FilePart::None;
}

}  // namespace game
