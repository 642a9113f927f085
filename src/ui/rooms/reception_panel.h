// The reception of the rooms world (window slot 16 of the table window):
// the lobby, floor and board pictures of the room size, the eight room
// buttons, "Rückflug", "Mahlzeit", the choice of the card game with its
// "Regeln", the capital line and the playing time. A click on a room
// button prepares and enters that room: the Skat table goes to "ready".
//
// The panel's controls live in a child dialog (template 1407) laid over
// the board picture, so that the table dialog itself keeps only the
// table's own controls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/types.h"
#include "ui/rooms/needs_meter.h"
#include "ui/table_view.h"

namespace game {
class SkatGame;
}

namespace ui {

class SkatTableView;

// The rooms of the reception buttons 257..264.
enum RoomKind : int {
  kRoomLernen = 1,
  kRoomFreizeit = 2,
  kRoomClub = 3,
  kRoomHoliday = 4,
  kRoomSlumber = 5,
  kRoomZocker = 6,
  kRoomAbenteuer = 7,
  kRoomDeath = 8,
};

// The reception's controls.
enum ReceptionItem : int {
  kReceptionDialog = 1407,
  kItemCapitalLine = 254,
  kItemMeterArea = 255,
  kItemPlayingTime = 256,
  kItemFirstRoom = 257,  // 257..264: rooms 1..8
  kItemLastRoom = 264,
  kItemReturnFlight = 265,  // "Rückflug"
  kItemMeal = 266,          // "Mahlzeit"
  kItemSkat = 267,
  kItemDoppelkopf = 268,
  kItemSchafkopf = 269,
  kItemRules = 270,         // "Regeln"
};

// The stake range of a room in currency units: per point by the card game
// chosen (0 Skat, 1 Doppelkopf, 2 Schafkopf), or per game won. Rooms
// outside 2..8 give 0 - 0; an unknown game kind beeps and gives 0 - 0.
void GetRoomStakeRange(int room, double& min, double& max, int gameKind, bool perPoint);

// The dialogs of the rooms (ui/room_dialogs.h) and the competition start
// are installed by the program (InstallRoomDialogs and the frame). Left
// empty: the entrance accepts a room the capital can afford (with the
// stake in the middle of its range) and refuses it on the third attempt
// when the capital cannot; the others do nothing (the return flight is
// refused).
struct ReceptionServices {
  // 1 entered, 0 cancelled, -1 refused.
  std::function<int(int room, TableView* view)> showEntranceDialog;
  std::function<void(int cause)> showCemetery;
  std::function<bool(double capital)> showReturnFlight;
  // Buys through the meter; true when the meter and capital may have changed.
  std::function<bool(NeedsMeter* meter)> showRestaurant;
  std::function<void(int gameKind)> runRulesDialog;
  // Food or drink run low (hungry: the food is the low one).
  std::function<void(int room, bool hungry)> showBodyAndSoulWarning;
  // The information windows close before the cemetery.
  std::function<void()> closeInfoWindows;
  // League or cup entered from a room: the competition server starts.
  std::function<void()> startCompetition;
  // A room is entered with another card game ticked than the table's: the
  // program changes the table over to that game and enters the room there
  // (`command` the room button). False: the table stays and the room is
  // entered with its own game.
  std::function<bool(int gameKind, int command)> switchGame;
  // Whether the program has a table for the card game (its radio button is
  // disabled otherwise); left empty, every game is offered.
  std::function<bool(int gameKind)> gameAvailable;
};
ReceptionServices& ReceptionHooks();

class ReceptionPanel : public TableView {
 public:
  ReceptionPanel() = default;
  ~ReceptionPanel() override;
  ReceptionPanel(const ReceptionPanel&) = delete;
  ReceptionPanel& operator=(const ReceptionPanel&) = delete;

  // Window-controller slots.
  void LayoutControls(bool) override { LayoutPanel(); }
  void Draw(const host::Rect& rect) override;
  void Click(int x, int y, bool doubleClick) override;
  void Key(int) override {}
  void Command(int id) override { OnPanelCommand(id); }
  // Table-view slots.
  void HideGameControls() override {}
  void SetRoom(int) override {}
  void DrawNeedsMeter() override;
  void OnTimer(int32_t now, int flag) override;

  // The table window, the settings and the two four-player rule records
  // (they may be null); with randomise the first-start capital is drawn.
  void Init(game::CardGame* game, platform::Preferences* settings, uint8_t* doppelkopfRules,
            uint8_t* schafkopfRules, host::WindowId tableWindow, bool randomise);
  // The table whose reception this is; its game's radio button is ticked.
  void SetTableView(TableView* view);
  void HideControls();
  void ShowControls();
  void DisableControls();
  void ShowCapital();
  void LayoutPanel();
  void SetMode(int playMode);
  void PrepareRoom(int room, bool resetMode);
  void EnterRoom(int room);
  void OnCommand(int id);
  void OnPanelCommand(int id);
  static int MapControlId(int id) { return id >= 257 && id <= 270 ? id : 0; }
  void DrawBackdrop();
  void DrawPlayingTime();
  // First-start values of the capital and the needs.
  void RandomiseStart();

  // What tests and the frame read.
  host::WindowId panelDialog() const { return panel_; }
  SkatTableView* tableView() const;
  TableView* anyTableView() const { return tableView_; }
  const host::Rect& lobbyRect() const { return lobbyRect_; }
  const host::Rect& floorRect() const { return floorRect_; }
  const host::Rect& boardRect() const { return boardRect_; }
  const host::Rect& meterRect() const { return meterRect_; }
  bool controlsShown() const { return shown_; }
  bool stayEnded() const { return stayEnded_; }
  int refusals() const { return refusals_; }
  int32_t introMark() const { return introMark_; }
  int32_t nextClipMark() const { return nextClipMark_; }
  bool introDone() const { return introDone_; }
  bool deathHandled() const { return deathHandled_; }
  int pendingCommand() const { return pendingCommand_; }
  // The panel's needs meter (rooms mode only).
  NeedsMeter* meter() const { return ownMeter_.get(); }
  // The chosen card game: 0 Skat, 1 Doppelkopf, 2 Schafkopf.
  int ChosenGameKind() const;
  // The picture id offset of the room size (b in 1402 + b).
  static int PictureOffset(int roomSize);
  std::string CurrencyName() const;

  // The panel dialog's procedure (commands, clicks and paint of the board).
  static intptr_t PanelProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);

 private:
  int DefaultEntrance(int room);
  void PaintBoard();
  void ReleasePictures();

  uint8_t* doppelkopfRules_ = nullptr;
  uint8_t* schafkopfRules_ = nullptr;
  host::WindowId panel_ = 0;  // the child dialog with the controls
  TableView* tableView_ = nullptr;
  host::Rect lobbyRect_{};  // 1402 + b
  host::Rect floorRect_{};  // 1404 + b
  host::Rect boardRect_{};  // 1403 + b
  host::Rect meterRect_{};
  platform::Picture* lobby_ = nullptr;
  platform::Picture* floor_ = nullptr;
  platform::Picture* board_ = nullptr;
  int loadedSize_ = -1;
  bool introDone_ = false;
  int32_t introMark_ = -1;
  int32_t nextClipMark_ = -1;
  bool movieLock_ = false;
  // A control pressed while a voice line played (the greeting): carried
  // out by the first timer step after the line, so that the click counts.
  int pendingCommand_ = 0;
  bool deathHandled_ = false;
  bool shown_ = false;
  bool stayEnded_ = false;
  int refusals_ = 0;
  bool initialised_ = false;
  std::unique_ptr<NeedsMeter> ownMeter_;
};

// Opens the Skat table window with a reception panel in slot 16 (rooms
// mode); the window tables own both views. Answers the window or 0.
host::WindowId OpenSkatTableWithReception(game::SkatGame* game, platform::Preferences* settings,
                                          host::WindowId parent, bool newGame, bool loading);

}  // namespace ui
