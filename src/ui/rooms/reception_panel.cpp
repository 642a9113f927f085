/*
 * Runs the reception of the rooms world: the lobby pictures in the table window and a panel dialog
 * whose buttons choose a room, a game, a meal, the rules or the flight home. Init builds the
 * dialog and the needs meter and leaves the controls hidden; Draw shows them. A button press
 * travels from PanelProc through OnPanelCommand, which holds it back during a voice pause, to
 * OnCommand, which asks the hooks and then moves the table view to its next phase. OnTimer runs
 * commands held back, notices the player's death and plays idle clips, while movieLock_ keeps
 * these from starting inside one another. Once stayEnded_ is set, the room, meal and flight
 * commands are refused until Init runs again.
 */
#include "ui/rooms/reception_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "game/card_game.h"
#include "game/skat_game.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/messages.h"
#include "host/resource_types.h"
#include "host/window.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/core/ticks.h"
#include "platform/ports.h"
#include "platform/resources.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui/rooms/room_dialogs.h"
#include "ui/rooms/stakes.h"
#include "league/game_server.h"

namespace ui {

using platform::Preferences;

namespace {

constexpr int16_t kReceptionList = 1400;

// Offsets inside the stake modifiers of the settings.
constexpr int kModifierBits = Preferences::kStakeModifiers + 2;

// Texts on the board picture: a warm light colour that stands out on the
// dark wood.
constexpr host::Color kBoardTextColour{255, 236, 190};

// The computer kinds allowed in leagues and cups of the stronger rooms.
constexpr uint32_t kMaskBits10To25 = 0x03FFFC00;
constexpr uint32_t kMaskBits18To25 = 0x03FC0000;

// The panel of each panel dialog (there is one at a time, but the
// procedure finds its panel by window rather than by a global).
std::map<host::WindowId, ReceptionPanel*>& PanelsByWindow() {
  // An entry is added after CreateDialog has returned, so messages sent while the dialog is being
  // created find no panel. PanelProc has to cope with that.
  static std::map<host::WindowId, ReceptionPanel*> panels;
  return panels;
}

const host::res::DialogTemplate* FindTemplate(int id) {
  // The string resources are searched before the program's own, so a dialog with the same id there
  // takes precedence.
  if (const auto* set = platform::StringResources()) {
    for (const host::res::DialogTemplate& dialog : set->dialogs) {
      if (dialog.id == id) return &dialog;
    }
  }
  for (const host::res::DialogTemplate& dialog : host::res::ProgramResources().dialogs) {
    if (dialog.id == id) return &dialog;
  }
  return nullptr;
}

// Takes the pointer by reference and clears it, so releasing the same member a second time does
// nothing.
void Release(platform::Picture*& picture) {
  if (picture != nullptr) platform::ReleaseResource(picture, 2);
  picture = nullptr;
}

host::Rect Bounds(const platform::Picture* picture) {
  host::Rect r{};
  // Without a picture the rectangle stays empty, and the layout then gives that part no size.
  if (picture != nullptr) platform::GetPictureRect(picture, &r);
  return r;
}

// The % of C++ keeps the sign of the dividend, so a negative value is lifted into 0..n-1: Mod(-3,
// 11) is (-3 + 11) % 11 = 8. n must be positive.
int Mod(int value, int n) { return ((value % n) + n) % n; }

// The controls the panel shows, hides and disables together.
constexpr int kPanelButtons[] = {257, 258, 259, 260, 261, 262, 263, 264, 266, 265, 270, 267, 268, 269};

// One room's lowest and highest stake per point for each of the three games.
struct StakeRow {
  double skatMin, skatMax, doppelkopfMin, doppelkopfMax, schafkopfMin, schafkopfMax;
};
// Rooms 2..8, per point.
constexpr StakeRow kPerPoint[7] = {
    {0.01, 0.2, 0.1, 2, 0.01, 0.2},  {0.1, 0.4, 1, 4, 0.1, 0.4},     {0.25, 1, 2.5, 10, 0.25, 1},
    {0.5, 2, 5, 20, 0.5, 2},         {3, 8, 18, 50, 3, 8},           {6, 20, 40, 120, 6, 21},
    {19, 70, 110, 400, 20, 70},
};
// Rooms 2..8, per game won.
constexpr double kPerGameMin[7] = {30, 90, 200, 500, 2500, 10000, 25000};
constexpr double kPerGameMax[7] = {100, 200, 500, 2500, 10000, 30000, 200000};

}  // namespace

// One shared set of hooks, created at the first call. The panel tests each hook before calling it,
// so an unset one either skips its step or falls back to a default.
ReceptionServices& ReceptionHooks() {
  static ReceptionServices services;
  return services;
}

void GetRoomStakeRange(int room, double& min, double& max, int gameKind, bool perPoint) {
  // Both results are zeroed first, so a caller gets the range 0 to 0 for an unknown game or a room
  // outside 2..8. Only the unknown game beeps.
  min = 0.0;
  max = 0.0;
  if (gameKind < 0 || gameKind > 2) {
    platform::Beep(1);
    return;
  }
  if (room < 2 || room > 8) return;
  const int i = room - 2;
  // The ranges per game won are shared by all games. Room 4 has index 2: 200 to 500 per game won,
  // but 2.5 to 10 per point in Doppelkopf.
  if (!perPoint) {
    min = kPerGameMin[i];
    max = kPerGameMax[i];
    return;
  }
  const StakeRow& row = kPerPoint[i];
  switch (gameKind) {
    case 0: min = row.skatMin; max = row.skatMax; break;
    case 1: min = row.doppelkopfMin; max = row.doppelkopfMax; break;
    default: min = row.schafkopfMin; max = row.schafkopfMax; break;
  }
}

// --- Life cycle -------------------------------------------------------------------

ReceptionPanel::~ReceptionPanel() {
  if (panel_ != 0) {
    // The map entry goes before the window, so messages sent during the destruction no longer
    // reach this half-destroyed object.
    PanelsByWindow().erase(panel_);
    if (host::IsWindow(panel_)) host::DestroyWindow(panel_);
    panel_ = 0;
  }
  ReleasePictures();
}

void ReceptionPanel::ReleasePictures() {
  Release(lobby_);
  Release(floor_);
  Release(board_);
  // Matches no room size, so the next LayoutPanel loads the pictures again.
  loadedSize_ = -1;
}

int ReceptionPanel::PictureOffset(int roomSize) {
  // The offset is added to the base picture ids 1402 to 1404: the medium room takes its lobby from
  // 1422, its board from 1423 and its floor from 1424.
  switch (roomSize) {
    case kRoomMedium: return 20;
    case kRoomSmall: return 0;
    case kRoomLarge: return 40;
    default: return 60;
  }
}

void ReceptionPanel::Init(game::CardGame* game, platform::Preferences* settings, uint8_t* doppelkopfRules,
                          uint8_t* schafkopfRules, host::WindowId tableWindow, bool randomise) {
  TableView::Init(game, settings, tableWindow, nullptr, false);
  // Has to come before the meter and the capital line are set up below, because both read the
  // settings this may change.
  if (randomise) RandomiseStart();
  doppelkopfRules_ = doppelkopfRules;
  schafkopfRules_ = schafkopfRules;
  introDone_ = false;
  movieLock_ = false;
  deathHandled_ = false;
  introMark_ = -1;
  nextClipMark_ = -1;
  refusals_ = 0;
  stayEnded_ = false;
  // LayoutPanel returns at once until this is set, so it must precede the call below.
  initialised_ = true;
  // A repeated Init keeps the existing dialog; the rest of the state starts afresh.
  if (tableWindow != 0 && panel_ == 0) {
    if (const host::res::DialogTemplate* dialog = FindTemplate(kReceptionDialog)) {
      panel_ = host::CreateDialog(*dialog, tableWindow, &ReceptionPanel::PanelProc);
      if (panel_ != 0) PanelsByWindow()[panel_] = this;
    }
  }
  HideControls();
  // needsMeter_ merely points at the meter owned by ownMeter_, so the two are cleared together.
  ownMeter_.reset();
  needsMeter_ = nullptr;
  // With the rooms switched off the panel stays hidden and has no pictures laid out and no meter.
  // Code that uses ownMeter_ must therefore expect null.
  if (platform::RoomsMode == 0) return;
  LayoutPanel();
  ownMeter_ = std::make_unique<NeedsMeter>();
  ownMeter_->Init(settings, tableWindow);
  needsMeter_ = ownMeter_.get();
  if (panel_ != 0) {
    // The capital and the playing time stand on the dark board.
    host::SetItemTextColor(panel_, kItemCapitalLine, kBoardTextColour);
    host::SetItemTextColor(panel_, kItemPlayingTime, kBoardTextColour);
    // The game of the table; SetTableView ticks it again for its table.
    const int kind = tableView_ != nullptr ? std::clamp(tableView_->GetGameId(), 0, 2) : 0;
    for (int k = 0; k < 3; ++k) host::SetItemCheck(panel_, kItemSkat + k, k == kind ? 1 : 0);
  }
  ShowCapital();
}

void ReceptionPanel::RandomiseStart() {
  if (settings_ != nullptr) RandomiseStayStart(*settings_);
}

// --- Layout -----------------------------------------------------------------------

void ReceptionPanel::LayoutPanel() {
  if (!initialised_ || settings_ == nullptr) return;
  const int size = RoomSize();
  // Pictures are reloaded only when the room size has changed; the rectangles are computed on
  // every call.
  if (size != loadedSize_) {
    ReleasePictures();
    const int b = PictureOffset(size);
    lobby_ = platform::GetPicture(int16_t(1402 + b));
    floor_ = platform::GetPicture(int16_t(1404 + b));
    board_ = platform::GetPicture(int16_t(1403 + b));
    loadedSize_ = size;
  }
  // The lobby at the origin, the floor below it, the board to its right.
  const host::Rect lobby = Bounds(lobby_);
  const host::Rect floor = Bounds(floor_);
  const host::Rect board = Bounds(board_);
  lobbyRect_ = host::Rect::FromSize(0, 0, lobby.Width(), lobby.Height());
  floorRect_ = host::Rect::FromSize(0, lobbyRect_.bottom, floor.Width(), floor.Height());
  boardRect_ = host::Rect::FromSize(lobbyRect_.right, 0, board.Width(), board.Height());
  if (panel_ == 0) return;
  host::MoveWindow(panel_, boardRect_, true);

  // The controls stand in one column on the board, whose size grows with
  // the room size: the rules button 73 pixels right of the board's left
  // edge and 23 pixels above the floor's bottom; the room buttons, the
  // meal and the return flight above it; the capital line and the playing
  // time at the top, the meter at the left edge.
  const double s = std::max(1.0, board.Width() / 242.0);
  const int left = 73;
  // All sizes follow the scale s, which is 1 for a board 242 pixels wide or less. A board of 363
  // pixels gives s = 1.5: buttons 30 high in steps of 33, and a width of 363 - 73 - 30 = 260. The
  // lower limit of 60 keeps the width positive when there is no board picture.
  const int width = std::max(60, boardRect_.Width() - left - int(std::lround(20 * s)));
  const int buttonHeight = int(std::lround(20 * s));
  const int step = int(std::lround(22 * s));
  // The panel starts at the top of the table window, so the floor's bottom edge serves as a height
  // inside the panel without conversion.
  const int bottom = floorRect_.bottom - 23;
  auto place = [&](int id, int x, int y, int w, int h) {
    host::MoveItem(panel_, id, host::Rect::FromSize(x, y, w, h));
  };
  place(kItemRules, left, bottom - buttonHeight, width, buttonHeight);
  const int radioHeight = int(std::lround(16 * s));
  for (int k = 2; k >= 0; --k) {
    // The game buttons stack upwards from the rules button. At scale 1 game 2 starts 16 pixels
    // above the 4 pixel gap, game 1 32 and game 0 48, so game 0 is on top.
    place(kItemSkat + k, left, bottom - buttonHeight - 4 - (3 - k) * radioHeight, width, radioHeight);
  }
  const int radiosTop = bottom - buttonHeight - 4 - 3 * radioHeight;
  // Rooms, "Mahlzeit", "Rückflug" from the top of the column down.
  const int firstTop = int(std::lround(96 * s));
  for (int i = 0; i < 8; ++i) place(kItemFirstRoom + i, left, firstTop + i * step, width, buttonHeight);
  const int mealTop = firstTop + 8 * step + int(std::lround(6 * s));
  place(kItemMeal, left, mealTop, width, buttonHeight);
  // On a low board the return flight moves up, so that it still ends 4 pixels above the game
  // buttons.
  place(kItemReturnFlight, left, std::min(mealTop + step, radiosTop - buttonHeight - 4), width, buttonHeight);
  const int lineHeight = int(std::lround(16 * s));
  const int lineWidth = boardRect_.Width() - 24;
  place(kItemCapitalLine, 12, int(std::lround(56 * s)), lineWidth, lineHeight);
  place(kItemPlayingTime, 12, int(std::lround(56 * s)) + lineHeight + 2, lineWidth, lineHeight);
  // The meter area keeps its size of 25 by 134 at every scale; only its top edge moves.
  place(kItemMeterArea, 12, firstTop, 25, 134);
  // The meter area in the table window's coordinates.
  meterRect_ = host::GetItemRect(panel_, kItemMeterArea).Offset(boardRect_.left, boardRect_.top);
}

// --- Controls ---------------------------------------------------------------------

void ReceptionPanel::HideControls() {
  // Cleared even without a dialog, because Draw calls ShowControls whenever this is false.
  shown_ = false;
  if (panel_ == 0) return;
  for (int id : kPanelButtons) host::ShowItem(panel_, id, false);
  host::ShowItem(panel_, kItemCapitalLine, false);
  host::ShowWindow(panel_, host::Show::Hide);
}

void ReceptionPanel::ShowControls() {
  shown_ = true;
  if (panel_ == 0) return;
  host::ShowWindow(panel_, host::Show::ShowNoActivate);
  for (int id : kPanelButtons) {
    host::ShowItem(panel_, id, true);
    // Enabling depends on stayEnded_, so showing the panel again after the end of a stay does not
    // bring the buttons back to life.
    host::EnableItem(panel_, id, !stayEnded_);
  }
  // Must follow the loop above, which enables the game buttons too. Without the hook every game
  // counts as available.
  for (int k = 0; k < 3; ++k) {
    if (ReceptionHooks().gameAvailable && !ReceptionHooks().gameAvailable(k)) host::EnableItem(panel_, kItemSkat + k, false);
  }
  host::ShowItem(panel_, kItemCapitalLine, true);
  host::ShowItem(panel_, kItemPlayingTime, true);
  ShowCapital();
}

void ReceptionPanel::DisableControls() {
  // The stay has ended: only a new game (and with it a new panel) leaves
  // this state.
  stayEnded_ = true;
  if (panel_ == 0) return;
  // A hidden panel is shown first, so the player sees the disabled reception. The loop below is
  // still needed for a panel that was already visible with its buttons enabled.
  if (!host::IsItemVisible(panel_, kItemFirstRoom)) ShowControls();
  for (int id : kPanelButtons) host::EnableItem(panel_, id, false);
}

std::string ReceptionPanel::CurrencyName() const {
  // The currency name comes from the Schafkopf rules whichever game is chosen; without that record
  // the amount stands alone.
  if (schafkopfRules_ == nullptr) return {};
  return std::string(platform::SchafkopfRules(schafkopfRules_).CurrencyName());
}

void ReceptionPanel::ShowCapital() {
  if (panel_ == 0 || settings_ == nullptr) return;
  char text[320];
  // The amount is padded to eight characters with two decimals, so 1234.5 appears with one leading
  // space as 1234.50. Text too long for the buffer is cut off.
  std::snprintf(text, sizeof text, "%s %8.2f %s", platform::GetIndString(kReceptionList, 1).c_str(),
                settings_->Capital(), CurrencyName().c_str());
  host::SetItemText(panel_, kItemCapitalLine, text);
}

// The ticked button decides, not the game of the current table, so the two can differ until
// OnCommand switches tables. With no dialog or no tick the answer is game 0.
int ReceptionPanel::ChosenGameKind() const {
  if (panel_ == 0) return 0;
  for (int k = 0; k < 3; ++k) {
    if (host::GetItemCheck(panel_, kItemSkat + k) != 0) return k;
  }
  return 0;
}

// --- Rooms ------------------------------------------------------------------------

void ReceptionPanel::SetMode(int playMode) {
  if (settings_ == nullptr) return;
  settings_->SetI16(Preferences::kPlayMode, int16_t(playMode));
  // Whatever mode is asked for, the server side goes back to single play in the settings, both
  // globals and the server object. EnterRoom switches ServerTableActive on again for a league or
  // cup.
  settings_->SetI16(Preferences::kServerMode, 0);
  game::ServerTableActive = 0;
  league::ServerModeFlag = 0;
  if (league::ServerInstance != nullptr) league::ServerInstance->setMode(league::kModeSingle);
}

void ReceptionPanel::PrepareRoom(int room, bool resetMode) {
  if (settings_ == nullptr) return;
  if (resetMode) SetMode(kModeNormal);
  if (room < 2 || room > 8) return;
  // Matters when resetMode is false: a learning mode left over from the first room must not carry
  // into a room played for stakes.
  if (settings_->PlayMode() == kModeLearning) settings_->SetI16(Preferences::kPlayMode, kModeNormal);
  // The stronger rooms seat stronger computer opponents.
  int below = 0;
  // Opponents weaker than `below` are replaced by `raised`. Rooms 2 to 4 leave both at 0 and
  // change nothing.
  int raised = 0;
  if (room == 5 || room == 6) {
    below = 14;
    raised = 20;
  } else if (room == 7 || room == 8) {
    below = 24;
    raised = 25;
  }
  if (below == 0) return;
  const uint32_t mask = room <= 6 ? kMaskBits10To25 : kMaskBits18To25;
  settings_->SetU32(Preferences::kLeagueKinds, mask);
  settings_->SetU32(Preferences::kCupKinds, mask);
  const int kind = ChosenGameKind();
  if (kind == 0) {
    for (int seat = 1; seat <= 2; ++seat) {
      const int offset = Preferences::kSeatKinds + 4 * seat;
      // Opponents are only ever raised: in room 6 a kind of 10 becomes 20, while 16 stays because
      // it is not below 14.
      if (settings_->I32(offset) < below) settings_->SetI32(offset, raised);
    }
    return;
  }
  // The four-player games keep their opponents' strengths in their rule
  // records.
  const bool strong = room >= 7;
  // Rule records use their own limits: in room 5 a Doppelkopf kind of 4 at seat 3 becomes 11, and
  // one of 6 is kept.
  const int16_t limit = strong ? 16 : 6;
  const std::array<int16_t, 3> doppelkopf = strong ? std::array<int16_t, 3>{22, 22, 23}
                                                   : std::array<int16_t, 3>{12, 12, 11};
  const std::array<int16_t, 3> schafkopf = strong ? std::array<int16_t, 3>{17, 17, 18}
                                                  : std::array<int16_t, 3>{7, 7, 8};
  uint8_t* record = kind == 1 ? doppelkopfRules_ : schafkopfRules_;
  if (record == nullptr) return;
  // Both views lie over the same record, which belongs to the chosen game. Only the view matching
  // `kind` may be used, as the checks in the loop ensure.
  platform::DoppelkopfRules dk(record);
  platform::SchafkopfRules sk(record);
  for (int seat = 1; seat <= 3; ++seat) {
    const auto i = size_t(seat - 1);
    if (kind == 1 && dk.DefaultSeatKind(seat) < limit) dk.SetDefaultSeatKind(seat, doppelkopf[i]);
    if (kind == 2 && sk.DefaultSeatKind(seat) < limit) sk.SetDefaultSeatKind(seat, schafkopf[i]);
  }
}

int ReceptionPanel::DefaultEntrance(int room) {
  // Without the entrance dialog: the stake in the middle of the room's
  // range (cut to the capital); a capital below the room's minimum stake
  // is refused twice and sent away on the third attempt.
  double min = 0.0;
  double max = 0.0;
  const bool perPoint = tableView_ != nullptr && tableView_->IsStakePerPoint();
  GetRoomStakeRange(room, min, max, ChosenGameKind(), perPoint);
  const double capital = settings_->Capital();
  if (capital < min) {
    // Refusals add up across rooms, so three attempts at three different rooms also lead to -1.
    ++refusals_;
    if (refusals_ >= 3) return -1;
    platform::Beep(1);
    return 0;
  }
  double stake = min + (max - min) / 2.0;
  if (stake > capital) stake = capital;
  // The stake is stored in cents. Room 4 per game won gives 200 + 300 / 2 = 350, stored as 35000;
  // with a capital of 300 it becomes 30000.
  settings_->SetI32(Preferences::kStakePerPoint, int32_t(std::lround(stake * 100.0)));
  return 1;
}

void ReceptionPanel::EnterRoom(int room) {
  if (settings_ == nullptr) return;
  // The stake is charged on entry, so it must have been set before, by the entrance dialog or by
  // DefaultEntrance. The settings are written straight afterwards to keep the payment.
  settings_->SubtractCapital(settings_->I32(Preferences::kStakePerPoint));
  if (Services().writeSettings) Services().writeSettings();
  HideControls();
  // The table gets a plain pointer; the panel keeps ownership, so the levels carry on from the
  // reception into the room.
  if (tableView_ != nullptr) tableView_->setNeedsMeter(needsMeter_);
  if (window_ != 0) {
    EraseArea(host::GetClientRect(window_));
    InvalidateWindow();
  }
  // The mode is read here rather than before the entrance, because a league or cup chosen there
  // replaces the normal mode set by PrepareRoom.
  const int mode = settings_->PlayMode();
  const bool competition = mode == kModeLeague || mode == kModeCup;
  if (competition) game::ServerTableActive = 1;
  if (tableView_ != nullptr) {
    tableView_->SetRoom(room);
    tableView_->SetPhase(kPhaseReady, false);
  }
  // Comes last, when the table already has its room and is in the ready phase.
  if (competition && ReceptionHooks().startCompetition) ReceptionHooks().startCompetition();
}

// --- Commands ---------------------------------------------------------------------

namespace {
bool VoicePauseRunning() { return Services().soundWaitDepth && Services().soundWaitDepth() > 0; }
}  // namespace

void ReceptionPanel::OnPanelCommand(int id) {
  if (VoicePauseRunning()) {
    // Not now, inside the voice's wait, but as soon as it is over.
    pendingCommand_ = id;
    return;
  }
  // Cleared before the command runs, so a timer step during it cannot start it a second time.
  pendingCommand_ = 0;
  if (id < 100) id = MapControlId(id);
  if (window_ != 0) platform::SetCurrentPort(window_);
  OnCommand(id);
}

void ReceptionPanel::OnCommand(int id) {
  if (settings_ == nullptr) return;
  if (id >= kItemFirstRoom && id <= kItemRules && stayEnded_) {
    platform::Beep(1);
    return;
  }
  if (window_ != 0) platform::SetCurrentPort(window_);
  if (Services().stopAllMovies) Services().stopAllMovies();
  // Held for the whole command, since a dialog may let timer steps through; OnTimer then plays no
  // clip and runs no pending command. Each way out below has to release it.
  movieLock_ = true;
  // Any command makes the greeting pointless. If it has not played yet, nextClipMark_ is still -1
  // and the idle clock starts at a later timer step.
  introDone_ = true;
  // When the hook returns false the table stays, and the command goes on below with the current
  // one.
  if (id >= kItemFirstRoom && id <= kItemLastRoom && tableView_ != nullptr &&
      ChosenGameKind() != tableView_->GetGameId() && ReceptionHooks().switchGame &&
      ReceptionHooks().switchGame(ChosenGameKind(), id)) {
    // The table changes over to the ticked game, whose reception enters
    // the room.
    movieLock_ = false;
    return;
  }
  if (id == kItemFirstRoom) {
    HideControls();
    if (tableView_ != nullptr) tableView_->setNeedsMeter(needsMeter_);
    if (window_ != 0) {
      EraseArea(host::GetClientRect(window_));
      InvalidateWindow();
    }
    // The learning room is free: it sets the stake and its modifiers to zero and bypasses
    // EnterRoom, which would charge the capital.
    settings_->SetI32(Preferences::kStakePerPoint, 0);
    settings_->SetI16(kModifierBits, 0);
    SetMode(kModeLearning);
    // The learning room forgives a wrongly played card.
    switch (ChosenGameKind()) {
      case 0: settings_->SetI16(Preferences::kDiscardedLost, 0); break;
      case 1:
        if (doppelkopfRules_ != nullptr) {
          platform::DoppelkopfRules(doppelkopfRules_).SetI16(platform::DoppelkopfRules::kWrongCardLoses, 0);
        }
        break;
      default:
        if (schafkopfRules_ != nullptr) {
          platform::SchafkopfRules(schafkopfRules_).SetI16(platform::SchafkopfRules::kWrongCardLoses, 0);
        }
        break;
    }
    if (tableView_ != nullptr) {
      tableView_->SetRoom(kRoomLernen);
      tableView_->SetPhase(kPhaseReady, false);
    }
  } else if (id > kItemFirstRoom && id <= kItemLastRoom) {
    // The first button is the learning room, so the second one gives room 2, the lowest with a
    // stake range.
    const int room = id - kItemFirstRoom + 1;
    PrepareRoom(room, true);
    RoomDialogs().gameKind = ChosenGameKind();
    // 1 enters the room and -1 ends the stay in the cemetery; any other result leaves the player
    // at the reception with the controls as they are.
    const int r = ReceptionHooks().showEntranceDialog ? ReceptionHooks().showEntranceDialog(room, tableView_)
                                                       : DefaultEntrance(room);
    if (r == 1) {
      EnterRoom(room);
    } else if (r == -1) {
      SendToCemetery(kCauseRefused);
      EndStay(settings_);
      if (tableView_ != nullptr) tableView_->SetPhase(kPhaseCemetery, false);
      DisableControls();
    }
  } else if (id == kItemReturnFlight) {
    // The stay ends only if the hook reports the flight as taken; otherwise the reception carries
    // on.
    if (ReceptionHooks().showReturnFlight && ReceptionHooks().showReturnFlight(settings_->Capital())) {
      EndStay(settings_);
      DisableControls();
    }
  } else if (id == kItemMeal) {
    if (ReceptionHooks().showRestaurant && ReceptionHooks().showRestaurant(ownMeter_.get())) {
      if (panel_ != 0) {
        // Only the meter's place is invalidated; the paint message then redraws the board and the
        // meter with its new levels.
        const host::Rect meter = host::GetItemRect(panel_, kItemMeterArea);
        host::InvalidateRect(panel_, &meter, true);
      }
      ShowCapital();
      if (Services().writeSettings) Services().writeSettings();
    }
  } else if (id >= kItemSkat && id <= kItemSchafkopf) {
    if (panel_ != 0) {
      for (int k = kItemSkat; k <= kItemSchafkopf; ++k) host::SetItemCheck(panel_, k, k == id ? 1 : 0);
    }
  } else if (id == kItemRules) {
    if (ReceptionHooks().runRulesDialog) ReceptionHooks().runRulesDialog(ChosenGameKind());
  }
  movieLock_ = false;
}

void ReceptionPanel::Click(int x, int y, bool) {
  // A click on a disabled control reaches the panel: it beeps.
  if (panel_ == 0) return;
  for (int id : kPanelButtons) {
    // Hidden and enabled controls are passed over, so only a visible disabled one can beep.
    if (!host::IsItemVisible(panel_, id) || host::IsItemEnabled(panel_, id)) continue;
    if (host::GetItemRect(panel_, id).Contains({x, y})) {
      platform::Beep(1);
      return;
    }
  }
}

// --- Timer ------------------------------------------------------------------------

void ReceptionPanel::OnTimer(int32_t now, int flag) {
  TableView::OnTimer(now, flag);
  if (ownMeter_ != nullptr && ownMeter_->dead() && tableView_ != nullptr) {
    // Died at the reception: the table goes to the cemetery once.
    if (!deathHandled_) {
      // Set before the phase change, so a timer step that arrives during it does not send the
      // table there twice.
      deathHandled_ = true;
      tableView_->SetPhase(kPhaseCemetery, false);
      DisableControls();
    }
    // After a death no held-back command and no idle clip may run any more.
    return;
  }
  // The lock is checked as well, so a held-back command cannot start inside one that is still
  // running.
  if (pendingCommand_ != 0 && !VoicePauseRunning() && !movieLock_) {
    OnPanelCommand(pendingCommand_);
    return;
  }
  if (movieLock_) return;
  // Idle clips: the first after 150 ticks at the reception, then one every
  // 900 ticks, measured from the end of the previous clip.
  auto play = [this](int clip, int sound) {
    if (Services().playMovie) Services().playMovie(window_, clip, 0, sound, -1, 0, 0);
  };
  if (!introDone_) {
    if (introMark_ == -1) {
      // -1 means the clock has not started; the first timer step merely records the time.
      introMark_ = now;
      return;
    }
    if (now - introMark_ > 150) {
      // The greeting would be refused while another window (a start-up
      // dialog) is active: it waits until the program is active again.
      const host::WindowId active = host::GetActiveWindow();
      // introMark_ stays as it is, so the greeting is tried again at each timer step and plays as
      // soon as the program is active.
      if (active == 0 || (active != window_ && active != MainWindow)) return;
      introDone_ = true;
      movieLock_ = true;
      play(43, 1425);
      movieLock_ = false;
      // The clock is read anew because `now` dates from before the clip. The mark lies 600 ticks
      // ahead and the test below wants more than 900 past it, so the next clip comes over 1500
      // ticks after the greeting.
      nextClipMark_ = platform::TickCount() + 600;
    }
    return;
  }
  if (nextClipMark_ == -1) {
    nextClipMark_ = now;
    return;
  }
  if (now - nextClipMark_ > 900) {
    // Of the eleven values 0 to 5 choose clip 47, 6 to 9 clip 45 and 10 clip 46, so their chances
    // are 6, 4 and 1 in 11. Mod keeps a negative random number in this range.
    const int r = Mod(platform::Random(), 11);
    movieLock_ = true;
    play(r <= 5 ? 47 : r <= 9 ? 45 : 46, 0);
    movieLock_ = false;
    nextClipMark_ = platform::TickCount() + 900;
  }
}

// --- Drawing ----------------------------------------------------------------------

void ReceptionPanel::Draw(const host::Rect&) {
  if (window_ == 0) return;
  // The controls come up with the first drawing after Init or after a return from a room, since
  // both leave them hidden.
  if (!shown_) ShowControls();
  if (lobby_ != nullptr) platform::DrawPictureOn(window_, lobby_, lobbyRect_.left, lobbyRect_.top);
  if (floor_ != nullptr) platform::DrawPictureOn(window_, floor_, floorRect_.left, floorRect_.top);
  PaintBoard();
  ShowCapital();
  DrawPlayingTime();
}

void ReceptionPanel::DrawBackdrop() {
  if (window_ != 0 && lobby_ != nullptr) platform::DrawPictureOn(window_, lobby_, lobbyRect_.left, lobbyRect_.top);
}

void ReceptionPanel::DrawPlayingTime() {
  if (panel_ == 0) return;
  const int32_t seconds = tableView_ != nullptr ? tableView_->PlayingSeconds() : 0;
  host::SetItemText(panel_, kItemPlayingTime, ClockText(seconds));
}

void ReceptionPanel::DrawNeedsMeter() {
  // The meter stands on the board, which is the panel dialog's picture.
  if (needsMeter_ == nullptr || panel_ == 0 || !shown_) return;
  // The rectangle is in the panel's coordinates, as the meter is drawn into the panel; meterRect_
  // would be shifted by the board's position in the table window.
  needsMeter_->Draw(panel_, host::GetItemRect(panel_, kItemMeterArea));
}

void ReceptionPanel::PaintBoard() {
  if (panel_ != 0 && board_ != nullptr) platform::DrawPictureOn(panel_, board_, 0, 0);
  // The meter follows the board picture, which would otherwise cover it.
  DrawNeedsMeter();
}

intptr_t ReceptionPanel::PanelProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  auto it = PanelsByWindow().find(window);
  ReceptionPanel* panel = it != PanelsByWindow().end() ? it->second : nullptr;
  switch (message) {
    case host::kMsgInitDialog:
      return 0;
    case host::kMsgPaint:
      host::BeginPaint(window);
      if (panel != nullptr) panel->PaintBoard();
      host::EndPaint(window);
      return 0;
    case host::kMsgCommand:
      if (panel != nullptr) panel->OnPanelCommand(host::LowWord(wParam));
      return 1;
    case host::kMsgLButtonDown:
      if (panel != nullptr) {
        const host::Point p = host::UnpackPoint(lParam);
        panel->Click(p.x, p.y, false);
      }
      return 0;
    case host::kMsgCtlColorDialog:
      // The hollow brush leaves the background unpainted, so the board picture shows through
      // behind the controls.
      return host::BrushCode(host::Brush::Hollow());
    case host::kMsgCtlColorStatic:
      return host::BrushCode(host::Brush::Hollow());
    default:
      return 0;
  }
}

void ReceptionPanel::SetTableView(TableView* view) {
  tableView_ = view;
  // A null view is stored but leaves the ticked game as it was.
  if (panel_ != 0 && view != nullptr) {
    const int kind = std::clamp(view->GetGameId(), 0, 2);
    for (int k = 0; k < 3; ++k) host::SetItemCheck(panel_, kItemSkat + k, k == kind ? 1 : 0);
  }
}

// Gives null when the table belongs to another game.
SkatTableView* ReceptionPanel::tableView() const { return dynamic_cast<SkatTableView*>(tableView_); }

// --- The table window with its reception ------------------------------------------

host::WindowId OpenSkatTableWithReception(game::SkatGame* game, platform::Preferences* settings,
                                          host::WindowId parent, bool newGame, bool loading) {
  auto* panel = new ReceptionPanel;
  const host::WindowId window = OpenSkatTableWindow(game, settings, parent, newGame, loading, panel);
  SkatTableViewWin* view = CurrentSkatTable();
  // The panel has been taken over only if the current table holds it as its extra view. Otherwise
  // it still belongs to this function and is deleted here.
  if (window == 0 || view == nullptr || view->extra() != panel) {
    delete panel;
    return window;
  }
  // A new game after the end of a stay (or at the very first start)
  // begins a new stay with fresh start values.
  const bool randomise = newGame && settings != nullptr && !StayRunning(*settings);
  panel->Init(game, settings, platform::DoppelkopfRulesRecord(), platform::SchafkopfRulesRecord(), window,
              randomise);
  // Follows Init, because the game button can be ticked only once the dialog exists.
  panel->SetTableView(view);
  // Wherever the table goes to the cemetery, the stay ends there.
  Services().enableReceptionButtons = [](TableView* reception) {
    // The callback captures nothing and works on the view it is given; a null pointer or a view of
    // another type is ignored.
    if (auto* p = dynamic_cast<ReceptionPanel*>(reception)) {
      EndStay(p->settings());
      p->DisableControls();
    }
  };
  WindowTable[kSlotReception] = window;
  WindowObjectTable[kSlotReception] = panel;
  host::InvalidateRect(window, nullptr, true);
  return window;
}

}  // namespace ui
