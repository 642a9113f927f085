// The modal dialogs in which the user changes the settings of the Skat
// program: about (1500), display (1501), keyboard (1502), rules (1504) with
// its extra settings (1503) and the kinds of league and cup opponents
// (1410), sound (1505), and the bid suggestion (1411).
//
// Every dialog copies its fields of the settings record into its controls
// when it opens and writes them back only on OK; Cancel changes nothing.
// The callers apply a confirmed change afterwards (the frame's
// ApplySettingsChange), which is handed in where a dialog applies changes
// while it stays open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/types.h"

namespace media {
class CardDeckSet;
}
namespace platform {
class Preferences;
}

namespace ui {

// Dialog template ids.
enum SettingsDialogId : int {
  kDialogAbout = 1500,
  kDialogDisplay = 1501,
  kDialogKeyboard = 1502,
  kDialogExtraSettings = 1503,
  kDialogRules = 1504,
  kDialogSound = 1505,
  kDialogGameKinds = 1410,
  kDialogBidSuggestion = 1411,
};

// Program-wide dialog-result flag: 1 after OK, 0 after Cancel of a
// settings dialog; the callers read it.
extern uint8_t DialogResultFlag;
// The first strength shown in the style lists of the rules dialog (0, 4
// or 12), set from the room each time the rules dialog opens.
extern int16_t StrengthListStart;
// The room entered last through the entrance dialog (RoomKind 1..8, 0 for
// none); it hides the weakest strengths in the rules dialog.
extern int16_t EnteredRoom;
// Working values of the rules dialog: the play mode of its checked radio
// (handed to the extra settings) and the copy of the allowed-kinds mask
// (handed to the kinds dialog).
extern int16_t RulesDialogMode;
extern uint32_t KindsMaskWorkCopy;

// ---- Strengths and voices -------------------------------------------------

inline constexpr int kStrengthCount = 20;
// String list 3500: voice names (items 115..120), strength names (135..154).
inline constexpr int16_t kNameList = 3500;
inline constexpr int16_t kFirstVoiceName = 115;
inline constexpr int16_t kFirstStrengthName = 135;

// 4 in rooms 5 and 6, 12 in rooms 7 and 8, 0 otherwise.
int16_t StrengthListStartForRoom(int room);
// Strength index 0..19 <-> player kind of a computer seat (9..32).
int32_t SeatKindOfStrength(int k);
int StrengthOfSeatKind(int32_t kind);
// Strength index 0..19 <-> suggestion kind (6..29).
int16_t SuggestKindOfStrength(int k);
int StrengthOfSuggestKind(int32_t kind);
// Voice list entry 0..5 <-> voice number 1, 2, 3, 5, 6, 7.
int32_t VoiceOfEntry(int entry);
int EntryOfVoice(int32_t voice);

// Text of a number edit as an integer: blanks around it are allowed, an
// optional sign only when `allowSign`; false for anything else, including
// values outside [minimum, maximum].
bool ParseItemNumber(std::string_view text, bool allowSign, int64_t minimum, int64_t maximum,
                     int32_t& value);

// Text of a number edit as an integer with an optional sign, held to the
// 32-bit range: a number too long for it still counts as a number (so that
// the range check can name the allowed range); false only for a non-number.
bool ParseClampedNumber(std::string_view text, int32_t& value);

// What is wrong with the text of a number edit, for the message that
// answers it: no whole number at all, or one outside [minimum, maximum].
enum class NumberCheck { kOk, kNotANumber, kTooSmall, kTooLarge };
NumberCheck CheckItemNumber(std::string_view text, bool allowSign, int64_t minimum, int64_t maximum,
                            int32_t& value);

// A player's or the currency's name as typed, without the blanks around it.
std::string TrimmedName(std::string_view text);
// The same name for the eye: letters compared without their case
// (Windows-1252, umlauts too).
bool SameName(std::string_view a, std::string_view b);

// ---- The dialogs ----------------------------------------------------------

// What the dialogs need besides the settings record. The callbacks may be
// empty; then that step is left out.
struct SettingsContext {
  platform::Preferences* settings = nullptr;
  uint8_t* doppelkopfRules = nullptr;  // the Doppelkopf rules record
  uint8_t* schafkopfRules = nullptr;   // the Schafkopf rules record (currency)
  media::CardDeckSet* designs = nullptr;  // names and selection of the card designs
  host::WindowId mainWindow = 0;
  // ApplySettingsChange(1, 1, 1, 0) of the display dialog's "Anwenden" and OK.
  std::function<void()> applyDisplayChange;
  // OpenManualPage(dialog, 1, page) of the keyboard dialog's command 400.
  std::function<void(host::WindowId dialog, int page)> openManualPage;
  // PlaySound(id, person) of the sound samples (default: the media player).
  std::function<void(int16_t id, int person)> playSound;
};

// About dialog 1500; answers the modal result (1 for OK).
int RunAboutDialog(host::WindowId owner);
// Display dialog 1501; answers 1 when it was confirmed.
int RunDisplaySettings(host::WindowId owner, const SettingsContext& context);
// Keyboard dialog 1502; answers 1 when it was confirmed.
int RunKeyboardSettings(host::WindowId owner, const SettingsContext& context);
// Sound dialog 1505; answers 1 when it was confirmed.
int RunSoundSettings(host::WindowId owner, const SettingsContext& context);

// Rules dialog 1504 for the game kind (0 Skat). For the four-player kinds
// the dialog fills nothing and closes with 0 on OK or Cancel, leaving the
// settings and the dialog-result flag alone. `modeChanged` is the flag of
// the caller that SetPlayModeFromRules sets. Answers the modal result.
int RunRulesSettings(host::WindowId owner, const SettingsContext& context, int gameKind,
                     uint8_t& modeChanged);
// Extra settings 1503 for the play mode of the rules dialog.
int RunExtraSettings(host::WindowId owner, platform::Preferences& settings, int mode);
// Kinds dialog 1410 on a mask (bit 6 + n = strength n); on OK the mask
// becomes exactly the checked bits.
int RunGameKinds(host::WindowId owner, uint32_t& mask);

// The bid suggestion 1411 for a game word and a bid.
int ShowBidSuggestion(host::WindowId parent, uint16_t gameWord, int bid);
// The game text of the suggestion: "Karo" ... "Null Ouvert Hand", with
// " Hand" for bit 0x20; empty for any other word.
std::string SuggestedGameText(uint16_t gameWord);

// PlayMode := mode; switches the server mode on for league or cup (with a
// note and flag := 1) unless it or the rooms are on, and off for the
// learning mode (with a note).
void SetPlayModeFromRules(platform::Preferences& settings, uint8_t& modeChanged, int16_t mode);

}  // namespace ui
