/*
 * Plays complete Skat deals without a table or screen and compares the two models of the game, the
 * situation record and the computer player's own, as it goes. A deal runs from PlayDeal through
 * the auction to PlayTricks and PlaySeat, then to the booked score row, and the first disagreement
 * ends it with a reason kept in failure_. The hand masks stored by one full comparison are the
 * baseline for the check after each card, so the full comparison has to come first. What happens
 * is also folded into a digest, which SeededResultsDigest combines over fixed line-ups.
 * PlaySeatings builds on single deals: it finds a deck that would be played, lets the line-up play
 * it in each distinct seating, and turns the scores into means and standard errors.
 */
#include "game/self_play.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "brain/brain_image.h"
#include "game/auction.h"
#include "game/internal_fault.h"
#include "game/score_sheet.h"
#include "game/settings_access.h"
#include "platform/core/preferences.h"
#include "skat_player/game_value.h"
#include "skat_player/situation_play.h"
#include "skat_player/situation_primitives.h"
#include "skat_player/skat_brain.h"

namespace game {
namespace sp = skat_player;

namespace {

// Points at the faults_ of the newest SelfPlay object. The fault hook captures nothing and reaches
// the counter through this pointer, so with two objects alive the newer one gets the counts.
int* g_faultCounter = nullptr;

bool IsCard(int c) { return c >= 1 && c <= 32; }
// Card 1 gives bit 0 and card 32 gives bit 31. Anything else gives 0, so empty hand places can be
// OR-ed into a mask without effect.
uint32_t Bit(int coreCard) { return IsCard(coreCard) ? 1u << (coreCard - 1) : 0; }

// The core card bit of every situation card byte, in the plain order and
// in the Null order (0 for a byte that is no card), and of every core byte.
struct CardBitTables {
  // With 256 entries any byte can index these tables directly, and no range test is needed in the
  // mask loops.
  uint32_t situation[256] = {};
  uint32_t situationNull[256] = {};
  uint32_t core[256] = {};
  CardBitTables() {
    auto bitOf = [](uint8_t c) { return IsCard(c) ? Bit(sp::SituationToCoreCard(c)) : 0u; };
    for (int c = 0; c < 256; ++c) {
      situation[c] = bitOf(static_cast<uint8_t>(c));
      // FromNullOrder is called for every byte value here, and bitOf tests its result, so bytes
      // that are no card end as 0.
      situationNull[c] = bitOf(sp::FromNullOrder(static_cast<uint8_t>(c)));
      core[c] = Bit(c);
    }
  }
};
const CardBitTables kCardBits;
const CardBitTables& CardBits() { return kCardBits; }

// The seat's hand in the situation record, as a mask of core card codes.
uint32_t SituationHandMask(const sp::SkatSituation& sit, int seat) {
  // In a Null game the hand bytes are stored in Null order. Both tables lead to core card codes,
  // so the result can be compared with BrainHandMask whatever the kind of game.
  const uint32_t* bits = sit.kind == kKindNull ? CardBits().situationNull : CardBits().situation;
  uint32_t mask = 0;
  const sp::SkatSeatRecord& r = sit.Seat(seat);
  for (int i = 0; i < 10; ++i) mask |= bits[r.HandCard(i)];
  return mask;
}

// The computer player's hand as a mask. Position is lost in the mask, so two hands with the same
// cards in a different order count as equal.
uint32_t BrainHandMask(const sp::SkatBrain& b, int seat) {
  const uint32_t* bits = CardBits().core;
  uint32_t mask = 0;
  for (int i = 0; i < brain::kHandPlaces; ++i) mask |= bits[b.seats[seat].hand[i]];
  return mask;
}

// The winner of a full trick by the rules alone, from the situation record.
int RuleTrickWinner(const sp::SkatSituation& sit) {
  // In Grand, Null and Ramsch the value is -1, which equals no suit, so no suit card gets a trump
  // key.
  const int trump = (sit.kind == kKindSuit && sit.work.trumpSuit <= 3) ? sit.work.trumpSuit : -1;
  const bool null = sit.kind == kKindNull;
  // The keys lie in separate bands: Jacks from 100 up by suit, other trumps 50 to 57, followers of
  // the led suit at most 7. Null has no trumps and ranks by Null order, where n = 9 gives 1 and n
  // = 16 gives 8.
  auto key = [&](uint8_t c, int ledSuit) -> int {
    // Higher wins; 0 for a card that neither follows nor trumps.
    if (!IsCard(c)) return 0;
    const int suit = sp::SituationSuit(c);
    const int rank = c & 7;
    if (null) {
      const uint8_t n = sp::ToNullOrder(c);
      return suit == ledSuit ? 1 + ((n - 1) & 7) : 0;
    }
    if (rank == sp::kSitBube) return 100 + suit;
    if (suit == trump) return 50 + rank;
    return suit == ledSuit ? rank : 0;
  };
  const int leader = sit.leader;
  const uint8_t led = sit.trickCard[static_cast<size_t>(leader)];
  int ledSuit = sp::SituationSuit(led);
  if (!null && ((led & 7) == sp::kSitBube || ledSuit == trump)) ledSuit = -2;  // trumps led: only trumps count
  int best = leader;
  int bestKey = key(led, ledSuit < 0 ? 99 : ledSuit);
  if (ledSuit == -2) bestKey = key(led, 99);
  for (int k = 1; k < 3; ++k) {
    const int s = (leader + k) % 3;
    const int v = key(sit.trickCard[static_cast<size_t>(s)], ledSuit < 0 ? 99 : ledSuit);
    // The comparison is strict, so a discard with key 0 cannot displace the card that is winning.
    if (v > bestKey) {
      best = s;
      bestKey = v;
    }
  }
  return best;
}

// A byte copy of everything a probe or a refused card must leave alone: the situation record, the
// computer player's core image, Skat block and logs, and which seats are computers. Equal bytes
// before and after mean that nothing stored here changed.
struct ModelImage {
  std::vector<uint8_t> bytes;
  static ModelImage Of(SkatGame& g) {
    ModelImage m;
    // resize fills with zeros, so without a computer player object its section stays zero and two
    // images still have the same length and layout.
    m.bytes.resize(sp::kSituationSize + brain::kCoreImageSize + sp::kSkatBlockSize + brain::kLogsImageSize + 3);
    uint8_t* p = m.bytes.data();
    std::memcpy(p, g.situation().data(), sp::kSituationSize);
    p += sp::kSituationSize;
    if (g.brain() != nullptr) {
      brain::WriteCoreImage(*g.brain(), p);
      sp::WriteSkatBlock(*g.brain(), p + brain::kCoreImageSize);
      brain::WriteLogs(*g.brain(), p + brain::kCoreImageSize + sp::kSkatBlockSize);
    }
    p += brain::kCoreImageSize + sp::kSkatBlockSize + brain::kLogsImageSize;
    for (int s = 0; s < 3; ++s) p[s] = g.isComputerSeat(s) ? 1 : 0;
    return m;
  }
};

}  // namespace

// Writes the rules into the given preferences; keys not listed keep the value they had.
// PrepareSeatingsDeal and the SelfPlay constructor both call it, so a deck is prepared under the
// same rules it is played under.
void SetSelfPlayRules(platform::Preferences& p, bool internationalRules) {
  p.SetI16(pref::kPlayMode, 1);
  p.SetI16(pref::kRamsch, internationalRules ? 0 : 1);
  p.SetI16(pref::kGrandValue, 1);
  p.SetI32(pref::kKontraRe, internationalRules ? 0 : 1);
  p.SetI16(pref::kHandLostDouble, internationalRules ? 1 : 0);
  p.SetI32(pref::kSeriesEnd, 1);
  p.SetI16(pref::kTrumpsInSuits, 1);
  p.SetI16(pref::kKaroLeft, 1);
  p.SetI16(pref::kSortOwnHand, 1);
  p.SetI16(pref::kGrandOuvertBase, internationalRules ? 24 : 36);
  p.SetI16(pref::kStatisticsOn, 0);
}

// The settings are filled in and the random numbers seeded before Start. The seed formula is
// repeated in PrepareSeatingsDeal and the two must stay equal; seed 0, for example, starts at
// 12345.
SelfPlay::SelfPlay(const SelfPlayOptions& options)
    : options_(options), settings_(std::make_unique<platform::Preferences>()), game_(std::make_unique<SkatGame>()),
      random_(options.seed * 2654435761u + 12345u) {
  SetSelfPlayRules(*settings_, options_.internationalRules);
  for (int s = 0; s < 3; ++s) settings_->SetI32(pref::kSeatKinds + 4 * s, options_.kinds[static_cast<size_t>(s)]);
  game_->SetSeededRandom(random_);
  game_->Start(settings_.get(), false);
  for (int s = 0; s < 3; ++s) game_->SetSeatKind(options_.kinds[static_cast<size_t>(s)], s);
  // Only seat 0 can be a person; seats 1 and 2 are computers in every run.
  game_->SetComputerSeats(!options_.seat0Person, true, true);
  g_faultCounter = &faults_;
  SetInternalFaultHook([](std::string_view) {
    if (g_faultCounter != nullptr) ++*g_faultCounter;
  });
}

SelfPlay::~SelfPlay() {
  // The hook is removed only if it still counts for this object. Destroying an older object while
  // a newer one is alive leaves the newer one connected.
  if (g_faultCounter == &faults_) {
    g_faultCounter = nullptr;
    SetInternalFaultHook({});
  }
}

// The result is false in every case, so a caller can record the reason and stop in one return
// statement. A later failure overwrites an earlier text.
bool SelfPlay::Fail(const std::string& why) {
  failure_ = "deal " + std::to_string(dealIndex_) + ": " + why;
  return false;
}

// Compares all three hands and stores each matching mask in handMasks_. CheckSeatAgreement works
// from these masks, so with checks on this has to run after the declaration and after each trick.
bool SelfPlay::CheckAgreement(const char* when) {
  SkatGame& g = *game_;
  const sp::SkatSituation& sit = g.situation();
  const sp::SkatBrain* b = g.brain();
  if (b == nullptr) return Fail("no computer player object");
  for (int s = 0; s < 3; ++s) {
    const uint32_t mask = SituationHandMask(sit, s);
    if (mask != BrainHandMask(*b, s)) {
      return Fail(std::string("hands differ for seat ") + std::to_string(s) + " " + when);
    }
    handMasks_[static_cast<size_t>(s)] = mask;
  }
  return true;
}

bool SelfPlay::CheckSeatAgreement(int seat, uint32_t playedBit) {
  // After a card only the seat that played can have changed: both models
  // must hold its hand of the last check without that card. The other
  // seats are compared again after the trick.
  SkatGame& g = *game_;
  uint32_t& expected = handMasks_[static_cast<size_t>(seat)];
  // The stored mask itself is narrowed. A hand of 1011 (binary) from which card 0010 is played
  // must now be 1001 in both models.
  expected &= ~playedBit;
  if (SituationHandMask(g.situation(), seat) != expected || BrainHandMask(*g.brain(), seat) != expected) {
    return Fail("hands differ for seat " + std::to_string(seat) + " after a card");
  }
  return true;
}

bool SelfPlay::CheckProbes() {
  SkatGame& g = *game_;
  const ModelImage before = ModelImage::Of(g);
  // Only the naming of a real card and the unchanged models are tested; whether the suggested card
  // may be played is not.
  const int suggested = g.SuggestCard();
  if (ModelImage::Of(g).bytes != before.bytes) return Fail("the suggestion changed the models");
  if (!IsCard(suggested)) return Fail("the suggestion named no card");
  return true;
}

// Plays one card for a seat, either the first legal card of its hand or the computer player's
// choice, and then verifies it. With checks off, only the presence of a card in the trick is
// tested.
bool SelfPlay::PlaySeat(int seat) {
  SkatGame& g = *game_;
  sp::SkatSituation& sit = g.situation();
  sp::SkatBrain& b = *g.brain();
  // The Skat player keeps the trick rule of the core (MayPlayCard is not
  // overridden), so its cards may be tested in one pass.
  uint32_t legal = 0;
  if (options_.checks) {
    // Taken before the card is played, because the played card is judged against the hand it came
    // from.
    legal = b.PlayableCardBits(seat);
    if (legal == 0) return Fail("seat " + std::to_string(seat) + " has no legal card");
  }
  if (options_.firstLegalCard || options_.floorSeats[static_cast<size_t>(seat)]) {
    const sp::SkatSeatRecord& r = sit.Seat(seat);
    const uint32_t playable = options_.checks ? legal : b.PlayableCardBits(seat);
    int deckCard = 0;
    for (int i = 0; i < 10 && deckCard == 0; ++i) {
      const uint8_t c = r.HandCard(i);
      if (!IsCard(c)) continue;
      // Three card orders meet here. The hand byte is brought into plain situation order for the
      // legality test, while PlaySeatCard gets deck order, for which the Null hand byte is passed
      // unchanged.
      const uint8_t situationCard = sit.kind == kKindNull ? sp::FromNullOrder(c) : c;
      if (playable & Bit(sp::SituationToCoreCard(situationCard))) {
        deckCard = sit.kind == kKindNull ? c : SkatGame::CardToDeckOrder(c);
      }
    }
    g.PlaySeatCard(deckCard, seat);
  } else {
    const auto start = std::chrono::steady_clock::now();
    g.PlayComputerSeatNext(seat);
    // Time and count cover the computer player's own decisions; seats that play the first legal
    // card add nothing to either.
    figures_.decisionSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++figures_.computerDecisions;
  }
  const uint8_t played = sit.trickCard[static_cast<size_t>(seat)];
  if (!IsCard(played)) return Fail("seat " + std::to_string(seat) + " played nothing");
  if (!options_.checks) return true;
  // Cards in the trick stand in plain situation order even in a Null game, unlike the hand bytes,
  // so no conversion from Null order is made.
  const uint32_t bit = Bit(sp::SituationToCoreCard(played));
  if ((legal & bit) == 0) return Fail("seat " + std::to_string(seat) + " played a card it may not play");
  // playedMask_ collects the cards of the whole deal and is cleared at the start of PlayDeal, so a
  // card that comes back in a later trick is caught too.
  if (playedMask_ & bit) return Fail("a card was played twice");
  playedMask_ |= bit;
  return CheckSeatAgreement(seat, bit);
}

bool SelfPlay::PlayTricks() {
  SkatGame& g = *game_;
  sp::SkatSituation& sit = g.situation();
  // Moves the probed trick from deal to deal: deal index 23 probes trick 4, index 30 probes trick
  // 1.
  const int probeTrick = 1 + dealIndex_ % 10;
  for (int guard = 0; !g.IsGameOver(); ++guard) {
    // A game may end early through IsGameOver. Ten completed tricks without that end the deal as a
    // failure instead of looping on.
    if (guard >= 10) return Fail("more than ten tricks");
    if (options_.seat0Person) {
      int flag = 0;
      // ContinueTrick and the accepted PlayHumanCard together must bring all three cards to the
      // table, since the test below the branches demands a full trick.
      g.ContinueTrick(flag);
      const sp::SkatSeatRecord& r = sit.Seat(0);
      // Try the cards in hand order: an illegal one must be refused without
      // any change, the first legal one is played.
      bool done = false;
      for (int i = 0; i < 10 && !done; ++i) {
        const uint8_t c = r.HandCard(i);
        if (!IsCard(c)) continue;
        const int deckCard = sit.kind == kKindNull ? c : SkatGame::CardToDeckOrder(c);
        const ModelImage before = ModelImage::Of(g);
        done = g.PlayHumanCard(deckCard);
        if (!done && ModelImage::Of(g).bytes != before.bytes) return Fail("a refused card changed the models");
      }
      if (!done) return Fail("seat 0 found no legal card");
    } else {
      g.StartTrick(true);
      if (options_.probes && sit.trickNumber == probeTrick) {
        const ModelImage before = ModelImage::Of(g);
        g.TrickStatisticsProbe();
        if (ModelImage::Of(g).bytes != before.bytes) return Fail("the statistics probe changed the models");
      }
      int seat = sit.leader;
      for (int k = 0; k < 3; ++k, seat = NextSeat(seat)) {
        if (options_.probes && seat == 0 && sit.trickNumber == probeTrick && !CheckProbes()) return false;
        if (!PlaySeat(seat)) return false;
      }
    }
    for (int s = 0; s < 3; ++s) {
      if (!IsCard(sit.trickCard[static_cast<size_t>(s)])) return Fail("a seat did not play to the trick");
    }
    // Leader and cards go into the digest before EndTrick, which moves the game on to the next
    // leader.
    digest_.Add(sit.leader);
    digest_.Add(sit.trickCard.data(), 3);
    if (options_.checks) {
      // The winner is worked out twice while the trick is still complete, once from the situation
      // record by the rules here and once by the game.
      const int byRule = RuleTrickWinner(sit);
      const int byBrain = g.CurrentTrickWinner();
      if (byRule != byBrain) return Fail("trick winners differ");
    }
    g.EndTrick();
    if (options_.checks) {
      const sp::SkatBrain& b = *g.brain();
      if (b.leader != sit.leader) return Fail("leaders differ after a trick");
      if (!CheckAgreement("after a trick")) return false;
    }
  }
  return true;
}

// Plays one deal from dealing to booking and returns false at the first failure. The digest
// depends on the order of the Add calls, so moving one changes the digest even when the play is
// the same.
bool SelfPlay::PlayDeal() {
  SkatGame& g = *game_;
  sp::SkatSituation& sit = g.situation();
  ++dealIndex_;
  faults_ = 0;
  playedMask_ = 0;
  if (nextDealSet_) {
    // A set deal is used once; the next call deals at random again unless SetNextDeal is called
    // anew.
    nextDealSet_ = false;
    g.SetDealToRepeat(nextDeck_, nextDealer_);
    g.NewDeal(true);
  } else {
    g.NewDeal(false);
  }
  lastDeal_ = DealSummary{};
  lastDeal_.deck = g.savedDeck();
  lastDeal_.dealer = g.dealer();
  if (options_.checks && !CheckAgreement("after the deal")) return false;
  const AuctionResult auction = RunAuction(g, [](const AuctionTurn&) { return 0; });
  const DealOutcome outcome = FinishAuction(g, auction);
  digest_.Add(lastDeal_.deck.data(), lastDeal_.deck.size());
  digest_.Add(lastDeal_.dealer);
  digest_.Add(auction.winner);
  digest_.Add(auction.bid);
  digest_.Add(auction.bidsSpoken);
  digest_.Add(static_cast<int32_t>(outcome));
  digest_.Add(sit.kind);
  digest_.Add(g.gameMask());
  ++figures_.deals;
  // A passed deal books no row here, so it returns before the figures are read from the sheet.
  if (outcome == DealOutcome::kRedeal) {
    ++figures_.passed;
    return faults_ == 0 ? true : Fail("internal fault at a passed deal");
  }
  const int declarer = sit.declarer;
  bool played = false;
  if (outcome == DealOutcome::kGivenUp) {
    ++figures_.givenUp;
    g.ScoreGame(true, false);
  } else {
    if (outcome == DealOutcome::kRamsch) ++figures_.ramsch;
    // What stands in points[0] before the first trick is kept, because the later check counts it
    // on top of the declarer's tricks. With 14 booked and 50 taken in tricks, points[0] must end
    // at 64 and the defenders at 56.
    const int skatBooked = sit.points[0];
    if (options_.checks && !CheckAgreement("after the declaration")) return false;
    if (!PlayTricks()) return false;
    played = true;
    if (options_.checks) {
      const sp::SkatBrain& b = *g.brain();
      int trickPoints = 0;
      for (int s = 0; s < 3; ++s) trickPoints += b.pointsTaken[s];
      const auto& deck = g.deck();
      // Places 30 and 31 of the deck hold the skat, whose points belong to no trick.
      const int skatPoints = sp::SituationCardPoints(SkatGame::CardToSituationOrder(deck[30])) +
                             sp::SituationCardPoints(SkatGame::CardToSituationOrder(deck[31]));
      // The sum of 120 holds only when all ten tricks were played, which a trick number above 10
      // shows. A game that ended early is not tested for it.
      if (sit.trickNumber > 10 && trickPoints + skatPoints != 120) return Fail("the card points do not come to 120");
      if (sit.kind == kKindRamsch) {
        // In Ramsch each seat has its own entry in points; otherwise entry 0 is the declarer's
        // side and entry 1 the defenders' together.
        for (int s = 0; s < 3; ++s) {
          if (sit.points[static_cast<size_t>(s)] != b.pointsTaken[s]) return Fail("Ramsch points differ");
        }
      } else {
        const int d = sit.declarer;
        const int defenders = trickPoints - b.pointsTaken[d];
        if (sit.points[0] != b.pointsTaken[d] + skatBooked || sit.points[1] != defenders) {
          return Fail("the points of the two sides differ");
        }
      }
    }
    g.ScoreGame(false, false);
  }
  // Tested after scoring, so a fault reported during the auction, the play or the booking fails
  // the deal.
  if (faults_ != 0) return Fail("an internal fault was reported");
  // The figures, from the row just booked.
  const uint8_t* sheetBlock = g.scoreSheet();
  const int n = sheet::RowCount(sheetBlock);
  if (n > 0) {
    const sheet::ScoreRow row = sheet::ReadRow(sheetBlock, n - 1);
    digest_.Add(row.gameMask);
    for (int v : row.values) digest_.Add(v);
    digest_.Add(row.won);
    digest_.Add(row.seat);
    digest_.Add(row.flags);
    for (int s = 0; s < 3; ++s) {
      // The figures add up over all deals of this object, while lastDeal_ was reset at the start
      // and describes this deal alone.
      figures_.seats[static_cast<size_t>(s)].score += row.values[static_cast<size_t>(s)];
      lastDeal_.scores[static_cast<size_t>(s)] = row.values[static_cast<size_t>(s)];
    }
    // Ramsch has no declarer, and the range test protects the seat index. Otherwise the declarer
    // fields of lastDeal_ keep their defaults.
    if (outcome != DealOutcome::kRamsch && declarer >= 0 && declarer <= 2) {
      ++figures_.seats[static_cast<size_t>(declarer)].declared;
      if (row.won != 0) ++figures_.seats[static_cast<size_t>(declarer)].declaredWon;
      lastDeal_.declarer = declarer;
      // The cast keeps a mask with its top bit set positive: 0x8000 becomes 32768 and not -32768.
      lastDeal_.gameMask = static_cast<uint16_t>(row.gameMask);
      lastDeal_.value = row.values[static_cast<size_t>(declarer)];
      lastDeal_.won = row.won != 0;
      lastDeal_.givenUp = outcome == DealOutcome::kGivenUp;
    }
  }
  (void)played;
  // Keep the sheet short in long runs.
  if (n >= 256) g.ResetScoreSheet();
  return true;
}

void SelfPlay::SetNextDeal(const std::array<uint8_t, 32>& deck, int dealer) {
  nextDealSet_ = true;
  nextDeck_ = deck;
  nextDealer_ = dealer;
}

// ------------------------------------------------------------------ seatings

const char* GameClassName(int gameClass) {
  // The names are found by position, so their order must follow the class constants. A number out
  // of range gives an empty name.
  static constexpr const char* kNames[kGameClassCount] = {"suit", "grand", "grand_ouvert", "null", "hand", "given_up"};
  return gameClass >= 0 && gameClass < kGameClassCount ? kNames[gameClass] : "";
}

// One deal can fall into two classes: a suit game played from the hand counts as suit and as hand,
// so class figures may add up to more than the games declared. A given-up game counts in its own
// class alone.
std::vector<int> GameClassesOf(const DealSummary& deal) {
  std::vector<int> classes;
  if (deal.declarer < 0) return classes;
  if (deal.givenUp) {
    classes.push_back(kClassGivenUp);
    return classes;
  }
  const int m = deal.gameMask;
  if (m & kMaskAnyNull) {
    classes.push_back(kClassNull);
  } else if (m & kMaskSuits) {
    classes.push_back(kClassSuit);
  } else if (m & kMaskGrand) {
    classes.push_back((m & kMaskOuvert) ? kClassGrandOuvert : kClassGrand);
  }
  if (m & kMaskHandTest) classes.push_back(kClassHand);
  return classes;
}

// Looks for a deck that the whole line-up can play. The decision to redeal rests on the kinds and
// not on who sits where, so all seatings of a deal get the same deck and dealer.
PreparedDeal PrepareSeatingsDeal(const SelfPlayOptions& base, int deal) {
  platform::Preferences settings;
  SetSelfPlayRules(settings, base.internationalRules);
  SkatGame g;
  g.SetSeededRandom((base.seed + static_cast<uint32_t>(deal)) * 2654435761u + 12345u);
  g.Start(&settings, false);
  // Each kind is tried on all three seats below, so a repeated kind needs no second trial.
  std::vector<int> kinds;
  for (int k : base.kinds)
    if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
  // The draw exceeds 93 for 162 of 256 values, about 63 percent, and exceeds 135 for 120 of 256,
  // about 47 percent.
  const int threshold = SettingI16(settings, pref::kRamsch) != 0 ? 93 : 135;
  PreparedDeal prepared;
  for (;;) {
    // Without a computer seat the table deals without its own redeal.
    g.SetComputerSeats(false, false, false);
    g.NewDeal(false);
    prepared.deck = g.savedDeck();
    prepared.dealer = g.dealer();
    // Would every kind of the line-up pass at once on every hand?
    bool allPass = true;
    g.SetComputerSeats(true, true, true);
    for (size_t i = 0; i < kinds.size() && allPass; ++i) {
      for (int s = 0; s < 3; ++s) g.SetSeatKind(kinds[i], s);
      // Repeats the same deck with the new kinds, so that the bid limits read next belong to them.
      g.NewDeal(true);
      for (int s = 0; s < 3; ++s) {
        // 17 lies just below 18, the lowest bid in Skat, so a seat with this limit passes at once.
        if (g.situation().Seat(s).bidLimit != 17) allPass = false;
      }
    }
    // The draw comes first at the table too; it is made for every deal.
    const bool draw = (g.NextRandom() & 255) > threshold;
    if (!(draw && allPass)) break;
    // The same dealer deals a fresh deck.
    g.setDealer(PreviousSeat(prepared.dealer));
    ++prepared.redeals;
  }
  return prepared;
}

// Plays each deal in every distinct seating and treats the deal, not the single game, as the
// statistical sample. A failed game returns at once with ok false, and the means and pairs are
// then not computed.
SeatingsResult PlaySeatings(const SelfPlayOptions& base, int deals, const SeatingsObserver& observe) {
  // Entry s of an order names the seat of the base line-up whose player moves to seat s.
  static constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  SeatingsResult result;
  // The players: each distinct kind and floor flag once, in the given order.
  std::array<size_t, 3> playerOf{};
  for (int s = 0; s < 3; ++s) {
    const int kind = base.kinds[static_cast<size_t>(s)];
    const bool floor = base.firstLegalCard || base.floorSeats[static_cast<size_t>(s)];
    size_t i = 0;
    while (i < result.kinds.size() && !(result.kinds[i].kind == kind && result.kinds[i].floor == floor)) ++i;
    if (i == result.kinds.size()) {
      SeatingsKind k;
      k.kind = kind;
      k.floor = floor;
      result.kinds.push_back(k);
    }
    playerOf[static_cast<size_t>(s)] = i;
  }
  // The distinct seatings: orders that put another player on some seat.
  std::vector<std::array<int, 3>> seatings;
  // Line-up kinds 5, 5, 7 give players 0, 0, 1 and thus three different seatings instead of six;
  // three equal players give one.
  std::vector<std::array<size_t, 3>> seen;
  for (const auto& order : kOrders) {
    const std::array<size_t, 3> players = {playerOf[static_cast<size_t>(order[0])], playerOf[static_cast<size_t>(order[1])],
                                           playerOf[static_cast<size_t>(order[2])]};
    if (std::find(seen.begin(), seen.end(), players) != seen.end()) continue;
    seen.push_back(players);
    seatings.push_back({order[0], order[1], order[2]});
  }
  result.seatings = static_cast<int>(seatings.size());
  const size_t n = result.kinds.size();
  std::vector<double> sum(n, 0.0), squares(n, 0.0);
  std::vector<double> pairSum(n * n, 0.0), pairSquares(n * n, 0.0);
  for (int d = 0; d < deals; ++d) {
    const PreparedDeal prepared = PrepareSeatingsDeal(base, d);
    result.redeals += prepared.redeals;
    std::vector<double> dealScore(n, 0.0);
    std::vector<int> seatsOfPlayer(n, 0);
    for (const auto& order : seatings) {
      SelfPlayOptions options = base;
      // The seed matches the one PrepareSeatingsDeal used for this deal and is the same for each
      // seating.
      options.seed = base.seed + static_cast<uint32_t>(d);
      options.firstLegalCard = false;
      for (int s = 0; s < 3; ++s) {
        const size_t from = static_cast<size_t>(order[static_cast<size_t>(s)]);
        options.kinds[static_cast<size_t>(s)] = base.kinds[from];
        // The general first-legal-card switch is turned into a flag per seat, so the flag travels
        // with its player when the seats change.
        options.floorSeats[static_cast<size_t>(s)] = base.firstLegalCard || base.floorSeats[from];
      }
      // A new object for each game means no state of the previous seating carries over, and its
      // figures hold this one deal.
      SelfPlay play(options);
      play.SetNextDeal(prepared.deck, prepared.dealer);
      if (!play.PlayDeal()) {
        result.ok = false;
        result.failure = play.failure();
        return result;
      }
      ++result.games;
      if (observe) observe(d, order, play);
      const DealSummary& deal = play.lastDeal();
      for (int s = 0; s < 3; ++s) {
        const size_t i = playerOf[static_cast<size_t>(order[static_cast<size_t>(s)])];
        SeatingsKind& k = result.kinds[i];
        const int64_t score = play.figures().seats[static_cast<size_t>(s)].score;
        dealScore[i] += static_cast<double>(score);
        ++seatsOfPlayer[i];
        ++k.seatDeals;
        result.totalScore += score;
        if (deal.declarer != s) continue;
        ++k.declared;
        if (deal.won) ++k.declaredWon;
        for (int c : GameClassesOf(deal)) {
          GameClassFigures& g = k.games[static_cast<size_t>(c)];
          ++g.declared;
          if (deal.won) ++g.won;
          g.result += deal.value;
        }
      }
    }
    std::vector<double> x(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
      // The mean per seat played makes players comparable: with kinds 5, 5, 7 the first player
      // fills six seats in a deal's three seatings and the second fills three.
      x[i] = seatsOfPlayer[i] > 0 ? dealScore[i] / seatsOfPlayer[i] : 0.0;
      sum[i] += x[i];
      squares[i] += x[i] * x[i];
    }
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = i + 1; j < n; ++j) {
        // Differences are taken within a deal, so the luck of the cards that both players share
        // largely cancels. Only places with i below j are used: with three players, pair (1, 2) is
        // at index 5.
        const double diff = x[i] - x[j];
        pairSum[i * n + j] += diff;
        pairSquares[i * n + j] += diff * diff;
      }
    }
    ++result.deals;
  }
  auto meanAndError = [&](double s, double q, double& mean, double& error) {
    mean = result.deals > 0 ? s / result.deals : 0.0;
    error = 0.0;
    if (result.deals > 1) {
      // Sample variance from the sums: results 10, 20 and 30 give s = 60, q = 1400 and mean 20, so
      // (1400 - 1200) / 2 = 100 and an error of about 5.77. Rounding can push it slightly below
      // zero, which counts as 0.
      const double variance = (q - result.deals * mean * mean) / (result.deals - 1);
      error = variance > 0 ? std::sqrt(variance / result.deals) : 0.0;
    }
  };
  for (size_t i = 0; i < n; ++i) meanAndError(sum[i], squares[i], result.kinds[i].meanScore, result.kinds[i].standardError);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      SeatingsPair p;
      p.first = i;
      p.second = j;
      meanAndError(pairSum[i * n + j], pairSquares[i * n + j], p.meanDifference, p.standardError);
      result.pairs.push_back(p);
    }
  }
  return result;
}

}  // namespace game

namespace game {

// Plays fixed line-ups from fixed seeds and reduces them to one number, so a change in bidding,
// play, scoring or random draws shows as a different result. Table order, seeds and deal counts
// are part of that number.
uint64_t SeededResultsDigest() {
  struct Table {
    std::array<int, 3> kinds;
    uint32_t seed;
    int deals;
    bool international;
    bool person;
  };
  // Every class of computer player with its styles, the floor players'
  // bidding, the international rules and a person in seat 0.
  static const Table kTables[] = {
      {{1, 6, 7}, 201, 150, false, false},    {{2, 3, 4}, 202, 150, false, false},
      {{9, 10, 11}, 203, 200, false, false},  {{12, 14, 15}, 204, 150, true, false},
      {{16, 17, 19}, 205, 150, false, false}, {{20, 21, 22}, 206, 150, false, false},
      {{24, 25, 26}, 207, 100, false, false}, {{27, 29, 30}, 208, 100, true, false},
      {{31, 32, 10}, 209, 100, false, false}, {{0, 20, 25}, 210, 100, false, true},
  };
  platform::ResultDigest all;
  for (const Table& t : kTables) {
    SelfPlayOptions options;
    options.kinds = t.kinds;
    options.seed = t.seed;
    options.internationalRules = t.international;
    options.seat0Person = t.person;
    options.probes = false;
    SelfPlay play(options);
    bool ok = true;
    for (int i = 0; i < t.deals && ok; ++i) ok = play.PlayDeal();
    // A failure ends its table early, and the flag then goes into the result together with the
    // digest reached so far.
    all.Add(ok ? 1 : 0);
    const uint64_t d = play.digest();
    // Both halves of the 64-bit digest are added, the low one first.
    all.Add(static_cast<int32_t>(d));
    all.Add(static_cast<int32_t>(d >> 32));
  }
  return all.value;
}

}  // namespace game
