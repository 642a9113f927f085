/*
 * Runs the modal dialogs behind the reception: the entrance to a room, the restaurant, the
 * cemetery, the return flight and the hunger or thirst warning. InstallRoomDialogs puts them into
 * ReceptionHooks, and they draw their owner window, settings, rule records and callbacks from the
 * one context that RoomDialogs returns, so that context has to be filled before a dialog opens.
 * The entrance keeps its state in a class, since it writes the settings while boxes are being
 * ticked and must be able to put them back. The other dialogs are lambdas over local variables,
 * whose pictures are released once the modal call has returned.
 */
#include "ui/rooms/room_dialogs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/dialog.h"
#include "host/draw.h"
#include "host/loop.h"
#include "host/messages.h"
#include "host/window.h"
#include "league/counting.h"
#include "league/game_server.h"
#include "media/picture_set.h"
#include "platform/alerts.h"
#include "platform/controls.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/ports.h"
#include "ui/rooms/needs_meter.h"
#include "ui/rooms/reception_panel.h"
#include "ui/dialogs/settings_dialogs.h"
#include "ui/dialogs/settings_dialogs_support.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/rooms/stakes.h"
#include "ui/table_view.h"
#include "ui/window_controller.h"

namespace ui {

using namespace dialogs;
using platform::Preferences;

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int16_t kRoomTextList = 1400;  // string id 600 + item
constexpr int16_t kInputList = 192;      // string id 900 + item
// An item of kInputList, unlike the four below, which belong to kRoomTextList: 900 + 17 makes it
// string 917.
constexpr int16_t kFourSeatLeagueTooLarge = 17;
constexpr int16_t kNoWord = 49;          // "Nein"
constexpr int16_t kStakeOutOfRange = 58;  // 658
constexpr int16_t kFlightTooDear = 157;   // 757
constexpr int16_t kCannotPay = 161;       // 761

// Ticks are 1/60 s.
constexpr uint32_t TicksToMs(int ticks) { return uint32_t(ticks) * 50u / 3u; }

// Asked anew for each dialog, so an owner set later in the context takes effect at the next
// opening.
host::WindowId Owner() { return RoomDialogs().owner != 0 ? RoomDialogs().owner : MainWindow; }

// The currency name is kept in the Schafkopf record whichever game is played. Without that record
// the name is empty and amounts are shown as bare numbers.
std::string CurrencyName() {
  if (RoomDialogs().schafkopfRules == nullptr) return {};
  return std::string(platform::SchafkopfRules(RoomDialogs().schafkopfRules).CurrencyName());
}

// Pads the number to at least eight characters, so 1234.5 gives one blank and then 1234.50. Even
// the largest double needs only 312 characters in this format, and snprintf cuts a long currency
// name instead of overrunning the buffer.
std::string CapitalText(const Preferences& settings) {
  char text[320];
  std::snprintf(text, sizeof text, "%8.2f %s", settings.Capital(), CurrencyName().c_str());
  return text;
}

// Does nothing when the program has installed no movie player, so callers must not rely on a clip
// to use up time.
void PlayClip(host::WindowId window, int clip, bool wait) {
  if (Services().playMovie) Services().playMovie(window, clip, 0, -1, -1, wait ? 1 : 0, 0);
}

// The doorman's clips play over his picture: the dialog's layout is the
// program's own, so the clips' fixed points would put them on its controls.
void PlayClipOver(host::WindowId window, int clip, const host::Rect& area) {
  if (Services().playMovieOver) {
    Services().playMovieOver(window, clip, area);
    return;
  }
  // The fallback does not ask to wait either, which leaves the timing at the door to the explicit
  // waits in Accept.
  PlayClip(window, clip, false);
}

void StopMovies() {
  if (Services().stopAllMovies) Services().stopAllMovies();
}

// A missing picture gives an empty rectangle; MoodRect and RefusalRect take that as the sign to
// use their default sizes.
host::Rect PictureBounds(const platform::Picture* picture) {
  host::Rect r{};
  if (picture != nullptr) platform::GetPictureRect(picture, &r);
  return r;
}

// ---- Entrance ---------------------------------------------------------------

// The entrance dialog's items.
enum : int {
  kDoorPicture = 100,
  kDoormanPicture = 101,
  kCapital = 121,
  kStakeMin = 123,
  kStakeMax = 125,
  kThreeFour = 127,
  kCup = 128,
  kLeague = 129,
  kRules = 130,
  kGamesLabel = 131,
  kGamesPerPairing = 132,
  kSizeLabel = 133,
  kSize = 134,
  kStake = 136,
  kPossibleWin = 155,
  kStakeKind = 160,
  kSoul = 161,
  // Sits between check box 144 and its percentage 146, so the numbers of the modifier controls
  // cannot be worked out in steps of two and are listed in kModifierItems.
  kHouseRulesText = 145,
};

// Check box and percentage text of each modifier bit, in bit order.
struct ModifierItem {
  int check;
  int percent;
  // The mask of this modifier in the 16-bit word at kModifierBitsOffset.
  int bit;
};
// The position in this table also selects the value from RoomModifierPercents and the 16-bit slot
// in the settings where it is stored. Moving a row would therefore pair a box with another
// modifier's percentage.
constexpr std::array<ModifierItem, 7> kModifierItems = {{
    {138, 139, kModDiscardedLost},
    {140, 141, kModWrongTime},
    {142, 143, kModNoSuggestion},
    {144, 146, kModHouseRules},
    {148, 149, kModStandardDesigns},
    {150, 151, kModCardSetA},
    {152, 153, kModCardSetB},
}};

// The state and message handling of one entrance dialog. Open loads the defaults of the room,
// Command follows the boxes and fields, and Accept checks the input and ends the dialog with 1 or,
// after the third refusal, with -1. The room number is fixed for the object's life, while the game
// kind is read from the context.
class Entrance {
 public:
  // Dereferences the settings at once, so the caller has to make sure they are present, as
  // ShowEntranceDialog does. The view may be null; the stake then counts as paid per game and the
  // possible win stays 0.
  Entrance(int room, TableView* view) : room_(room), view_(view), s_(*RoomDialogs().settings) {}
  // The object outlives the modal call, so the pictures remain available for each paint until the
  // dialog is gone.
  ~Entrance() {
    FreeDialogPicture(door_);
    FreeDialogPicture(doorman_);
    FreeDialogPicture(mood_);
    FreeDialogPicture(refusal_);
    FreeDialogPicture(out_);
  }

  // Answers 0 for messages it does not handle. The colour messages are the exception to the plain
  // 1: their answer is the code of the brush for the background.
  intptr_t Proc(host::WindowId d, uint32_t m, uintptr_t wp) {
    switch (m) {
      case host::kMsgInitDialog:
        Open(d);
        return 1;
      case host::kMsgCtlColorStatic:
      case host::kMsgCtlColorDialog:
        return host::BrushCode(host::Brush::Solid(host::Color{239, 239, 239}));
      case host::kMsgPaint: {
        host::DrawContext& dc = host::BeginPaint(d);
        PaintMood(dc);
        host::EndPaint(d);
        return 1;
      }
      case host::kMsgCommand:
        return Command(d, CommandId(wp), CommandCode(wp));
      default:
        return 0;
    }
  }

  int refusals() const { return refusals_; }

 private:
  int GameKind() const { return RoomDialogs().gameKind; }

  void Open(host::WindowId d) {
    dialog_ = d;
    platform::CenterWindow(d);
    refusals_ = 0;
    leaving_ = false;
    // Has to come before SetDefaults, which already writes the room's mode, soul flag and
    // modifiers into the settings. A copy taken later would make cancelling keep the room's
    // defaults.
    kept_ = Keep();
    door_ = LoadDialogPicture(1480);
    doorman_ = LoadDialogPicture(1481);
    DrawPictureInItem(d, kDoorPicture, door_);
    DrawPictureInItem(d, kDoormanPicture, doorman_);
    static const char* const kHouseRules[3] = {
        "(mit Leistungsbewertung)",
        "(ohne Sau/Supersau, 1. Herz 10 sticht immer, ohne Trumpfarmut/Kartentausch)",
        "(ohne Stock)",
    };
    // The clamp keeps an unexpected game kind inside the three texts; a 5, for example, shows the
    // Schafkopf line.
    host::SetItemText(d, kHouseRulesText, kHouseRules[std::clamp(GameKind(), 0, 2)]);
    SetDefaults(d);
    // perPoint_ is set at the end of SetDefaults, so this text cannot be chosen earlier.
    host::SetItemText(d, kStakeKind, perPoint_ ? "(pro Punkt)" : "(Gewinn)");
    SeriesFields(d);
    // SeriesFields has already fetched the stake range and updated the mood through StakeRange.
    // This call therefore loads something only if the picture is still missing.
    UpdateMood(d);
    if (MainWindow != 0) host::SetActiveWindow(MainWindow);
  }

  // Sets the boxes to what the room prescribes and then reads them back into the settings, so that
  // the two agree from the start. The order matters: everything is first unticked and the
  // modifiers enabled, and the switch below states just the exceptions.
  void SetDefaults(host::WindowId d) {
    const std::array<int16_t, 7> percents = RoomModifierPercents(room_);
    for (size_t i = 0; i < kModifierItems.size(); ++i) {
      // Each percentage takes two bytes, so modifier 3 is stored 6 bytes after the start of the
      // table.
      s_.SetI16(kModifierPercentsOffset + 2 * int(i), percents[i]);
      char text[16];
      std::snprintf(text, sizeof text, "%hu %%", static_cast<unsigned short>(percents[i]));
      host::SetItemText(d, kModifierItems[i].percent, text);
    }
    host::SetItemText(d, kPossibleWin, "0");
    host::SetItemText(d, kCapital, CapitalText(s_));

    Check(d, kSoul, false);
    Enable(d, kSoul, false);
    for (const ModifierItem& item : kModifierItems) {
      Check(d, item.check, false);
      Enable(d, item.check, true);
    }
    // The three modes exclude each other; ticking one here clears the other two.
    auto mode = [&](int id) {
      for (int k : {kThreeFour, kLeague, kCup}) Check(d, k, k == id);
    };
    switch (room_) {
      case 2:
      case 3:
        mode(kThreeFour);
        Enable(d, kLeague, false);
        Enable(d, kCup, false);
        break;
      case 4: mode(kThreeFour); break;
      case 5:
        Enable(d, kSoul, true);
        mode(kLeague);
        break;
      case 6:
        Enable(d, kSoul, true);
        mode(kThreeFour);
        break;
      case 7:
      case 8:
        // The soul box was disabled above and is not enabled for these rooms, so it stays ticked
        // and the person cannot take it back.
        Check(d, kSoul, true);
        mode(kCup);
        // The first three modifiers are compulsory here: ticked and locked, so their bits are
        // always set when the room is entered.
        for (int id : {138, 140, 142}) {
          Check(d, id, true);
          Enable(d, id, false);
        }
        if (room_ == 8) {
          // Room 8 makes the house rules compulsory as well. Ticking the box here leads only to
          // the bit being set below; the rules themselves are switched by ApplyHouseRules in
          // Accept.
          Check(d, 144, true);
          Enable(d, 144, false);
        }
        break;
      default: mode(kThreeFour); break;
    }
    Enable(d, 150, true);
    Enable(d, 152, true);

    s_.SetI16(kSoulFlagOffset, Checked(d, kSoul) ? 1 : 0);
    SetDiscardedRule(Checked(d, 138));
    // Cup is the value left over when neither of the other two boxes is ticked.
    int16_t playMode = kModeCup;
    if (Checked(d, kThreeFour)) playMode = kModeNormal;
    if (Checked(d, kLeague)) playMode = kModeLeague;
    s_.SetI16(Preferences::kPlayMode, playMode);
    if (playMode == kModeCup) s_.SetI32(Preferences::kSeriesEnd, 1);
    // Builds the word afresh from the boxes, so modifiers chosen for a room visited earlier do not
    // carry over. In room 7 it holds the bits of boxes 138, 140 and 142 and no others.
    int bits = 0;
    for (const ModifierItem& item : kModifierItems) {
      if (Checked(d, item.check)) bits |= item.bit;
    }
    s_.SetI16(kModifierBitsOffset, int16_t(bits));
    // Asked only after the play mode has been stored, because the view's answer depends on it.
    perPoint_ = view_ != nullptr && view_->IsStakePerPoint();
  }

  // The chosen game's "verworfen -> verloren".
  void SetDiscardedRule(bool on) {
    // Skat keeps this rule in the settings, the other two games in their own rule records. If the
    // record is missing, nothing is stored and only the modifier bit remembers the choice.
    switch (GameKind()) {
      case 0: s_.SetI16(Preferences::kDiscardedLost, on ? 1 : 0); break;
      case 1:
        if (RoomDialogs().doppelkopfRules != nullptr) {
          platform::DoppelkopfRules(RoomDialogs().doppelkopfRules)
              .SetI16(platform::DoppelkopfRules::kWrongCardLoses, on ? 1 : 0);
        }
        break;
      default:
        if (RoomDialogs().schafkopfRules != nullptr) {
          platform::SchafkopfRules(RoomDialogs().schafkopfRules)
              .SetI16(platform::SchafkopfRules::kWrongCardLoses, on ? 1 : 0);
        }
        break;
    }
  }

  // Only Skat has a single setting that tells whether the house rules are on; for the other games
  // the answer is false whatever their records hold.
  bool HouseRulesOn() const {
    return GameKind() == 0 && s_.I32(Preferences::kPerformanceRating) != 0;
  }

  // Works in one direction only: it sets the rules the room demands, and their former values come
  // back only through Restore.
  void ApplyHouseRules() {
    if (GameKind() == 0) {
      s_.SetI32(Preferences::kPerformanceRating, 1);
    } else if (GameKind() == 1 && RoomDialogs().doppelkopfRules != nullptr) {
      platform::DoppelkopfRules rules(RoomDialogs().doppelkopfRules);
      rules.SetI16(platform::DoppelkopfRules::kSauOption, 0);
      rules.SetI16(platform::DoppelkopfRules::kSupersauOption, 0);
      rules.SetU8(platform::DoppelkopfRules::kSecondHerzTenWins, 0);
      rules.SetI16(platform::DoppelkopfRules::kPovertyRule, 0);
    } else if (GameKind() == 2 && RoomDialogs().schafkopfRules != nullptr) {
      platform::SchafkopfRules(RoomDialogs().schafkopfRules).SetI16(platform::SchafkopfRules::kStockRule, 0);
    }
  }

  // Matches the size fields to the ticked mode: hidden and emptied at a single table, shown for a
  // league or cup. It also stores the play mode and ends in StakeRange, which replaces a stake
  // already typed with the middle of the range.
  void SeriesFields(host::WindowId d) {
    const bool table = Checked(d, kThreeFour);
    for (int id : {kGamesLabel, kGamesPerPairing, kSizeLabel, kSize}) {
      host::ShowItem(d, id, !table);
      Enable(d, id, !table);
    }
    if (table) {
      host::SetItemText(d, kGamesPerPairing, "");
      host::SetItemText(d, kSize, "");
      s_.SetI16(Preferences::kPlayMode, kModeNormal);
    } else {
      const bool league = Checked(d, kLeague);
      s_.SetI16(Preferences::kPlayMode, league ? kModeLeague : kModeCup);
      // Stored sizes outside what the entrance accepts are offered at the
      // nearest allowed value.
      SetNumberText(d, kGamesPerPairing, std::clamp<int32_t>(s_.I16(Preferences::kGamesPerPairing), 4, 1000));
      host::SetItemText(d, kSizeLabel, league ? "Spieler:" : "Spieltage:");
      // The same limits as in Accept, so that the value offered is one that Accept takes.
      const int32_t largestLeague = GameKind() == 0 ? 50 : league::kLargestFourSeatLeague;
      // One edit field serves two settings: the number of players in a league, the number of match
      // days in a cup. A cup stored with 12 days is offered with 10.
      SetNumberText(d, kSize, league ? std::clamp<int32_t>(s_.I16(Preferences::kLeaguePlayers), 4, largestLeague)
                                     : std::clamp<int32_t>(s_.I32(Preferences::kMatchDays), 2, 10));
    }
    StakeRange(d);
  }

  // Fetches the limits for the current room, game and kind of stake and proposes the middle. min_
  // and max_ are what PossibleWin, UpdateMood and Accept compare against, so this has to run after
  // each change of perPoint_.
  void StakeRange(host::WindowId d) {
    GetRoomStakeRange(room_, min_, max_, GameKind(), perPoint_);
    char text[64];
    if (perPoint_) {
      std::snprintf(text, sizeof text, "%8.2f", min_);
      host::SetItemText(d, kStakeMin, text);
      std::snprintf(text, sizeof text, "%8.2f", max_);
      host::SetItemText(d, kStakeMax, text);
      std::snprintf(text, sizeof text, "%.2f", min_ + (max_ - min_) / 2.0);
    } else {
      std::snprintf(text, sizeof text, "%ld", long(min_));
      host::SetItemText(d, kStakeMin, text);
      std::snprintf(text, sizeof text, "%ld", long(max_));
      host::SetItemText(d, kStakeMax, text);
      // Stakes per game are shown in whole units, so the middle is cut down: limits of 10 and 25
      // would give 17.5 and propose 17.
      std::snprintf(text, sizeof text, "%ld", long(min_ + (max_ - min_) / 2.0));
    }
    host::SetItemText(d, kStake, text);
    PossibleWin(d);
    UpdateMood(d);
  }

  void PossibleWin(host::WindowId d) {
    double stake = 0.0;
    long win = 0;
    // Input that cannot be read or lies outside the range is not an error while the person is
    // typing; it just shows a win of 0.
    if (ParseStake(host::GetItemText(d, kStake), stake) && stake >= min_ && stake <= max_ && view_ != nullptr) {
      // The series size typed so far counts for the win of a league or cup;
      // the settings take it only at "Eintritt", so it is lent to them for
      // the sum alone.
      const int16_t players = s_.I16(Preferences::kLeaguePlayers);
      // Both values are saved before either is overwritten and are put back right after the sum,
      // whichever mode is ticked.
      const int32_t days = s_.I32(Preferences::kMatchDays);
      if (!Checked(d, kThreeFour)) {
        const long size = std::strtol(host::GetItemText(d, kSize).c_str(), nullptr, 10);
        // A size outside the limits, such as the 1 on the way to typing 12, is left out and the
        // stored size counts for the moment.
        if (Checked(d, kLeague) && size >= 4 && size <= 50) s_.SetI16(Preferences::kLeaguePlayers, int16_t(size));
        if (Checked(d, kCup) && size >= 2 && size <= 10) s_.SetI32(Preferences::kMatchDays, int32_t(size));
      }
      win = view_->EffectiveStakeInRoom(room_, int32_t(stake));
      s_.SetI16(Preferences::kLeaguePlayers, players);
      s_.SetI32(Preferences::kMatchDays, days);
    }
    host::SetItemText(d, kPossibleWin, GroupedNumber(win));
  }

  // Shows one picture if the capital covers the room's minimum stake and another if it does not.
  // It depends on min_, which is why StakeRange calls it after each change of the range.
  void UpdateMood(host::WindowId d) {
    const int id = RoomDialogs().settings->Capital() >= min_ ? 1483 : 1482;
    // Typing and ticking lead here often; this saves loading the same picture again. A picture
    // that failed to load is tried anew at the next call.
    if (id == moodId_ && mood_ != nullptr) return;
    FreeDialogPicture(mood_);
    mood_ = LoadDialogPicture(id);
    moodId_ = id;
    // The rectangle is worked out after loading, because its size comes from the new picture.
    const host::Rect r = MoodRect(d).Offset(-1, -1);
    host::InvalidateRect(d, &r, true);
  }

  // Places the picture 12 pixels from the right and upper edges. With a client width of 500 and
  // the default size of 96 its left edge is at 500 - 12 - 96 = 392.
  host::Rect MoodRect(host::WindowId d) const {
    const host::Rect client = host::GetClientRect(d);
    const host::Rect p = PictureBounds(mood_ != nullptr ? mood_ : out_);
    const int w = p.IsEmpty() ? 96 : p.Width();
    const int h = p.IsEmpty() ? 96 : p.Height();
    return host::Rect::FromSize(client.right - 12 - w, 12, w, h);
  }

  // Hangs below the mood picture with the same right edge. With the default sizes the mood ends at
  // 12 + 96 = 108, so this picture starts at 116.
  host::Rect RefusalRect(host::WindowId d) const {
    const host::Rect mood = MoodRect(d);
    const host::Rect p = PictureBounds(refusal_);
    const int w = p.IsEmpty() ? 120 : p.Width();
    const int h = p.IsEmpty() ? 110 : p.Height();
    return host::Rect::FromSize(mood.right - w, mood.bottom + 8, w, h);
  }

  // Draws everything from flags and not once at the event, so that the pictures survive a repaint
  // after another window has covered the dialog.
  void PaintMood(host::DrawContext& dc) {
    host::WindowId d = dialog_;
    if (d == 0) return;
    if (mood_ != nullptr && !moodErased_) platform::DrawBitmap(&dc, mood_, MoodRect(d).left, MoodRect(d).top);
    if (showOut_ && out_ != nullptr) {
      const host::Rect mood = MoodRect(d);
      const host::Rect p = PictureBounds(out_);
      // Centred in the mood's place; a picture larger than that place sticks out equally on both
      // sides.
      platform::DrawBitmap(&dc, out_, mood.left + (mood.Width() - p.Width()) / 2,
                           mood.top + (mood.Height() - p.Height()) / 2);
    }
    if (showRefusal_ && refusal_ != nullptr) {
      const host::Rect r = RefusalRect(d);
      platform::DrawBitmap(&dc, refusal_, r.left, r.top);
      host::Font font;
      font.family = "Arial";
      font.height = 16;  // Arial 12 points
      font.weight = 700;
      dc.SetFont(font);
      dc.SetTextColor(host::kBlack);
      dc.SetTextBackground(false);
      const std::string no = platform::GetIndString(kRoomTextList, kNoWord);
      // The width is measured after the bold font has been selected, since the centring below
      // depends on it.
      const int width = dc.TextWidth(no);
      dc.TextOut(r.left + (r.Width() - width) / 2, r.bottom - 12, no, host::TextAlign::Bottom);
    }
  }

  void Redraw(host::WindowId d) {
    host::InvalidateRect(d, nullptr, true);
    // Paints at once instead of leaving it to the next round of the message loop, so the new
    // picture is up before Accept goes on.
    host::UpdateWindow(d);
  }

  // Answers 1 for a command dealt with and 0 for anything else. Several branches write straight to
  // the settings, which is why cancelling has to call Restore.
  intptr_t Command(host::WindowId d, int id, int code) {
    dialog_ = d;
    switch (id) {
      case kThreeFour:
      case kLeague:
      case kCup:
        // The buttons also report other events than clicks; reacting to those would reset the
        // stake without a change of mode.
        if (code != host::kButtonClicked) return 0;
        for (int k : {kThreeFour, kLeague, kCup}) Check(d, k, k == id);
        if (id != kThreeFour) s_.SetI32(Preferences::kSeriesEnd, 1);
        // The mode decides whether the stake is paid per point.
        s_.SetI16(Preferences::kPlayMode, id == kThreeFour ? kModeNormal : id == kLeague ? kModeLeague : kModeCup);
        perPoint_ = view_ != nullptr && view_->IsStakePerPoint();
        host::SetItemText(d, kStakeKind, perPoint_ ? "(pro Punkt)" : "(Gewinn)");
        SeriesFields(d);
        return 1;
      case kRules:
        if (RoomDialogs().runRulesDialog) RoomDialogs().runRulesDialog(GameKind());
        // What the rules dialog stored counts as the person's own choice.
        kept_ = Keep();
        perPoint_ = view_ != nullptr && view_->IsStakePerPoint();
        host::SetItemText(d, kStakeKind, perPoint_ ? "(pro Punkt)" : "(Gewinn)");
        // A locked box stays ticked whatever the rules dialog stored, because the room insists on
        // it. Otherwise the box follows the rules as they now stand.
        Check(d, 144, HouseRulesOn() || !host::IsItemEnabled(d, 144));
        SetModifierBit(kModHouseRules, Checked(d, 144));
        {
          // The play mode is read back from the settings so that the boxes agree with them after
          // the rules dialog; a mode that is neither league nor cup counts as the single table.
          const int mode = s_.PlayMode();
          const int id2 = mode == kModeLeague ? kLeague : mode == kModeCup ? kCup : kThreeFour;
          for (int k : {kThreeFour, kLeague, kCup}) Check(d, k, k == id2);
        }
        SeriesFields(d);
        return 1;
      case kSoul:
        s_.SetI16(kSoulFlagOffset, Checked(d, kSoul) ? 1 : 0);
        PossibleWin(d);
        return 1;
      case kGamesPerPairing:
      case kSize:
      case kStake:
        if (code == host::kEditChange) PossibleWin(d);
        return 1;
      case kOk:
        return Accept(d);
      case kCancel:
        // Shown the door, the person cannot turn back.
        if (!leaving_) {
          Restore(kept_);
          host::EndDialog(d, 0);
        }
        return 1;
      default:
        break;
    }
    for (const ModifierItem& item : kModifierItems) {
      if (item.check != id) continue;
      SetModifierBit(item.bit, Checked(d, id));
      // The discarded rule follows its box in both directions, whereas the house rules are applied
      // only on ticking.
      if (item.bit == kModDiscardedLost) SetDiscardedRule(Checked(d, id));
      if (item.bit == kModHouseRules && Checked(d, id)) ApplyHouseRules();
      PossibleWin(d);
      return 1;
    }
    return 0;
  }

  // Changes one modifier and leaves the bits of the others as they are.
  void SetModifierBit(int bit, bool on) {
    int bits = s_.I16(kModifierBitsOffset);
    bits = on ? (bits | bit) : (bits & ~bit);
    s_.SetI16(kModifierBitsOffset, int16_t(bits));
  }

  // A whole number in [lo, hi]; blanks around it are allowed.
  static bool ReadNumber(host::WindowId d, int id, long lo, long hi, long& value) {
    int32_t number = 0;
    // On failure value keeps what it had, so callers must test the answer before using it.
    if (!ParseItemNumber(host::GetItemText(d, id), true, lo, hi, number)) return false;
    value = number;
    return true;
  }

  // Checks in a fixed order: size, capital, stake. A failed check returns with the dialog still
  // open, and the size is stored only after all of its fields have been accepted. The answer is 1
  // on each path, since the command counts as handled; the outcome travels through EndDialog.
  intptr_t Accept(host::WindowId d) {
    // 1. The size of a league or a cup.
    if (!Checked(d, kThreeFour)) {
      long games = 0;
      if (!ReadNumber(d, kGamesPerPairing, 4, 1000, games)) {
        platform::StopAlert(kInputList, 3);
        return 1;
      }
      long size = 0;
      int32_t players = 0;
      int32_t days = 0;
      if (Checked(d, kLeague)) {
        if (!ReadNumber(d, kSize, 4, 50, size)) {
          platform::StopAlert(kInputList, 2);
          return 1;
        }
        // Tables of four: the pairings of a larger league would not fit
        // their 16-bit count.
        if (GameKind() != 0 && size > league::kLargestFourSeatLeague) {
          platform::StopAlert(kInputList, kFourSeatLeagueTooLarge);
          return 1;
        }
        players = int32_t(size);
        // The match days are counted over the tables of the chosen game.
        int pairings = 0;
        // A league's match days follow from the number of players; the person does not enter them,
        // unlike in a cup.
        days = GameKind() == 0 ? league::CountMatchDays(players, pairings)
                               : league::FourPlayerMatchDays(players, pairings);
      } else {
        if (!ReadNumber(d, kSize, 2, 10, size)) {
          platform::StopAlert(kInputList, 6);
          return 1;
        }
        // A Skat cup of 3 days has 3 * 4 = 12 players, one in Doppelkopf 4 * 4 = 16; a cup of 2
        // days has 6 or 8.
        days = int32_t(size);
        // Every round halves the field down to one final table: of three
        // in Skat, of four in Doppelkopf and Schafkopf.
        players = (GameKind() == 0 ? 3 : 4) * (1 << (days - 1));
      }
      // The cast loses nothing: the largest cup, ten days at tables of four, has 4 * 512 = 2048
      // players.
      s_.SetI16(Preferences::kLeaguePlayers, int16_t(players));
      s_.SetI16(Preferences::kGamesPerPairing, int16_t(games));
      s_.SetI32(Preferences::kMatchDays, days);
    }

    // 2. No money for the room's minimum stake: refused twice, then shown
    // the door. The door's pictures are shown in waits that run nested
    // loops: a further "Eintritt" meanwhile is not taken again.
    if (leaving_) return 1;
    if (s_.Capital() < min_) {
      ++refusals_;
      // The first two attempts end here with the dialog still usable, so the person can choose
      // another mode and with it perhaps a lower minimum.
      if (refusals_ < 3) {
        PlayClipOver(d, 49, MoodRect(d));
        if (refusal_ == nullptr) refusal_ = LoadDialogPicture(1484);
        showRefusal_ = true;
        Redraw(d);
        return 1;
      }
      // Set before the first wait, because commands can arrive from within RunLoopFor.
      leaving_ = true;
      PlayClipOver(d, 48, MoodRect(d));
      moodErased_ = true;
      showRefusal_ = false;
      Redraw(d);
      // 90 ticks are 1500 ms. The loop keeps handling messages meanwhile, so the dialog goes on
      // being painted.
      host::RunLoopFor(TicksToMs(90));
      out_ = LoadDialogPicture(1485);
      showOut_ = true;
      Redraw(d);
      // 400 ticks come to 6666 ms after the whole-number division.
      host::RunLoopFor(TicksToMs(400));
      host::EndDialog(d, -1);
      return 1;
    }

    // 3. The stake must lie in the room's range; more than the capital is
    // cut to the capital.
    double stake = 0.0;
    // The order of the tests matters: stake holds a usable value only if ParseStake has succeeded.
    if (!ParseStake(host::GetItemText(d, kStake), stake) || stake < min_ || stake > max_) {
      platform::StopAlert(kRoomTextList, kStakeOutOfRange);
      return 1;
    }
    // The capital is known to reach min_ at this point, so the cut stake still lies in the room's
    // range.
    stake = std::min(stake, s_.Capital());
    s_.SetI16(kSoulFlagOffset, Checked(d, kSoul) ? 1 : 0);
    // Stored in hundredths of a unit, 0.50 as 50. Rounding is needed because 0.29 * 100 comes out
    // just below 29 as a double and a plain cast would store 28.
    s_.SetI32(Preferences::kStakePerPoint, int32_t(std::lround(stake * 100.0)));

    // 4. A random card design from the chosen groups.
    RandomCardSet();

    // 5. House rules, the competition's mode and the room's fewest games.
    if (s_.I16(kModifierBitsOffset) & kModHouseRules) ApplyHouseRules();
    if (s_.PlayMode() == kModeNormal && league::ServerInstance != nullptr) {
      league::ServerInstance->setMode(league::kModeSingle);
    }
    EnforceRoomGameCount(s_, room_, GameKind(), RoomDialogs().doppelkopfRules, RoomDialogs().schafkopfRules);
    host::EndDialog(d, 1);
    return 1;
  }

  // Picks the card design at random from the ticked groups. With no group ticked, the person's own
  // design stays.
  void RandomCardSet() {
    const int groups = s_.I16(kModifierBitsOffset) & (kModStandardDesigns | kModCardSetA | kModCardSetB);
    if (groups == 0) return;
    // Designs are numbered from 1 in the settings but from 0 in the set. Design 1 is always a
    // candidate, so the loop starts at index 1 and stores i + 1.
    std::vector<int> candidates = {1};
    if (const media::CardDeckSet* designs = RoomDialogs().designs) {
      for (int i = 1; i < designs->DesignCount(); ++i) {
        const int kind = designs->DesignKind(i);
        if (((groups & kModStandardDesigns) && kind == 10) || ((groups & kModCardSetA) && kind == 11) ||
            ((groups & kModCardSetB) && kind == 12)) {
          candidates.push_back(i + 1);
        }
      }
    }
    // Design 1 counts here, so at least two designs of the ticked groups must exist. Otherwise the
    // group bits are cleared and the card design stays unchanged.
    if (candidates.size() < 3) {
      // Too few designs to choose from: no surcharge.
      s_.SetI16(kModifierBitsOffset, int16_t(s_.I16(kModifierBitsOffset) & ~groups));
      return;
    }
    // The absolute value keeps the index from going negative: a random -7 with 4 candidates gives
    // 7 % 4 = 3, the last one.
    const int pick = candidates[size_t(std::abs(int(platform::Random())) % int(candidates.size()))];
    // Drawing the current design again saves reloading the cards.
    if (pick == s_.I16(Preferences::kCardDesign)) return;
    s_.SetI16(Preferences::kCardDesign, int16_t(pick));
    if (RoomDialogs().reloadCards) RoomDialogs().reloadCards();
  }

  int room_;
  TableView* view_;
  // The program's own settings and not a copy, so each write here takes effect at once.
  Preferences& s_;
  // Kept because PaintMood is handed only the drawing context but needs the window to work out its
  // positions.
  host::WindowId dialog_ = 0;
  int refusals_ = 0;
  bool leaving_ = false;  // the third refusal shows the door

  // The settings the dialog changes as its boxes are ticked (mode, series
  // end, soul, modifiers and the rules they switch): "Zurück" puts them
  // back as they were, so that a room looked into and left changes nothing.
  struct Kept {
    // The zeros remain for a rule record that is absent; Restore skips such a record, so they are
    // not written anywhere.
    int16_t playMode = 0, soul = 0, modifiers = 0, discardedLost = 0;
    int32_t seriesEnd = 0, performanceRating = 0;
    int16_t dkWrongCard = 0, dkSau = 0, dkSupersau = 0, dkPoverty = 0, skWrongCard = 0, skStock = 0;
    uint8_t dkHerzTen = 0;
  };
  Kept kept_;

  // Keep and Restore have to name the same settings. Whoever lets a box change a further rule must
  // add it to Kept and to both methods, or cancelling leaves that rule changed.
  Kept Keep() const {
    Kept k;
    k.playMode = s_.I16(Preferences::kPlayMode);
    k.seriesEnd = s_.I32(Preferences::kSeriesEnd);
    k.soul = s_.I16(kSoulFlagOffset);
    k.modifiers = s_.I16(kModifierBitsOffset);
    k.discardedLost = s_.I16(Preferences::kDiscardedLost);
    k.performanceRating = s_.I32(Preferences::kPerformanceRating);
    if (RoomDialogs().doppelkopfRules != nullptr) {
      platform::DoppelkopfRules rules(RoomDialogs().doppelkopfRules);
      k.dkWrongCard = rules.I16(platform::DoppelkopfRules::kWrongCardLoses);
      k.dkSau = rules.I16(platform::DoppelkopfRules::kSauOption);
      k.dkSupersau = rules.I16(platform::DoppelkopfRules::kSupersauOption);
      k.dkHerzTen = rules.U8(platform::DoppelkopfRules::kSecondHerzTenWins);
      k.dkPoverty = rules.I16(platform::DoppelkopfRules::kPovertyRule);
    }
    if (RoomDialogs().schafkopfRules != nullptr) {
      platform::SchafkopfRules rules(RoomDialogs().schafkopfRules);
      k.skWrongCard = rules.I16(platform::SchafkopfRules::kWrongCardLoses);
      k.skStock = rules.I16(platform::SchafkopfRules::kStockRule);
    }
    return k;
  }

  // Writes each value back without asking whether it was changed, which also undoes rules that
  // ApplyHouseRules switched as a side effect of a single tick.
  void Restore(const Kept& k) {
    s_.SetI16(Preferences::kPlayMode, k.playMode);
    s_.SetI32(Preferences::kSeriesEnd, k.seriesEnd);
    s_.SetI16(kSoulFlagOffset, k.soul);
    s_.SetI16(kModifierBitsOffset, k.modifiers);
    s_.SetI16(Preferences::kDiscardedLost, k.discardedLost);
    s_.SetI32(Preferences::kPerformanceRating, k.performanceRating);
    if (RoomDialogs().doppelkopfRules != nullptr) {
      platform::DoppelkopfRules rules(RoomDialogs().doppelkopfRules);
      rules.SetI16(platform::DoppelkopfRules::kWrongCardLoses, k.dkWrongCard);
      rules.SetI16(platform::DoppelkopfRules::kSauOption, k.dkSau);
      rules.SetI16(platform::DoppelkopfRules::kSupersauOption, k.dkSupersau);
      rules.SetU8(platform::DoppelkopfRules::kSecondHerzTenWins, k.dkHerzTen);
      rules.SetI16(platform::DoppelkopfRules::kPovertyRule, k.dkPoverty);
    }
    if (RoomDialogs().schafkopfRules != nullptr) {
      platform::SchafkopfRules rules(RoomDialogs().schafkopfRules);
      rules.SetI16(platform::SchafkopfRules::kWrongCardLoses, k.skWrongCard);
      rules.SetI16(platform::SchafkopfRules::kStockRule, k.skStock);
    }
  }
  bool perPoint_ = false;
  double min_ = 0.0;
  double max_ = 0.0;
  platform::Picture* door_ = nullptr;
  platform::Picture* doorman_ = nullptr;
  platform::Picture* mood_ = nullptr;
  // The number of the picture in mood_, so that UpdateMood can tell whether a change is needed.
  int moodId_ = 0;
  platform::Picture* refusal_ = nullptr;
  platform::Picture* out_ = nullptr;
  bool showRefusal_ = false;
  bool showOut_ = false;
  // Hides the mood without freeing it, since MoodRect still takes its size from it to place the
  // picture that follows.
  bool moodErased_ = false;
};

// ---- Restaurant ---------------------------------------------------------------

std::string PriceText(int32_t cents) {
  char text[320];
  // The cents are padded to two digits: 1450 gives 14.50 and 205 gives 2.05 rather than 2.5.
  std::snprintf(text, sizeof text, "%hd.%.2hd %s", short(cents / 100), short(cents % 100), CurrencyName().c_str());
  return text;
}

// Fills the fields of one dish or drink, or clears them when item is null. A control id of 0 means
// that the dialog has no such field.
void ShowItemFields(host::WindowId d, const RestaurantItem* item, int price, int kcal, int ml, int recipe) {
  auto set = [&](int id, const std::string& text) {
    if (id != 0) host::SetItemText(d, id, text);
  };
  if (item == nullptr) {
    for (int id : {price, kcal, ml, recipe}) set(id, "");
    return;
  }
  set(price, PriceText(item->priceCents));
  set(kcal, std::to_string(item->kcal));
  set(ml, std::to_string(item->ml));
  set(recipe, item->recipe);
}

}  // namespace

// The one context shared by the dialogs here, created on first use, so it can be filled from
// start-up code in any order.
RoomDialogContext& RoomDialogs() {
  static RoomDialogContext context;
  return context;
}

// Sets only the hooks served from here; the remaining ones in ReceptionServices are left as they
// are.
void InstallRoomDialogs() {
  ReceptionServices& hooks = ReceptionHooks();
  hooks.showEntranceDialog = ShowEntranceDialog;
  hooks.showCemetery = ShowCemetery;
  hooks.showReturnFlight = ShowReturnFlight;
  hooks.showRestaurant = ShowRestaurant;
  hooks.showBodyAndSoulWarning = ShowBodyAndSoulWarning;
  // Wrapped in a lambda so that the context's callback is looked up at each call and may be set
  // after this function has run.
  hooks.runRulesDialog = [](int kind) {
    if (RoomDialogs().runRulesDialog) RoomDialogs().runRulesDialog(kind);
  };
}

// Separates the thousands with blanks: 5007 becomes 5 007. The sign comes from the first group
// alone, as the later groups are taken from the magnitude; -1234567 gives -1 234 567 without
// further minus signs.
std::string GroupedNumber(long value) {
  char text[64];
  const long magnitude = value < 0 ? -value : value;
  if (magnitude < 1000) {
    std::snprintf(text, sizeof text, "%ld", value);
  } else if (magnitude < 1000000) {
    std::snprintf(text, sizeof text, "%ld %.3ld", value / 1000, magnitude % 1000);
  } else if (magnitude < 1000000000) {
    std::snprintf(text, sizeof text, "%ld %.3ld %.3ld", value / 1000000, (magnitude / 1000) % 1000,
                  magnitude % 1000);
  } else {
    std::snprintf(text, sizeof text, "%ld %.3ld %.3ld %.3ld", value / 1000000000, (magnitude / 1000000) % 1000,
                  (magnitude / 1000) % 1000, magnitude % 1000);
  }
  return text;
}

// Accepts a comma or a point as the decimal sign and blanks on either side. Thousands separators
// are not understood: 1.000,50 turns into 1.000.50, where reading stops at the second point, and
// the text is rejected. value may have been overwritten even when the answer is false.
bool ParseStake(const std::string& text, double& value) {
  std::string s = text;
  std::replace(s.begin(), s.end(), ',', '.');
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  char* end = nullptr;
  value = std::strtod(s.c_str() + first, &end);
  if (end == s.c_str() + first) return false;
  while (*end == ' ') ++end;
  // strtod also reads words such as inf and nan as numbers; the finite test keeps them out of the
  // range checks.
  return *end == '\0' && std::isfinite(value);
}

int ShowEntranceDialog(int room, TableView* view) {
  if (RoomDialogs().settings == nullptr) return 0;
  Entrance entrance(room, view);
  const int result =
      platform::RunModalDialog(Owner(), kDialogEntrance, [&](host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) {
        return entrance.Proc(d, m, wp);
      });
  // Any other result of the modal call counts as cancelled, so the caller sees only 1, 0 or -1.
  return result == 1 || result == -1 ? result : 0;
}

void ShowBodyAndSoulWarning(int room, bool hungry) {
  // In rooms 5 to 8 no warning is given.
  if (room >= 5 && room <= 8) return;
  // Declared outside the lambda because they must last over many messages and are released only
  // after the dialog has closed.
  platform::Picture* body = nullptr;
  platform::Picture* soul = nullptr;
  platform::RunModalDialog(Owner(), kDialogBodyAndSoul, [&](host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) {
    if (m == host::kMsgInitDialog) {
      platform::CenterWindow(d);
      host::SetItemText(d, 200, hungry ? "Sie haben Hunger !" : "Sie haben Durst !");
      body = LoadDialogPicture(1400);
      soul = LoadDialogPicture(1401);
      DrawPictureInItem(d, 201, body);
      DrawPictureInItem(d, 202, soul);
      return intptr_t(1);
    }
    if (m == host::kMsgCommand && (CommandId(wp) == kOk || CommandId(wp) == kCancel)) {
      host::EndDialog(d, CommandId(wp) == kOk ? 1 : 0);
      return intptr_t(1);
    }
    return intptr_t(0);
  });
  FreeDialogPicture(body);
  FreeDialogPicture(soul);
}

int ShowEndDialogRanked(const int ranks[3], std::string_view name0, std::string_view name1,
                        std::string_view name2, int flag) {
  const std::array<std::string_view, 3> names = {name0, name1, name2};
  // Starts as a copy so that each place holds a name before the loop assigns them. The ranks are
  // expected to be 0, 1 and 2, each once.
  std::array<std::string_view, 3> ordered = names;
  for (int seat = 0; seat < 3; ++seat) {
    // The highest rank comes first: ranks 0, 2, 1 put the seats at places 2, 0, 1, so the order is
    // name1, name2, name0.
    const int place = 2 - std::clamp(ranks[seat], 0, 2);
    ordered[size_t(place)] = names[size_t(seat)];
  }
  return ShowEndDialog(ordered[0], ordered[1], ordered[2], flag);
}

int CemeteryClip(int cause) {
  switch (cause) {
    case kCauseRefused: return 50;
    case kCauseStarved: return 51;
    case kCauseOther: return 52;
    case kCauseCannotPay: return 54;
    default: return 53;
  }
}

void ShowCemetery(int cause) {
  // Loaded before the dialog opens, so it is ready for the first paint.
  platform::Picture* background = LoadDialogPicture(1409);
  platform::Picture* ghost = nullptr;
  bool played = false;
  platform::RunModalDialog(Owner(), kDialogCemetery, [&](host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) {
    switch (m) {
      case host::kMsgInitDialog:
        platform::CenterWindow(d);
        return intptr_t(1);
      case host::kMsgCtlColorDialog:
        // A hollow brush leaves the background unfilled, so nothing is painted over the picture.
        return host::BrushCode(host::Brush::Hollow());
      case host::kMsgPaint: {
        host::DrawContext& dc = host::BeginPaint(d);
        if (background != nullptr) platform::DrawBitmap(&dc, background, 0, 0);
        // Draws the ghost again at each later paint; the position has to match the direct drawing
        // below.
        if (ghost != nullptr) platform::DrawBitmap(&dc, ghost, 227, 136);
        host::EndPaint(d);
        // The flag is set before the clip starts, because a paint arriving while it plays would
        // otherwise start it again.
        if (!played) {
          // The cause's clip plays once, then the ghost rises.
          played = true;
          PlayClip(d, CemeteryClip(cause), true);
          ghost = LoadDialogPicture(1410);
          // Drawn directly, as no further paint is requested at this point and the ghost would
          // otherwise appear only at the next one.
          if (ghost != nullptr) platform::DrawBitmap(&host::GetDrawContext(d), ghost, 227, 136);
        }
        return intptr_t(1);
      }
      case host::kMsgCommand:
        if (CommandId(wp) == kOk || CommandId(wp) == kCancel) {
          // A clip may still be running in this window, so it is stopped before the window goes
          // away.
          StopMovies();
          host::EndDialog(d, 1);
          return intptr_t(1);
        }
        return intptr_t(0);
      default:
        return intptr_t(0);
    }
  });
  FreeDialogPicture(background);
  FreeDialogPicture(ghost);
}

bool ShowRestaurant(NeedsMeter* meter) {
  // Has to come before the lists are filled, which take the names as they then stand.
  ConvertRestaurantNames();
  Preferences* settings = RoomDialogs().settings;
  if (settings == nullptr) return true;
  platform::Picture* waiter = nullptr;
  platform::Picture* meal = nullptr;
  const auto& drinks = RestaurantDrinks();
  const auto& meals = RestaurantMeals();
  // Turns the selection into an index that is valid for the table, or -1 if nothing usable is
  // selected.
  auto chosen = [](host::WindowId d, int id, int count) {
    const int i = host::GetSelection(host::GetDialogItem(d, id));
    return i >= 0 && i < count ? i : -1;
  };
  auto refresh = [&](host::WindowId d) {
    const int drink = chosen(d, 212, kDrinkCount);
    const int food = chosen(d, 213, kMealCount);
    ShowItemFields(d, drink >= 0 ? &drinks[size_t(drink)] : nullptr, 202, 203, 204, 208);
    ShowItemFields(d, food >= 0 ? &meals[size_t(food)] : nullptr, 205, 206, 207, 0);
  };
  platform::RunModalDialog(Owner(), kDialogRestaurant, [&](host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) {
    if (m == host::kMsgInitDialog) {
      platform::CenterWindow(d);
      waiter = LoadDialogPicture(1406);
      meal = LoadDialogPicture(1407);
      DrawPictureInItem(d, 200, waiter);
      DrawPictureInItem(d, 201, meal);
      const host::WindowId drinkList = host::GetDialogItem(d, 212);
      const host::WindowId mealList = host::GetDialogItem(d, 213);
      // Added in table order, because the selected position is later used as the index into the
      // table.
      for (const RestaurantItem& item : drinks) host::AddEntry(drinkList, item.name);
      for (const RestaurantItem& item : meals) host::AddEntry(mealList, item.name);
      host::SetSelection(drinkList, 0);
      host::SetSelection(mealList, 0);
      host::SetItemText(d, 209, CapitalText(*settings));
      char text[64];
      std::snprintf(text, sizeof text, "%hd (%hd kcal)", settings->I16(Preferences::kFoodLevel),
                    settings->I16(Preferences::kFoodPerDay));
      host::SetItemText(d, 210, text);
      std::snprintf(text, sizeof text, "%hd (%hd ml)", settings->I16(Preferences::kDrinkLevel),
                    settings->I16(Preferences::kDrinkPerDay));
      host::SetItemText(d, 211, text);
      refresh(d);
      return intptr_t(1);
    }
    if (m != host::kMsgCommand) return intptr_t(0);
    switch (CommandId(wp)) {
      case 212:
      case 213:
        refresh(d);
        return intptr_t(1);
      case kOk: {
        // A purchase the capital cannot pay is left out, and a note says
        // which one: the person would otherwise believe it served.
        const int drink = chosen(d, 212, kDrinkCount);
        const int food = chosen(d, 213, kMealCount);
        auto buy = [meter](const RestaurantItem& item) {
          // Buy takes ml before kcal, the reverse of the order in the tables.
          if (!meter->Buy(item.priceCents, item.ml, item.kcal)) {
            platform::NoteAlertTwoParams(kRoomTextList, kCannotPay, item.name, PriceText(item.priceCents));
          }
        };
        // Position 0 is the entry for no order and -1 means no selection, so both are passed over.
        // The drink is tried before the meal; if one cannot be paid, the other is still attempted.
        if (meter != nullptr && drink > 0) buy(drinks[size_t(drink)]);
        if (meter != nullptr && food > 0) buy(meals[size_t(food)]);
        host::EndDialog(d, 1);
        return intptr_t(1);
      }
      case kCancel:
        host::EndDialog(d, 0);
        return intptr_t(1);
      default:
        return intptr_t(0);
    }
  });
  FreeDialogPicture(waiter);
  FreeDialogPicture(meal);
  return true;
}

bool ShowReturnFlight(double capital) {
  // A capital of exactly the price is enough.
  if (capital < kReturnFlightPrice) {
    platform::StopAlert(kRoomTextList, kFlightTooDear, CurrencyName());
    return false;
  }
  platform::Picture* ticket = nullptr;
  platform::Picture* plane = nullptr;
  platform::RunModalDialog(Owner(), kDialogReturnFlight, [&](host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) {
    if (m == host::kMsgInitDialog) {
      platform::CenterWindow(d);
      ticket = LoadDialogPicture(1497);
      plane = LoadDialogPicture(ReturnFlightPicture(capital));
      DrawPictureInItem(d, 201, ticket);
      DrawPictureInItem(d, 200, plane);
      return intptr_t(1);
    }
    // Both buttons do the same: once the dialog has opened, the flight is taken and the function
    // answers true. The price is only compared here, not deducted.
    if (m == host::kMsgCommand && (CommandId(wp) == kOk || CommandId(wp) == kCancel)) {
      host::EndDialog(d, 1);
      return intptr_t(1);
    }
    return intptr_t(0);
  });
  FreeDialogPicture(ticket);
  FreeDialogPicture(plane);
  return true;
}

}  // namespace ui
