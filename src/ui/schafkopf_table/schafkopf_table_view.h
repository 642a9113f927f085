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
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/four_player_table/four_player_table_view_win.h"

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

// The table's own texts: string list 1700 (string 1300 + item).
inline constexpr int16_t kSchafkopfList = 1700;
std::string SchafkopfText(int item);

// The rank of a game in the bidding: a lower rank outbids a higher one.
// 60 for no game; a Tout ranks below 30, a plain game from 30 up.
int SchafkopfGameRank(uint32_t kind);
// ---- the table's voices and keys ----
// The voice line a seat speaks for its game (kind word with the Tout bit,
// trump suit 0..3, called suit 0..3 or anything else for none), with the
// French or the German names of the suits; 0 when the game has no line.
int SchafkopfGameVoice(uint32_t kind, int suit, int calledSuit, bool germanNames);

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
  void SeriesEndRule(int& endRule, int& gameCount) override;
  void DrawGameKind(int a, int b) override;
  void DrawResultPanel(host::Rect& rect) override;
  // The panel of the seat the pointer rests on: name, solos, card points,
  // the partners' points, the balance, trumps and, for the person in the
  // rooms, capital and stake.
  void DrawPlayerInfo() override;
  // "Bockrunden" in the status bar while Bock deals are pending.
  void DrawBockRounds() override;
  void Suggest() override;
  void GiveUp(int seat, int wrongCard, int noQuestion) override;
  void ShowFinalStanding() override;
  void PrepareReplay() override;
  bool SettleLeaving(int phase, int32_t amount) override;
  // The play time advances with the timer and the clock shows it.
  void OnTimer(int32_t now, int flag) override;
  int BiddingStateWord() override;
  // The Schafkopf menu's doublings: 1301 Kontra, 1302 Re, 1303 Supra,
  // 1304 Resupra, 1310 the next one the local player may make.
  void UpdateMenus() override;
  // Also in the first trick under the USA rules.
  bool ManualDealOpen() override;
  // Which doubling (0 Kontra .. 3 Resupra) the local player may announce now.
  bool MayAnnounceDoubling(int level);
  // Whether the menu offers that doubling: the one allowed now, or in a
  // room that punishes a wrong announcement every one in trick play.
  bool DoublingOffered(int level);
  // The first doubling the local player may announce now, or -1.
  int NextDoubling();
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
  // The name of a game: its index in list 1700 (suitFlag: the name goes
  // with a suit, or stands alone for the all-passed game and the Hochzeit)
  // and the whole text with the suit and, for a Rufspiel, the called suit.
  virtual int GameKindTextIndex(uint32_t kind, bool& suitFlag);
  virtual std::string GameKindText(uint32_t kind, int suit, int calledSuit = -1);
  virtual bool ReadGameChoice(brain::GameChoice& out);
  virtual bool ReadCalledCard(schafkopf::CalledCard& out);

  // ---- voices (schafkopf_table_voice.cpp) ----
  // The seat's answer to the play question.
  virtual void VoiceSeatAnswer(int seat);
  // The seat's answer to the compulsory-solo question.
  virtual void VoiceCompulsorySolo(int seat);
  // The last `count` entries of the announcement table (Kontra, Re, Supra,
  // Resupra), each by its seat.
  virtual void VoiceAnnouncements(int count);
  // The seat's answer in the game choice: "Gut" or the game it names.
  virtual void VoiceSeatChoice(int seat, int answer);
  // The game named by a seat (seat -1: the game after all passed).
  virtual void VoiceGame(int seat, int suit, uint32_t kind);
  // At the start of play: the soloist (or the Rufspiel's declarer) names
  // the game.
  void VoiceGameKind() override;

  // ---- keys and the automatic continue (schafkopf_table_keys.cpp) ----
  // Entry `entry` of the rules' keyboard table (-1 matches any key) against
  // `key`; on a match the item runs when it is visible and enabled.
  virtual bool KeyPressesButton(int key, int entry, int item);
  // The same for a radio button or check box: its check is inverted.
  virtual bool KeyTogglesCheck(int key, int entry, int item);
  // The same for the combo box: its selection moves one row (up: to the
  // next row).
  virtual bool KeyStepsCombo(int key, int entry, int combo, bool up);
  // The automatic continue after a round of the bidding (from the timer).
  void AutoContinueRound(int32_t now);
  // The continue question's panel: the seats' answers and, once after it
  // was shown, their voices; then its button is enabled.
  virtual void DrawContinueQuestion();
  // After the person's game choice: the computer seats after it speak.
  virtual void FinishGameChoiceRound();

  // ---- state tests read ----
  schafkopf::SchafkopfGame* schafGame() const { return schafGame_; }
  int16_t gameChoiceCode(int row) const { return row >= 0 && row < 28 ? gameChoiceCodes_[size_t(row)] : -1; }
  bool endedEarly() const { return endedEarly_ != 0; }
  // The texts of the seats' bubbles as last drawn ("" none).
  const std::string& seatBubble(int seat) const { return bubbles_[size_t(seat & 3)]; }
  // The texts the result panel wrote, one per line.
  const std::vector<std::string>& resultLines() const { return resultLines_; }
  // Where the cup and the score pad beside the hand were last drawn (empty
  // when left out).
  const host::Rect& cupRect() const { return cupRect_; }
  const host::Rect& padRect() const { return padRect_; }
  // The lines of the player panel as last drawn.
  const std::vector<std::string>& playerInfoLines() const { return playerInfoLines_; }
  // The question the panel shows now ("" none).
  std::string QuestionText() const;
  // What the suggestion of the bidding rounds says now ("Ich spiele",
  // "Nein", or the game with its call), "" when there is none; and the text
  // of the last suggestion shown.
  std::string SuggestionText();
  const std::string& lastSuggestion() const { return lastSuggestion_; }
  // The game line of the status bar as last drawn, after "Spielart:".
  const std::string& gameLine() const { return gameLine_; }

 protected:
  // The rounds' answer to the game choice of the local seat once every
  // seat has named its game: the seat with the lowest rank keeps the bid.
  void SettleGameChoice();
  // After a round: the game evaluates it and the table moves on.
  void EndRound();
  void DrawQuestionTexts();
  std::string SuitName(int suit) const;
  // The three tables of the result panel (PICT 3204-3206) and the cup and
  // the score pad beside the hand (PICT 3210, 3211).
  void LoadPanelPictures();
  void ReleasePanelPictures();
  void DrawHandPictures();
  bool Active(int id) const;
  void ComputerCardsUntilLocal();
  void AfterCards(int& known, int& partnerKnown);
  // The seat's game as it bids (the person's from the game choice), without
  // the assessment mark.
  brain::GameChoice SeatGame(int seat) const;
  // The seat pays into the Stock with its "Weiter".
  bool SeatPaysStock(int seat) const;
  // The pause between two seats' answers, in ticks.
  int RoundPause() const;
  // Under USA rules a seat's "Ich spiele" ends the play question at once
  // (true then).
  bool UsaSoloSaid(int seat);

  schafkopf::SchafkopfGame* schafGame_ = nullptr;
  uint8_t endedEarly_ = 0;
  int gameComboId_ = kItemSkGameCombo;
  std::string sayLabel_;
  std::array<int16_t, 28> gameChoiceCodes_{};
  std::array<std::string, 4> bubbles_{};
  std::vector<std::string> resultLines_;
  std::vector<std::string> playerInfoLines_;
  platform::Picture* specialPointsPicture_ = nullptr;  // 3204
  platform::Picture* playersPicture_ = nullptr;        // 3205
  platform::Picture* scorePicture_ = nullptr;          // 3206
  std::string lastSuggestion_;
  std::string gameLine_;
  host::Rect cupRect_{};
  host::Rect padRect_{};
  uint8_t continueQuestionVoiced_ = 0;
  int16_t continueQuestionDepth_ = 0;
};

class SchafkopfTableViewWin : public FourPlayerTableViewWin<SchafkopfTableView> {
 public:
  SchafkopfTableViewWin();

  void Init(schafkopf::SchafkopfGame* game, platform::Preferences* settings, host::WindowId window, void* document,
            bool restoring, TableView* receptionPanel, bool newGame) override;
  void RegroupControls() override;
  void FillGameCombo(uint32_t kind) override;
  void UpdateSuitButtons(int value) override;
};

}  // namespace ui
