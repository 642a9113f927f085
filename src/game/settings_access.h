// The settings the card games read and write, by their offsets in the
// settings record. Every access of the game layer to the record goes through
// these few functions.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {
class Preferences;
}

namespace game {

using Settings = platform::Preferences;

// Offsets in the settings record.
namespace pref {
inline constexpr int kNames = 8;              // 6 x 256 bytes
inline constexpr int kPlayMode = 1560;        // i16: 1 normal, 2 league, 4 learning, 8 cup
inline constexpr int kRamsch = 1564;          // i16: "Ramschspiel"
inline constexpr int kGrandValue = 1566;      // i16: 1 Grand counts 24, 0 counts 20
inline constexpr int kKontraRe = 1568;        // i32: "mit Kontra/Re"
inline constexpr int kSeatKinds = 1572;       // 3 x i32
inline constexpr int kSuggestKind = 1588;     // i16: "Vorschlag"
inline constexpr int kSeriesEnd = 1612;       // i32: 1 "nie", 2, 4, 8
inline constexpr int kSortLeft = 1640;        // i16
inline constexpr int kJacksInSuits = 1642;    // i16
inline constexpr int kTrumpsInSuits = 1644;   // i16
inline constexpr int kKaroLeft = 1646;        // i16
inline constexpr int kServerMode = 1652;      // i16
inline constexpr int kSortOwnHand = 1706;     // i16: "mit Kartensortierung"
inline constexpr int kNaturalSuitOrder = 1716;  // i32: "Folge: Kreuz, Pik,..."
inline constexpr int kGrandOuvertBase = 1780;   // i16: 24, 30 or 36
inline constexpr int kKontraAlways = 1782;      // i16: "Kontra/Re immer ansagbar"
inline constexpr int kHandLostDouble = 1596;    // i16: "Hand verloren -> doppelt zählen"
inline constexpr int kPerformanceRating = 1600; // i32: "inkl. Leistungsbewertung"
inline constexpr int kBockTriggers = 1628;      // i32: conditions of a run of doubling games
inline constexpr int kBockGames = 1632;         // i16: "Wieviele Spiele"
inline constexpr int kStatisticsOn = 1702;      // i16: "eigene Spielerstatistik führen"
inline constexpr int kSchneiderLimit = 1756;    // i16: 1 "91 Augen (US-Regeln)"
inline constexpr int kOwnPointsBalance = 1776;  // i32
inline constexpr int kRamschJungfrau = 1784;    // i16: "Jungfrau auch mit 0-Augen-Stich"
inline constexpr int kRamschPointsAsLoss = 1786;  // i16: "Erhaltene Augen als Verlust werten"
inline constexpr int kStakePerPoint = 1808;     // i32: hundredths per point
inline constexpr int kRoomsMode = 1832;         // i16: 2 rooms, 1 off
inline constexpr int kGamesPlayed = 1864;       // i16
inline constexpr int kSkatStatistics = 2596;    // 75 x i32
}  // namespace pref

int16_t SettingI16(const Settings& s, int offset);
int32_t SettingI32(const Settings& s, int offset);
void SetSettingI16(Settings& s, int offset, int16_t value);
void SetSettingI32(Settings& s, int offset, int32_t value);

// The name field of seat 0..5: 256 bytes.
const uint8_t* SettingNameField(const Settings& s, int seat);
uint8_t* SettingNameField(Settings& s, int seat);

}  // namespace game
