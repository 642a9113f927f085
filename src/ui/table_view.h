// The base of every card-table view (the Skat table, the reception panel,
// the four-player tables): the table's pictures by room and size, the
// geometry of the table elements, status line and header, the clock, the
// hand marker, the seats' last-card pictures, the hit test of the table
// regions, the automatic continue, the idle reminder, the window title,
// the question before leaving a room, the stake of one game and the
// notice shown every so many games.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/table_layout.h"
#include "ui/window_controller.h"

namespace platform {
struct Picture;
}

namespace ui {

// The game phases of a table.
enum TablePhase : uint8_t {
  kPhaseReady = 0,
  kPhaseBidding = 1,
  kPhaseDeclaring = 2,
  kPhasePlaying = 3,
  kPhaseGameOver = 4,
  kPhase5 = 5,
  kPhase6 = 6,
  kPhaseReception = 7,
  kPhaseDealing = 8,
  kPhaseCemetery = 9,
  kPhaseSeriesOver = 10,
};

// The hunger-and-thirst meter the reception panel attaches to a table
// (ui/needs_meter.h).
class NeedsMeter;

// What a table calls in the program around it: the sound player, the
// movie list and the competition object live in higher layers, which
// install these functions. Left empty, a call does nothing (or answers
// the neutral value).
struct TableServices {
  std::function<void(int sound, int person)> playSound;
  std::function<void()> stopSound;
  // (window, clip code, position, voice, person, wait, stop with sound);
  // answers whether the clip plays.
  std::function<bool(host::WindowId, int, int, int, int, int, int)> playMovie;
  std::function<void()> stopAllMovies;
  std::function<int()> soundWaitDepth;
  // The competition: the cup's repechage has begun; the series of this
  // table is over.
  std::function<bool()> cupRepechage;
  std::function<bool()> sessionOverForTable;
  // The games of a pairing in league and cup mode (0: unknown).
  std::function<int()> gamesPerPairing;
  std::function<void()> showUpgradeNotice;
  std::function<bool()> writeSettings;
  // Phase 9 (the cemetery): the reception panel shows its buttons, disabled
  // for good (the stay has ended).
  std::function<void(class TableView* panel)> enableReceptionButtons;
  // A clip centred on an area of a dialog (client coordinates); answers
  // whether it plays. Left empty, the dialog plays it with playMovie.
  std::function<bool(host::WindowId, int clip, const host::Rect& area)> playMovieOver;
};
TableServices& Services();

// Where the current play mode of the settings (offset 1560) points.
inline constexpr int kModeNormal = 1;
inline constexpr int kModeLeague = 2;
inline constexpr int kModeLearning = 4;
inline constexpr int kModeCup = 8;

// The table background without room pictures (settings word 1708 = 0): a
// plain table without the rooms' seat and last-card pictures.
inline constexpr int kPlainBackground = 3042;

class TableView : public WindowController {
 public:
  TableView() = default;
  ~TableView() override;

  // 12, 23, 24 (OnPhaseChange in the base).
  void Draw(const host::Rect& rect) override;
  void UpdateTitle() override;
  void SetPhase(int phase, bool restoring) override { OnPhaseChange(phase, restoring); }
  virtual void OnPhaseChange(int phase, bool restoring);

  // 28..85.
  virtual void Init(game::CardGame* game, platform::Preferences* settings, host::WindowId window,
                    void* extra, bool flag);
  virtual int GetGameId() { return 0; }
  virtual void HideGameControls() {}
  virtual void PlayGameOverVoice();
  virtual void DrawStatusLine();
  virtual void DrawHeader();
  virtual void InvalidateStatus();
  virtual int StatusLineIndent() { return 0; }
  virtual void DrawMoods(const host::Rect& rect, int ignored, int phase, const int16_t counts[4]);
  virtual void DrawPlayerInfo() { DrawHandMarker(); }
  virtual int GetRoom() { return 0; }
  virtual int HitTest(int x, int y);
  virtual void StartAutoContinue();
  virtual void StopAutoContinue();
  virtual uint32_t GetViewTag();
  virtual bool IsGameRunning() { return false; }
  virtual void GetTableAreaRect(host::Rect& rect) {}
  virtual void Spare45(int) {}
  virtual int GetSeatCount() { return 3; }
  virtual int BackgroundPictureId(bool secondVariant);
  virtual void SetRoom(int room) {}
  virtual void UseDeckResources() {}
  virtual void EndDeckResources() {}
  virtual void UsePictureResources() {}
  virtual void EndPictureResources() {}
  virtual void UseExtraResources() {}
  virtual void EndExtraResources() {}
  virtual bool HasExtraResources() { return false; }
  virtual void GetElementRect(int element, host::Rect& rect);
  virtual int GetGameKind() { return 0; }
  virtual void InvalidateTableArea();
  virtual void InvalidateArea(bool whole);
  virtual void ShowFinalStanding() {}
  virtual void OnTrickDone() {}
  virtual void Suggest();
  virtual void ToggleOpenCards(bool) {}
  virtual void ReplayGame(bool) {}
  virtual void SayKontraRe() {}
  virtual void SetPhaseByte(int) {}
  virtual void RegroupControls() {}
  virtual void DrawNeedsMeter();
  virtual void ResetIdleTimer();
  virtual void SetIdleTick(int32_t tick) { lastActivity_ = tick; }
  virtual void IdleReminder(int32_t now, int32_t delay, int variants);
  virtual void OnTimer(int32_t now, int x);
  virtual void LeaveTable() {}
  virtual bool IsStakePerPoint() { return false; }
  // What leaving the room in the auction costs in hundredths of the
  // currency, when the table knows it (a stake per point: the penalty
  // points are booked and settled at once); -1 when it does not.
  virtual int64_t AuctionLeavingCost() { return -1; }
  virtual void SetResultSeat(int) {}
  virtual void OnGameResult(const int32_t values[8]) {}
  virtual void OnTrickTaken(int) {}
  virtual void OnSeatCard(int seat, int card) {}
  virtual void OnTrickContinue() {}
  virtual void OnSeriesEnd() {}
  virtual void OnSeatBid(int seat, int bid) {}
  virtual void OnSeatAnswer(int seat, int answer) {}
  virtual void OnSeatDeclared(int a, int b, int c, int d) {}
  virtual void OnSeatKontra(int) {}
  virtual void OnSeatCommand(int a, int b, int c) {}
  // The play time of the table's game in seconds (the reception shows it).
  virtual int32_t PlayingSeconds() { return 0; }

  // Non-virtual operations.
  void LoadTablePictures();
  void FreeTablePictures();
  host::Rect StatusRect();
  // Whether a text with its baseline at (x, y) lies on the status bar.
  bool OnStatusBar(int x, int y);
  // Draws the text at the pen in the status bar's light colour, so that
  // it reads on the dark bar.
  static void DrawStatusTextAtPen(const std::string& text);
  int TextBaselineOffset() const;
  void DrawClock(int32_t seconds, const host::Rect& rect);
  // " 1:05" for 65 seconds, "  1: 2:05" from an hour on.
  static std::string ClockText(int32_t seconds);
  void SetLabelFont() const;
  void SetLargeLabelFont() const;
  void DrawElementPicture(int element, host::Rect& rect);
  void DrawFittedLabel(int elementCode, const std::string& text, bool remember);
  // The text of a seat's speech bubble (the element as drawn), made smaller
  // until it fits and, when even the smaller sizes are too wide, broken at
  // blanks and after hyphens onto more lines, so that it never runs past
  // the bubble's edges.
  void DrawBubbleText(int element, const std::string& text, bool remember = false);
  // The same inside a given rectangle (a bubble picture wider than its element).
  void DrawBubbleTextIn(const host::Rect& rect, const std::string& text);
  void AddDirtyRect(const host::Rect& rect);
  void ShowHandMarker(int position);
  void HideHandMarker();
  void DrawHandMarker();
  void BottomCenterRect(const platform::Picture* picture, host::Rect& rect);
  static int RoomBackgroundIndex(int roomKind);
  void PlayDealingScene(int dealer);
  bool ConfirmLeaveRoom(int phase);
  // The stake of one game in the table's room; the entrance asks for the
  // room about to be entered.
  int32_t EffectiveStake(int ignored, int32_t stake);
  int32_t EffectiveStakeInRoom(int room, int32_t stake);
  void SetExternalBidding(bool on) { externalBidding_ = on; }
  void MaybeShowUpgradeHint();
  int16_t CurrentRoomBackground() { return int16_t(RoomBackgroundIndex(GetRoom())); }

  // State the subclasses and tests read.
  int RoomSize() const;
  platform::Picture* ElementPicture(int element) const {
    return element >= 0 && element < kTableElementCount ? elements_[size_t(element)] : nullptr;
  }
  platform::Picture* BackgroundPicture() const { return background_; }
  platform::Picture* SecondBackgroundPicture() const { return background2_; }
  platform::Picture* TablePicture() const { return tablePicture_; }
  platform::Picture* StatusBarPicture() const { return statusBar_; }
  int32_t autoContinueStart() const { return autoStart_; }
  int16_t autoContinueExtra() const { return autoExtra_; }
  int32_t lastActivity() const { return lastActivity_; }
  int32_t lastRemark() const { return lastRemark_; }
  int16_t reminderCount() const { return reminderCount_; }
  void setReminderCount(int16_t n) { reminderCount_ = n; }
  int16_t markerPosition() const { return markerPosition_; }
  int16_t markerSeat() const { return markerSeat_; }
  // The player panel's box on screen, empty while none shows.
  const host::Rect& panelRect() const { return panelRect_; }
  const host::Rect& markerRect() const { return markerRect_; }
  bool tableActive() const { return tableActive_ != 0; }
  void setNeedsMeter(NeedsMeter* meter) { needsMeter_ = meter; }
  NeedsMeter* needsMeter() const { return needsMeter_; }
  void setMatchDay(int16_t day) { matchDay_ = day; }
  bool competitionTable() const { return competitionTable_ != 0; }
  void setCompetitionTable(bool on) { competitionTable_ = on ? 1 : 0; }
  bool seriesEnded() const { return seriesEnded_ != 0; }
  void setSeriesEnded(bool on) { seriesEnded_ = on ? 1 : 0; }
  const std::vector<host::Rect>& dirtyRects() const { return dirtyRects_; }
  void clearDirtyRects() { dirtyRects_.clear(); }
  // The three status texts the table fills.
  std::array<std::string, 3>& statusTexts() { return statusTexts_; }

 protected:
  TableView* ReceptionPanel() const { return static_cast<TableView*>(extra_); }

  NeedsMeter* needsMeter_ = nullptr;
  platform::Picture* marker_ = nullptr;
  uint8_t markerShown_ = 0;
  host::Rect markerRect_{};
  // The player panel's box last drawn (repainted away when the marker goes).
  host::Rect panelRect_{};
  int16_t markerPosition_ = -1;
  int16_t markerSeat_ = -1;
  platform::Picture* tablePicture_ = nullptr;
  platform::Picture* background_ = nullptr;
  platform::Picture* background2_ = nullptr;
  platform::Picture* picture3040_ = nullptr;
  platform::Picture* picture3041_ = nullptr;
  platform::Picture* subclassPicture1_ = nullptr;
  platform::Picture* subclassPicture2_ = nullptr;
  platform::Picture* statusBar_ = nullptr;
  platform::Picture* corner_ = nullptr;
  host::Rect statusRect_{};
  host::Rect headerRect_{};
  std::array<platform::Picture*, kTableElementCount> elements_{};
  int16_t matchDay_ = -1;
  int32_t autoStart_ = -1;
  int16_t autoExtra_ = 0;
  int32_t lastActivity_ = -1;
  int32_t lastRemark_ = -1;
  int16_t reminderCount_ = 0;
  uint8_t tableActive_ = 0;
  uint8_t flag1_ = 0;
  uint8_t flag2_ = 0;
  uint8_t seriesEnded_ = 0;  // the series of this table has ended
  uint8_t competitionTable_ = 0;
  std::vector<host::Rect> dirtyRects_;
  bool externalBidding_ = false;
  std::array<std::string, 3> statusTexts_;
  std::string title_;
};

// The picture index of a game-kind mask (suits, Grand, the Null variants,
// Ramsch, all passed); -1 for none.
int GameKindSymbolIndex(int mask, bool germanSuits);

// Windows-1252 text of a number.
std::string NumberText(long value);

}  // namespace ui
