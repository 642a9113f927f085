// The view of the Skat table window (dialog 1406, window slot 0): the
// local player's hand, the skat, the trick and the panels, the table's
// controls in every room size, and the drawing of the whole table with
// the settlement of a finished game. SkatTableViewWin adds the mouse
// routing, dragging a card with an inverted frame, the keyboard focus and
// the end-of-series rule of the window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "league/seat_window.h"
#include "ui/seat_badge.h"
#include "ui/table_view.h"

namespace game {
class SkatGame;
}

namespace ui {

// The table dialog and its items.
inline constexpr int kTableDialog = 1406;
enum TableItem : int {
  kItemNewDeal = 201,     // "Neuausteilen"
  kItemHigher = 202,      // "Höher"
  kItemPass = 203,        // "Passe"
  kItemBidList = 204,
  kItemContinue = 205,    // "Weiter"
  kItemDiscard = 206,     // "Drücken"
  kItemHand = 207,        // "Handspiel"
  kItemOuvert = 208,      // "Offen"
  kItemSchneider = 209,
  kItemSchwarz = 210,
  kItemGameList = 211,
  kItemTakeSkat = 212,    // "Aufnehmen"
  kItemLeaveSkat = 213,   // "Liegenlassen"
  kItemHold = 214,        // "Habe ich"
  kItemBegin = 215,       // "Beginn"
};

// The program-wide texts the Skat table fills: the game names (list 1501
// items 11..28), the German suit names and "Bockrunde".
inline constexpr int kGameNameCount = 18;
extern std::array<std::string, kGameNameCount> GameNames;
extern std::array<std::string, 4> GermanSuitNames;
// The name of a game by its game-name index: 18..21 are the German suit
// names, which are kept apart from the table; "" outside both.
const std::string& GameName(int index);
extern std::string BockrundeText;

class SkatTableView : public TableView {
 public:
  SkatTableView() = default;
  ~SkatTableView() override;

  // Window-controller slots.
  void LayoutControls(bool updateScale) override;
  void GetContentRect(host::Rect& rect) override { WindowController::GetContentRect(rect); }
  void Draw(const host::Rect& rect) override;
  void DrawCardItem(int item, const host::Rect& rect) override;
  void SetPhase(int phase, bool restoring) override;
  void StartTable() override;

  // Table-view slots.
  void HideGameControls() override;
  void DrawHeader() override;
  int GetRoom() override { return room_; }
  uint32_t GetViewTag() override;
  bool IsGameRunning() override { return phase_ != kPhaseReady; }
  void GetTableAreaRect(host::Rect& rect) override;
  void SetRoom(int room) override;
  void DrawNeedsMeter() override;
  int StatusLineIndent() override;
  // Room kept at the right end of the status bar for "Weiter".
  int ClockInset();
  void SetPhaseByte(int phase) override { phase_ = uint8_t(phase); }
  bool IsStakePerPoint() override;
  int64_t AuctionLeavingCost() override;
  void SetResultSeat(int seat) override;
  int32_t PlayingSeconds() override { return playSeconds(); }

  // 86..104.
  virtual void Init(game::SkatGame* game, platform::Preferences* settings, host::WindowId window,
                    void* document, bool loading, TableView* receptionPanel, bool newGame);
  virtual void FillBidList();
  virtual void LayoutCardRects();
  virtual int CardSpacing(int cardWidth);
  virtual double CardScale();
  virtual void FillGameCombo();
  virtual void ResetForDeal();
  virtual void DrawTricks(bool animate);
  virtual void DrawSkatArea(bool clip);

  // Drawing.
  void DrawHand(const uint8_t hand[10]);
  void DrawGameLine(int x, int y);
  void DrawHeaderCounters();
  void DrawHandDecoration();
  void DrawSettlement();
  // The player panel: the texts of the seat the hand marker points at.
  void DrawPlayerInfo() override;
  std::vector<std::string> PlayerInfoLines(int seat);
  host::Rect PlayerInfoRect(int seat, int lines);
  const std::vector<std::string>& playerInfoLines() const { return playerInfoLines_; }
  void DrawSeriesEndNote();
  // What the phases of the auction and the declaration add: the skat
  // place with the seats' speech and the bid line; the label "Was spielen
  // Sie?" with the two skat cards.
  virtual void DrawBiddingArea();
  virtual void DrawDeclarationArea();
  // The index into GameNames of the declared game, -1 for none.
  int GameNameIndex();

  // --- Phases and the auction (skat_table_phases.cpp) ---
  // One step of the local seat in the auction: 0 passes, 1 holds, 2 starts
  // the auction, 18 and more bids that value. Answers EvaluateAuction.
  virtual int AdvanceBidding(int answer);
  // The winning seat 0..2, -1 when all passed, -2 while the auction runs.
  int EvaluateAuction();
  void BidBetweenComputers(int bidder, int answerer);
  void ComputerRaises(int seat);
  void SeatAnswersBid(int seat, int value);
  void ShowBidControls();
  void ShowAnswerControls();
  void EnableBidControls(bool disable);
  void UpdateBidControlsEnabled();
  void ChooseLocalBidControls();
  virtual void DrawSeatBid(const host::Rect& rect, int seat);
  void RedrawSeatBid(int seat);
  void ShowSeatBidValue(int value, int seat);
  void ShowSeatPass(int seat);
  void ShowSeatHold(int seat);
  void DrawSeatSpeech(int seat, const std::string& text);
  // The seats speak in bubbles: the element a seat's bidding speech stands
  // in (the large rooms use the wide bubbles 36..39), the area its bubble
  // covers, and the bubble drawn with the text inside it.
  int BidSpeechElement(int seat) const;
  host::Rect SpeechArea(int element);
  void DrawSpeechBubble(int element, const std::string& text);
  // The picture of a speech element. The right opponent's wide bubble
  // (element 39) is the left one's (36) turned over, so that both
  // opponents speak in bubbles of one size.
  const platform::Picture* SpeechPicture(int element);
  // Where that picture is drawn for the element.
  host::Rect SpeechPictureRect(int element, const platform::Picture* picture);
  void DrawBidLine();
  void RedrawBiddingArea();
  // Phase 3 entered: the declaration is made and the first trick starts
  // (restoring: the stored trick is shown again).
  void EnterPlay(bool restoring);
  // The voices of a declared game (a computer declarer's or Ramsch).
  void AnnounceGame();
  // "Aufnehmen" (false) or "Liegenlassen" (true) after the local seat won.
  void TakeGame(bool hand);
  // The Null entries of combo 211 that the bid leaves, as the indices of
  // the full list (0..9) kept for a Hand game or not.
  static std::vector<int> GameComboEntries(bool hand, int bid);

  // --- Commands, card play and the end of a game (skat_table_play.cpp) ---
  void Command(int id) override;
  // The declaration word of combo 211 and the boxes 207-210: -1 nothing
  // chosen, -2 an unknown entry.
  virtual int ReadDeclaration();
  virtual void ShowDeclaration(int mask);
  // The local player's card; false when it was refused (`continuing` false
  // when the refusal lost the game).
  virtual bool PlayCard(int card, bool& continuing);
  virtual void StartNextTrick(bool redraw);
  void SayKontraRe() override;
  void OnSeatKontra(int seat) override;
  bool IsKontraTimely();
  bool ClaimRest(int unsafe, int seat) override;
  // Whether the series of this table is over (the competition's end rule on
  // the score sheet).
  bool SeriesOver();
  // Menu 706: asks, checks the local declarer's claim and books it.
  void ClaimRemainingTricks();
  void LeaveTable() override;
  void GiveUp(int seat, int wrongCard, int hard) override;
  void ReplayGame(bool ask) override;
  void Suggest() override;
  void ToggleOpenCards(bool toggle) override;
  virtual void RefreshOpenCards() { ToggleOpenCards(false); }
  void UpdateMenus() override;
  void ShowFinalStanding() override;
  virtual void ClearDiscardChoice(bool redraw);
  host::Rect TrickCardRect(int seat) { return trickPlace(seat); }

  // --- The own seat of a competition table (skat_table_seat.cpp) ---
  // What the competition server registers for this view's seat.
  league::SeatWindow* SeatLink();
  // A deal of the competition: the window's game takes exactly these
  // cards and the auction begins.
  void ReceiveDeal(const league::SeatDeal& deal);
  void OnSeatBid(int seat, int value) override;
  void OnSeatAnswer(int seat, int passed) override;
  void OnSeatDeclared(int mask, int card1, int card2, int seat) override;
  void OnSeatCard(int seat, int card) override;
  void OnTrickTaken(int leader) override;
  void OnTrickContinue() override;
  void OnGameResult(const int32_t values[8]) override;
  void OnSeriesEnd() override;
  void OnSeatGiveUp(int seat, int flag);
  void OnSeatClaim(bool unsafe, int seat);
  void OnCompetitionNotice(int code);
  void OnCompetitionEnded(int seat);
  // Reports of the local seat's auction steps to the competition server.
  void EnableWhileLocalSpeaks();
  // The seat bidding to the local seat, whom a hold answers (0: none).
  int HoldTarget();
  // The addressed seat and the listener flag of a local pass.
  std::pair<int, int> PassTarget();
  // Whether the local seat may play now (every seat before it in the
  // current trick has played); always true outside server mode.
  bool LocalSeatsTurn();
  // A competition deal restored in trick play goes on at the table: the
  // table shows the restored game and takes the person's cards again.
  void ContinueRestoredDeal();
  // The local seat won the auction and is choosing its game.
  bool LocalSeatDeclares() const;
  // The match day of the last new pairing dealt by the competition.
  int competitionMatchDay() const { return competitionMatchDay_; }
  // The competition's end dialog last shown: 134 league, 133 cup, 0 none.
  int lastEndDialog() const { return lastEndDialog_; }

  // --- Input (skat_table_input.cpp) ---
  void Click(int x, int y, bool doubleClick) override;
  void Key(int code) override;
  void DefaultButton() override;
  void CancelButton() override;
  int HitTest(int x, int y) override;
  // A hand place (1..10) or skat place (11, 12) clicked, dropped or chosen
  // by the cursor; `play` acts on it (plays or marks) when it is selected.
  virtual void PlayCardAt(host::Point point, int code, bool play);
  virtual void MarkSkatCard(int card, const host::Rect& rect);
  // A button press on a place (hand index 0..9, skat places 10 and 11);
  // the portable class acts on it at once, the Windows class drags.
  virtual void DragCard(host::Point point, uint32_t message, int index);
  void SetSelection(int16_t card) override;
  bool CommandForKey(int action);
  int CursorIndex();
  void CursorLeft(bool jump);
  void CursorRight(bool jump);
  void OnTimer(int32_t now, int flag) override;
  void OnTrickDone() override;
  // The card of a hand (1..10) or skat (11, 12) place, 0 for none.
  int CardAtPlace(int code);
  host::Rect PlaceRect(int code);

  // Geometry and state.
  game::SkatGame* skatGame() const { return skatGame_; }
  uint8_t phase() const { return phase_; }
  const host::Rect& handRect(int i) const { return handRects_[size_t(i)]; }
  const host::Rect& skatPlace(int i) const { return skatPlaces_[size_t(i)]; }
  const host::Rect& trickPlace(int seat) const { return trickPlaces_[size_t(seat)]; }
  const host::Rect& drawnHandRect(int i) const { return drawnHandRects_[size_t(i)]; }
  host::Rect DeclarationPanelRect();
  bool scaledCards() const { return scaledCards_ != 0; }
  bool continuePending() const { return continuePending_ != 0; }
  void setContinuePending(bool on) { continuePending_ = on ? 1 : 0; }
  bool givenUp() const { return givenUp_ != 0; }
  void setGivenUp(bool on) { givenUp_ = on ? 1 : 0; }
  bool sortedDisplay() const { return sortedDisplay_ != 0; }
  bool bockrunde() const { return bockrunde_ != 0; }
  bool passed(int seat) const { return passed_[size_t(seat)] != 0; }
  bool rearhandWaiting(int seat) const { return rearhandWaiting_[size_t(seat)] != 0; }
  int markedSkatCard(int i) const { return markedSkat_[size_t(i)]; }
  bool cardClicksAllowed() const { return cardClicksAllowed_ != 0; }
  // The speech last drawn over each seat (empty: none), for a look from
  // outside.
  const std::string& seatSpeech(int seat) const { return seatSpeech_[size_t(seat)]; }
  void setBockrunde(bool on) { bockrunde_ = on ? 1 : 0; }
  int16_t bidCount() const { return bidCount_; }
  const std::string& speechText(int i) const { return speech_[size_t(i)]; }
  const std::string& skatLabel() const { return skatLabel_; }
  void setMarkedSkatCard(int i, int card) { markedSkat_[size_t(i)] = uint8_t(card); }
  void setAwaitingServerResult(bool on) { awaitingResult_ = on; }
  int32_t playSeconds() const { return playSeconds_; }
  // Brings the game's play seconds up to the clock.
  void AdvancePlayClock();
  SeatPositionBadge* badge() { return badge_.get(); }
  // A new trick: every seat's first card is voiced again, and the seats'
  // card-appearance flags (mood picture before the card) are set as asked.
  void ClearCardVoices() { cardVoiced_.fill(0); }
  void setCardAppearance(int seat, bool on) {
    if (seat >= 0 && seat < 3) cardAppearance_[size_t(seat)] = on ? 1 : 0;
  }
  // The lines of the last settlement, as drawn (for a look from outside).
  const std::vector<std::string>& settlementLines() const { return settlementLines_; }
  // The normal, small and full-size card sizes of the current room size.
  host::Rect NormalCardRect();
  host::Rect SmallCardRect();
  host::Rect FullCardRect();
  bool FullSizeOwnCards();

 protected:
  void MoveItemBy(int id, int dx, int dy);
  host::Rect ItemRect(int id);
  void DrawText(int x, int y, const std::string& text);
  void DrawTextRight(int right, int y, const std::string& text);
  std::string SeatName(int seat);
  int StoredGameCard(int card) const;

  game::SkatGame* skatGame_ = nullptr;
  void* document_ = nullptr;
  int room_ = 0;
  std::vector<std::string> playerInfoLines_;  // the player panel as drawn last
  platform::Picture* settlementPicture_ = nullptr;
  uint8_t phase_ = kPhaseReady;
  std::array<host::Rect, 10> handRects_{};
  std::array<host::Rect, 2> skatPlaces_{};
  host::Rect selectionRect_{};
  uint8_t sortedDisplay_ = 1;
  uint8_t givenUp_ = 0;
  std::array<std::string, 5> speech_;
  std::array<uint8_t, 3> passed_{};
  std::array<uint8_t, 3> rearhandWaiting_{};
  uint8_t bidModePending_ = 1;
  uint8_t answerModePending_ = 1;
  std::array<uint8_t, 2> markedSkat_{};
  std::array<host::Rect, 2> markedSkatRects_{};
  std::string skatLabel_;
  std::array<host::Rect, 3> trickPlaces_{};
  uint8_t continuePending_ = 0;
  uint32_t bidComboId_ = kItemBidList;
  uint32_t gameComboId_ = kItemGameList;
  int16_t bidCount_ = 0;
  std::array<uint8_t, 3> cardAppearance_{};
  uint8_t scaledCards_ = 0;
  uint8_t cardClicksAllowed_ = 1;
  uint8_t biddingDrawing_ = 1;
  uint8_t speechOn_ = 1;
  std::unique_ptr<SeatPositionBadge> badge_;
  platform::Picture* trickPicture_ = nullptr;
  std::array<platform::Picture*, 4> seatPictures_{};
  platform::Picture* declarationPicture_ = nullptr;
  std::array<host::Rect, 10> drawnHandRects_{};
  std::array<uint8_t, 3> cardVoiced_{};
  uint8_t bockrunde_ = 0;
  std::array<std::string, 2> restCardLabels_;
  bool awaitingResult_ = false;
  bool bidControlLock_ = false;
  std::vector<std::string> settlementLines_;
  std::array<std::string, 3> seatSpeech_;
  int32_t actedAt_ = -1;        // the tick of the last press that played or marked
  host::Point actedPoint_{};
  int16_t lastDrawnSeconds_ = -1;
  int32_t playSeconds_ = 0;                    // the table's play clock
  platform::Picture* padPicture_ = nullptr;    // 3211 beside the hand
  platform::Picture* cupPicture_ = nullptr;    // 3210 left of the hand
  std::shared_ptr<platform::Picture> rightBubble_;      // element 36's bubble turned over
  const platform::Picture* rightBubbleSource_ = nullptr;  // the picture it was made from
  std::unique_ptr<league::SeatWindow> seatLink_;
  bool serverDeal_ = false;     // the next deal is the one the competition delivered
  int competitionMatchDay_ = 0;
  bool endShown_ = false;
  int lastEndDialog_ = 0;
};

class SkatTableViewWin : public SkatTableView {
 public:
  void Key(int code) override;
  void StartTable() override;
  void UseDeckResources() override {}
  void EndDeckResources() override {}
  void UsePictureResources() override {}
  void EndPictureResources() override {}
  void UseExtraResources() override {}
  void EndExtraResources() override {}
  void ShowFinalStanding() override;
  void RegroupControls() override;
  void IdleReminder(int32_t now, int32_t delay, int variants) override;
  void FillBidList() override;
  // The Windows form of the card drag: an inverted frame follows the mouse.
  void DragCard(host::Point point, uint32_t message, int index) override;
  // 105: the table window's mouse messages.
  virtual void RouteMouse(host::Point point, uint32_t message, bool doubleClick);
  // Where a card goes once it has been clicked or dropped (the card-play
  // rules fill it).
  // Left empty, the view's own PlayCardAt takes it (index is the hand
  // index 0..9, or 10 and 11 for the skat places).
  std::function<void(host::Point, int index, bool dropped)> playCardAt;
  std::function<void(int x, int y, bool doubleClick)> onClick;

  bool dragActive() const { return dragActive_ != 0; }
  int16_t draggedIndex() const { return draggedIndex_; }

 private:
  void InvertDragFrame(host::Point at);

  uint8_t dragActive_ = 0;
  host::Point dragStart_{};
  host::Point dragLast_{};
  int16_t draggedIndex_ = -1;
  bool frameDrawn_ = false;
  bool pressedOnSelection_ = false;
};

}  // namespace ui
