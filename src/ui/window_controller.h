// The view object behind every window of the program, the tables that
// map window slots to windows and views, and the few program-wide flags
// and waits that every window consults (open game, unsaved changes,
// deferred save, the nesting of Delay).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/resource_types.h"
#include "host/types.h"

namespace game {
class CardGame;
}
namespace platform {
class Preferences;
}

namespace ui {

// The fixed index of every child window into WindowTable and
// WindowObjectTable.
enum WindowSlot : int {
  kSlotTable = 0,
  kSlotLastTrick = 1,
  kSlotPlayedCards = 2,
  kSlotResults = 3,
  kSlotOpenCards1 = 4,
  kSlotOpenCards2 = 5,
  kSlotMatchDay = 6,
  kSlotLeagueTable = 7,
  kSlotCupTable = 8,
  kSlotStatistics = 10,
  kSlotManualDeal = 12,
  kSlotOpenCards3 = 14,
  kSlotHints = 15,
  kSlotReception = 16,
};
inline constexpr int kWindowSlotCount = 18;

// Room sizes (settings offset 1558).
inline constexpr int kRoomMedium = 0;  // 800 x 600
inline constexpr int kRoomSmall = 1;   // 640 x 480
inline constexpr int kRoomLarge = 2;   // 1024 x 768
inline constexpr int kRoomHuge = 3;

class WindowController {
 public:
  // Only the class table; Attach sets the fields.
  WindowController() = default;
  WindowController(const WindowController&) = delete;
  WindowController& operator=(const WindowController&) = delete;

  // 0..2: the root operations.
  virtual WindowController* Initialize() { return this; }
  virtual ~WindowController();
  virtual void Ignore(intptr_t) {}

  // 3: stores the links, clears both flags, the selection and the saved clip.
  virtual void Attach(game::CardGame* game, platform::Preferences* settings, host::WindowId window,
                      void* extra);
  // 4: the display suffix of a player kind ("Leicht.(E)"), empty for kinds
  // without one.
  virtual void StrengthName(std::string& out, int kind);
  // 5
  virtual void LayoutControls(bool rememberRects) {}
  // 6: the content size by room size, lowered by ContentHeightReduction.
  virtual void GetContentRect(host::Rect& rect);
  // 7, 8
  virtual void ClearSelection() { selectedItem_ = -1; }
  virtual void SetSelection(int16_t item) { selectedItem_ = item; }
  // 9: invalidates the whole client area.
  virtual void InvalidateWindow();
  // 10: erases the rectangle (white).
  virtual void EraseArea(const host::Rect& rect);
  // 11
  virtual bool Print(int a, int b) { return false; }
  // 12
  virtual void Draw(const host::Rect& rect) {}
  // 13: item 0 erases, 1..32 the small picture of that card, 33 the back.
  virtual void DrawPictureItem(int item, const host::Rect& rect);
  // 14: item -1..37: card faces in the size the rectangle allows, the back,
  // the three further table pictures.
  virtual void DrawCardItem(int item, const host::Rect& rect);
  // 15..20
  virtual void DefaultButton() {}
  virtual void CancelButton() {}
  virtual void Click(int x, int y, bool doubleClick) {}
  virtual void Key(int code) {}  // 28..31 are the arrow keys
  virtual void Command(int id) {}
  virtual void Refresh() {}
  // 21: the game's ClaimRest.
  virtual bool ClaimRest(int seat, int flag);
  // 22..27
  virtual void GiveUp(int a, int b, int c) {}
  virtual void UpdateTitle() {}
  virtual void SetPhase(int phase, bool restoring) {}
  virtual void UpdateMenus() {}
  virtual void StartTable() {}
  virtual void Spare27(int a) {}

  // While another window draws over this one: saves the current port's
  // clip and excludes this window's client area; RestoreClip undoes it.
  void SaveClipExcludingWindow();
  void RestoreClip();

  game::CardGame* game() const { return game_; }
  platform::Preferences* settings() const { return settings_; }
  int16_t selectedItem() const { return selectedItem_; }
  bool smallCards() const { return smallCards_; }
  void setSmallCards(bool on) { smallCards_ = on; }
  bool fullSize() const { return fullSize_; }
  void setFullSize(bool on) { fullSize_ = on; }
  host::WindowId window() const { return window_; }
  void* extra() const { return extra_; }

 protected:
  game::CardGame* game_ = nullptr;
  platform::Preferences* settings_ = nullptr;
  int16_t selectedItem_ = -1;
  bool smallCards_ = false;
  bool fullSize_ = false;
  host::WindowId window_ = 0;
  void* extra_ = nullptr;

 private:
  struct SavedClip;
  SavedClip* savedClip_ = nullptr;
  bool clipSaved_ = false;
};

// Desktop width the content height reduction compares with; the host's
// screen width unless a caller (a test) sets another.
int DesktopWidth();
void SetDesktopWidthForTesting(int width);

// 0 for the small room and when "reduziere um Taskbarhöhe" (1834) is off;
// otherwise 0 when the desktop is at least 60 pixels wider than the
// content, else 25 for the large rooms and 20 for the medium one.
int ContentHeightReduction(const platform::Preferences& settings, int contentWidth);

// --- Window tables -------------------------------------------------------

// One window per slot; 0 = none. Entry 16 holds the table window while the
// reception panel lives in it.
extern std::array<host::WindowId, kWindowSlotCount> WindowTable;

// The views of the windows in WindowTable (same index) and, as entries 18
// and 19, the main window's client origin.
struct WindowObjects {
  std::array<WindowController*, kWindowSlotCount> views{};
  int32_t originX = 0;  // entry 18
  int32_t originY = 0;  // entry 19
  WindowController*& operator[](int slot) { return views[slot]; }
};
extern WindowObjects WindowObjectTable;

// The game-table window while it exists.
extern host::WindowId TableWindow;

// --- Program-wide state the windows share --------------------------------
// (RoomsMode, QuitRequest and EnglishBuild are platform's globals;
// ServerTableActive is the game layer's.)

extern host::WindowId MainWindow;
extern host::MenuId MainMenu;
extern const host::res::AcceleratorTable* MainAccelerators;  // table 100, or null
extern uint8_t Quitting;        // the quit command runs: timer and activation ignored
extern uint8_t GameOpen;        // a game table is open
extern uint8_t GameChanged;     // the open game has unsaved changes
extern uint8_t DeferredSave;    // a save asked for inside a nested loop (2: "Speichern unter")
extern uint8_t TableGameKind;   // GameKind of the open table; 1 during start-up
extern uint8_t OpenWithSettings;  // "Öffnen" with Shift: take the file's settings
extern int32_t DelayDepth;      // running Delay loops

// Waits `ticks` 1/60 s. Below 30 ticks a busy wait; otherwise a nested
// message loop that ends within one timer period before the full time.
void Delay(int32_t ticks);

// --- Window placements -----------------------------------------------------

// Moves the window to the slot's stored top-left (off-screen places become
// (10, 40)); nothing when no placement is stored (top 0).
void RestoreWindowPlacement(host::WindowId window, int slot);
// Stores the window's screen rectangle; slot 0 keeps only the size.
void SaveWindowPlacement(host::WindowId window, int slot);

// Unless a quit is requested: invalidates every open child window but the
// table; slots 3 and 6 only with withResults, 7 and 8 only with withTables.
void RedrawWindows(bool withResults, bool withTables);
// Invalidates every open window that has a view.
void InvalidateAllWindows();

// Hooks the game and the competition call; they do nothing.
void GameEventHook(int a, int b);
void ServerResultHook(void* p);
void TableDrawHook();

}  // namespace ui
