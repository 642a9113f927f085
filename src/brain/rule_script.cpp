// The rule-script interpreter. Every read of a script goes through bounds-
// checked accessors: a rule is only read when the block holds all of it, and
// the code of a rule is never read past its 24 bytes.
#include "brain/rule_script.h"

#include "brain/trick_brain.h"
#include "platform/core/alerts.h"
#include "platform/core/byte_record.h"
#include "platform/core/memory.h"

namespace brain {

namespace {

// Keeps up to two rule scripts in platform memory and turns them into lead cards for seats of kind
// 16 and above. A source callback supplies the bytes, so it has to be installed before
// LoadRuleScripts runs. In the first trick RunRuleScript matches the seat's hand against the rule
// patterns and stores the rule found, with its suit mapping, in the seat record. Whenever that
// seat leads, the first trick included, the code bytes of the stored rule are interpreted and
// yield a card, or 0 for no proposal. Script errors go to a replaceable reporter and end or weaken
// the rule instead of halting the game.
struct LoadedScript {
  int16_t id;
  platform::Handle handle;
  int32_t size;
};

LoadedScript g_scripts[2] = {{kGeneralRuleScript, nullptr, 0}, {kHochzeitRuleScript, nullptr, 0}};
RuleScriptSource g_source = nullptr;

void DefaultReporter(std::string_view text, int32_t number) { platform::DebugMessage(text, number); }
RuleScriptReporter g_reporter = DefaultReporter;

LoadedScript* Slot(int16_t id) {
  for (LoadedScript& s : g_scripts)
    if (s.id == id) return &s;
  return nullptr;
}

// A rule of a loaded script: its 48 bytes, or empty when the block does not
// hold the whole rule or the index lies outside the rule count.
std::span<const uint8_t> RuleBytes(std::span<const uint8_t> script, int index) {
  if (script.size() < static_cast<size_t>(kRuleScriptHeader) || index < 0) return {};
  const int count = platform::LoadI16(script.data(), 0);
  // A negative stored count ends here as well, since an index of 0 or more is then not below it.
  if (index >= count) return {};
  const size_t start = kRuleScriptHeader + static_cast<size_t>(kRuleSize) * index;
  if (start + kRuleSize > script.size()) return {};
  return script.subspan(start, kRuleSize);
}

// Takes the smaller of the stored count and the number of whole rules the block holds. A block of
// 100 bytes that claims 5 rules gives (100 - 4) / 48 = 2; a negative count gives 0.
int RuleCount(std::span<const uint8_t> script) {
  if (script.size() < static_cast<size_t>(kRuleScriptHeader)) return 0;
  const int count = platform::LoadI16(script.data(), 0);
  const int whole = static_cast<int>((script.size() - kRuleScriptHeader) / kRuleSize);
  return count < 0 ? 0 : count < whole ? count : whole;
}

}  // namespace

void SetRuleScriptSource(RuleScriptSource source) { g_source = source; }

// Null restores the default, so g_reporter can be called without a check.
void SetRuleScriptReporter(RuleScriptReporter reporter) { g_reporter = reporter ? reporter : DefaultReporter; }

std::span<const uint8_t> LoadedRuleScript(int16_t id) {
  const LoadedScript* s = Slot(id);
  if (!s || !s->handle) return {};
  // The view points straight into the handle's memory and must not be kept beyond FreeRuleScripts.
  return {s->handle, static_cast<size_t>(s->size)};
}

void DecisionBrain::LoadRuleScripts() {
  for (LoadedScript& s : g_scripts) {
    // A filled slot is skipped, so a repeated call only retries the missing scripts. A newly
    // installed source replaces a loaded script only after FreeRuleScripts.
    if (s.handle || !g_source) continue;
    const std::span<const uint8_t> bytes = g_source(s.id);
    if (bytes.empty()) continue;
    platform::Handle h = platform::NewHandle(static_cast<int32_t>(bytes.size()));
    if (!h) continue;
    // The slot gets its own copy, so the source's buffer need not outlive the call. The slot is
    // filled in after the copy, which leaves it empty when the allocation fails.
    platform::BlockMove(bytes.data(), h, static_cast<int32_t>(bytes.size()));
    s.handle = h;
    s.size = static_cast<int32_t>(bytes.size());
  }
}

void DecisionBrain::FreeRuleScripts() {
  for (LoadedScript& s : g_scripts) {
    if (s.handle) platform::DisposeHandle(s.handle);
    // Clearing the slot keeps a second call from disposing the handle again and lets
    // LoadRuleScripts fill it anew.
    s.handle = nullptr;
    s.size = 0;
  }
}

int DecisionBrain::SelectRuleScript(int seat) {
  if (!ValidSeat(seat) || seats[seat].seatKind < 16 || IsSoloGame()) return -1;
  // The Hochzeit script applies only while hochzeitWord is still 0; after that the general script
  // is used.
  const int16_t id = ((Game().kind & kKindHochzeit) != 0 && hochzeitWord == 0) ? kHochzeitRuleScript : kGeneralRuleScript;
  return LoadedRuleScript(id).empty() ? -1 : id;
}

// Tries the rules in script order and takes the first that fits, so earlier rules have priority. A
// pattern ends at its first 0 card, and one that starts with 0 fits any hand.
bool DecisionBrain::MatchScriptRule(int seat, int scriptId) {
  if (!ValidSeat(seat)) return false;
  const std::span<const uint8_t> script = LoadedRuleScript(static_cast<int16_t>(scriptId));
  const SeatRecord& r = seats[seat];
  const int places = CardsPerHand() < kHandPlaces ? CardsPerHand() : kHandPlaces;
  const int rules = RuleCount(script);
  for (int i = 0; i < rules; ++i) {
    const std::span<const uint8_t> rule = RuleBytes(script, i);
    if (rule.empty()) break;
    const uint8_t* cards = rule.data();
    const uint8_t* groups = rule.data() + kRulePatternPlaces;
    // Filled in the order in which the groups appear in the pattern, not by group number; -1 marks
    // an entry without a suit. Condition 'B' later reads it to get from a pattern group to the
    // real suit.
    int16_t map[kSuitSlots] = {-1, -1, -1, -1, -1};
    int mapped = 0;
    bool matches = true;
    int j = 0;
    while (j < kRulePatternPlaces) {
      const uint8_t cb = cards[j];
      const uint8_t gb = groups[j];
      if (cb == 0) break;
      // Group 0 asks for one exact card, wherever it lies in the hand.
      if (gb == 0) {
        int held = 0;
        for (int p = 0; p < places; ++p) held += r.hand[p] == cb;
        // The same card in two neighbouring places asks for both copies: the first place needs one
        // held, the second needs two.
        const bool secondCopy = j > 0 && groups[j - 1] == 0 && cards[j - 1] == cb;
        if (held < (secondCopy ? 2 : 1)) {
          matches = false;
          break;
        }
        ++j;
        continue;
      }
      if (gb > 5) {
        matches = false;
        break;
      }
      // The length is at least 1, because place j itself meets the test, so the outer loop always
      // moves forward.
      int length = 0;
      while (j + length < kRulePatternPlaces && groups[j + length] == gb && cards[j + length] != 0) ++length;
      int suit = -1;
      int top = -1;  // hand place of the group's first (highest) card
      if (gb <= 4) {
        // A plain group needs a suit of exactly this length, and the lowest such suit index is
        // taken. With counts 3, 2, 2, 0 a group of two gets suit 1.
        for (int s = 0; s < 4 && suit == -1; ++s)
          if (r.counts[s] == length) suit = s;
        if (suit != -1) top = SuitLastIndex(seat, suit);
      } else if (r.counts[kTrumpSuit] >= length) {
        // Trumps need at least the group's length, and extra ones are ignored. With the first
        // trump at place 4 and a length of 3, places 6, 5 and 4 are compared.
        suit = kTrumpSuit;
        top = SuitFirstIndex(seat, kTrumpSuit) + length - 1;
      }
      if (suit == -1) {
        matches = false;
        break;
      }
      for (int k = 0; k < length && matches; ++k) {
        const int place = top - k;
        // 0x32 accepts any card. Otherwise only the low three bits are compared, so 9 and 17, both
        // 1 there, count as equal and the suit plays no part.
        const uint8_t want = cards[j + k];
        if (place < 0 || place >= kHandPlaces) matches = false;
        else if (want != 0x32 && (want & 7) != (r.hand[place] & 7)) matches = false;
      }
      if (!matches) break;
      if (mapped < kSuitSlots) map[mapped++] = static_cast<int16_t>(suit);
      j += length;
    }
    if (!matches) continue;
    seats[seat].ruleIndex = static_cast<int16_t>(i);
    for (int s = 0; s < kSuitSlots; ++s) seats[seat].ruleSuitMap[s] = map[s];
    return true;
  }
  return false;
}

namespace {

// A byte of one rule's code; positions past its 24 bytes read as 0.
struct ScriptCode {
  const uint8_t* bytes;
  uint8_t At(int position) const {
    return position >= 0 && position < kRuleCodeBytes ? bytes[position] : uint8_t{0};
  }
};

}  // namespace

// Enters with the position on '<' and leaves it on the last byte of the condition, so the caller
// finds the marker one byte further. For '<', 'B', 1, 'E', 3 starting at 0 the position becomes 4.
// A leading 0x40 is stepped over and only shifts the bytes behind it.
bool DecisionBrain::EvaluateScriptCondition(int seat, const uint8_t* codeBytes, int* position) {
  const ScriptCode code{codeBytes};
  int p = *position + 1;
  int length = 0;
  if (code.At(p) == 0x40) {
    ++p;
    ++length;
  }
  const uint8_t letter = code.At(p);
  bool result = false;
  if (letter == 'A') {
    length += 3;
    const int pos = code.At(p + 1), suit = code.At(p + 2);
    // A bad suit is reported, while a bad card position just leaves the result false.
    if (suit < 1 || suit > 4) g_reporter(" wrong Farbe bei If :", suit);
    else if (pos >= 1 && pos <= 8) result = IsCardPlayed(MakeCard(suit - 1, pos), false);
  } else if (letter == 'B') {
    length += 4;
    const int k = code.At(p + 1), op = code.At(p + 2), n = code.At(p + 3);
    if (k < 1 || k > 4) {
      g_reporter(" wrong Farbe bei If :", k);
    } else if (op < 'C' || op > 'H') {
      g_reporter(" wrong vergleich :", op);
    } else {
      const int suit = seats[seat].ruleSuitMap[k - 1];
      // A group that was never mapped is -1 and makes the condition false whatever the operator,
      // even for 'D'.
      if (suit >= 0 && suit < kSuitSlots) {
        const int count = seats[seat].counts[suit];
        switch (op) {
          case 'C': result = count == n; break;
          case 'D': result = count != n; break;
          case 'E': result = count > n; break;
          case 'F': result = count < n; break;
          case 'G': result = count <= n; break;
          default: result = count >= n; break;
        }
      }
    }
  } else {
    length += 1;
    g_reporter(" wrong interpretationsbedingung :", letter);
  }
  *position += length;
  return result;
}

// Interprets the instruction at the position; answers true to go on, false
// to stop. The card named so far is kept in *card.
bool DecisionBrain::InterpretScript(int seat, const uint8_t* codeBytes, int* position, Card* card) {
  const ScriptCode code{codeBytes};
  while (true) {
    const int pos = *position;
    const uint8_t b = code.At(pos);
    // Running off the code, a 0 byte and 'd' all drop the card named so far, whereas 'e' below
    // stops and keeps it.
    if (pos >= kRuleCodeBytes || b == 0 || b == 'd') {
      *card = 0;
      return false;
    }
    if (b <= 49) {
      *card = b;
      // A card the seat has not played in an earlier trick is the answer. One already played
      // passes control to the next instruction, so a row of cards works as a lead plan over
      // several tricks.
      if (!PlayedCardInHistoryOf(seat, b)) return false;
      ++*position;
      continue;  // the next instruction in its place
    }
    switch (b) {
      case '2': {
        // Digits 1 to 5 take the first hand place of suit slot digit - 1, or 0 when it is empty; 6
        // leaves the choice to the regular trump lead.
        const int digit = code.At(pos + 1);
        if (digit >= 1 && digit <= 5) {
          const int suit = digit - 1;
          *card = seats[seat].counts[suit] > 0 ? seats[seat].hand[SuitFirstIndex(seat, suit)] : Card{0};
        } else if (digit == 6) {
          *card = ScriptTrumpLead(seat);
        } else {
          g_reporter(" code fehlt :", digit);
        }
        return false;
      }
      case '<': {
        const bool holds = EvaluateScriptCondition(seat, codeBytes, position);
        const uint8_t marker = code.At(*position + 1);
        if (marker != (holds ? '=' : '>')) {
          g_reporter(holds ? " wrong then code fehlt :" : " wrong else code fehlt :", marker);
          return false;
        }
        ++*position;
        // Runs the branch one instruction at a time. '?' answers true and the loop steps past it;
        // other endings stop the whole rule. The position grows before each nested call, so the 24
        // code bytes bound the recursion.
        while (*position < kRuleCodeBytes) {
          ++*position;
          if (!InterpretScript(seat, codeBytes, position, card)) return false;
        }
        return false;
      }
      case '?': return true;
      case 'e': return false;
      default:
        g_reporter(" wrong interpretationscode :", b);
        return false;
    }
  }
}

bool DecisionBrain::PlayedCardInHistoryOf(int seat, Card card) const {
  // Trick numbers start at 1, so during trick 3 entries 0 and 1 are searched and the current trick
  // is left out.
  for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t)
    if (history[t].cards[seat] == card) return true;
  return false;
}

// Borrows the regular trump lead as a trial. That routine leaves its choice in trickCards, so the
// card is read before the old value goes back. Without a choice the first trump in the hand is
// used, or 0 when there is none.
Card DecisionBrain::ScriptTrumpLead(int seat) {
  const int16_t savedCard = trickCards[seat];
  const int16_t savedSeat = decidingSeat;
  decidingSeat = static_cast<int16_t>(seat);
  BeginDryRun();
  const bool chose = LeadTrumpSuitValue(seat, true);
  const Card chosen = chose ? static_cast<Card>(trickCards[seat]) : Card{0};
  EndDryRun(seat);
  trickCards[seat] = savedCard;
  decidingSeat = savedSeat;
  if (chose && chosen) return chosen;
  return seats[seat].counts[kTrumpSuit] > 0 ? seats[seat].hand[SuitFirstIndex(seat, kTrumpSuit)] : Card{0};
}

Card DecisionBrain::RunRuleScript(int seat) {
  if (!ValidSeat(seat) || seats[seat].seatKind < 16) return 0;
  int script = -1;
  bool selected = false;
  if (trickNumber == 1) {
    // The first trick matches afresh: a rule of an earlier deal never carries over.
    seats[seat].ruleIndex = -1;
    for (int16_t& m : seats[seat].ruleSuitMap) m = -1;
    script = SelectRuleScript(seat);
    selected = true;
    if (script == -1 || !MatchScriptRule(seat, script)) return 0;
  } else if (seats[seat].ruleIndex == -1) {
    return 0;
  }
  // Comes after the matching on purpose of order: a seat that does not lead the first trick still
  // gets its rule stored for later leads.
  if (leader != seat) return 0;
  if (!selected) script = SelectRuleScript(seat);
  if (script == -1) return 0;
  const std::span<const uint8_t> rule =
      RuleBytes(LoadedRuleScript(static_cast<int16_t>(script)), seats[seat].ruleIndex);
  if (rule.empty()) return 0;
  Card card = 0;
  int position = 0;
  InterpretScript(seat, rule.data() + kRuleCodeOffset, &position, &card);
  return card;
}

}  // namespace brain
