/*
 * Checks how FourSeatBrain plays, removes, uncounts and logs cards, which cards it lets a seat
 * play, and what a new deal or a seat's option source sets up. Deal builds one fixed normal game.
 * The tests set the deciding seat where it matters, play by place in the hand (PlayCard) or by
 * card code (PlayCardCode), and then read the trick, history, masks, counts and log, which have to
 * agree. Where nothing may change, byte images of the brain from before and after are compared.
 * Tests of single helpers use a bare FourSeatBrain.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "brain/brain_image.h"
#include "brain/four_seat_brain.h"
#include "platform/core/byte_record.h"
#include "platform/core/memory.h"
#include "platform/core/rule_records.h"
#include "test_cards.h"

using namespace brain;
using testcards::Cards;
using testcards::Cd;

namespace {

// A normal Doppelkopf game with four sorted, counted hands.
struct Deal {
  FourSeatBrain b;
  Deal() {
    b.Initialise();
    b.NewDeal(false);
    const GameChoice game{kKaro, 1};
    b.SetGame(game);
    // The 48 cards are a full deck without sevens and eights. The two copies of a card always lie
    // with different seats, so PlaceOf is unambiguous; Pik As, for example, is at seats 0 and 2.
    // Changing one hand means changing another to keep this true.
    const std::vector<Card> hands[4] = {
        Cards({"XD", "H9", "KA", "PA", "H10", "XA", "K9", "HK", "PB", "X9", "P9", "KD"}),
        Cards({"XD", "HA", "K10", "PK", "H10", "X10", "KK", "HK", "PD", "XK", "P10", "HB"}),
        Cards({"PD", "HA", "KA", "PA", "HD", "XA", "K9", "H9", "XB", "X9", "P9", "KB"}),
        Cards({"KD", "KB", "K10", "PK", "HD", "X10", "KK", "XB", "HB", "XK", "P10", "PB"}),
    };
    // The hands and seat kinds go in after NewDeal, which empties the hands and sets the kinds to
    // 0.
    for (int s = 0; s < 4; ++s) {
      for (int i = 0; i < 12; ++i) b.seats[s].hand[i] = hands[s][i];
      b.seats[s].seatKind = 7;
      b.CountRanksBySuit(b.seats[s]);
      b.AnalyseHand(s, 12, game);
    }
    b.leader = 0;
    b.trickNumber = 1;
  }
  // Gives the first place holding the card, or -1. A place is good for one play only, because the
  // hand closes up behind a removed card.
  int PlaceOf(int seat, Card c) {
    for (int i = 0; i < 12; ++i)
      if (b.seats[seat].hand[i] == c) return i;
    return -1;
  }
  // The buffer starts at zero so that bytes WriteCoreImage might leave alone cannot make two
  // images differ.
  std::array<uint8_t, kCoreImageSize> Image() {
    std::array<uint8_t, kCoreImageSize> image{};
    WriteCoreImage(b, image.data());
    return image;
  }
};

}  // namespace

TEST(TrickPlay, PlayCardRecordsTheCardEverywhere) {
  Deal d;
  const Card card = Cd("PA");
  const int place = d.PlaceOf(0, card);
  const int pikBefore = d.b.seats[0].counts[kPik];
  const int asBefore = d.b.seats[0].rankCounts[kMaskAs];
  d.b.decidingSeat = 0;
  ASSERT_TRUE(d.b.PlayCard(0, place, 10));
  EXPECT_EQ(d.b.trickCards[0], card);
  EXPECT_EQ(d.b.history[0].cards[0], card);
  EXPECT_EQ(d.b.history[0].leader, 0);
  EXPECT_EQ(d.b.playedCounts[0][kPik], 1);
  // The masks hold two bits per suit, one for each copy. Pik is suit 2, so the first Pik As sets
  // bit 4 (value 16); the second adds bit 5, giving 48.
  EXPECT_EQ(d.b.playedMasks[kRankAs], 1 << (2 * kPik));
  EXPECT_EQ(d.b.seats[0].counts[kPik], pikBefore - 1);
  EXPECT_EQ(d.b.seats[0].rankCounts[kMaskAs], asBefore - 1);
  EXPECT_EQ(d.PlaceOf(0, card), -1);
  EXPECT_EQ(d.b.seats[0].hand[11], 0);
  const uint8_t* log = d.b.Log(0);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(platform::LoadI16(log, 0), 1);
  // A log entry is two bytes: the card code sits above the lowest bit of the first, so Pik As (24)
  // is stored as 48 or 49, and the second holds the reason passed to PlayCard.
  EXPECT_EQ(log[kLogEntryOffset] >> 1, card);
  EXPECT_EQ(log[kLogEntryOffset + 1], 10);
  // The model hand keeps the card at its old place, while the real hand has closed up and ends in
  // an empty place.
  EXPECT_EQ(d.b.inference[0].modelHand[place], card);
  // The second copy of the same card sets the upper mask bit too.
  d.b.decidingSeat = 2;
  ASSERT_TRUE(d.b.PlayCardCode(2, card, kPersonReason));
  EXPECT_EQ(d.b.playedMasks[kRankAs], 3 << (2 * kPik));
}

TEST(TrickPlay, APlaceOutsideTheHandIsRefused) {
  Deal d;
  const auto before = d.Image();
  EXPECT_FALSE(d.b.PlayCard(0, 12, 10));
  EXPECT_FALSE(d.b.PlayCard(0, -1, 10));
  EXPECT_FALSE(d.b.PlayCard(7, 0, 10));
  EXPECT_FALSE(d.b.PlayCardCode(0, Cd("HA"), kPersonReason));  // not held
  // Equal images show that the refusal comes before anything is written, not halfway through a
  // play.
  EXPECT_EQ(d.Image(), before);
}

TEST(TrickPlay, DryRunChangesOnlyTheTrickWord) {
  Deal d;
  d.b.decidingSeat = 0;
  const auto before = d.Image();
  // The log count is compared on its own because WriteLogs writes the logs apart from the core
  // image.
  const int logCount = platform::LoadI16(d.b.Log(0), 0);
  const int place = d.PlaceOf(0, Cd("XA"));
  d.b.BeginDryRun();
  ASSERT_TRUE(d.b.PlayCard(0, place, 15));
  EXPECT_EQ(d.b.trickCards[0], Cd("XA"));
  EXPECT_EQ(d.b.dryRunIndex, place);
  EXPECT_EQ(d.b.dryRunReason, 15);
  auto during = d.Image();
  // Only the seat's trick word differs.
  for (size_t i = 0; i < during.size(); ++i) {
    // A trick word is 16 bits wide, so seat 0 owns two bytes at the start of kTrickCards.
    if (i == image::kTrickCards || i == image::kTrickCards + 1) continue;
    ASSERT_EQ(during[i], before[i]) << "offset " << i;
  }
  // The argument is the seat whose trick word is taken back; without this call the tried card
  // would stay on the table.
  d.b.EndDryRun(0);
  EXPECT_EQ(d.Image(), before);
  EXPECT_EQ(platform::LoadI16(d.b.Log(0), 0), logCount);
  EXPECT_EQ(d.b.dryRunFlag, 0);
}

TEST(TrickPlay, PersonsCardSkipsTheSauAnnouncement) {
  std::vector<uint8_t> rules(platform::DoppelkopfRules::kSize, 0);
  platform::StoreI16(rules.data(), platform::DoppelkopfRules::kSauOption, 1);
  Deal d;
  d.b.AttachRules(rules.data());
  // Seat 2 holds both Karo Asse and leads.
  d.b.seats[2].hand[d.PlaceOf(2, Cd("K9"))] = Cd("KA");
  // The hand was changed directly, so the rank counts still describe a hand with one Karo As until
  // they are counted again.
  d.b.CountRanksBySuit(d.b.seats[2]);
  d.b.leader = 2;
  d.b.decidingSeat = 2;
  // Without this check, a sauHolder of -1 further down could simply mean that no Sau was possible
  // in the first place.
  ASSERT_TRUE(d.b.MayAnnounceSau(2));
  ASSERT_TRUE(d.b.PlayCardCode(2, Cd("KA"), kPersonReason));
  EXPECT_EQ(d.b.sauHolder, -1);
  ASSERT_TRUE(d.b.PlayCardCode(2, Cd("KA"), 5));
  EXPECT_EQ(d.b.sauHolder, -1);  // the second copy is gone: no Sau any more
}

TEST(TrickPlay, RemoveCardAtTheLastPlaceOnlyClearsIt) {
  FourSeatBrain b;
  Card hand[12];
  for (int i = 0; i < 12; ++i) hand[i] = static_cast<Card>(i + 1);
  b.RemoveCardAt(hand, 11);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(hand[i], i + 1);
  EXPECT_EQ(hand[11], 0);
  // Later cards move down one place: place 3 held 4 and now holds 5, place 9 gets 11, and place 10
  // gets the 0 that the first removal left at the end.
  b.RemoveCardAt(hand, 3);
  EXPECT_EQ(hand[3], 5);
  EXPECT_EQ(hand[9], 11);
  EXPECT_EQ(hand[10], 0);
  b.RemoveCardAt(hand, 12);  // outside: nothing
  EXPECT_EQ(hand[0], 1);
}

TEST(TrickPlay, UncountingTheDamenClearsTheUpperBitFirst) {
  FourSeatBrain b;
  b.Initialise();
  b.NewDeal(false);
  b.SetGame({kKaro, 1});
  SeatRecord r;
  const auto cards = Cards({"HD", "HD", "K9"});
  for (size_t i = 0; i < cards.size(); ++i) r.hand[i] = cards[i];
  b.CountRanksBySuit(r);
  b.CountSuitsForGame(r.hand, 12, kKaro, 1, r.counts);
  // Herz is suit 1, so two copies give 12. Uncounting one leaves 4, the lower bit, which is how a
  // single copy is always marked; clearing the lower bit first would leave 8.
  const int both = 3 << (2 * kHerz);
  EXPECT_EQ(r.rankMasks[kMaskDame], both);
  EXPECT_EQ(r.rankCounts[kMaskDame], 2);
  b.UncountCard(r, Cd("HD"));
  EXPECT_EQ(r.rankMasks[kMaskDame], 1 << (2 * kHerz));
  b.UncountCard(r, Cd("HD"));
  EXPECT_EQ(r.rankMasks[kMaskDame], 0);
  EXPECT_EQ(r.rankCounts[kMaskDame], 0);
  // All three cards are trumps in the normal game, the Damen as well as Karo 9, so uncounting two
  // leaves one.
  EXPECT_EQ(r.counts[kTrumpSuit], 1);
}

TEST(TrickPlay, FollowingSuitInTheNormalGame) {
  Deal d;
  d.b.leader = 0;
  d.b.trickCards[0] = Cd("HK");  // Herz led
  // Seat 1 holds Herz As and Herz Koenig: must follow Herz, not with a trump.
  const struct {
    // Herz 10 is refused although its letter is H, because it ranks as a trump in the normal game.
    int seat;
    const char* card;
    bool legal;
  } table[] = {{1, "HA", true}, {1, "HK", true}, {1, "H10", false}, {1, "XD", false}, {1, "PK", false},
               {1, "PA", false} /* not held */};
  for (const auto& row : table) EXPECT_EQ(d.b.MayPlayCard(row.seat, Cd(row.card)), row.legal) << row.card;
  d.b.trickCards[0] = Cd("XD");  // trump led: seat 3 must answer with a trump
  EXPECT_TRUE(d.b.MayPlayCard(3, Cd("KK")));
  EXPECT_TRUE(d.b.MayPlayCard(3, Cd("HD")));
  EXPECT_FALSE(d.b.MayPlayCard(3, Cd("PK")));
  // Seat 0 is still the leader, so the trump lying in its own trick word does not bind it.
  EXPECT_TRUE(d.b.MayPlayCard(0, Cd("PA")));  // the leader may play anything it holds
}

TEST(TrickPlay, LogStopsAtItsLastEntryAndKeepsTheIndexInside) {
  Deal d;
  uint8_t* log = d.b.MutableLog(1);
  ASSERT_NE(log, nullptr);
  for (int i = 0; i < 130; ++i) d.b.LogPlayedCard(1, Cd("HA"), 3);
  EXPECT_EQ(platform::LoadI16(log, 0), kLogEntries);
  // Entry 0 is not overwritten by the index map.
  EXPECT_EQ(log[kLogEntryOffset] >> 1, Cd("HA"));
  // The index map holds 16-bit values, so this reads slot 11, at byte 22 of the map.
  EXPECT_EQ(platform::LoadI16(log, kLogIndexOffset + 2 * 11), 10);
}

TEST(TrickPlay, LogSwitchOffKeepsNoLog) {
  FourSeatBrain b;
  b.Initialise();
  const int live = platform::LiveHandleCount();
  b.Destroy();
  // One log block per seat is given back. The count is taken relative to the live handles, since
  // others may exist in the process.
  EXPECT_EQ(platform::LiveHandleCount(), live - 4);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(b.Log(s), nullptr);
  b.logSwitch = 0;
  b.LogPlayedCard(0, Cd("HA"), 1);  // nothing to write to: no crash
}

TEST(NewDealState, OpinionsTopCardsAndGame) {
  Deal d;
  d.b.seats[2].seatKind = 12;
  d.b.NewDeal(false);
  for (int s = 0; s < 4; ++s) {
    for (int o = 0; o < 4; ++o) EXPECT_EQ(d.b.seats[s].opinions[o], o == s ? 100 : 0);
    // These are the codes of the four Asse: 8, 16, 24 and 32. The trump slot starts at 0.
    for (int e = 0; e < 4; ++e) EXPECT_EQ(d.b.inference[s].topCard[e], 8 * (e + 1));
    EXPECT_EQ(d.b.inference[s].topCard[4], 0);
    EXPECT_EQ(d.b.seats[s].seatKind, 0);
    EXPECT_EQ(d.b.seats[s].hand[0], 0);
    EXPECT_EQ(d.b.partyTable[s], -1);
  }
  EXPECT_EQ(d.b.Game(), (GameChoice{0, 1}));
  for (int s = 0; s < 4; ++s)
    for (int e = 0; e < 5; ++e) EXPECT_EQ(d.b.tells[s][e], -1);
}

TEST(SeatParameters, AnnouncementOptionsByKind) {
  FourSeatBrain b;
  b.Initialise();
  const struct {
    int kind;
    int word1;
  } table[] = {{12, 1}, {16, 0}, {21, 1}, {3, 0}};
  for (const auto& row : table) {
    b.seats[0].seatKind = static_cast<int16_t>(row.kind);
    // Source 1 takes the option words from the seat's kind; source 0 takes them from the attached
    // rules.
    b.seats[0].parameterSource = 1;
    b.InitSeatParameters(0);
    EXPECT_EQ(b.seats[0].optionWords12[0], row.word1) << row.kind;
    EXPECT_EQ(b.seats[0].optionWords12[1], 5);
  }
  std::vector<uint8_t> rules(platform::DoppelkopfRules::kSize, 0);
  platform::StoreI16(rules.data(), 612, 7);
  platform::StoreI16(rules.data(), 622, 9);
  platform::StoreI16(rules.data(), 686, 11);
  // The source is set before AttachRules, which fills the words of such a seat itself;
  // InitSeatParameters is not called here.
  b.seats[1].parameterSource = 0;
  b.AttachRules(rules.data());
  EXPECT_EQ(b.seats[1].optionWords12[0], 7);
  // Word n lies at index n - 3. Word 38 fits a straight run of 16-bit words from 612 (612 + 2 * 37
  // = 686), but word 8 does not: that run would put it at 626.
  EXPECT_EQ(b.seats[1].optionWords3to38[5], 9);  // option word 8 comes from 622
  EXPECT_EQ(b.seats[1].optionWords3to38[35], 11);
}

TEST(TrickPlay, ABadSuitHasNoBelievedTopCard) {
  Deal d;
  EXPECT_EQ(d.b.TopCardOfSuit(6), -1);
  EXPECT_EQ(d.b.BelievedTopCard(0, 6), 0);
  EXPECT_EQ(d.b.BelievedTopCard(0, -1), 0);
  EXPECT_EQ(d.b.BelievedTopCard(0, kPik), Cd("PA"));
  // Both copy bits are set, so the belief steps down from Pik As (24) to the next card, Pik 10
  // (23).
  d.b.playedMasks[kRankAs] = 3 << (2 * kPik);  // both Pik Asse played
  EXPECT_EQ(d.b.BelievedTopCard(0, kPik), Cd("P10"));
}

TEST(TrickPlay, LogsThatCannotBeAllocatedAreNeverWritten) {
  // Fill the handle table so that the brain gets no log blocks.
  std::vector<platform::Handle> blocks;
  while (platform::Handle h = platform::NewHandle(8)) blocks.push_back(h);
  {
    // The inner block makes the brain live and die while the handle table is full.
    Deal d;
    for (int s = 0; s < 4; ++s) EXPECT_EQ(d.b.Log(s), nullptr);
    d.b.decidingSeat = 0;
    EXPECT_TRUE(d.b.PlayCardCode(0, Cd("PA"), 10));  // plays, logs nothing
    EXPECT_EQ(d.b.trickCards[0], Cd("PA"));
    // Filled with 0xff so that the zeros found below must have been written by WriteLogs.
    std::vector<uint8_t> logs(kLogsImageSize, 0xff);
    WriteLogs(d.b, logs.data());
    for (uint8_t byte : logs) ASSERT_EQ(byte, 0);
  }
  // The handle table is shared by the process, so later tests would get no logs if these blocks
  // were kept.
  for (platform::Handle h : blocks) platform::DisposeHandle(h);
}
