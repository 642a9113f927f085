// The table view of the four-seat card games: the local player at the
// bottom (seat 0), seat 1 left, seat 2 at the top, seat 3 right; the own
// hand of up to 12 cards in two rows (or one overlapping row of big cards),
// the trick with one place per seat, the taken-trick piles and the hand
// pictures of the other seats, the two control panels, the result panel,
// the seat badge and the view's own phase. The Doppelkopf view
// (doppelkopf_table_view.h) derives from it and supplies the game's hooks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "league/seat_window.h"
#include "ui/seat_badge.h"
#include "ui/table_view.h"

namespace doppelkopf {
class DoppelkopfGame;
class FourPlayerGame;
}
namespace platform {
struct Picture;
}

namespace ui {

// The four-player table dialog and the items every four-player view uses.
inline constexpr int kFourPlayerDialog = 1506;
enum FourPlayerItem : int {
  kItemFpEvaluate = 100,     // "Weiter" of the reservation question
  kItemFpHealthy = 101,      // "Gesund"
  kItemFpReservation = 102,  // "Vorbehalt"
  kItemFpQuestion = 103,     // frame of the reservation question
  kItemFpChoiceLabel = 104,  // frame of "Was spielen Sie?"
  kItemFpSuitFirst = 105,    // 105..108 the suit radio buttons
  kItemFpConfirm = 109,      // confirm the chosen game
  kItemFpEvaluate2 = 110,    // "Weiter" of the second question group
  kItemFpNo = 111,           // "Nein"
  kItemFpYes = 112,          // "Ja"
  kItemFpQuestion2 = 113,    // frame of the second question
  kItemFpUnused = 114,
  kItemFpContinue = 115,     // "Weiter" after a trick
  kItemFpNextGame = 116,     // "Neu Austeilen"
  kItemFpGameCombo = 117,
};

// Menu commands of the four-player tables.
enum FourPlayerMenuCommand : int {
  kCmdFpSuggest = 1201,
  kCmdFpTinyCards = 1202,
  kCmdFpRoomFlag = 1203,  // flips the Doppelkopf rules' room flag (outside the rooms)
  kCmdFpNewDeal = 1204,
  kCmdFpReplay = 1205,
  kCmdFpGiveUp = 1206,
  kCmdFpReception = 1209,
  kCmdFpRestaurant = 1210,
  kCmdFpAnnounceFirst = 1301,  // 1301..1306 announcements 0..5
  kCmdFpSau = 1308,
  kCmdFpSupersau = 1309,
  kCmdFpNextAnnouncement = 1310,  // the next level of the own party (the F5 key)
  kCmdFpStatistics = 1402,
  kCmdFpLastTrick = 1403,
  kCmdFpPlayedCards = 1404,
  kCmdFpScoreSheet = 1405,
  kCmdFpManualDeal = 1406,
  kCmdFpCardHints = 1407,
  kCmdFpOpenCardsFirst = 1412,  // 1412..1414 seats 1..3
  kCmdFpPreviewFirst = 1601,    // 1601..1624 the solo previews
  kCmdFpPreviewLast = 1624,
};

class FourPlayerTableView : public TableView {
 public:
  FourPlayerTableView() = default;
  ~FourPlayerTableView() override;

  // ---- window-controller and table-view operations ----
  void LayoutControls(bool relayout) override;
  void GetContentRect(host::Rect& rect) override { WindowController::GetContentRect(rect); }
  void SetSelection(int16_t card) override;
  void Draw(const host::Rect& rect) override;
  void DrawCardItem(int card, const host::Rect& rect) override;
  void DefaultButton() override;
  void Click(int x, int y, bool doubleClick) override;
  void Key(int key) override;
  void Command(int id) override;
  void SetPhase(int phase, bool restoring) override;
  void UpdateMenus() override;
  void HideGameControls() override;
  int StatusLineIndent() override;
  void DrawHeader() override;
  int GetRoom() override;
  int HitTest(int x, int y) override;
  // The table layout with the four-seat tables' own places (bubbles, the
  // far seat's hand, the trick piles).
  void GetElementRect(int element, host::Rect& rect) override;
  bool IsGameRunning() override { return phase_ != kPhaseReady; }
  void GetTableAreaRect(host::Rect& rect) override;
  int GetSeatCount() override { return 4; }
  int BackgroundPictureId(bool secondVariant) override { return TableView::BackgroundPictureId(secondVariant); }
  void SetRoom(int room) override;
  int GetGameKind() override { return 1; }
  void OnTrickDone() override;
  void ReplayGame(bool ask) override;
  void SetPhaseByte(int phase) override { phase_ = uint8_t(phase); }
  void OnTimer(int32_t now, int flag) override;
  void LeaveTable() override;
  // The series at this table has come to its end (the competition's end
  // rule, the target or the time limit).
  bool SeriesOver();
  // The competition's end dialog last shown here: 133 the cup's winner,
  // 134 the league's final table, 0 none yet.
  int lastEndDialog() const { return lastEndDialog_; }
  bool IsStakePerPoint() override;
  // Whether the person may lay out the deal by hand now (menu 1406): while
  // the cards are dealt and the reservations run, outside the rooms or in
  // the learning room, and not at a table that plays a competition's deals.
  virtual bool ManualDealOpen() { return phase_ == kPhaseBidding && ManualDealAtThisTable(); }
  // The table's part of that: the room and the competition.
  bool ManualDealAtThisTable();
  void SetResultSeat(int seat) override;
  int32_t PlayingSeconds() override;

  // ---- the four-player operations ----
  virtual void Init(doppelkopf::FourPlayerGame* game, platform::Preferences* settings, host::WindowId window,
                    void* document, int handSize, bool restoring, TableView* receptionPanel, bool newGame);
  virtual bool SettleLeaving(int phase, int32_t amount);
  virtual int CardStep(int cardWidth) { return 0; }
  virtual void LayoutOneRowHand();
  virtual void PlacePhaseControls() {}
  virtual void UpdateHook() {}
  virtual double CardScale();
  virtual void GetTrickCards(int cards[4], int& leader) {}
  virtual void SeatTrickRect(host::Rect& rect, int seat);
  virtual void Announce(int kind) {}
  virtual void PreviewGameChoice(int menuId) {}
  virtual void ShowGameChoice(bool marriage) {}
  virtual void VoiceGameKind() {}
  virtual void ContinuePlay();
  virtual void DrawGameInfo() {}
  virtual void DrawBockRounds() {}
  virtual void DrawGameKind(int a, int b) {}
  virtual void DrawGameCounter();
  // The series' end rule and its number of games, from the game's own rule
  // record.
  virtual void SeriesEndRule(int& endRule, int& gameCount);
  virtual void DrawExchangeCards() {}
  virtual void DrawSeatCard(int seat, int card, bool pause, bool animate);
  virtual void ShowNewAnnouncement() {}
  virtual void DrawTrick();
  virtual void DrawHand(const uint8_t* cards);
  virtual void DrawResultPanel(host::Rect& rect);
  virtual void DrawTableExtras() {}
  virtual int CommandForKey(int key);
  virtual void HandleCommand(int id);
  virtual void PlayCardAt(int x, int y, int place, bool play);
  virtual void DragCard(int x, int y, int place);
  virtual int SelectedCardIndex();
  virtual int PreviousCardIndex(bool otherRow);
  virtual int NextCardIndex(bool otherRow);
  virtual bool PollAnnouncements() { return false; }
  virtual bool PlayCard(int card, bool& redraw, bool sameAsPrevious) { return false; }
  virtual void PrepareReplay() {}
  // The game's bidding state word (the rounds before play).
  virtual int BiddingStateWord();
  // The number of cards each seat holds.
  void SeatCardCounts(int out[4]);

  // ---- operations the game views call ----
  void ChoicePanelRect(host::Rect& rect);
  void QuestionPanelRect(host::Rect& rect);
  // The room the needs meter takes at the window's right edge (0 without).
  int NeedsMeterWidth(const host::Rect& client) const;
  // Whether a panel fits in the band beside the hand, below the status bar.
  bool FitsBesideHand(const host::Rect& panel, const host::Rect& hand, const host::Rect& client, int meter);
  void PlaceContinueButton();
  void HandArea(host::Rect& rect);
  // The lowest row of the hand ends here: inside the window's client area.
  int HandBottom();
  // Places the next-game button on the result panel.
  void PlaceNextGameButton();
  // The text's rectangle in the current font, at its baseline.
  void DrawTextAt(int x, int y, const std::string& text);
  // The player panel: a framed white box from `rect`'s top left, kept on
  // the table, holding the lines (each 14 pixels in, its baseline the
  // given step below the one before, the first 20 below the top), with the
  // dealer's or the next dealer's marker in its lower right corner.
  void DrawPlayerPanel(const host::Rect& rect, const std::vector<std::pair<std::string, int>>& lines,
                       platform::Picture* marker);
  // The same in a colour of its own (texts on the dark wood panels).
  // With `halo` a white rim around the text (text on a card face).
  void DrawColoredText(int x, int y, const std::string& text, host::Color colour, bool halo = false);
  std::string SeatName(int seat);
  // Whether a Delay loop is running (card and answer input is refused).
  static bool Waiting() { return DelayDepth > 0; }

  // ---- state the game views and tests read ----
  uint8_t phase() const { return phase_; }
  int handSize() const { return handSize_; }
  bool continuePending() const { return continuePending_ != 0; }
  bool inputEnabled() const { return inputEnabled_ != 0; }
  const host::Rect& cardRect(int place) const { return cardRects_[size_t(place)]; }
  const host::Rect& trickRect(int index) const { return trickRects_[size_t(index)]; }
  const host::Rect& selectedRect() const { return selectedRect_; }
  doppelkopf::DoppelkopfGame* fourGame() const { return fourGame_; }
  // The table's game: the Doppelkopf or the Schafkopf game.
  doppelkopf::FourPlayerGame* tableGame() const { return tableGame_; }
  SeatPositionBadge* badge() const { return badge_.get(); }
  bool oneRowHand() const;
  // The seat's card of the current trick has been drawn on the table.
  bool seatCardShown(int seat) const { return seat >= 0 && seat < 4 && seatVoiced_[size_t(seat)] != 0; }

  // ---- the own seat of a competition's four-seat table
  // (four_player_table_seat.cpp): the competition deals the pairing's games
  // to this table, whose game plays them; each game's end goes back with the
  // table's score list, and the table is ready for the next deal with the
  // next-game button.
  league::SeatWindow* SeatLink();
  // Whether this view is the competition's own seat in a league or cup.
  bool CompetitionSeat() const;
  // The competition's items: the next pairing and the change of match day
  // on once the person's pairing is over, and every competition item off
  // at the reception and in the cemetery (where the Doppelkopf view stops
  // before the base's menu rules).
  void UpdateCompetitionMenus();
  void ReceiveFourSeatDeal(const league::FourSeatDeal& deal);
  // A saved competition opened again: the phase of the deal its game held
  // when it was saved (0 none under way); the competition then asks whether
  // the table goes on with it (ContinueRestoredFourSeatDeal) instead of
  // dealing the pairing's game anew.
  void setRestoredDealPhase(int phase) { restoredDealPhase_ = int16_t(phase); }
  bool ContinueRestoredFourSeatDeal(const league::FourSeatDeal& deal);
  void OnCompetitionSeriesEnd();
  void OnCompetitionNotice(int code);
  void OnCompetitionEnded(int seat);
  bool seriesEnded() const { return seriesEnded_ != 0; }

 protected:
  // The game's hand of the local seat, 0 for an empty place.
  void LocalHand(uint8_t out[12]);
  bool SoundPlaying() const;
  bool Setting(int offset) const;

  // The Doppelkopf game (null at a Schafkopf table) and the table's game.
  doppelkopf::DoppelkopfGame* fourGame_ = nullptr;
  doppelkopf::FourPlayerGame* tableGame_ = nullptr;
  int16_t handSize_ = 12;
  platform::Picture* resultPanelPicture_ = nullptr;
  platform::Picture* questionPanelPicture_ = nullptr;
  platform::Picture* choicePanelPicture_ = nullptr;
  void* document_ = nullptr;
  uint8_t phase_ = kPhaseReady;
  std::array<host::Rect, 12> cardRects_{};
  std::array<host::Rect, 12> visibleRects_{};
  host::Rect selectedRect_{};
  std::array<host::Rect, 4> trickRects_{};  // top, left, bottom, right
  uint8_t continuePending_ = 0;
  uint8_t cardsEnlarged_ = 0;
  uint8_t inputEnabled_ = 1;
  uint8_t handsShown_ = 0;
  std::unique_ptr<SeatPositionBadge> badge_;
  std::array<platform::Picture*, 4> suitPictures_{};
  int32_t cardPlayTick_ = 0;
  std::array<uint8_t, 4> seatVoiced_{};
  int room_ = 0;
  // The competition's seat link, the end of the pairing, the competition's
  // end dialog shown once.
  std::unique_ptr<league::SeatWindow> seatLink_;
  uint8_t seriesEnded_ = 0;
  bool endShown_ = false;
  int lastEndDialog_ = 0;
  int16_t restoredDealPhase_ = 0;

 private:
  // The game's end to the competition (after the game booked its row).
  void ReportGameEndToCompetition();
  // "Neu Austeilen" at a competition table: ready for the pairing's next
  // deal, or the note that the pairing is over.
  void NextGameAtCompetition();
};

}  // namespace ui
