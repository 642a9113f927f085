/*
 * Translates between the situation's flag byte, with its Null variant and trump suit, and the
 * single game word, and maps player kinds to styles and names. The functions keep no state; a kind
 * counts as a computer player exactly when the name-item lookup finds an item for it.
 */
#include "game/skat_codes.h"

#include <array>

#include "platform/core/system_services.h"

namespace game {

uint16_t ToGameKindMask(uint8_t flags, uint8_t nullVariant, uint8_t trumpSuit, bool hand) {
  if (flags & (kFlagNullChosen | kFlagNullPossible)) {
    if (!hand) {
      switch (nullVariant) {
        case kNullPlain: return kMaskNull;
        case kNullHand: return kMaskNullHand;
        case kNullOuvert: return kMaskNullOuvert;
        default: return kMaskNullOuvertHand;
      }
    }
    // The separate hand argument lifts a variant to its Hand form: 0 and 1 become Null Hand, 2 and
    // 3 Null Ouvert Hand.
    return nullVariant <= kNullHand ? kMaskNullHand : kMaskNullOuvertHand;
  }
  uint16_t mask = 0;
  if ((flags & kFlagHand) || hand) mask |= kMaskHand;
  if (flags & kFlagSchneider) mask |= kMaskSchneider;
  if (flags & kFlagSchwarz) mask |= kMaskSchwarz;
  if (flags & kFlagOuvert) mask |= kMaskOuvert;
  if (flags & kFlagGrand) mask |= kMaskGrand;
  if (flags & kFlagSuit) {
    if (trumpSuit <= 3) {
      mask |= static_cast<uint16_t>(1u << trumpSuit);
    } else {
      platform::Beep(1);
    }
  }
  return mask;
}

// Null bits are tested first, then the lowest suit bit, then Grand. For example 0x0024 (Pik, Hand)
// gives flags 0x09 with trumpSuit 2. A word with none of these bits leaves no game flag, which
// KindFromFlags reads as Ramsch.
SituationGame FromGameKindMask(uint16_t mask) {
  SituationGame game;
  if (mask & kMaskNull) {
    game.flags = kFlagNullChosen | kFlagNullPossible;
  } else if (mask & kMaskNullHand) {
    game.flags = kFlagNullChosen | kFlagNullPossible;
    game.nullVariant = kNullHand;
  } else if (mask & kMaskNullOuvert) {
    game.flags = kFlagNullChosen | kFlagNullPossible;
    game.nullVariant = kNullOuvert;
  } else if (mask & kMaskNullOuvertHand) {
    game.flags = kFlagNullChosen | kFlagNullPossible;
    game.nullVariant = kNullOuvertHand;
  } else {
    bool suit = false;
    for (uint8_t s = 0; s < 4; ++s) {
      if (mask & (1u << s)) {
        game.flags = kFlagSuit;
        game.trumpSuit = s;
        suit = true;
        break;
      }
    }
    if (!suit && (mask & kMaskGrand)) game.flags = kFlagGrand;
  }
  // The branches above assign flags outright, so these bits can only be ORed in afterwards.
  if (mask & kMaskHand) game.flags |= kFlagHand;
  if (mask & kMaskSchneider) game.flags |= kFlagSchneider;
  if (mask & kMaskSchwarz) game.flags |= kFlagSchwarz;
  if (mask & kMaskOuvert) game.flags |= kFlagOuvert;
  return game;
}

// The order decides when several flags are set: 0x05 is a suit game because a merely possible Null
// ranks last, while 0x85 is Null.
uint8_t KindFromFlags(uint8_t flags) {
  if (flags & kFlagNullChosen) return kKindNull;
  if (flags & kFlagGrand) return kKindGrand;
  if (flags & kFlagSuit) return kKindSuit;
  if (flags & kFlagNullPossible) return kKindNull;
  return kKindRamsch;
}

int PlayerKindStyle(int kind, int settingsSeat0Kind) {
  if (kind == 0) return settingsSeat0Kind > 4 ? settingsSeat0Kind - 5 : settingsSeat0Kind;
  if (kind >= 1 && kind <= 4) return kind;
  if (kind == 6 || kind == 7) return 2;
  if (kind >= 9 && kind <= 12) return kind - 8;
  if (kind >= 14 && kind <= 17) return kind - 13;
  if (kind >= 19 && kind <= 22) return kind - 18;
  if (kind >= 24 && kind <= 27) return kind - 23;
  if (kind >= 29 && kind <= 32) return kind - 28;
  return kind;  // 5, 8, 13, 18, 23, 28 and anything outside: no valid kind
}

bool IsValidComputerKind(int kind) { return PlayerKindNameItem(kind) != 0; }

// The items run on from 32 to 45 for kinds 1 to 17, then jump: kind 19 gives 60 and kind 32 gives
// 71.
int PlayerKindNameItem(int kind) {
  if (kind >= 1 && kind <= 4) return 31 + kind;
  if (kind == 6 || kind == 7) return 30 + kind;
  if (kind >= 9 && kind <= 12) return 29 + kind;
  if (kind >= 14 && kind <= 17) return 28 + kind;
  if (kind >= 19 && kind <= 22) return 41 + kind;
  if (kind >= 24 && kind <= 27) return 40 + kind;
  if (kind >= 29 && kind <= 32) return 39 + kind;
  return 0;
}

std::string_view PlayerKindName(int kind) {
  // Indexed by kind, so the empty entries must stay to keep later names in place.
  static constexpr std::array<std::string_view, kPlayerKindCount> kNames = {
      "",
      "Leicht.(Anf)", "Normal(Anf)", "Vors.(Anf)", "Sehr V.(Anf)",
      "",
      "Optim.", "Jack",
      "",
      "Leicht.(Heim)", "Normal(Heim)", "Vors.(Heim)", "Sehr V.(Heim)",
      "",
      "Leicht.(Fort)", "Normal(Fort)", "Vors.(Fort)", "Sehr V.(Fort)",
      "",
      "Leicht.(E)", "Normal(E)", "Vors.(E)", "Sehr V.(E)",
      "",
      "Leicht.(P-S)", "Normal(P-S)", "Vors.(P-S)", "Sehr V.(P-S)",
      "",
      "Leicht.(P)", "Normal(P)", "Vors.(P)", "Sehr V.(P)",
  };
  if (kind < 0 || kind >= kPlayerKindCount) return {};
  return kNames[static_cast<size_t>(kind)];
}

}  // namespace game
