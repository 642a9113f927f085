// The check of a claim of the remaining tricks: the suit rules, the
// simulated end of the current trick and of the deal, and that a check
// leaves the situation record and the SkatBrain exactly as they were.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "brain/brain_image.h"
#include "skat_player/claim.h"
#include "skat_player/game_value.h"
#include "skat_player/situation_primitives.h"
#include "strong_test_support.h"

using namespace brain;
using namespace strong_test;
namespace sp = skat_player;

namespace {

// A deal in both models: the three hands (core codes), every other card
// played, and a host whose computer seats play their first legal card.
class ClaimTable : public sp::ClaimHost {
 public:
  ClaimTable(GameChoice game, int declarer, int leader, const std::vector<Card> (&hands)[3]) : game_(game) {
    null_ = (game.kind & kSkatKindMask) == kSkatNull;
    b.InitSkat(settings.data());
    b.NewDeal(false);
    b.logSwitch = 1;
    for (int s = 0; s < 3; ++s) {
      b.EnsureLog(s);
      LoadSeat(b, s, hands[s], 27);
    }
    b.StartSkatGame(game, declarer, 0, 0);
    const int trick = 11 - static_cast<int>(hands[0].size());
    sit = sp::EmptySituation();
    sp::ClearForNewDeal(sit, true);
    sit.kind = null_ ? sp::kSkatKindNull : (game.kind & kSkatGrand) ? sp::kSkatKindGrand : sp::kSkatKindSuit;
    sit.declarer = static_cast<uint8_t>(declarer);
    sit.leader = static_cast<uint8_t>(leader);
    sit.trickNumber = static_cast<uint8_t>(trick);
    for (int s = 0; s < 3; ++s) {
      sp::SkatSeatRecord& r = sit.Seat(s);
      for (size_t i = 0; i < hands[s].size(); ++i) r.HandCard(static_cast<int>(i)) = ToSit(hands[s][i]);
      sp::SortRecordHand(r);
      sp::CountRecordSuitsAcesTens(r);
      sp::CountRecordJacks(r);
      r.trumpSuit = static_cast<uint8_t>(game.trumpSuit <= 3 ? game.trumpSuit : sp::kNoTrumpSuit);
    }
    for (int c = 1; c <= 32; ++c) {
      bool held = false;
      for (int s = 0; s < 3; ++s) held = held || b.HoldsCard(s, static_cast<Card>(c));
      if (held) continue;
      const int bit = 1 << (2 * RawSuit(static_cast<Card>(c)));
      b.playedMasks[RankIndex(static_cast<Card>(c))] |= static_cast<int16_t>(bit);
      b.goneMasks[RankIndex(static_cast<Card>(c))] |= static_cast<int16_t>(bit);
      sit.argCard = ToSit(static_cast<Card>(c));
      sp::MarkCardGone(sit);
    }
    b.trickNumber = static_cast<int16_t>(trick);
    b.leader = static_cast<int16_t>(leader);
    sit.work = sit.Seat(declarer);
  }

  // Plays a card of the seat as a person would, in both models.
  void PlayPerson(int seat, std::string_view name) { ASSERT_TRUE(PlayInBoth(seat, Cd(name))); }

  sp::SkatSituation& Situation() override { return sit; }
  sp::SkatBrain* Brain() override { return withoutBrain ? nullptr : &b; }
  bool PlayComputerSeatNext(int seat) override {
    if (!computer_[seat]) return false;
    const int places = b.CardsPerHand();
    for (int i = 0; i < places; ++i) {
      const Card c = b.seats[seat].hand[i];
      if (c && b.MayPlayCard(seat, c)) return PlayInBoth(seat, c);
    }
    return false;
  }
  void ClearTrick() override {
    sit.trickCard.fill(0);
    sit.trickCardNull.fill(0);
    for (int s = 0; s < 3; ++s) b.trickCards[s] = 0;
  }
  bool IsComputerSeat(int seat) const override { return computer_[seat]; }
  void SetComputerSeat(int seat, bool computer) override { computer_[seat] = computer; }
  int PlayerKind(int seat) const override { return kinds_[seat]; }
  void SetPlayerKind(int seat, int kind) override { kinds_[seat] = kind; }

  // The whole state of both models, for before-and-after comparisons.
  std::vector<uint8_t> Snapshot() const {
    std::vector<uint8_t> out(sp::kSituationSize + kCoreImageSize + kLogsImageSize + sp::kSkatBlockSize);
    sp::ToBytes(sit, std::span<uint8_t, sp::kSituationSize>(out.data(), sp::kSituationSize));
    WriteCoreImage(b, out.data() + sp::kSituationSize);
    WriteLogs(b, out.data() + sp::kSituationSize + kCoreImageSize);
    sp::WriteSkatBlock(b, out.data() + sp::kSituationSize + kCoreImageSize + kLogsImageSize);
    out.push_back(computer_[0]);
    out.push_back(static_cast<uint8_t>(kinds_[1]));
    return out;
  }

  sp::SkatBrain b;
  bool withoutBrain = false;  // as when the brain's copy cannot be made
  sp::SkatSituation sit{};
  std::vector<uint8_t> settings = std::vector<uint8_t>(5556, 0);

 private:
  sp::SituationCard ToSit(Card c) const {
    const sp::SituationCard s = sp::CoreToSituationCard(c);
    return null_ ? sp::ToNullOrder(s) : s;
  }
  bool PlayInBoth(int seat, Card c) {
    b.BeginTurn(seat);
    if (!b.PlayCardCode(seat, c, 32)) return false;
    const bool declarer = seat == sit.declarer;
    sp::SkatSeatRecord& r = declarer ? sit.work : sit.Seat(seat);
    sit.currentSeat = static_cast<uint8_t>(seat);
    for (int i = 0; i < sp::kCardSlots - sp::kSkatSlots; ++i) {
      if (r.HandCard(i) == ToSit(c)) {
        sp::PlayHandCard(sit, r, i);
        if (declarer) sit.Seat(seat) = sit.work;
        return true;
      }
    }
    return false;
  }
  GameChoice game_;
  bool null_ = false;
  bool computer_[3] = {false, true, true};
  int kinds_[3] = {0, 30, 30};
};

}  // namespace

TEST(StrongClaim, TheTopBubenWithTheKaroBubeGoneMayClaim) {
  // Herz game, trick 8: the declarer holds Kreuz, Pik and Herz Bube, the
  // Karo Bube is gone; a defender still holds the Herz As.
  const std::vector<Card> hands[3] = {Cards({"XB", "PB", "HB"}), Cards({"HA", "K7", "X7"}), Cards({"P7", "P8", "K8"})};
  ClaimTable t(GameChoice{kHerz, kSkatSuit}, 0, 0, hands);
  int code = 99;
  EXPECT_TRUE(sp::CanClaimRest(t, &code));
  EXPECT_EQ(sp::SureTopJacks(t.sit.work, t.sit.goneB), 3);
}

TEST(StrongClaim, AnOutstandingTopCardMakesTheSuitUnsafe) {
  // Two top Buben cover the two trumps out, but the Karo 7 loses to the
  // Karo As still out.
  const std::vector<Card> hands[3] = {Cards({"XB", "PB", "K7"}), Cards({"HB", "HA", "X7"}), Cards({"KA", "P8", "K8"})};
  ClaimTable t(GameChoice{kHerz, kSkatSuit}, 0, 0, hands);
  int code = 99;
  EXPECT_FALSE(sp::CanClaimRest(t, &code));
  EXPECT_EQ(code, kKaro);
  EXPECT_FALSE(sp::IsSuitSafe(t.sit, kKaro));
  EXPECT_TRUE(sp::AreTrumpsSafe(t.sit, false, kHerz));
}

TEST(StrongClaim, ASuitIsUnsafeWhenAnOpponentKeepsACardAboveTheClaimersNext) {
  // Grand, trick 8, every Bube gone. The declarer cashes the Kreuz As, then
  // leads its second Kreuz; the opponent that follows the As with its lowest
  // Kreuz keeps its highest one.
  struct Case {
    const char* what;
    std::vector<Card> declarer, left, right;
    bool safe;
  };
  const Case cases[] = {
      {"a Koenig kept below the missing 10 still beats the 9", Cards({"XA", "X9", "PA"}),
       Cards({"X10", "H7", "H8"}), Cards({"XK", "XD", "K8"}), false},
      {"a Dame kept beats the 8", Cards({"XA", "X8", "PA"}), Cards({"X10", "H7", "H8"}),
       Cards({"X7", "XD", "K8"}), false},
      {"an 8 kept does not beat the 9", Cards({"XA", "X9", "PA"}), Cards({"X10", "H7", "H8"}),
       Cards({"X7", "X8", "K8"}), true},
      {"As and 10 draw both Kreuz out", Cards({"XA", "X10", "X9"}), Cards({"XK", "H7", "H8"}),
       Cards({"XD", "K8", "K9"}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Card> hands[3] = {c.declarer, c.left, c.right};
    ClaimTable t(GameChoice{kTrumpSuit, kSkatGrand}, 0, 0, hands);
    EXPECT_EQ(sp::IsSuitSafe(t.sit, kKreuz), c.safe);
    int code = 99;
    EXPECT_EQ(sp::CanClaimRest(t, &code), c.safe);
    if (!c.safe) {
      EXPECT_EQ(code, kKreuz);
    }
  }
}

TEST(StrongClaim, AGrandWithMoreBubenOutThanSureTopBubenFailsOnTheBuben) {
  // The Kreuz cards are sure; the Kreuz and Karo Bube are out against the
  // declarer's Pik Bube, which is no sure top Bube.
  const std::vector<Card> hands[3] = {Cards({"PB", "XA", "X10"}), Cards({"XB", "H7", "H8"}), Cards({"KB", "P7", "K8"})};
  ClaimTable t(GameChoice{kTrumpSuit, kSkatGrand}, 0, 0, hands);
  int code = 99;
  EXPECT_FALSE(sp::CanClaimRest(t, &code));
  EXPECT_EQ(code, sp::kClaimCodeJacks);
  EXPECT_EQ(sp::SureTopJacks(t.sit.work, t.sit.goneB), 0);
}

TEST(StrongClaim, AClaimInATrickTheDeclarerWouldLoseNamesTheLedSuit) {
  // Seat 1 has led the Pik As; seat 2 and the declarer must follow Pik.
  const std::vector<Card> hands[3] = {Cards({"P7", "XB", "PB"}), Cards({"PA", "H7", "H8"}), Cards({"P8", "K8", "K9"})};
  ClaimTable t(GameChoice{kHerz, kSkatSuit}, 0, 1, hands);
  t.PlayPerson(1, "PA");
  int code = 99;
  EXPECT_FALSE(sp::CanClaimRest(t, &code));
  EXPECT_EQ(code, kPik);
}

TEST(StrongClaim, ATrickUnderWayThatCannotBeSimulatedIsNoSafeClaim) {
  // Herz game: seat 1 has led the Karo As and the declarer must follow with
  // the Karo 7; its two top Buben are safe after that trick.
  const std::vector<Card> hands[3] = {Cards({"K7", "XB", "PB"}), Cards({"KA", "H7", "H8"}), Cards({"HB", "P7", "P8"})};
  for (bool withoutBrain : {false, true}) {
    SCOPED_TRACE(withoutBrain ? "without the brain's copy" : "simulated");
    ClaimTable t(GameChoice{kHerz, kSkatSuit}, 0, 1, hands);
    t.PlayPerson(1, "KA");
    t.withoutBrain = withoutBrain;
    const std::vector<uint8_t> before = t.Snapshot();
    int code = 99;
    EXPECT_FALSE(sp::CanClaimRest(t, &code));
    EXPECT_EQ(code, kKaro);
    EXPECT_EQ(t.Snapshot(), before);
  }
}

TEST(StrongClaim, EveryCheckLeavesBothModelsAsTheyWere) {
  struct Case {
    GameChoice game;
    int leader;
    std::vector<Card> hands[3];
    const char* led;  // a card the leader has played, or null
  };
  const Case cases[] = {
      {GameChoice{kHerz, kSkatSuit}, 0, {Cards({"XB", "PB", "HB"}), Cards({"HA", "K7", "X7"}), Cards({"P7", "P8", "K8"})}, nullptr},
      {GameChoice{kHerz, kSkatSuit}, 1, {Cards({"P7", "XB", "PB"}), Cards({"PA", "H7", "H8"}), Cards({"P8", "K8", "K9"})}, "PA"},
      {GameChoice{kTrumpSuit, kSkatGrand}, 0, {Cards({"PB", "XA", "X10"}), Cards({"XB", "H7", "H8"}), Cards({"KB", "P7", "K8"})}, nullptr},
      // Null: the declarer's Karo 8 has the Karo 7 out below it, so the rest
      // of the deal is played out.
      {GameChoice{kTrumpSuit, kSkatNull}, 1, {Cards({"K8", "H7", "P7"}), Cards({"K7", "HA", "PA"}), Cards({"KA", "HK", "PK"})}, nullptr},
      // Null with a trick under way.
      {GameChoice{kTrumpSuit, kSkatNull}, 1, {Cards({"K8", "H7", "P7"}), Cards({"K7", "HA", "PA"}), Cards({"KA", "HK", "PK"})}, "K7"},
  };
  for (const Case& c : cases) {
    ClaimTable t(c.game, 0, c.leader, c.hands);
    if (c.led) t.PlayPerson(c.leader, c.led);
    t.sit.claimDepth = 1;
    const std::vector<uint8_t> before = t.Snapshot();
    int code = 0;
    sp::CanClaimRest(t, &code);
    EXPECT_EQ(t.Snapshot(), before) << "game kind " << c.game.kind << (c.led ? " with a trick under way" : "");
    EXPECT_EQ(t.sit.claimDepth, 1);
  }
}

TEST(StrongClaim, ANullPlayOutIsReportedAndUndone) {
  // The declarer's only Karo (the 8) meets the Karo 7 of seat 1: the deal is
  // played out; with first legal cards seat 1 leads the Karo 7, seat 2 has
  // no Karo, and the declarer must take the trick.
  const std::vector<Card> hands[3] = {Cards({"K8", "H7", "P7"}), Cards({"K7", "HA", "PA"}), Cards({"X7", "HK", "PK"})};
  ClaimTable t(GameChoice{kTrumpSuit, kSkatNull}, 0, 1, hands);
  const std::vector<uint8_t> before = t.Snapshot();
  EXPECT_TRUE(sp::PlayOutRemainingTricks(t));
  EXPECT_EQ(t.Snapshot(), before);
  int code = 0;
  EXPECT_FALSE(sp::CanClaimRest(t, &code));
  EXPECT_EQ(code, kKaro);
}
