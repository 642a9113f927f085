// The most-derived Doppelkopf computer player: the conventions of the Profi
// classes in front of the general leads (the Dame leads that show Re, the
// Hochzeit clarification leads), the party reading after every trick and
// the Fleischloser judgement of the top classes.
#pragma once

#include <cstdint>

#include "doppelkopf/rules_brain.h"

namespace doppelkopf {

class DoppelkopfBrain : public DoppelkopfRulesBrain {
 public:
  // ---- overrides ----
  bool LeadCard() override;
  bool PlayUnclarifiedHochzeit(int seat) override;

  // ---- the Fleischloser judgement of seat kinds 16 and above ----
  // A code 8, 16, 24 or 32 (lower is stronger) when the hand carries a
  // Fleischloser, else the base evaluation. flag: the seat must play a solo
  // now.
  int ProposeGameKind(brain::SeatRecord& record, GameChoice& choice, int flag, int seat) override;
  bool LongSuitTest(const brain::SeatRecord& record, bool flag, int* length, int* suit) const;
  int SideLoserPoints(const brain::SeatRecord& record, int suit, int* tens, int* kings) const;

  // ---- party reading after each trick (the closed trick is still in
  // trickCards) ----
  void InferPartiesAfterTrick(int leaderSeat, int winnerSeat);
  void RecordOvertrump(int leaderSeat, int winnerSeat);
  // The seat that made a conventional party lead in trick 1 or 2 (-1 none);
  // foxSeat the seat that gave its Karo As to that trick.
  int FindConventionLead(int* foxSeat) const;

  // How sure the reading of partnerShownTrump is: 100, 85, 75, 65; 0 none.
  int16_t partnerShownCertainty[brain::kMaxSeats] = {};
  // A seat that took a trump trick last with a card far above the best
  // card before it: {beaten card, played card}; 0 = nothing recorded.
  int16_t overtrumpShown[brain::kMaxSeats][2] = {};

  // The party readings in their stored words of a core image (written after
  // WriteCoreImage, read after ReadCoreImage).
  void WritePartyReadings(uint8_t* image) const;
  void ReadPartyReadings(const uint8_t* image);

  // Clears the readings of the last deal.
  void NewDeal(bool keepHistory) override;

};

}  // namespace doppelkopf
