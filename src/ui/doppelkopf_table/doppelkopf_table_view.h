// The Doppelkopf table view: the reservation question and the solo
// questions with each seat's answer, the poverty with the person's card
// exchange, the game-choice panel, trick play with the announcements of
// every seat, the menus, the game line, the player panel, the result panel
// with its three tables, giving up and the end of a series.
// DoppelkopfTableViewWin adds dragging a card with an inverted frame, the
// mouse routing, the focus repair and the quit after a series.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "brain/card.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/four_player_table/four_player_table_view_win.h"

namespace ui {

// The choice codes of combo 117 (row 0 "***" is -1).
enum DoppelkopfChoiceCode : int16_t {
  kChoiceNone = -1,
  kChoiceHochzeit = 2,
  kChoiceFarbsolo = 3,
  kChoiceReinesFarbsolo = 4,
  kChoiceThrowIn = 15,
  kChoicePoverty = 16,
};

class DoppelkopfTableView : public FourPlayerTableView {
 public:
  DoppelkopfTableView() = default;
  ~DoppelkopfTableView() override;

  // ---- overrides ----
  int GetGameId() override { return 1; }
  void LayoutControls(bool relayout) override;
  void DefaultButton() override;
  void CancelButton() override;
  void Key(int key) override;
  void SetPhase(int phase, bool restoring) override;
  void StartTable() override;
  void ToggleOpenCards(bool) override { ResortHands(); }
  void HideGameControls() override;
  int HitTest(int x, int y) override;
  void OnSeatCommand(int seat, int code, int kind) override;
  int CardStep(int cardWidth) override;
  void PlacePhaseControls() override;
  void ShowGameChoice(bool marriage) override;
  void DrawExchangeCards() override;
  int CommandForKey(int key) override;
  void HandleCommand(int id) override;
  void PlayCardAt(int x, int y, int place, bool play) override;
  void UpdateMenus() override;
  void Suggest() override;
  void GetTrickCards(int cards[4], int& leader) override;
  void Announce(int kind) override;
  void PreviewGameChoice(int menuId) override;
  void ContinuePlay() override;
  void ShowNewAnnouncement() override;
  bool PollAnnouncements() override;
  bool PlayCard(int card, bool& redraw, bool sameAsPrevious) override;
  void GiveUp(int seat, int wrongCard, int asSolo) override;
  void DrawPlayerInfo() override;
  // The four-player strength names (list 1600), a drawn kind the
  // four-player numbering leaves unnamed named as the league table names it.
  void StrengthName(std::string& out, int kind) override;
  void ShowFinalStanding() override;
  void OnTimer(int32_t now, int flag) override;
  void VoiceGameKind() override;
  void DrawGameInfo() override;
  void DrawBockRounds() override;
  void DrawGameKind(int a, int b) override;
  void DrawResultPanel(host::Rect& rect) override;
  void DrawTableExtras() override;
  void DrawTrick() override;
  void PrepareReplay() override;

  // ---- the view's own operations ----
  virtual void Init(doppelkopf::DoppelkopfGame* game, platform::Preferences* settings, host::WindowId window,
                    void* document, bool restoring, TableView* receptionPanel, bool newGame);
  virtual void UpdateSuitButtons(int row);
  virtual void RunReservationRound(bool voice);
  virtual void FinishReservationRound();
  virtual void ShowReservationButtons(bool show);
  virtual void DrawReservationQuestion();
  virtual void RunCompulsorySoloRound(bool voice);
  virtual void FinishCompulsorySoloRound();
  virtual void PlaceYesNoButtons();
  virtual void ShowCompulsorySoloQuestion();
  virtual void DrawCompulsorySoloQuestion();
  virtual void RunLustSoloRound(bool voice);
  virtual void FinishLustSoloRound();
  virtual void ShowLustSoloQuestion();
  virtual void DrawLustSoloQuestion();
  virtual void FillGameCombo(bool marriage);
  virtual void DrawGameChoiceQuestion();
  virtual void RunPovertyRound(bool voice);
  virtual void FinishPovertyRound();
  virtual void ShowPovertyQuestion();
  virtual void DrawPovertyQuestion();
  virtual void DrawSeatAnswer(int seat);
  virtual void VoiceReservation(int seat);
  virtual void VoiceCompulsorySolo(int seat);
  virtual void VoiceLustSolo(int seat);
  virtual void VoiceAnnouncements(int n);
  virtual void ClearContinueCheck() {}
  virtual int GameKindTextIndex(uint32_t kind, bool& withSuit);
  virtual std::string GameKindText(uint32_t kind, int suit);
  virtual void RedrawGameLine();
  virtual void DrawAnnouncementMarks(int seat, int ignored, int n);
  // The choice of the panel; false when it is refused ("***", a suit solo
  // without a suit).
  virtual bool ReadGameChoice(brain::GameChoice& out);
  virtual bool KeyStepsCombo(int key, int entry, int combo, bool down);
  virtual bool KeyTogglesCheck(int key, int entry, int id);
  virtual bool KeyPressesButton(int key, int entry, int id);

  void DrawAnnouncementMark(int seat, int entry);
  void RedrawLineAndHand();
  void AnnounceNext(int seat);
  void ResortHands();
  // The announcement step after each computer step (the seat that played,
  // the step's flags from the game, the entries already shown).
  void AnnouncementStep(int seat, bool inContinuePlay, bool announced, bool rollback, int& known);
  // Shows the entries after the first `known`: the game line, their voices
  // and their marks; known := the count.
  void ShowAnnouncementsSince(int& known);
  void StartPlay();
  void AnswerReservation(bool reservation);
  void AnswerSecondQuestion(bool yes);
  void ConfirmGameChoice();
  void Evaluate();
  void FinishExchange();

  // ---- state tests read ----
  const std::array<int16_t, 4>& exchangeChoice() const { return exchangeChoice_; }
  const host::Rect& exchangeRect(int i) const { return exchangeRects_[size_t(i)]; }
  int16_t gameChoiceCode(int row) const { return row >= 0 && row < 19 ? gameChoiceCodes_[size_t(row)] : -1; }
  bool endedEarly() const { return endedEarly_ != 0; }
  // The texts the result panel wrote, one per line, for tests.
  const std::vector<std::string>& resultLines() const { return resultLines_; }

 protected:
  std::string AnnouncementText(int kind);
  std::string SuitName(int suit);
  // The received poverty cards (the person as the taker), and their count.
  int ReceivedCards(brain::Card out[4]);
  int NonTrumpCount();
  bool IsActive(int id);
  void SetItemTexts();
  // A question on the panel's wood band, at the item's place.
  void DrawPanelText(int item, const std::string& text, int dx);
  // The note with the taker of a poverty and the trumps returned.
  void NotePovertyTaken(int taker, int count, bool withCount);

  uint8_t endedEarly_ = 0;
  int gameComboId_ = kItemFpGameCombo;
  platform::Picture* specialPointsPicture_ = nullptr;  // 3104
  platform::Picture* playersPicture_ = nullptr;        // 3105
  platform::Picture* scorePicture_ = nullptr;          // 3106
  platform::Picture* scoreRoomPicture_ = nullptr;      // 3108
  std::array<int16_t, 4> exchangeChoice_{-1, -1, -1, -1};
  std::array<host::Rect, 4> exchangeRects_{};
  std::string sayLabel_;
  std::array<int16_t, 19> gameChoiceCodes_{};
  std::vector<std::string> resultLines_;
  int16_t knownSau_ = -1;
  int16_t knownSupersau_ = -1;
};

class DoppelkopfTableViewWin : public FourPlayerTableViewWin<DoppelkopfTableView> {
 public:
  DoppelkopfTableViewWin();

  void Init(doppelkopf::DoppelkopfGame* game, platform::Preferences* settings, host::WindowId window,
            void* document, bool restoring, TableView* receptionPanel, bool newGame) override;
  void RegroupControls() override;
  void IdleReminder(int32_t now, int32_t delay, int variants) override;
};

}  // namespace ui
