// The stored form of the computer-player object: the 2,556-byte image of the
// core's fields (data version through the reserved words) and the four
// 266-byte played-card logs, written and read field by field in
// little-endian order. The image carries no pointer: each seat record's log
// reference is written as 0 and re-linked to the object's own log on reading.
#pragma once

#include <cstddef>
#include <cstdint>

#include "brain/card_brain.h"

namespace brain {

inline constexpr size_t kCoreImageSize = 2556;
inline constexpr size_t kSeatRecordSize = 320;

// Offsets of the fields inside the image.
namespace image {
inline constexpr size_t kDataVersion = 0;
inline constexpr size_t kLogSwitch = 2;
inline constexpr size_t kSpareWords = 4;
inline constexpr size_t kExpertFlag = 8;
inline constexpr size_t kInference = 10;  // 4 x 56
inline constexpr size_t kInferenceSize = 56;
inline constexpr size_t kReservation = 234;
inline constexpr size_t kAnnouncementCount = 242;
inline constexpr size_t kAnnouncements = 244;  // 12 x 10
inline constexpr size_t kSoloist = 364;
inline constexpr size_t kGameChoice = 368;  // trump suit i32, kind u32
inline constexpr size_t kLeader = 376;
inline constexpr size_t kPartyTable = 378;
inline constexpr size_t kDecidingSeat = 388;
inline constexpr size_t kTricksWon = 390;
inline constexpr size_t kPointsTaken = 398;
inline constexpr size_t kTrickCards = 406;
inline constexpr size_t kSpecialCount = 414;
inline constexpr size_t kSpecialEntries = 416;
inline constexpr size_t kTrickNumber = 472;
inline constexpr size_t kHochzeitWord = 474;
inline constexpr size_t kHistory = 476;  // 12 x 12
inline constexpr size_t kPlayedCounts = 620;
inline constexpr size_t kPlayedMasks = 660;
inline constexpr size_t kKnowledge = 676;  // 4 x 24
inline constexpr size_t kKnowledgeSize = 24;
inline constexpr size_t kLatestAnnouncement = 772;
inline constexpr size_t kSeats = 780;  // 4 x 320
inline constexpr size_t kTells = 2060;
inline constexpr size_t kFourSeat = 2100;
inline constexpr size_t kReserved = 2366;
// The first reserved words after the announcement words carry the
// Doppelkopf party readings taken after each trick (what a seat's trump
// play showed, how sure that reading is, and the last overtrump), so that
// an opened game reads the table as the saved one did: 4 x 2 shown-trump
// words, 4 certainty words, 4 x 2 overtrump words. Older images hold zeros
// there, which is the state of no reading.
inline constexpr size_t kPartyReadings = 2398;
inline constexpr size_t kPartyReadingsWords = 20;
// The four-player games keep, after the party readings, the party lists of
// the seat that decided last (its partners, opponents, the Re and Kontra
// lists, the opponent count, the partner's trump gap and the two card-safety
// flags). Other seats' announcements between two moves read them, and the
// lists cannot be rebuilt on opening (a strong seat's late view of the
// parties draws a random number). Every word is stored plus one, so that
// the zeros of older images are the lists' reset state.
inline constexpr size_t kDeciderLists = kPartyReadings + 2 * kPartyReadingsWords;
inline constexpr size_t kDeciderListsWords = 14;

// Offsets inside a seat record.
inline constexpr size_t kSeatHand = 0;
inline constexpr size_t kSeatCounts = 12;
inline constexpr size_t kSeatRankMasks = 22;
inline constexpr size_t kSeatRankCounts = 32;
inline constexpr size_t kSeatKind = 42;
inline constexpr size_t kSeatGameChoice = 44;
inline constexpr size_t kSeatOpinions = 52;
inline constexpr size_t kSeatPartyFlag = 60;
inline constexpr size_t kSeatFourSeatWord = 62;
inline constexpr size_t kSeatLeadFlag = 64;
inline constexpr size_t kSeatEvaluations = 66;
inline constexpr size_t kSeatFourSeatEvaluation = 106;
inline constexpr size_t kSeatRuleIndex = 198;
inline constexpr size_t kSeatRuleSuitMap = 200;
inline constexpr size_t kSeatParameterSource = 210;
inline constexpr size_t kSeatWordAfterSource = 212;
inline constexpr size_t kSeatOptionWords12 = 214;
inline constexpr size_t kSeatFourSeatWords = 218;
inline constexpr size_t kSeatOptionWords3 = 242;
inline constexpr size_t kSeatLastWord = 314;
inline constexpr size_t kSeatLogReference = 316;
}  // namespace image

void WriteCoreImage(const CardBrain& brain, uint8_t* image);
void ReadCoreImage(CardBrain& brain, const uint8_t* image);

// The four logs, 266 bytes each, seat 0 first (a seat without a log writes
// zeros). Reading copies into the object's own logs, making one when the
// seat has none; a log that cannot be made is skipped.
inline constexpr size_t kLogsImageSize = 4 * kLogBytes;
void WriteLogs(const CardBrain& brain, uint8_t* out);
void ReadLogs(CardBrain& brain, const uint8_t* in);

}  // namespace brain
