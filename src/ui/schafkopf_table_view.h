// The Schafkopf table view: the play question ("Ich spiele" / "Weiter")
// with each seat's answer, the compulsory-solo question, the game choice
// with its combo box of games and the four suit buttons, the call of an As,
// the continue question when others bid, trick play with the called-ace
// rules, the game line, the result panel with the booked row, giving up and
// the end of a series. SchafkopfTableViewWin adds the filling of the game
// combo box, dragging a card and the mouse routing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "brain/brain_types.h"
#include "ui/four_player_table_view.h"

namespace schafkopf {
class SchafkopfGame;
struct CalledCard;
}  // namespace schafkopf

namespace ui {

// The Schafkopf table dialog and its items.
inline constexpr int kSchafkopfDialog = 1508;
enum SchafkopfItem : int {
  kItemSkPlay = 130,          // "Ich spiele": answer 2
  kItemSkPass = 131,          // "Weiter": answer 1
  kItemSkGiveUpBid = 133,     // gives up the bid in the game choice
  kItemSkSuitFirst = 135,     // 135..138 Schellen, Herz, Gras, Eichel
  kItemSkGameCombo = 139,
  kItemSkConfirm = 140,       // confirms the game or the call
  kItemSkRoundDone = 141,     // continue after a round
  kItemSkSoloDone = 142,      // continue after the compulsory-solo round
  kItemSkSoloYes = 143,       // answer 128
  kItemSkSoloNo = 144,        // answer 4
  kItemSkStock = 145,         // "Stock": answer 1, then 3
  kItemSkNoPartner = 146,     // USA rules: no partner
  kItemSkHochzeit = 147,      // USA rules: Hochzeit
  kItemSkPlayQuestion = 148,  // text of the play question
  kItemSkChoiceText = 149,    // text of the game choice or the call
  kItemSkSoloQuestion = 150,  // text of the compulsory-solo question
};

// The rank of a game in the bidding: a lower rank outbids a higher one.
// 60 for no game; a Tout ranks below 30, a plain game from 30 up.
int SchafkopfGameRank(uint32_t kind);
// Gives the announcement items of the shared four-player menu back their
// Doppelkopf texts once the Schafkopf table closes.
void RestoreDoppelkopfAnnouncementTexts();

class SchafkopfTableView : public FourPlayerTableView {
 public:
  SchafkopfTableView() = default;
  ~SchafkopfTableView() override;

  // ---- overrides ----
  int GetGameId() override { return 2; }
  int GetGameKind() override { return 2; }
  void Draw(const host::Rect& rect) override;
  void DefaultButton() override;
  void CancelButton() override;
  void Key(int key) override;
  void SetPhase(int phase, bool restoring) override;
  void StartTable() override;
  void HideGameControls() override;
  void ToggleOpenCards(bool) override;
  int CardStep(int cardWidth) override;
  void PlacePhaseControls() override;
  int CommandForKey(int key) override;
  void HandleCommand(int id) override;
  void GetTrickCards(int cards[4], int& leader) override;
  void ContinuePlay() override;
  bool PlayCard(int card, bool& redraw, bool sameAsPrevious) override;
  void DrawGameInfo() override;
  void DrawGameKind(int a, int b) override;
  void DrawResultPanel(host::Rect& rect) override;
  void Suggest() override;
  void GiveUp(int seat, int wrongCard, int noQuestion) override;
  void ShowFinalStanding() override;
  void PrepareReplay() override;
  bool SettleLeaving(int phase, int32_t amount) override;
  // The play time advances with the timer and the clock shows it.
  void OnTimer(int32_t now, int flag) override;
  int BiddingStateWord() override;
  // The announcement items of the four-player menu stand for the doubling
  // here: 1301 Kontra, 1302 Re, 1303 Supra, 1304 Resupra (the others off).
  void UpdateMenus() override;
  // Which doubling (0 Kontra .. 3 Resupra) the local player may announce now.
  bool MayAnnounceDoubling(int level);
  // Makes that doubling from the menu; false when it is not allowed now.
  bool AnnounceDoubling(int level);

  // ---- the view's own operations ----
  virtual void Init(schafkopf::SchafkopfGame* game, platform::Preferences* settings, host::WindowId window,
                    void* document, bool restoring, TableView* receptionPanel, bool newGame);
  virtual void FillGameCombo(uint32_t kind) {}
  virtual void UpdateSuitButtons(int code);
  virtual void RunAnnouncementRound(bool voice);
  virtual void FinishAnnouncementRound();
  virtual void ShowAnnouncementButtons(bool enable);
  virtual void RunCompulsorySoloRound(bool voice);
  virtual void FinishCompulsorySoloRound();
  virtual void ShowCompulsorySoloQuestion(bool enable);
  virtual void RunGameChoiceRound(bool voice);
  virtual void ShowGameChoice();
  virtual void ShowCallChoice();
  virtual void ShowContinueQuestion(bool enable);
  virtual void DrawSeatAnswer(int seat);
  virtual std::string GameKindText(uint32_t kind, int suit);
  virtual bool ReadGameChoice(brain::GameChoice& out);
  virtual bool ReadCalledCard(schafkopf::CalledCard& out);

  // ---- state tests read ----
  schafkopf::SchafkopfGame* schafGame() const { return schafGame_; }
  int16_t gameChoiceCode(int row) const { return row >= 0 && row < 28 ? gameChoiceCodes_[size_t(row)] : -1; }
  bool endedEarly() const { return endedEarly_ != 0; }
  // The texts of the seats' bubbles as last drawn ("" none).
  const std::string& seatBubble(int seat) const { return bubbles_[size_t(seat & 3)]; }
  // The texts the result panel wrote, one per line.
  const std::vector<std::string>& resultLines() const { return resultLines_; }
  // The question the panel shows now ("" none).
  std::string QuestionText() const;

 protected:
  // The rounds' answer to the game choice of the local seat once every
  // seat has named its game: the seat with the lowest rank keeps the bid.
  void SettleGameChoice();
  // Under the USA rules a seat's "Ich spiele" in the play question ends the
  // round at once; true when it did.
  bool UsaRulesEndRound(int seat);
  // After a round: the game evaluates it and the table moves on.
  void EndRound();
  void DrawQuestionTexts();
  std::string SuitName(int suit) const;
  bool Active(int id) const;
  void ComputerCardsUntilLocal();
  void AfterCards(int& known, int& partnerKnown);

  schafkopf::SchafkopfGame* schafGame_ = nullptr;
  uint8_t endedEarly_ = 0;
  int gameComboId_ = kItemSkGameCombo;
  std::string sayLabel_;
  std::array<int16_t, 28> gameChoiceCodes_{};
  std::array<std::string, 4> bubbles_{};
  std::vector<std::string> resultLines_;
  uint8_t continueQuestionVoiced_ = 0;
  int16_t continueQuestionDepth_ = 0;
};

class SchafkopfTableViewWin : public SchafkopfTableView {
 public:
  SchafkopfTableViewWin();

  void Init(schafkopf::SchafkopfGame* game, platform::Preferences* settings, host::WindowId window, void* document,
            bool restoring, TableView* receptionPanel, bool newGame) override;
  void Key(int key) override;
  void StartTable() override;
  void ShowFinalStanding() override;
  void RegroupControls() override;
  void DragCard(int x, int y, int place) override;
  void FillGameCombo(uint32_t kind) override;
  void UpdateSuitButtons(int value) override;
  virtual void MouseEvent(int x, int y, bool doubleClick, uint32_t message);

  bool dragging() const { return dragging_ != 0; }

 private:
  void DrawDragFrame(const host::Point& offset);

  uint8_t dragging_ = 0;
  host::Point dragStart_{};
  host::Point dragPoint_{};
  int16_t dragPlace_ = 0;
  bool dragMoved_ = false;
};

}  // namespace ui
