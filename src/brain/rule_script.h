// Rule scripts: scripted lead plans of the long-term computer players of the
// four-seat game. A script is a little-endian byte block:
//
//   offset 0         rule count n (i16), offset 2 unused
//   4 + 48 i         rule i: card pattern, 12 bytes
//   16 + 48 i        rule i: group pattern, 12 bytes (one per pattern place)
//   28 + 48 i        rule i: code, 24 bytes
//
// Two scripts exist program-wide: the general one (id 2000) and the one for
// an unresolved Hochzeit (id 2001). The program ships neither; a source can
// be installed that supplies their bytes (tests do), and the interpreter in
// DecisionBrain (LoadRuleScripts, SelectRuleScript, MatchScriptRule,
// RunRuleScript) works on whatever was loaded.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace brain {

inline constexpr int16_t kGeneralRuleScript = 2000;
inline constexpr int16_t kHochzeitRuleScript = 2001;
inline constexpr int kRuleScriptHeader = 4;
inline constexpr int kRuleSize = 48;
inline constexpr int kRulePatternPlaces = 12;
inline constexpr int kRuleCodeOffset = 24;  // within a rule
inline constexpr int kRuleCodeBytes = 24;

// Supplies the bytes of a script by id; empty when there is none.
using RuleScriptSource = std::span<const uint8_t> (*)(int16_t id);
// Installs the source that LoadRuleScripts asks (null: none, the default).
void SetRuleScriptSource(RuleScriptSource source);

// Receives the interpreter's script errors (text and the offending byte).
// The default shows them through the platform's debug message.
using RuleScriptReporter = void (*)(std::string_view text, int32_t number);
void SetRuleScriptReporter(RuleScriptReporter reporter);

// The loaded script of an id, empty when it is not loaded.
std::span<const uint8_t> LoadedRuleScript(int16_t id);

}  // namespace brain
