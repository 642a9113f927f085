/*
 * Runs the program's modal settings dialogs and turns their controls into stored preferences. Each
 * Run function builds a dialog object on its stack, and RunWith hands that object's Proc the
 * window messages until CloseWith ends the dialog. Opening a settings dialog copies the stored
 * words into the controls; OK checks the input and writes it back, while a refused input shows an
 * alert and keeps the dialog open. The rules dialog also opens two dialogs that store at their own
 * OK, so it keeps a copy of their words to undo them on Cancel. The number and name helpers near
 * the end decide which texts are accepted.
 */
#include "ui/dialogs/settings_dialogs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <limits>
#include <vector>

#include "host/messages.h"
#include "league/game_server.h"
#include "media/picture_set.h"
#include "media/sound_player.h"
#include "platform/alerts.h"
#include "platform/controls.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/core/text_utils.h"
#include "platform/ports.h"
#include "ui/dialogs/settings_dialogs_support.h"

namespace ui {

// Written by CloseWith just before a dialog ends: 1 after an OK, 0 after any other result. It
// holds the outcome of the dialog closed last, so a nested dialog overwrites it as well.
uint8_t DialogResultFlag = 0;
// First strength offered in the rules dialog's lists. Fill sets it from EnteredRoom and Store adds
// it back to the selected entry, so it must not change while that dialog is open.
int16_t StrengthListStart = 0;
int16_t EnteredRoom = 0;
int16_t RulesDialogMode = 1;
// Copy of a kinds mask that the kinds dialog edits. It goes back to the preferences only when that
// dialog answers 1, so a cancelled choice leaves the stored mask alone.
uint32_t KindsMaskWorkCopy = 0;

using namespace dialogs;
using platform::Preferences;

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
// Upper bound for numbers that are stored with SetI16; a larger value would be cut to 16 bits
// there.
constexpr int16_t kMaxWord = std::numeric_limits<int16_t>::max();

// Alert lists and items of the dialogs' messages.
constexpr int16_t kInputList = 192;     // 900 + index
constexpr int16_t kNumberList = 1600;   // 1000 + index
constexpr int16_t kVoiceNoteList = 1400;  // 600 + index
constexpr int16_t kModeNoteList = 1501;   // 1600 + index
constexpr int16_t kKindsList = 1503;      // 2300 + index

// Refused input that has no message of its own otherwise (list 192).
constexpr int16_t kPauseRefused = 7;      // 907
constexpr int16_t kNotANumber = 8;        // 908
constexpr int16_t kNumberTooLarge = 9;    // 909
constexpr int16_t kNumberTooSmall = 10;   // 910
constexpr int16_t kNameMissing = 11;      // 911
constexpr int16_t kNameTaken = 12;        // 912
constexpr int16_t kNameTooLong = 13;      // 913
constexpr int16_t kCurrencyMissing = 14;  // 914
constexpr int16_t kCurrencyTooLong = 15;  // 915
constexpr int16_t kNumberMissing = 16;    // 916

// Names and the currency are terminated texts in 256-byte fields.
constexpr size_t kLongestName = platform::Preferences::kNameSize - 1;
constexpr size_t kLongestCurrency = platform::SchafkopfRules::kCurrencyNameSize - 1;

// Says why a number edit's text was refused: no number, or the bound it
// passed.
void RefuseNumber(NumberCheck check, const std::string& text, int64_t minimum, int64_t maximum) {
  // The alert quotes the typed text beside the bound it passed. The bounds are narrowed to 32 bits
  // for display, which is exact because ExtraDialog, the caller, passes none outside the int32_t
  // range.
  switch (check) {
    case NumberCheck::kTooLarge:
      platform::StopAlertText(platform::ComposeAlertText(kInputList, kNumberTooLarge, text,
                                                         platform::NumberToText(int32_t(maximum)), true));
      return;
    case NumberCheck::kTooSmall:
      platform::StopAlertText(platform::ComposeAlertText(kInputList, kNumberTooSmall, text,
                                                         platform::NumberToText(int32_t(minimum)), true));
      return;
    default:
      // Blanks alone count as a missing number, not as a malformed one. TrimmedName also strips
      // the no-break space, which the number parser itself does not accept.
      if (TrimmedName(text).empty()) {
        platform::StopAlert(kInputList, kNumberMissing);
      } else {
        platform::StopAlert(kInputList, kNotANumber, text);
      }
      return;
  }
}

// Room rule bits of the stake modifiers that fix the card design.
constexpr int kRoomRuleWord = 1814;
constexpr int16_t kRoomRuleDesignBits = 0x70;

// Gives the brush as the message's result, or 0 when the message is not one of the two colour
// requests. Windows then paints the background with the returned brush.
intptr_t HandledBackground(uint32_t message, bool transparentStatics) {
  if (message == host::kMsgCtlColorDialog) return WhiteBrush();
  if (message == host::kMsgCtlColorStatic) return transparentStatics ? TransparentBrush() : WhiteBrush();
  return 0;
}

// Each dialog here ends through this function, so that the flag and the result passed to EndDialog
// agree. Only a result of exactly 1 counts as confirmed.
void CloseWith(host::WindowId dialog, int result) {
  DialogResultFlag = result == 1 ? 1 : 0;
  host::EndDialog(dialog, result);
}

// A negative selection means that no entry is chosen. The caller's fallback then stands, which
// keeps a stored value the list could not show.
int32_t ReadSelectionOr(host::WindowId d, int id, int32_t fallback) {
  const int selection = host::GetSelection(host::GetDialogItem(d, id));
  return selection < 0 ? fallback : selection;
}

// ---- About ------------------------------------------------------------

class AboutDialog {
 public:
  intptr_t Proc(host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) {
    switch (m) {
      case host::kMsgInitDialog:
        // A repeated init message reuses the picture already loaded instead of loading another one
        // over it.
        if (picture_ == nullptr) picture_ = LoadDialogPicture(100);
        DrawPictureInItem(d, 100, picture_);
        return 1;
      case host::kMsgCtlColorDialog:
      case host::kMsgCtlColorStatic:
        return HandledBackground(m, true);
      case host::kMsgCommand:
        if (CommandId(wp) == kOk || CommandId(wp) == kCancel) {
          FreeDialogPicture(picture_);
          CloseWith(d, CommandId(wp) == kOk ? 1 : 0);
          return 1;
        }
        return 0;
      default:
        return 0;
    }
  }
  ~AboutDialog() { FreeDialogPicture(picture_); }

 private:
  platform::Picture* picture_ = nullptr;
};

// ---- Display ----------------------------------------------------------

struct RadioValue {
  int id;
  int16_t value;
};

// A stored value that matches no radio leaves the whole group unchecked. CheckedValue then answers
// its fallback, the stored value, so an unknown setting survives an OK: a room size of 7 clears
// 250, 251 and 252 and is written back as 7.
void ShowRadios(host::WindowId d, std::initializer_list<RadioValue> radios, int32_t stored) {
  for (const RadioValue& r : radios) Check(d, r.id, r.value == stored);
}

// The value of the checked radio; `fallback` when none is checked.
int16_t CheckedValue(host::WindowId d, std::initializer_list<RadioValue> radios, int16_t fallback) {
  // The list order decides if more than one radio is checked: the first one wins.
  for (const RadioValue& r : radios) {
    if (Checked(d, r.id)) return r.value;
  }
  return fallback;
}

// Pairs of control id and stored value. The values do not follow the id order (250 stores 1, 251
// stores 0), so they cannot be computed from the id. At namespace scope the array behind the list
// lives as long as the program.
constexpr std::initializer_list<RadioValue> kRoomSizeRadios = {{250, 1}, {251, 0}, {252, 2}};
constexpr std::initializer_list<RadioValue> kSortSideRadios = {{204, 1}, {205, 0}};
constexpr std::initializer_list<RadioValue> kJackRadios = {{210, 1}, {211, 0}};
constexpr std::initializer_list<RadioValue> kTrumpRadios = {{212, 1}, {213, 0}};
constexpr std::initializer_list<RadioValue> kDiamondRadios = {{206, 1}, {207, 0}};
constexpr std::initializer_list<RadioValue> kClickRadios = {{301, 1}, {302, 0}};

// Stores in two parts: Store takes everything but the pauses, StorePauses the two pause edits. The
// apply button uses only the first part, OK needs both to succeed before the dialog closes.
class DisplayDialog {
 public:
  // The context is held by reference and its settings pointer is dereferenced here. The caller
  // must therefore have checked the pointer for null, as RunDisplaySettings does, and keep the
  // context alive while the dialog runs.
  explicit DisplayDialog(const SettingsContext& c) : c_(c), s_(*c.settings) {}

  intptr_t Proc(host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) {
    switch (m) {
      case host::kMsgInitDialog:
        Fill(d);
        return 1;
      case host::kMsgCommand:
        // Edits and lists send other notification codes and are ignored here; their contents are
        // read only when something is stored.
        if (CommandCode(wp) != host::kButtonClicked) return 0;
        switch (CommandId(wp)) {
          case 257:
          case 203:
            EnableDependents(d);
            return 1;
          case 214:  // Anwenden
            // Applying leaves the dialog open and the two pause edits unread. What was applied
            // stays stored even if Cancel follows, since Cancel only closes.
            if (!Store(d)) return 1;
            if (c_.applyDisplayChange) c_.applyDisplayChange();
            return 1;
          case kOk:
            // The pauses come second, so a refused pause keeps the dialog open with the other
            // values already stored. The display is refreshed only once both parts have passed.
            if (!Store(d)) return 1;
            if (StorePauses(d)) {
              if (c_.applyDisplayChange) c_.applyDisplayChange();
              CloseWith(d, 1);
            }
            return 1;
          case kCancel:
            CloseWith(d, 0);
            return 1;
          default:
            return 0;
        }
      default:
        return 0;
    }
  }

 private:
  void Fill(host::WindowId d) {
    if (media::GermanSuitsFlag != 0 && platform::EnglishBuild == 0) {
      host::SetItemText(d, 300, "- Schelle:");
      // The text is in single-byte Windows-1252, where 0xFC is the u with umlaut. The n behind it
      // ends the hex escape because it is no hex digit; a letter from a to f there would be
      // swallowed by it.
      host::SetItemText(d, 208, "Folge: Eicheln Gr\xFCn...");
    }
    const host::WindowId list = host::GetDialogItem(d, 202);
    host::ClearEntries(list);
    if (c_.designs != nullptr) {
      for (int i = 0; i < c_.designs->DesignCount(); ++i) host::AddEntry(list, c_.designs->DesignName(i));
    }
    // Designs are stored counting from 1 and listed counting from 0. A stored 0 becomes -1, which
    // selects nothing, and Store then leaves the word as it is.
    host::SetSelection(list, s_.I16(Preferences::kCardDesign) - 1);
    // In rooms mode any one of the three design bits locks the list. Store still reads the locked
    // list, but finds the selection equal to the stored design and changes nothing.
    const bool fixedDesign = platform::RoomsMode != 0 && (s_.I16(kRoomRuleWord) & kRoomRuleDesignBits) != 0;
    Enable(d, 202, !fixedDesign);

    ShowRadios(d, kRoomSizeRadios, s_.I16(Preferences::kRoomSize));
    Check(d, 257, s_.I16(Preferences::kAnimations) != 0);
    // Two independent bits share this word: bit 0 belongs to box 258 and bit 1 to box 259. The
    // other bits have no control here and must pass through Store unchanged.
    const int16_t movies = s_.I16(Preferences::kMovieSuppress);
    Check(d, 258, (movies & 1) != 0);
    Check(d, 259, (movies & 2) != 0);
    Check(d, 260, s_.I16(Preferences::kRoomsModeWord) == 2);
    if (c_.schafkopfRules != nullptr) {
      host::SetItemText(d, 261, platform::SchafkopfRules(c_.schafkopfRules).CurrencyName());
    }
    Check(d, 201, s_.I16(Preferences::kBigOwnCards) != 0);
    Check(d, 200, s_.I16(Preferences::kTinyCards) != 0);
    Check(d, 203, s_.I16(Preferences::kSortCards) != 0);
    Check(d, 208, s_.I32(Preferences::kSuitOrder) != 0);
    ShowRadios(d, kSortSideRadios, s_.I16(Preferences::kSortSide));
    ShowRadios(d, kJackRadios, s_.I16(Preferences::kJacksInLine));
    ShowRadios(d, kTrumpRadios, s_.I16(Preferences::kTrumpsInLine));
    ShowRadios(d, kDiamondRadios, s_.I16(Preferences::kDiamondsLeft));
    // Read as unsigned to match StorePauses, which accepts up to 65535. Read as a signed word, a
    // stored 40000 would appear as -25536 and be refused at the next OK.
    SetNumberText(d, 216, s_.U16(Preferences::kPlayPauseTenths));
    Check(d, 218, s_.I16(Preferences::kAutoContinue) != 0);
    SetNumberText(d, 217, s_.U16(Preferences::kAutoContinuePause));
    ShowRadios(d, kClickRadios, s_.I16(Preferences::kOneClickPlay));
    Check(d, 303, s_.I16(Preferences::kShowCardsOnGiveUp) != 0);
    Check(d, 215, s_.I16(Preferences::kStatisticsOn) != 0);
    Check(d, 256, s_.I16(Preferences::kTaskbarReduce) != 0);
    EnableDependents(d);
  }

  // Only greys the dependent controls and never clears them. Their check marks are still stored
  // while greyed, so switching sorting off and on again brings the earlier choices back.
  static void EnableDependents(host::WindowId d) {
    const bool animations = Checked(d, 257);
    Enable(d, 258, animations);
    Enable(d, 259, animations);
    const bool sorting = Checked(d, 203);
    for (int id : {204, 205, 206, 207, 208, 210, 211, 212, 213}) Enable(d, id, sorting);
  }

  // The currency is named in every amount shown: it may be neither empty
  // nor longer than its field.
  bool CurrencyAccepted(host::WindowId d, std::string& currency) const {
    // Without a rule record there is nowhere to keep the currency, so the edit is not checked and
    // Store skips the write. Otherwise the text is trimmed first, so blanks alone count as empty.
    if (c_.schafkopfRules == nullptr) return true;
    currency = TrimmedName(host::GetItemText(d, 261));
    if (currency.empty()) {
      platform::StopAlert(kInputList, kCurrencyMissing);
      return false;
    }
    if (currency.size() > kLongestCurrency) {
      platform::StopAlert(kInputList, kCurrencyTooLong);
      return false;
    }
    return true;
  }

  // Every control but the two pause edits; nothing when the currency is
  // refused.
  bool Store(host::WindowId d) {
    // The currency is the only input here that can be refused. Checking it before the first write
    // means that a refusal leaves every preference as it was.
    std::string currency;
    if (!CurrencyAccepted(d, currency)) return false;
    s_.SetI16(Preferences::kRoomSize, CheckedValue(d, kRoomSizeRadios, s_.I16(Preferences::kRoomSize)));
    s_.SetI16(Preferences::kAnimations, Checked(d, 257) ? 1 : 0);
    // Clears the two bits shown here and keeps the rest. With 7 stored, box 258 off and 259 on, 7
    // becomes 4 and then 6.
    int16_t movies = int16_t(s_.I16(Preferences::kMovieSuppress) & ~3);
    if (Checked(d, 258)) movies |= 1;
    if (Checked(d, 259)) movies |= 2;
    s_.SetI16(Preferences::kMovieSuppress, movies);
    // The word is 2 for on and 1 for off, and the global RoomsMode follows as 1 or 0. Both must
    // change together, since Fill shows the word but locks the design list by the global.
    const int16_t story = Checked(d, 260) ? 2 : 1;
    s_.SetI16(Preferences::kRoomsModeWord, story);
    platform::RoomsMode = story == 2 ? 1 : 0;
    if (c_.schafkopfRules != nullptr) platform::SchafkopfRules(c_.schafkopfRules).SetCurrencyName(currency);
    const int selection = host::GetSelection(host::GetDialogItem(d, 202));
    // Runs only for a real change of design. The new number is stored and the design selected
    // before AfterLoad is called, and the main window is made the current port first when there is
    // one.
    if (selection >= 0 && selection + 1 != s_.I16(Preferences::kCardDesign)) {
      s_.SetI16(Preferences::kCardDesign, int16_t(selection + 1));
      if (c_.designs != nullptr) c_.designs->SelectDesign(selection);
      if (c_.mainWindow != 0) platform::SetCurrentPort(c_.mainWindow);
      s_.AfterLoad();
    }
    s_.SetI16(Preferences::kBigOwnCards, Checked(d, 201) ? 1 : 0);
    s_.SetI16(Preferences::kTinyCards, Checked(d, 200) ? 1 : 0);
    s_.SetI16(Preferences::kSortCards, Checked(d, 203) ? 1 : 0);
    s_.SetI32(Preferences::kSuitOrder, Checked(d, 208) ? 1 : 0);
    s_.SetI16(Preferences::kSortSide, CheckedValue(d, kSortSideRadios, s_.I16(Preferences::kSortSide)));
    s_.SetI16(Preferences::kJacksInLine, CheckedValue(d, kJackRadios, s_.I16(Preferences::kJacksInLine)));
    s_.SetI16(Preferences::kTrumpsInLine, CheckedValue(d, kTrumpRadios, s_.I16(Preferences::kTrumpsInLine)));
    s_.SetI16(Preferences::kDiamondsLeft, CheckedValue(d, kDiamondRadios, s_.I16(Preferences::kDiamondsLeft)));
    s_.SetI16(Preferences::kAutoContinue, Checked(d, 218) ? 1 : 0);
    s_.SetI16(Preferences::kOneClickPlay, CheckedValue(d, kClickRadios, s_.I16(Preferences::kOneClickPlay)));
    s_.SetI16(Preferences::kShowCardsOnGiveUp, Checked(d, 303) ? 1 : 0);
    s_.SetI16(Preferences::kStatisticsOn, Checked(d, 215) ? 1 : 0);
    s_.SetI16(Preferences::kTaskbarReduce, Checked(d, 256) ? 1 : 0);
    return true;
  }

  // The pauses in order; a text that is no unsigned number their words
  // hold (0..65535) keeps the dialog open with a message naming the range.
  bool StorePauses(host::WindowId d) {
    // Each pause is stored as soon as it passes, so a refused second edit leaves the first one
    // stored. No sign is allowed and an empty text is refused too, because it holds no digit.
    for (auto [id, offset] : {std::pair{216, int(Preferences::kPlayPauseTenths)},
                              std::pair{217, int(Preferences::kAutoContinuePause)}}) {
      int32_t value = 0;
      const std::string text = host::GetItemText(d, id);
      if (!ParseItemNumber(text, false, 0, std::numeric_limits<uint16_t>::max(), value)) {
        platform::StopAlert(kInputList, kPauseRefused, text);
        return false;
      }
      s_.SetU16(offset, uint16_t(value));
    }
    return true;
  }

  const SettingsContext& c_;
  Preferences& s_;
};

// ---- Keyboard ---------------------------------------------------------

class KeyboardDialog {
 public:
  explicit KeyboardDialog(const SettingsContext& c) : c_(c), s_(*c.settings) {}

  intptr_t Proc(host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) {
    switch (m) {
      case host::kMsgInitDialog: {
        ShowKeys(d, reinterpret_cast<const char*>(s_.Bytes() + Preferences::kKeyTable));
        if (picture_ == nullptr) picture_ = LoadDialogPicture(3006);
        DrawPictureInItem(d, 214, picture_);
        return 1;
      }
      case host::kMsgCommand:
        if (CommandCode(wp) != host::kButtonClicked) return 0;
        switch (CommandId(wp)) {
          case 200: {
            // The defaults go only into the edits; the stored table changes with OK, so Cancel
            // still undoes this button. English builds replace entries 7 to 9 after the copy,
            // because the copy fills the whole table.
            char keys[Preferences::kKeyTableLength];
            platform::CopyDefaultKeyTable(keys);
            if (platform::EnglishBuild != 0) {
              keys[7] = 'u';
              keys[8] = 'h';
              keys[9] = 'b';
            }
            ShowKeys(d, keys);
            return 1;
          }
          case 400:
            if (c_.openManualPage) c_.openManualPage(d, 154);
            return 1;
          case kOk:
            if (StoreKeys(d)) {
              FreeDialogPicture(picture_);
              CloseWith(d, 1);
            }
            return 1;
          case kCancel:
            FreeDialogPicture(picture_);
            CloseWith(d, 0);
            return 1;
          default:
            return 0;
        }
      default:
        return 0;
    }
  }
  ~KeyboardDialog() { FreeDialogPicture(picture_); }

 private:
  static void ShowKeys(host::WindowId d, const char* keys) {
    // A zero byte in the table is shown as an empty edit, and StoreKeys turns an empty edit back
    // into zero. Entry n belongs to control 201 + n in both directions.
    for (int n = 0; n < Preferences::kKeyTableLength; ++n) {
      host::SetItemText(d, 201 + n, keys[n] == 0 ? std::string() : std::string(1, keys[n]));
    }
  }

  // All 13 edits are checked before anything is stored, so a refused OK
  // leaves the table as it was.
  bool StoreKeys(host::WindowId d) {
    std::array<char, Preferences::kKeyTableLength> keys{};
    for (int n = 0; n < Preferences::kKeyTableLength; ++n) {
      const std::string text = host::GetItemText(d, 201 + n);
      // More than one character is refused, not cut. The text is not trimmed, so a single blank is
      // a valid key and is stored as one.
      if (text.size() > 1) {
        platform::StopAlert(kInputList, 5);
        return false;
      }
      keys[n] = text.empty() ? 0 : text[0];
    }
    std::memcpy(s_.Bytes() + Preferences::kKeyTable, keys.data(), keys.size());
    return true;
  }

  const SettingsContext& c_;
  Preferences& s_;
  platform::Picture* picture_ = nullptr;
};

// ---- Sound ------------------------------------------------------------

struct SoundSwitch {
  // Ties a check box to the byte offset of its 16-bit word in the preferences.
  int id;
  int offset;
};
// Box 203 is left out, as is offset 1666 between the first two rows: its switch lives in the
// Doppelkopf record, and Proc and Store handle it separately.
constexpr std::array<SoundSwitch, 8> kSoundSwitches = {{{202, 1664},
                                                        {204, 1668},
                                                        {205, 1670},
                                                        {206, 1672},
                                                        {207, 1674},
                                                        {208, 1676},
                                                        {209, 1678},
                                                        {210, 1680}}};
// Button id and the sound it plays. The sounds do not run in button order (143 plays 1509, 146
// plays 1504), so the table cannot be replaced by an offset.
constexpr std::array<std::pair<int, int16_t>, 6> kSamples = {
    {{141, 1500}, {142, 1501}, {143, 1509}, {144, 1503}, {145, 1505}, {146, 1504}}};

class SoundDialog {
 public:
  explicit SoundDialog(const SettingsContext& c) : c_(c), s_(*c.settings) {}

  intptr_t Proc(host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) {
    switch (m) {
      case host::kMsgInitDialog:
        Check(d, 200, s_.I32(Preferences::kSound) != 0);
        for (const SoundSwitch& sw : kSoundSwitches) Check(d, sw.id, s_.I16(sw.offset) != 0);
        // Without a Doppelkopf record box 203 is left as the template has it, and Store ignores it
        // under the same condition.
        if (c_.doppelkopfRules != nullptr) {
          Check(d, 203, platform::RecordView(c_.doppelkopfRules).I16(CallsSwitch()) != 0);
        }
        return 1;
      case host::kMsgCommand: {
        if (CommandCode(wp) != host::kButtonClicked) return 0;
        const int id = CommandId(wp);
        for (auto [button, sound] : kSamples) {
          if (id == button) {
            PlaySample(sound);
            return 1;
          }
        }
        if (id == kOk) {
          Store(d);
          CloseWith(d, 1);
          return 1;
        }
        if (id == kCancel) {
          CloseWith(d, 0);
          return 1;
        }
        return 0;
      }
      default:
        return 0;
    }
  }

 private:
  // The one place that fixes where box 203 is kept, so that showing and storing it cannot drift
  // apart.
  static size_t CallsSwitch() { return platform::DoppelkopfRules::kSoundSwitches + 2; }

  // A sample sounds even with the master switch off: the switch is on for
  // the call and back to what it was afterwards.
  void PlaySample(int16_t sound) {
    const int32_t previous = s_.I32(Preferences::kSound);
    s_.SetI32(Preferences::kSound, 1);
    // A callback in the context takes the place of the media player. Either way the call must lie
    // between the two writes of the master switch, or a muted program would stay silent.
    if (c_.playSound) {
      c_.playSound(sound, -1);
    } else {
      media::PlaySound(sound, -1);
    }
    s_.SetI32(Preferences::kSound, previous);
  }

  // The master switch goes to two places, the preferences and its copy in the Doppelkopf record,
  // and both must be written together. The confirmed word is set only here, so cancelling the
  // dialog leaves it untouched.
  void Store(host::WindowId d) {
    const bool master = Checked(d, 200);
    s_.SetI32(Preferences::kSound, master ? 1 : 0);
    for (const SoundSwitch& sw : kSoundSwitches) s_.SetI16(sw.offset, Checked(d, sw.id) ? 1 : 0);
    if (c_.doppelkopfRules != nullptr) {
      const platform::RecordView dk(c_.doppelkopfRules);
      dk.SetI16(platform::DoppelkopfRules::kSoundSwitchCopy, master ? 1 : 0);
      dk.SetI16(CallsSwitch(), Checked(d, 203) ? 1 : 0);
      dk.SetI16(platform::DoppelkopfRules::kSoundDialogConfirmed, 1);
    }
  }

  const SettingsContext& c_;
  Preferences& s_;
};

// ---- Kinds of opponents -------------------------------------------------

class GameKindsDialog {
 public:
  // Holds the caller's mask by reference and writes it once, after the count has been accepted.
  // Cancel and a refused OK leave it as it came.
  explicit GameKindsDialog(uint32_t& mask) : mask_(mask) {}

  intptr_t Proc(host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) {
    if (m == host::kMsgInitDialog) {
      // Strength n is bit 6 + n of the mask: box 200 shows bit 6 and box 203 shows bit 9.
      for (int n = 0; n < kStrengthCount; ++n) Check(d, 200 + n, (mask_ >> (6 + n)) & 1u);
      return 1;
    }
    if (m != host::kMsgCommand || CommandCode(wp) != host::kButtonClicked) return 0;
    if (CommandId(wp) == kOk) {
      // The mask is built from zero, so bits without a box are dropped at OK. Boxes 200, 201 and
      // 202 together give 0x40 + 0x80 + 0x100 = 0x1C0.
      uint32_t mask = 0;
      int count = 0;
      for (int n = 0; n < kStrengthCount; ++n) {
        if (Checked(d, 200 + n)) {
          mask |= 1u << (6 + n);
          ++count;
        }
      }
      // At least three kinds must be ticked. The test comes before the assignment, so a refused
      // choice never reaches the caller.
      if (count < 3) {
        platform::StopAlert(kKindsList, 56);
        return 1;
      }
      mask_ = mask;
      CloseWith(d, 1);
      return 1;
    }
    if (CommandId(wp) == kCancel) {
      CloseWith(d, 0);
      return 1;
    }
    return 0;
  }

 private:
  uint32_t& mask_;
};

// ---- Extra settings -----------------------------------------------------

constexpr std::initializer_list<RadioValue> kSeriesEndRadios = {{211, 1}, {212, 2}, {213, 4}, {214, 8}};
// Check box and its bit in the Bock word. The last two ids are out of order (210 is 0x80, 209 is
// 0x100). Bit 0 is missing because Store uses it for the main box 201.
constexpr std::array<std::pair<int, uint32_t>, 8> kBockTriggers = {
    {{202, 2}, {203, 4}, {204, 8}, {205, 0x10}, {206, 0x20}, {207, 0x40}, {210, 0x80}, {209, 0x100}}};

// Modes 1 and 4 are the free ones, and every other value counts as a competition. The rules dialog
// offers 2 for the league and 8 for the cup.
bool IsCompetitionMode(int mode) { return mode != 1 && mode != 4; }

class ExtraDialog {
 public:
  ExtraDialog(Preferences& s, int mode) : s_(s), mode_(mode) {}

  intptr_t Proc(host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) {
    switch (m) {
      case host::kMsgInitDialog:
        Fill(d);
        return 1;
      case host::kMsgCommand: {
        if (CommandCode(wp) != host::kButtonClicked) return 0;
        const int id = CommandId(wp);
        switch (id) {
          case 211:
          case 212:
          case 213:
          case 214:
            // Compulsory solos go only with series end 214, so choosing another end clears their
            // box. Returning to 214 enables the box again but does not tick it.
            if (id != 214) Check(d, 117, false);
            EnableSeriesParts(d);
            return 1;
          case 218:
          case 220:
            EnableSeriesParts(d);
            return 1;
          case 201:
            EnableBock(d);
            return 1;
          case 33:
            // Fills the edits only; nothing is stored until OK, where Store checks these texts
            // like typed ones. The -501 meets the rule that the points in item 215 must be
            // negative.
            host::SetItemText(d, 215, "-501");
            host::SetItemText(d, 216, "100");
            host::SetItemText(d, 217, "24");
            host::SetItemText(d, 219, "100");
            host::SetItemText(d, 208, "3");
            return 1;
          case kOk:
            if (Store(d)) CloseWith(d, 1);
            return 1;
          case kCancel:
            CloseWith(d, 0);
            return 1;
          default:
            return 0;
        }
      }
      default:
        return 0;
    }
  }

 private:
  void Fill(host::WindowId d) {
    ShowRadios(d, kSeriesEndRadios, s_.I32(Preferences::kSeriesEnd));
    SetNumberText(d, 215, s_.I32(Preferences::kBierlachsPoints));
    SetNumberText(d, 216, s_.I32(Preferences::kSeriesTarget));
    SetNumberText(d, 217, s_.I32(Preferences::kSeriesGames));
    // 2 ticks box 218 and 1 ticks box 220. Any other stored value ticks neither and becomes 1 at
    // the next OK unless 218 is chosen.
    Check(d, 218, s_.I16(Preferences::kTimeLimit) == 2);
    Check(d, 220, s_.I16(Preferences::kTimeLimit) == 1);
    SetNumberText(d, 219, s_.I16(Preferences::kTimeLimitMinutes));
    Check(d, 117, s_.I16(Preferences::kCompulsorySolos) != 0);
    SetNumberText(d, 120, s_.I16(Preferences::kCompulsorySoloCount));
    const uint32_t bock = s_.U32(Preferences::kBockTriggers);
    Check(d, 201, bock != 0);
    for (auto [id, bit] : kBockTriggers) Check(d, id, (bock & bit) != 0);
    SetNumberText(d, 208, s_.I16(Preferences::kBockGames));
    // These two read boxes 218, 214 and 201, so they must follow the lines that set them; run
    // earlier, they would grey the controls by boxes not yet filled.
    EnableSeriesParts(d);
    EnableBock(d);
  }

  void EnableSeriesParts(host::WindowId d) const {
    // In a competition the whole series part is greyed. In a free mode the minutes also need box
    // 218, and the solo controls need series end 214.
    const bool free = !IsCompetitionMode(mode_);
    for (int id : {211, 212, 213, 214, 218, 220, 215, 216, 217}) Enable(d, id, free);
    Enable(d, 219, free && Checked(d, 218));
    const bool solos = free && Checked(d, 214);
    Enable(d, 117, solos);
    Enable(d, 120, solos);
  }

  static void EnableBock(host::WindowId d) {
    const bool on = Checked(d, 201);
    // Switching Bock off clears the triggers as well as greying them, so switching it on again
    // starts with none ticked. The number of games in item 208 keeps its text.
    for (auto [id, bit] : kBockTriggers) {
      if (!on) Check(d, id, false);
      Enable(d, id, on);
    }
    Enable(d, 208, on);
  }

  bool Store(host::WindowId d) {
    struct Number {
      int id;
      // The bound follows the width of the preference word: 32-bit fields take the full int32_t
      // range, 16-bit fields stop at 32767. So 40000 in item 219 is refused with that bound
      // instead of being cut.
      int64_t maximum;
      int32_t value = 0;
    };
    // The order matters: the values are taken out by index after the loop, so a new row belongs at
    // the end or the indices must move with it.
    std::array<Number, 6> numbers = {{{215, std::numeric_limits<int32_t>::max()},
                                      {216, std::numeric_limits<int32_t>::max()},
                                      {217, std::numeric_limits<int32_t>::max()},
                                      {219, kMaxWord},
                                      {120, kMaxWord},
                                      {208, kMaxWord}}};
    // A text that is no number, or one its field cannot hold, beeps and
    // says so.
    constexpr int64_t kLeast = std::numeric_limits<int32_t>::min();
    // Greyed edits are checked as well, so an unreadable text in one of them also keeps the dialog
    // open. The first refusal ends the loop and nothing has been stored by then.
    for (Number& n : numbers) {
      const std::string text = host::GetItemText(d, n.id);
      const NumberCheck check = CheckItemNumber(text, true, kLeast, n.maximum, n.value);
      if (check != NumberCheck::kOk) {
        platform::Beep(1);
        RefuseNumber(check, text, kLeast, n.maximum);
        return false;
      }
    }
    const int32_t bierlachs = numbers[0].value, target = numbers[1].value, games = numbers[2].value;
    const int32_t minutes = numbers[3].value, solos = numbers[4].value, bockGames = numbers[5].value;
    // Shows the item's own text in the alert and answers false, so each check below can return it
    // directly.
    auto refuse = [&](int16_t item, int id) {
      platform::StopAlert(kNumberList, item, host::GetItemText(d, id));
      return false;
    };
    if (bockGames < 0) return refuse(757, 208);
    if (target < 0) return refuse(757, 216);
    if (games < 0) return refuse(757, 217);
    if (minutes <= 0) return refuse(757, 219);
    if (solos < 0) return refuse(757, 120);
    // Compared whether or not the solo box is ticked: with 24 games, 24 solos pass and 25 are
    // refused.
    if (solos > games) {
      platform::StopAlert(kNumberList, 107);
      return false;
    }
    // This limit must lie below zero: -1 passes and 0 is refused.
    if (bierlachs >= 0) return refuse(756, 215);

    // The first write comes after the last check, so a refused OK leaves all words as they were.
    s_.SetI32(Preferences::kSeriesEnd, CheckedValue(d, kSeriesEndRadios, int16_t(s_.I32(Preferences::kSeriesEnd))));
    s_.SetI32(Preferences::kBierlachsPoints, bierlachs);
    s_.SetI32(Preferences::kSeriesTarget, target);
    s_.SetI32(Preferences::kSeriesGames, games);
    s_.SetI16(Preferences::kTimeLimit, Checked(d, 218) ? 2 : 1);
    s_.SetI16(Preferences::kTimeLimitMinutes, int16_t(minutes));
    s_.SetI16(Preferences::kCompulsorySolos, Checked(d, 117) ? 1 : 0);
    s_.SetI16(Preferences::kCompulsorySoloCount, int16_t(solos));
    uint32_t bock = 0;
    if (Checked(d, 201)) {
      // Bit 0 records that Bock is on even with no trigger ticked; without it the word would be 0
      // and the main box would open unticked. Adding works like setting bits because each bit
      // occurs once: boxes 202 and 205 give 1 + 2 + 0x10 = 0x13.
      bock = 1;
      for (auto [id, bit] : kBockTriggers) {
        if (Checked(d, id)) bock += bit;
      }
    }
    s_.SetU32(Preferences::kBockTriggers, bock);
    s_.SetI16(Preferences::kBockGames, int16_t(bockGames));
    return true;
  }

  Preferences& s_;
  int mode_;
};

// ---- Rules --------------------------------------------------------------

constexpr std::initializer_list<RadioValue> kModeRadios = {{217, 1}, {218, 4}, {219, 2}, {220, 8}};
constexpr std::initializer_list<RadioValue> kGrandValueRadios = {{210, 0}, {211, 1}};
constexpr std::initializer_list<RadioValue> kGrandOuvertRadios = {{212, 24}, {213, 30}, {214, 36}};
constexpr std::initializer_list<RadioValue> kSchneiderRadios = {{215, 0}, {216, 1}};

// The words "Mehr..." and "Typ..." store at their own OK, with their byte
// sizes: cancelling the rules dialog afterwards puts them back.
struct StoredWord {
  int offset;
  int bytes;
};
// Must name every preference that ExtraDialog::Store and the kinds button write, with the width
// they write it in. A word missing here would keep its new value when the rules dialog is
// cancelled.
constexpr StoredWord kSubDialogWords[] = {
    {Preferences::kSeriesEnd, 4},        {Preferences::kBierlachsPoints, 4},
    {Preferences::kSeriesTarget, 4},     {Preferences::kSeriesGames, 4},
    {Preferences::kTimeLimit, 2},        {Preferences::kTimeLimitMinutes, 2},
    {Preferences::kCompulsorySolos, 2},  {Preferences::kCompulsorySoloCount, 2},
    {Preferences::kBockTriggers, 4},     {Preferences::kBockGames, 2},
    {Preferences::kLeagueKinds, 4},      {Preferences::kCupKinds, 4},
};

class RulesDialog {
 public:
  RulesDialog(const SettingsContext& c, uint8_t& modeChanged) : c_(c), s_(*c.settings), modeChanged_(modeChanged) {}

  intptr_t Proc(host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) {
    switch (m) {
      case host::kMsgInitDialog:
        // Taken before any button can open a sub-dialog, so the copy holds the values from before
        // the rules dialog.
        KeepSubDialogWords();
        Fill(d);
        return 1;
      case host::kMsgCommand: {
        if (CommandCode(wp) != host::kButtonClicked) return 0;
        const int id = CommandId(wp);
        switch (id) {
          case 200:
          case 201:
            OfficialRules(d, id);
            return 1;
          case 203:
          case 206:
            EnableRuleParts(d);
            return 1;
          case 220:
            // Choosing the cup replaces an unusable number of rounds. The two texts belong
            // together: Store computes (1 << 3) * 3 = 24 players for 4 rounds.
            if (int32_t rounds = 0; !ParseItemNumber(host::GetItemText(d, 230), true, 3, 10, rounds)) {
              host::SetItemText(d, 230, "4");
              host::SetItemText(d, 228, "24");
            }
            EnableModeParts(d);
            return 1;
          case 217:
          case 218:
          case 219:
            EnableModeParts(d);
            return 1;
          case 227: {
            // League and cup keep separate masks. The button is enabled only for these two modes,
            // so when 219 is not checked the cup is meant.
            const int offset = Checked(d, 219) ? Preferences::kLeagueKinds : Preferences::kCupKinds;
            KindsMaskWorkCopy = s_.U32(offset);
            if (RunGameKinds(d, KindsMaskWorkCopy) == 1) s_.SetU32(offset, KindsMaskWorkCopy);
            return 1;
          }
          case 234:
            // Passes on the mode as it is checked now, which may differ from the stored one until
            // OK, so that the extra dialog greys its series part for the mode being chosen.
            RulesDialogMode = CheckedValue(d, kModeRadios, s_.PlayMode());
            RunExtraSettings(d, s_, RulesDialogMode);
            return 1;
          case kOk:
            if (Store(d)) CloseWith(d, 1);
            return 1;
          case kCancel:
            RestoreSubDialogWords();
            CloseWith(d, 0);
            return 1;
          default:
            return 0;
        }
      }
      default:
        return 0;
    }
  }

 private:
  void KeepSubDialogWords() {
    // The bytes are joined without offsets or lengths. RestoreSubDialogWords finds them again only
    // by walking the same table in the same order.
    keptWords_.clear();
    for (const StoredWord& w : kSubDialogWords) {
      keptWords_.insert(keptWords_.end(), s_.Bytes() + w.offset, s_.Bytes() + w.offset + w.bytes);
    }
  }
  void RestoreSubDialogWords() {
    size_t at = 0;
    for (const StoredWord& w : kSubDialogWords) {
      // Stops before reading past the copy. If nothing was kept, the preferences stay as they are.
      if (at + size_t(w.bytes) > keptWords_.size()) return;
      std::copy_n(keptWords_.begin() + std::ptrdiff_t(at), w.bytes, s_.Bytes() + w.offset);
      at += size_t(w.bytes);
    }
  }

  void FillStrengthList(host::WindowId d, int id, int strength) const {
    const host::WindowId list = host::GetDialogItem(d, id);
    host::ClearEntries(list);
    // Entry e of the list stands for strength e + StrengthListStart. In a room that starts at 4,
    // strength 6 is entry 2, and strength 3 has no entry and selects none.
    for (int k = StrengthListStart; k < kStrengthCount; ++k) {
      host::AddEntry(list, platform::GetIndString(kNameList, int16_t(kFirstStrengthName + k)));
    }
    // A strength hidden by the room has no entry: the list shows none and
    // OK keeps the stored kind.
    const int entry = strength - StrengthListStart;
    host::SetSelection(list, entry >= 0 && entry < kStrengthCount - StrengthListStart ? entry : -1);
  }

  static void FillVoiceList(host::WindowId d, int id, int32_t voice) {
    const host::WindowId list = host::GetDialogItem(d, id);
    host::ClearEntries(list);
    for (int e = 0; e < 6; ++e) host::AddEntry(list, platform::GetIndString(kNameList, int16_t(kFirstVoiceName + e)));
    host::SetSelection(list, EntryOfVoice(voice));
  }

  void Fill(host::WindowId d) {
    // Must come before the strength lists are filled, since they take their first entry from it.
    StrengthListStart = StrengthListStartForRoom(EnteredRoom);
    // The kinds are 32-bit words, one per seat: the first opponent is at +4 and the second at +8.
    // Seat 0 has no list, and Store writes 0 for it.
    FillStrengthList(d, 223, StrengthOfSeatKind(s_.I32(Preferences::kSeatKinds + 4)));
    FillStrengthList(d, 226, StrengthOfSeatKind(s_.I32(Preferences::kSeatKinds + 8)));
    FillStrengthList(d, 233, StrengthOfSuggestKind(s_.I16(Preferences::kSuggestKind)));
    FillVoiceList(d, 222, s_.Voice(1));
    // The second opponent's voice has index 3, not 2. Store writes the same word as kVoices + 12,
    // three 32-bit words from the start.
    FillVoiceList(d, 225, s_.Voice(3));
    host::SetItemText(d, 232, s_.PlayerName(0));
    Check(d, 231, s_.Voice(0) < 4);
    host::SetItemText(d, 221, s_.PlayerName(1));
    host::SetItemText(d, 224, s_.PlayerName(2));

    const int16_t official = s_.I16(Preferences::kOfficialRules);
    Check(d, 200, official == 1);
    Check(d, 201, official == 2);
    Check(d, 202, s_.I32(Preferences::kPerformanceRating) != 0);
    Check(d, 203, s_.I16(Preferences::kRamsch) != 0);
    Check(d, 204, s_.I16(Preferences::kRamschJungfrau) != 0);
    Check(d, 205, s_.I16(Preferences::kRamschPointsAsLoss) != 0);
    Check(d, 206, s_.I32(Preferences::kKontraRe) != 0);
    Check(d, 207, s_.I16(Preferences::kKontraAlways) != 0);
    Check(d, 208, s_.I16(Preferences::kHandLostDouble) != 0);
    Check(d, 209, s_.I16(Preferences::kDiscardedLost) != 0);
    ShowRadios(d, kGrandValueRadios, s_.I16(Preferences::kGrandValue));
    ShowRadios(d, kGrandOuvertRadios, s_.I16(Preferences::kGrandOuvertBase));
    ShowRadios(d, kSchneiderRadios, s_.I16(Preferences::kSchneiderLimit));
    ShowRadios(d, kModeRadios, s_.PlayMode());
    SetNumberText(d, 228, s_.I16(Preferences::kLeaguePlayers));
    SetNumberText(d, 229, s_.I16(Preferences::kGamesPerPairing));
    const int32_t days = s_.I32(Preferences::kMatchDays);
    host::SetItemText(d, 230, days != 0 ? platform::NumberToText(days) : std::string());
    EnableRuleParts(d);
    // A stored official set overrides the rule controls, so this has to follow the lines that show
    // the single rules; before them, its settings would be overwritten.
    if (official != 0) OfficialRules(d, official == 1 ? 200 : 201);
    EnableModeParts(d);
  }

  // Ramsch and Kontra/Re switch their sub-rules; unchecking clears them.
  static void EnableRuleParts(host::WindowId d) {
    const bool ramsch = Checked(d, 203);
    for (int id : {204, 205}) {
      if (!ramsch) Check(d, id, false);
      Enable(d, id, ramsch);
    }
    const bool kontra = Checked(d, 206);
    if (!kontra) Check(d, 207, false);
    Enable(d, 207, kontra);
  }

  // After a click on one of the official-rules boxes (or on opening).
  static void OfficialRules(host::WindowId d, int clicked) {
    // The clicked box decides if it is now ticked. If it was just cleared, the other one takes
    // over when it is still ticked, and with neither the single rules are free again.
    int active = 0;
    if (Checked(d, clicked)) {
      active = clicked;
    } else if (Checked(d, clicked == 200 ? 201 : 200)) {
      active = clicked == 200 ? 201 : 200;
    }
    if (active == 0) {
      // Items 204, 205 and 207 are left out because they depend on Ramsch and Kontra;
      // EnableRuleParts settles them. The values forced by an official set stay until the user
      // changes them.
      for (int id : {202, 203, 206, 208, 210, 211, 212, 213, 214, 215, 216}) Enable(d, id, true);
      EnableRuleParts(d);
      return;
    }
    // Both sets share these values and differ in two: box 201 takes 24 for the Grand Ouvert and
    // ticks 208, box 200 takes 36 and clears it.
    Check(d, 202, true);
    for (int id : {203, 204, 205, 206, 207}) Check(d, id, false);
    ShowRadios(d, kGrandValueRadios, 1);
    ShowRadios(d, kSchneiderRadios, 0);
    ShowRadios(d, kGrandOuvertRadios, active == 201 ? 24 : 36);
    Check(d, 208, active == 201);
    // The two loops pass over 209, which stays editable under the official rules.
    for (int id = 202; id <= 208; ++id) Enable(d, id, false);
    for (int id = 210; id <= 216; ++id) Enable(d, id, false);
  }

  static void EnableModeParts(host::WindowId d) {
    const bool league = Checked(d, 219);
    const bool cup = Checked(d, 220);
    const bool players = !league && !cup;
    // Greying the opponents' names also exempts them from the checks: NamesAccepted tests the
    // enabled state, not the mode. Item 232, the player's own name, is not in the list and stays
    // editable.
    for (int id : {221, 224, 222, 225, 223, 226}) Enable(d, id, players);
    Enable(d, 228, league);
    Enable(d, 229, league || cup);
    Enable(d, 230, cup);
    Enable(d, 227, league || cup);
  }

  // The three names without the blanks around them. Every name that can
  // be edited must be there, fit its field and differ from the others, or
  // the tables and lists could not tell the players apart; a name whose
  // edit is disabled (the opponents of a league or cup) stays as stored.
  bool NamesAccepted(host::WindowId d, std::array<std::string, 3>& names) const {
    static constexpr std::array<int, 3> kNameItems = {232, 221, 224};
    std::array<bool, 3> editable{};
    for (size_t seat = 0; seat < 3; ++seat) {
      editable[seat] = host::IsItemEnabled(d, kNameItems[seat]);
      names[seat] = editable[seat] ? TrimmedName(host::GetItemText(d, kNameItems[seat]))
                                   : std::string(s_.PlayerName(int(seat)));
    }
    for (size_t seat = 0; seat < 3; ++seat) {
      if (!editable[seat]) continue;
      if (names[seat].empty()) {
        platform::StopAlert(kInputList, kNameMissing);
        return false;
      }
      if (names[seat].size() > kLongestName) {
        platform::StopAlert(kInputList, kNameTooLong);
        return false;
      }
    }
    for (size_t a = 0; a < 3; ++a) {
      for (size_t b = a + 1; b < 3; ++b) {
        // Each pair is compared once. Two names that are both locked are skipped, since the user
        // could not correct them here, and an empty name is never a duplicate; after the checks
        // above it can only be a stored one.
        if ((editable[a] || editable[b]) && !names[a].empty() && SameName(names[a], names[b])) {
          // Names the later seat of the pair if its edit is enabled, otherwise the earlier one, so
          // the message points to a name that can be changed.
          platform::StopAlert(kInputList, kNameTaken, names[editable[b] ? b : a]);
          return false;
        }
      }
    }
    return true;
  }

  bool Store(host::WindowId d) {
    const int16_t mode = CheckedValue(d, kModeRadios, s_.PlayMode());
    int32_t players = s_.I16(Preferences::kLeaguePlayers);
    int32_t games = s_.I16(Preferences::kGamesPerPairing);
    int32_t days = s_.I32(Preferences::kMatchDays);
    const bool competition = mode == 2 || mode == 8;
    if (competition) {
      // The league is sized by its players, the cup by its rounds; the
      // other field follows from it. A text that is no number beeps and
      // gets the message of the field's range.
      const int sizeItem = mode == 2 ? 228 : 230;
      const int16_t sizeMessage = mode == 2 ? 2 : 6;
      int32_t size = 0;
      // The clamping parser turns an overlong number into a value outside the range, so it gets
      // the same message as any other wrong size. Only a text that is no number beeps.
      if (!ParseClampedNumber(host::GetItemText(d, sizeItem), size)) {
        platform::Beep(1);
        platform::StopAlert(kInputList, sizeMessage);
        return false;
      }
      if ((mode == 2 && (size < 4 || size > 50)) || (mode == 8 && (size < 2 || size > 10))) {
        platform::StopAlert(kInputList, sizeMessage);
        return false;
      }
      if (!ParseClampedNumber(host::GetItemText(d, 229), games) || games < 4 || games > 1000) {
        platform::StopAlert(kInputList, 3);
        return false;
      }
      if (mode == 2) {
        players = size;
        int pairings = 0;
        // The days follow from the number of players; the pairings are filled in by the call but
        // not needed here.
        days = league::CountMatchDays(players, pairings);
      } else {
        days = size;
        // Each further round doubles the field: 2 rounds give 6 players, 4 give 24 and 10 give
        // 1536. The range check above keeps the shift small and the result within the 16-bit word.
        players = (1 << (size - 1)) * 3;
      }
    }
    std::array<std::string, 3> names;
    // The last test that can refuse the input; all writes follow it, so a refused OK changes no
    // rule.
    if (!NamesAccepted(d, names)) return false;
    if (competition) {
      s_.SetI16(Preferences::kLeaguePlayers, int16_t(players));
      s_.SetI16(Preferences::kGamesPerPairing, int16_t(games));
      s_.SetI32(Preferences::kMatchDays, days);
    }

    // With no entry selected the stored kind stays, even one the list cannot show. Otherwise the
    // list start is added before the conversion: start 4 and entry 2 are strength 6, which is seat
    // kind 16 or suggestion kind 13.
    auto keepOr = [&](int id, int32_t stored, auto toKind) {
      const int selection = host::GetSelection(host::GetDialogItem(d, id));
      return selection < 0 ? stored : int32_t(toKind(selection + StrengthListStart));
    };
    s_.SetI32(Preferences::kSeatKinds, 0);
    s_.SetI32(Preferences::kSeatKinds + 4, keepOr(223, s_.I32(Preferences::kSeatKinds + 4), SeatKindOfStrength));
    s_.SetI32(Preferences::kSeatKinds + 8, keepOr(226, s_.I32(Preferences::kSeatKinds + 8), SeatKindOfStrength));
    s_.SetI16(Preferences::kSuggestKind,
              int16_t(keepOr(233, s_.I16(Preferences::kSuggestKind), SuggestKindOfStrength)));
    for (int seat = 0; seat < 3; ++seat) s_.SetPlayerName(seat, names[size_t(seat)]);
    // Read before the new mode is written; afterwards the comparison at the end would never find a
    // change.
    const int16_t previousMode = s_.PlayMode();
    s_.SetI16(Preferences::kPlayMode, mode);
    // League and cup fix the series end at 1, overriding what the extra dialog may have stored
    // during this visit.
    if (IsCompetitionMode(mode)) s_.SetI32(Preferences::kSeriesEnd, 1);

    s_.SetI32(Preferences::kVoices, Checked(d, 231) ? 2 : 5);
    const int32_t voice1 = VoiceOfEntry(ReadSelectionOr(d, 222, EntryOfVoice(s_.Voice(1))));
    const int32_t voice2 = VoiceOfEntry(ReadSelectionOr(d, 225, EntryOfVoice(s_.Voice(3))));
    s_.SetI32(Preferences::kVoices + 4, voice1);
    s_.SetI32(Preferences::kVoices + 12, voice2);
    // The notes only inform and the chosen voices stay stored. The first appears for entries 3 to
    // 5 at the first opponent, the second for entries 0 to 2 at the second opponent.
    if (voice1 > 4) platform::NoteAlert(kVoiceNoteList, 197);
    if (voice2 < 4) platform::NoteAlert(kVoiceNoteList, 198);

    // Should both boxes be ticked, 200 takes precedence.
    const int16_t official = Checked(d, 200) ? 1 : Checked(d, 201) ? 2 : 0;
    s_.SetI16(Preferences::kOfficialRules, official);
    s_.SetI32(Preferences::kPerformanceRating, Checked(d, 202) ? 1 : 0);
    s_.SetI16(Preferences::kRamsch, Checked(d, 203) ? 1 : 0);
    s_.SetI16(Preferences::kRamschJungfrau, Checked(d, 204) ? 1 : 0);
    s_.SetI16(Preferences::kRamschPointsAsLoss, Checked(d, 205) ? 1 : 0);
    s_.SetI32(Preferences::kKontraRe, Checked(d, 206) ? 1 : 0);
    s_.SetI16(Preferences::kKontraAlways, Checked(d, 207) ? 1 : 0);
    s_.SetI16(Preferences::kHandLostDouble, Checked(d, 208) ? 1 : 0);
    s_.SetI16(Preferences::kDiscardedLost, Checked(d, 209) ? 1 : 0);
    s_.SetI16(Preferences::kGrandValue, CheckedValue(d, kGrandValueRadios, s_.I16(Preferences::kGrandValue)));
    s_.SetI16(Preferences::kGrandOuvertBase,
              CheckedValue(d, kGrandOuvertRadios, s_.I16(Preferences::kGrandOuvertBase)));
    s_.SetI16(Preferences::kSchneiderLimit, CheckedValue(d, kSchneiderRadios, s_.I16(Preferences::kSchneiderLimit)));
    // These two words have no control in this dialog, so an official set has to switch them off
    // here.
    if (official != 0) {
      s_.SetI16(Preferences::kTableRule1, 0);
      s_.SetI16(Preferences::kTableRule2, 0);
    }
    // Called only for a real change, because it may switch the server mode and show a note.
    // Without a change the caller's modeChanged keeps its value.
    if (mode != previousMode) SetPlayModeFromRules(s_, modeChanged_, mode);
    return true;
  }

  const SettingsContext& c_;
  Preferences& s_;
  uint8_t& modeChanged_;
  std::vector<uint8_t> keptWords_;
};

// ---- Bid suggestion -------------------------------------------------------

class BidSuggestionDialog {
 public:
  BidSuggestionDialog(uint16_t word, int bid) : word_(word), bid_(bid) {}
  intptr_t Proc(host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) {
    if (m == host::kMsgInitDialog) {
      // 18 is the lowest bid in Skat, so anything below it is shown as a text instead of a number.
      host::SetItemText(d, 200, bid_ < 18 ? platform::GetIndString(1501, 20) : platform::NumberToText(bid_));
      host::SetItemText(d, 201, SuggestedGameText(word_));
      return 1;
    }
    if (m == host::kMsgCommand && (CommandId(wp) == kOk || CommandId(wp) == kCancel)) {
      CloseWith(d, CommandId(wp) == kOk ? 1 : 0);
      return 1;
    }
    return 0;
  }

 private:
  uint16_t word_;
  int bid_;
};

// Works with any class that has a Proc of this form, without a common base class. The dialog is
// captured by reference, which holds because the modal call returns before the caller's object
// goes out of scope.
template <typename Dialog>
int RunWith(host::WindowId owner, int templateId, Dialog& dialog) {
  // The templates lie at the owner's origin, under the menu; the dialogs
  // open in the middle of the program's window instead.
  return platform::RunModalDialog(owner, templateId,
                                  [&dialog, owner](host::WindowId d, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
                                    const intptr_t result = dialog.Proc(d, m, wp, lp);
                                    if (m == host::kMsgInitDialog) platform::CenterWindowOn(d, owner);
                                    return result;
                                  });
}

}  // namespace

// ---- Strengths and voices ---------------------------------------------------

int16_t StrengthListStartForRoom(int room) {
  // Rooms 5 and 6 hide the first 4 strengths, rooms 7 and 8 the first 12; every other room offers
  // the full list.
  if (room == 5 || room == 6) return 4;
  if (room == 7 || room == 8) return 12;
  return 0;
}

// Leaves out every fifth kind: strengths 0 to 3 are kinds 9 to 12, strength 4 is kind 14 and
// strength 8 is kind 19.
int32_t SeatKindOfStrength(int k) { return k + k / 4 + 9; }
// Undoes SeatKindOfStrength: kind 14 gives 5 - 1 = 4. A kind below 9 comes out negative (0 gives
// -8), so the strength list selects no entry for it.
int StrengthOfSeatKind(int32_t kind) { return int(kind - 9 - (kind - 9) / 5); }
// The same pattern three lower: strengths 0 to 3 are kinds 6 to 9 and strength 4 is kind 11.
int16_t SuggestKindOfStrength(int k) { return int16_t(k + k / 4 + 6); }
int StrengthOfSuggestKind(int32_t kind) { return int(kind - 6 - (kind - 5) / 5); }

// Entries 0 to 2 are voices 1 to 3 and entries 3 to 5 are voices 5 to 7; voice 4 is never
// produced. Store's two notes rely on that gap when they compare with 4.
int32_t VoiceOfEntry(int entry) { return entry <= 2 ? entry + 1 : entry + 2; }
int EntryOfVoice(int32_t voice) { return voice > 3 ? int(voice - 2) : int(voice - 1); }

namespace {

// Reads a whole number with blanks around it; a long run of digits saturates
// far outside every range instead of overflowing. False for anything that is
// not a number.
bool ParseWholeNumber(std::string_view text, bool allowSign, int64_t& number) {
  // Past this limit further digits are read but no longer added. The largest value reached is
  // about ten times 2 to the 40th, far inside 64 bits, so the multiplication cannot overflow.
  constexpr int64_t kFar = int64_t(1) << 40;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // Takes one sign directly before the digits. In "- 5" the blank ends the number before any
  // digit, and the text is refused.
  if (allowSign && i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  number = 0;
  size_t digits = 0;
  // The cast is needed because isdigit is undefined for negative values, which a plain char above
  // 127 may have.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
    number = number > kFar ? number : number * 10 + (text[i] - '0');
  }
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // Text left over after the closing blanks, as in "12a", makes the whole input invalid. The
  // number may hold the digits read so far, so it counts only when the answer is true.
  if (digits == 0 || i != text.size()) return false;
  if (negative) number = -number;
  return true;
}

}  // namespace

bool ParseClampedNumber(std::string_view text, int32_t& value) {
  int64_t number = 0;
  // On a refused text the value is left untouched, so the caller keeps what it held before.
  if (!ParseWholeNumber(text, true, number)) return false;
  value = int32_t(std::clamp<int64_t>(number, std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max()));
  return true;
}

bool ParseItemNumber(std::string_view text, bool allowSign, int64_t minimum, int64_t maximum, int32_t& value) {
  return CheckItemNumber(text, allowSign, minimum, maximum, value) == NumberCheck::kOk;
}

NumberCheck CheckItemNumber(std::string_view text, bool allowSign, int64_t minimum, int64_t maximum,
                            int32_t& value) {
  int64_t number = 0;
  // The second reading only tells two refusals apart: where no sign is allowed, "-5" is too small,
  // while "-0" and "abc" are not numbers. The value is written only for kOk.
  if (!ParseWholeNumber(text, allowSign, number)) {
    // A sign where none is allowed still names a number below the range.
    if (!allowSign && ParseWholeNumber(text, true, number) && number < 0) return NumberCheck::kTooSmall;
    return NumberCheck::kNotANumber;
  }
  if (number < minimum) return NumberCheck::kTooSmall;
  if (number > maximum) return NumberCheck::kTooLarge;
  // Exact only while the caller's bounds lie within int32_t, as the ones used in these dialogs do.
  value = int32_t(number);
  return NumberCheck::kOk;
}

namespace {

// 0xA0 is the no-break space of Windows-1252.
bool IsNameBlank(char c) { return c == ' ' || c == '\t' || c == '\xA0'; }

// Windows-1252 letters to lower case: A-Z, the accented capitals 0xC0..0xDE
// (but the multiplication sign 0xD7) and the four capitals of 0x8A..0x9F.
unsigned char LowerLetter(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  // Three of the capitals have their small letter 16 places on, at 0x9A, 0x9C and 0x9E. The
  // fourth, 0x9F, has it at 0xFF and needs its own line.
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}

}  // namespace

// Strips blanks at both ends only; those inside a name stay. A text of nothing but blanks gives an
// empty string, which the callers treat as missing.
std::string TrimmedName(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsNameBlank(text[first])) ++first;
  while (last > first && IsNameBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

// Comparing the lengths first is enough because each letter is one byte and changing its case
// keeps the length. "Anna" and "ANNA" are the same name; an inner blank makes a difference.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerLetter(static_cast<unsigned char>(a[i])) != LowerLetter(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// ---- The dialogs ------------------------------------------------------------

int RunAboutDialog(host::WindowId owner) {
  AboutDialog dialog;
  return RunWith(owner, kDialogAbout, dialog);
}

int RunDisplaySettings(host::WindowId owner, const SettingsContext& context) {
  // Answers -1 without opening anything. The test must come before the dialog is built, because
  // its constructor dereferences the pointer.
  if (context.settings == nullptr) return -1;
  DisplayDialog dialog(context);
  return RunWith(owner, kDialogDisplay, dialog);
}

int RunKeyboardSettings(host::WindowId owner, const SettingsContext& context) {
  if (context.settings == nullptr) return -1;
  KeyboardDialog dialog(context);
  return RunWith(owner, kDialogKeyboard, dialog);
}

int RunSoundSettings(host::WindowId owner, const SettingsContext& context) {
  if (context.settings == nullptr) return -1;
  SoundDialog dialog(context);
  return RunWith(owner, kDialogSound, dialog);
}

int RunRulesSettings(host::WindowId owner, const SettingsContext& context, int gameKind, uint8_t& modeChanged) {
  if (gameKind != 0) {
    // The four-player games have no rules dialog: a plain note says so
    // instead of an empty Skat dialog.
    platform::NoteAlert(1600, 100);
    return 0;
  }
  if (context.settings == nullptr) return -1;
  RulesDialog dialog(context, modeChanged);
  return RunWith(owner, kDialogRules, dialog);
}

int RunExtraSettings(host::WindowId owner, Preferences& settings, int mode) {
  ExtraDialog dialog(settings, mode);
  return RunWith(owner, kDialogExtraSettings, dialog);
}

int RunGameKinds(host::WindowId owner, uint32_t& mask) {
  GameKindsDialog dialog(mask);
  return RunWith(owner, kDialogGameKinds, dialog);
}

int ShowBidSuggestion(host::WindowId parent, uint16_t gameWord, int bid) {
  BidSuggestionDialog dialog(gameWord, bid);
  return RunWith(parent, kDialogBidSuggestion, dialog);
}

std::string SuggestedGameText(uint16_t gameWord) {
  static constexpr std::array<std::pair<uint16_t, int16_t>, 9> kGames = {{{0x1, 11},
                                                                          {0x2, 12},
                                                                          {0x4, 13},
                                                                          {0x8, 14},
                                                                          {0x10, 15},
                                                                          {0x200, 16},
                                                                          {0x400, 17},
                                                                          {0x800, 18},
                                                                          {0x1000, 19}}};
  // Keeps bits 0 to 4 and 9 to 14. Bit 0x20 is left out of the comparison because it only adds a
  // word to the name: 0x21 finds item 11 and appends item 23.
  const uint16_t game = gameWord & 0x7E1F;
  for (auto [bits, item] : kGames) {
    // The remaining bits must equal one row exactly, so a word naming two games, or none, falls
    // through to the empty text.
    if (game == bits) {
      std::string text = platform::GetIndString(1501, item);
      if (gameWord & 0x20) text.append(" ").append(platform::GetIndString(1501, 23));
      return text;
    }
  }
  return {};
}

void SetPlayModeFromRules(Preferences& settings, uint8_t& modeChanged, int16_t mode) {
  // Cleared first, so it tells only about this call. It becomes 1 only when a league or cup
  // switches the server mode on, which happens only outside rooms mode.
  modeChanged = 0;
  settings.SetI16(Preferences::kPlayMode, mode);
  if ((mode == 2 || mode == 8) && settings.I16(Preferences::kServerMode) == 0 && platform::RoomsMode == 0) {
    settings.SetI16(Preferences::kServerMode, 1);
    modeChanged = 1;
    platform::NoteAlert(kModeNoteList, 97);
  } else if (mode == 4 && settings.I16(Preferences::kServerMode) != 0) {
    // Mode 4 works the other way and switches the server mode off. The user gets a note, but
    // modeChanged stays 0.
    settings.SetI16(Preferences::kServerMode, 0);
    platform::NoteAlert(kModeNoteList, 99);
  }
}

}  // namespace ui
