// The competition object: the server of every table of the current
// competition (the single table of three in normal play, the tables of a
// league match day or a cup round). It keeps the players, the pairings and
// match days, the standings and the cup rounds with their repechage, runs
// every open table through a small state machine on the 400 ms timer, plays
// the pairings without a human by simulation, and passes the own seat's
// moves to the other seats and back.
//
// Class chain: GameServer -> GameServerPanel -> LeagueServer. Only the
// LeagueServer is made, once, by CreateGameServer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "four_player/four_player_game.h"
#include "game/settings_access.h"
#include "league/counting.h"
#include "league/records.h"
#include "league/seat_window.h"
#include "league/transport.h"
#include "platform/core/memory.h"
#include "platform/core/ticks.h"

namespace game {
class SkatGame;
struct CompetitionData;
}

namespace league {

// Play modes of the competition.
enum : int16_t { kModeSingle = 1, kModeLeague = 2, kModeLearning = 4, kModeCup = 8 };

// Table states.
enum : uint8_t {
  kTableOpened = 0,
  kTableBidding = 1,
  kTableDeclaration = 2,
  kTablePlay = 3,
  kTableGameEnd = 4,
  kTableFinished = 5,
};

// Bidding codes between seats and server (a value above 17 is a bid).
enum : int { kBidHold = 14, kBidListenerPass = 16, kBidBidderPass = 17 };

// Connect results of AddClient.
enum : int16_t {
  kConnectOk = 0,
  kConnectRefused = 1,
  kConnectFull = 2,
  kConnectNotServing = 3,
  kConnectStarted = 4,
  kConnectDuplicate = 6,
  kConnectVersion = 7,
};

// Program-wide routing bytes: this program serves the competition, or is
// the client of a remote one (never set in this build).
extern uint8_t ServerModeFlag;
extern uint8_t RemoteClientFlag;

// A notice for the user: string list and item (list 1501 holds the
// competition's texts, list 192 item 4 the internal-fault text with a tag).
// The default shows a stop alert; tests record the notices instead.
using NoticeHook = std::function<void(int list, int item, std::string_view tag)>;
void SetNoticeHook(NoticeHook hook);
// A question for the user (string list and item): true when answered OK.
// The default shows the question alert; tests answer it themselves.
using QuestionHook = std::function<bool(int list, int item)>;
void SetQuestionHook(QuestionHook hook);
// The German text of a competition notice of string list 1501.
std::string NoticeText(int item);
// The internal-fault notice "Programierungsfehler: ^1" with a short tag.
void InternalNotice(std::string_view tag);
// True while this program serves the competition (the own seat's actions
// go to the server object).
bool IsServing();

// One running table.
struct ServerTable {
  game::SkatGame* game = nullptr;  // owned by the server
  // The game of a four-seat table (Doppelkopf), owned by the table; game
  // is null at such a table.
  std::unique_ptr<doppelkopf::FourPlayerGame> fourGame;
  std::array<int16_t, 4> players{};
  int16_t pairing = -1;
  std::array<uint8_t, 4> computer{};
  std::array<uint8_t, 4> ready{};
  std::array<uint8_t, 4> trickSeen{};
  std::array<uint8_t, 4> passed{};
  std::array<uint8_t, 4> done{};
  uint8_t gaveUp = 0;
  int16_t resultSeat = -1;
  uint8_t passedOut = 0;
  uint8_t waiting = 0;
  uint8_t state = kTableOpened;
  uint8_t resultBooked = 0;
};

class GameServer {
 public:
  GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;
  virtual ~GameServer();

  // Keeps the game, the settings and the window; mode from the settings
  // (learning is kept as normal play); empty lists.
  virtual void Init(game::SkatGame* skatGame, game::Settings* settings, void* window);

  // ---- players and clients
  virtual bool JoinAsClient(int value);
  virtual void ClearPlayers();
  // ---- pairings and match days
  virtual bool BuildLeaguePairings();
  virtual void ClearPairing(uint8_t* rec) { league::ClearPairing(rec); }
  virtual bool DrawCupTables();
  virtual void MakeSingleTable();
  // ---- the object
  virtual void ResetForMode();
  virtual void Shutdown();
  virtual void CloseAllTables();
  // True when the series of normal play has ended by the settings' end rule
  // on the given score sheet (62 + 22 n bytes).
  virtual bool IsSessionOver(const uint8_t* scoreSheet);
  bool IsSessionOver(platform::Handle scoreSheet) { return IsSessionOver(static_cast<const uint8_t*>(scoreSheet)); }
  virtual bool OpenTable(int p0, int p1, int p2, std::vector<uint8_t>& freeFlags, int pairingIndex);
  virtual bool OpenFourPlayerTable(int pairingIndex, std::vector<uint8_t>& freeFlags) { return false; }
  virtual void SetSessionInfo(int32_t value, int16_t word);
  virtual void ChooseComputerStrength(bool noHumans, int index, uint32_t mask, uint8_t* playerRecord);
  virtual void StartCompetition(bool on);
  virtual int ClientCount() const { return static_cast<int>(clients_.size()); }
  virtual void CollectTableResults();
  virtual int FindTableOfPlayer(int player) const;
  virtual void CloseTable(int index);
  virtual void ClearTables();
  virtual bool CloseFinishedTables();
  virtual void MarkSeatDone(int table, int player);
  virtual int FindClient(int player) const;
  virtual int FindPlayer(int player) const;
  virtual void RemoveClient(int player);
  virtual void ClearClients();
  virtual int SeatOfPlayer(int player) const;
  static int AbsoluteSeat(int viewer, int relative);
  static int RelativeSeat(int viewer, int seat);
  // ---- results and standings
  virtual void SortStandings();
  virtual void AddToStanding(int player, int placeA, int placeB, int32_t totalA, int32_t totalB);
  virtual void RankSeats(const int32_t totals[4], int16_t places[4]);
  virtual void BookTableResult(ServerTable& table);
  // ---- the running tables
  virtual bool StepTable(ServerTable& table);
  virtual void Idle();
  // ---- seat actions (server side)
  virtual void OnGiveUp(int player, bool wrongCard);
  virtual void OnSeatLeft(int player);
  virtual void OnGameDeclared(int player, int mask, int card1, int card2);
  virtual void OnCardPlayed(int player, int card);
  virtual void OnTrickSeen(int player);
  virtual void OnReadyForNextGame(int player);
  virtual void OnBid(int player, int relativeSeat, int code);
  // The seat that `seat` speaks to in the table's auction now, or -1 when it
  // is not that seat's turn (not bidding, passed, or not of the pair that
  // bids). When every other seat has passed, the last seat speaks alone
  // (it plays at 18 or passes): the answer is the seat itself.
  int BiddingPartner(const ServerTable& t, int seat) const;
  // ---- information tables (the caller gets the server's own bytes)
  virtual const PlayerList* GetPlayers(int player) const { return &players_; }
  virtual std::vector<uint8_t> GetScoreSheet(int player) const;
  virtual const StandingList* GetStandings(int player) const { return standings_ ? &*standings_ : nullptr; }
  virtual void FillCupRows(std::vector<uint8_t>& table, const PairingList& list, int flag, int rowWish, int room);
  virtual const std::vector<uint8_t>* GetCupTable(int player, int rowWish);
  virtual const std::vector<uint8_t>* GetMatchDayTable(int player, int matchDay);
  virtual const std::vector<uint8_t>* GetServerRules(int player);
  // ---- cup rounds and the change of match day
  virtual bool BuildNextCupRound();
  // Ends a regular cup round: the round becomes the previous round and its
  // repechage is drawn. True when a human plays in the repechage.
  bool StartRepechage();
  virtual void FinishRepechage();
  // How many of a repechage table go on to the next cup round.
  int RepechageQualifiers() const;
  virtual bool CheckPairingEnd(bool onlyCurrentDay, int player, int table);
  virtual void RelayKontra(int player, int table);
  virtual void RelayClaim(int player, int table, int value);
  virtual void OnSeatRequest(int player, int kind, int32_t data, bool cancellable);
  virtual void RefuseNewPairing(int player);
  virtual void RestoreOwnRules();
  // The client path: joins a remote server under `name` through the
  // transport. A refusal the server answered (or a version mismatch the
  // transport reports) is shown to the user; true when the join succeeded.
  virtual bool JoinServer(std::string_view name, std::string_view login);
  // The person leaves the league or cup table: the finished tables close;
  // when tables remain the person is asked whether to end them (the answer
  // changes nothing: leaving the table ends the competition). Then the own
  // seat leaves while the competition still serves it, and the settings'
  // play mode and the competition's mode become normal play, with the
  // server mode off.
  void LeaveCompetitionTable();
  // ---- deliveries: the own seat gets them directly, others through the transport
  virtual void DeliverDeal(ServerTable& table, int seat, bool newPairing, bool onlyHuman);
  // A four-seat table's deal to a person's seat, turned to that seat.
  void DeliverFourSeatDeal(ServerTable& table, int seat, bool newPairing);
  // The deal of a four-seat table as its seat `seat` gets it.
  FourSeatDeal MakeFourSeatDeal(const ServerTable& table, int seat, bool newPairing) const;
  // The end of a game at a four-seat table whose window plays the deals
  // itself: the window's score list (seen from the player's seat) becomes
  // the table's, and the table waits for the seats to be ready. `dealer`
  // (seen from the player's seat) is the dealer the game left for the next
  // deal to move on from (a game may keep its dealer, as Doppelkopf does
  // after a compulsory solo).
  void OnFourSeatGameEnd(int player, const std::vector<uint8_t>& scoreList, int dealer);
  virtual void DeliverConnectionEnded(int player, int seat, int receiverSeat);
  virtual void DeliverGameResult(int player, const std::array<int32_t, 8>& values);
  virtual void DeliverSeriesEnd(int player);
  virtual void DeliverTrickTaken(int player, int leader, int receiverSeat);
  virtual void DeliverGiveUp(int player, int seat, int receiverSeat, int flag);
  virtual void DeliverDeclaration(int player, int mask, int card1, int card2, int declarer, int receiverSeat);
  virtual void DeliverCard(int player, int seat, int card, int receiverSeat);
  virtual void DeliverTrickContinue(int player);
  virtual void DeliverMessage(int player, int kind, int32_t data);
  virtual void DeliverBid(int player, int relativeSeat, int code);
  // ---- the own seat's side of the deliveries
  virtual void OnServerMessage(int kind, int32_t data);
  virtual std::string GetPlayerName(int index) const;
  // The name a player of the competition goes by: the name of its record
  // in the player list (what the league and cup tables show), or
  // GetPlayerName for an index without a record.
  std::string NameOfPlayer(int player) const;
  // ---- simulation
  virtual bool SimulateGames(const std::array<int, 4>& kinds, int n, int32_t totalsA[4], int32_t totalsB[4],
                             bool cancellable);
  virtual bool PlayMissingPairings(int day, int player, bool cancellable);
  // The threads a simulation run may use (0: one per core; the results are
  // the same for every count).
  void SetSimulationThreads(int threads) { simulationThreads_ = threads; }
  int simulationThreads() const { return simulationThreads_; }
  virtual void EndSession();
  virtual void OnMatchDayChanged() {}
  virtual int MatchDayCount(int n, int& pairings) { return CountMatchDays(n, pairings); }

  // ---- operations the frame and the table call
  virtual bool ConnectWindow(void* window, bool force);
  virtual void DealTables(int first);
  virtual void StartFreeTables(int player);
  virtual void SendDeal(ServerTable& table, bool newPairing);
  // The table's seat flags and state as after a deal went out (the bidding
  // or the four-seat windows' play ahead), nothing delivered.
  void MarkTableDealt(ServerTable& table);
  bool IsPlayerConnected(int player) const { return player >= 0 && player < players_.humans(); }
  // A client for a player name: a connect result.
  virtual int16_t AddClient(std::string_view name, int& player, bool local, int32_t connection, bool force);
  virtual void ReportConnectError(int result);
  // Requests of the own seat's windows: a private copy for the caller, who
  // disposes of it; null outside server mode.
  virtual platform::Handle RequestCupTable(int rowWish);
  virtual platform::Handle RequestMatchDayTable(int matchDay);
  virtual platform::Handle RequestPlayers();
  virtual platform::Handle RequestScoreSheet();
  virtual platform::Handle RequestServerRules();
  virtual platform::Handle RequestStandings();
  // A client's request of a remote server's data (null unless this program
  // is the client of one).
  platform::Handle RequestRemote(int kind, int argument);
  // The own seat's actions.
  virtual void SendBid(int seat, int value);
  virtual void SendBidNextValue(int seat);
  virtual void SendBidPass(int seat, int asListener);
  virtual void SendCardPlayed(int card);
  // The own seat's window at a four-seat table ended a game: its score list
  // and its dealer.
  void SendFourSeatGameEnd(const std::vector<uint8_t>& scoreList, int dealer);
  virtual void SendGameDeclaration(int mask, int card1, int card2);
  virtual void SendGiveUp(int wrongCard);
  virtual void SendLeave();
  virtual void SendReadyForNextGame();
  virtual void SendSeatRequest(int kind, int32_t data);
  virtual void SendTrickSeen();
  // The operation called when a league or cup is left: answers the object.
  virtual GameServer* LeaveCompetition() { return this; }
  // An empty notification after a list changed (1 tables, 2 clients).
  virtual GameServer* ListsChanged(int kind) { return this; }

  // The transport to the remote seats (the null transport by default).
  void SetTransport(std::unique_ptr<Transport> transport) { transport_ = std::move(transport); }
  // True while the rules of a remote server are in force and the own ones
  // wait in savedRules to be given back.
  bool holdsSavedRules() const { return holdsSavedRules_; }

  // The own seat's window (the table view), attached by the view itself.
  void AttachSeatWindow(SeatWindow* seat) { seatWindow_ = seat; }
  SeatWindow* seatWindow() const { return seatWindow_; }

  // ---- saved game: the block and the five lists with the pairings' result
  // sheets. Storing first collects the running tables' results. Restoring
  // refuses lists whose sizes do not match their counts (the lists are then
  // left empty) and answers false.
  void StoreSavedData(game::CompetitionData& out);
  bool RestoreSavedData(const game::CompetitionData& in);
  // After a saved competition was restored: the stale tables close, the
  // window connects as the own seat (the person's client is not part of
  // the saved game, so it is connected anew), a started competition is
  // started again and the open pairings are dealt. A deal the person was
  // playing when the game was saved (`storedPhase` is the table's phase in
  // the file) goes on where it stood when it was in trick play and the
  // person sits at seat 0 of the table (the person's own game then holds
  // the table's whole deal in the table's orientation); the answer says
  // whether it does. Otherwise the pairing's next game is dealt.
  bool ReopenAfterRestore(void* window, SeatWindow* seat, int storedPhase = -1);
  // The 132-byte block as stored.
  const std::array<uint8_t, block::kSize>& serverBlock() const { return block_; }
  std::array<uint8_t, block::kSize>& serverBlock() { return block_; }

  // ---- fields the table, the frame and the tests read
  int16_t mode() const { return BlockI16(block::kMode); }
  void setMode(int16_t mode) { SetBlockI16(block::kMode, mode); }
  int16_t matchDay() const { return BlockI16(block::kMatchDay); }
  void setMatchDay(int day) { SetBlockI16(block::kMatchDay, static_cast<int16_t>(day)); }
  int16_t matchDays() const { return BlockI16(block::kMatchDays); }
  int16_t pairingCount() const { return BlockI16(block::kPairings); }
  int16_t tablesPerDay() const { return BlockI16(block::kTablesPerDay); }
  int16_t gamesPerPairing() const { return BlockI16(block::kGamesPerPairing); }
  int16_t repechageRunning() const { return BlockI16(block::kRepechage); }
  int32_t participants() const { return platform::LoadI32(block_.data(), block::kParticipants); }
  int32_t gameKind() const { return platform::LoadI32(block_.data(), block::kGameKind); }
  int16_t registrationClosed() const { return BlockI16(block::kStarted); }
  void setRegistrationClosed(int16_t v) { SetBlockI16(block::kStarted, v); }
  int32_t clientLimit() const { return platform::LoadI32(block_.data(), block::kClientLimit); }
  // True when the own seat's pairing is finished.
  bool pairingFinished() const;
  int16_t ownSeat() const { return ownPlayer_; }
  int16_t ownPlayer() const { return ownPlayer_; }
  void* window() const { return window_; }
  int32_t infoValue() const { return infoValue_; }
  int16_t infoWord() const { return infoWord_; }
  int16_t seatsPerTable() const { return seatsPerTable_; }
  bool resultsChanged() const { return resultsChanged_ != 0; }
  bool dayChangeRunning() const { return dayChangeRunning_ != 0; }

  PairingList* pairings() { return pairings_ ? &*pairings_ : nullptr; }
  const PairingList* pairings() const { return pairings_ ? &*pairings_ : nullptr; }
  PlayerList& players() { return players_; }
  const PlayerList& players() const { return players_; }
  StandingList* standings() { return standings_ ? &*standings_ : nullptr; }
  IndexList* qualified() { return qualified_ ? &*qualified_ : nullptr; }
  PairingList* previousRound() { return previousRound_ ? &*previousRound_ : nullptr; }
  std::vector<std::unique_ptr<ServerTable>>& tables() { return tables_; }
  int tableCount() const { return static_cast<int>(tables_.size()); }
  ServerTable* table(int i) { return tables_[static_cast<size_t>(i)].get(); }

  struct Client {
    int16_t player = -1;
    uint8_t local = 0;
    int32_t connection = 0;
  };
  const std::vector<Client>& clients() const { return clients_; }

  // The random source of the draws and kinds (the program's by default).
  void SetRandomSource(RandomSource source) { random_ = std::move(source); }
  // The random source handed to every table's and the simulation's game.
  void SetGameRandomSource(std::function<int()> source) { gameRandom_ = std::move(source); }
  // Set while a nested message loop runs (the own seat's table is not stepped).
  void SetNestedLoopProbe(std::function<bool()> probe) { nestedLoop_ = std::move(probe); }
  // Called by the autosave of the idle step.
  void SetSaveHook(std::function<void()> hook) { saveHook_ = std::move(hook); }
  // Set while a sound plays: the own seat's table is not stepped then.
  void SetSoundProbe(std::function<bool()> probe) { soundPlaying_ = std::move(probe); }
  // The seconds clock of the autosave (the program's by default).
  void SetSecondsClock(std::function<int32_t()> clock) { seconds_ = std::move(clock); }
  // Marks the program's open game as changed (unsaved).
  void SetGameChangedHook(std::function<void()> hook) { gameChanged_ = std::move(hook); }
  // Whether the game was opened with Shift held (fixed computer kinds).
  void SetOpenedWithShift(bool on) { openedWithShift_ = on; }

 protected:
  int16_t BlockI16(int offset) const { return platform::LoadI16(block_.data(), static_cast<size_t>(offset)); }
  void SetBlockI16(int offset, int16_t v) { platform::StoreI16(block_.data(), static_cast<size_t>(offset), v); }
  void SetBlockI32(int offset, int32_t v) { platform::StoreI32(block_.data(), static_cast<size_t>(offset), v); }
  int16_t Setting16(int offset) const;
  int32_t Setting32(int offset) const;
  bool SecondCounting() const { return Setting32(1600) != 0; }
  int TableIndexOf(const ServerTable* table) const;
  game::SkatGame* NewTableGame();
  bool AllSeen(const ServerTable& t) const;
  bool AllReady(const ServerTable& t) const;
  bool AllDone(const ServerTable& t) const;
  bool HumanSeat(const ServerTable& t, int seat) const { return t.computer[static_cast<size_t>(seat)] == 0; }
  // Whether the own player sits at the table.
  bool OwnPlayerAt(const ServerTable& t) const {
    if (ownPlayer_ < 0) return false;
    for (int s = 0; s < seatsPerTable_ && s < 4; ++s) {
      if (t.players[static_cast<size_t>(s)] == ownPlayer_ && HumanSeat(t, s)) return true;
    }
    return false;
  }
  bool PairingHasHuman(const PairingList& list, int i) const;
  void StepBidding(ServerTable& t);
  void StepDeclaration(ServerTable& t);
  void StepTricks(ServerTable& t);
  void StepGameEnd(ServerTable& t);
  bool StepFinished(ServerTable& t);
  void DeliverBidToSeat(ServerTable& t, int seat, int aboutSeat, int code);
  // The base seed of a simulation run, drawn from the games' random source.
  uint32_t NextSimulationSeed();
  // Takes the person's interrupted deal over into the table (see
  // ReopenAfterRestore); false leaves the table as it was.
  bool ContinueInterruptedDeal(ServerTable& table, int storedPhase);
  // A four-seat table whose own player's window goes on with the deal of an
  // opened game: the table waits for that game's end, nothing is dealt.
  bool ContinueInterruptedFourSeatDeal(ServerTable& table);
  // A reopened table whose pairing already holds all its games (saved
  // after the last game, before the booking) is booked and ended; true
  // when it was.
  bool FinishCompletePairing(ServerTable& table);
  void BookSimulatedPairing(int index, const int32_t totalsA[4], const int32_t totalsB[4]);
  void ChangeMatchDay(int player, bool cancellable);
  // The league's season is over: the own player's final place (0 first)
  // counts once into the statistics of the competition's game.
  void CountSeasonEnd();
  virtual void CountLeaguePlace(int place);

 public:
  // The person's place (0 the winner) at the end of a cup played at tables
  // of four, counted into the cup group of its game's statistics. The Skat
  // cup is counted at the table, from its three places.
  virtual void CountFourSeatCupPlace(int /*place*/) {}

 protected:
  void Notice(int item) const;
  int32_t ClientConnection(int player) const;
  static std::vector<uint8_t> SheetBytes(const game::SkatGame& game);
  // The table's score sheet, or the score list of a four-seat table, and
  // the rows it holds (0 for a sheet too short to tell).
  static std::vector<uint8_t> SheetBytes(const ServerTable& table);
  static int SheetRowCount(const ServerTable& table, const std::vector<uint8_t>& sheet);

  std::optional<PairingList> pairings_;
  PlayerList players_;
  std::optional<StandingList> standings_;
  std::array<uint8_t, block::kSize> block_{};
  std::optional<IndexList> qualified_;
  std::optional<PairingList> previousRound_;
  int32_t infoValue_ = 0;
  int16_t infoWord_ = 0;
  int16_t seatsPerTable_ = 3;
  std::vector<Client> clients_;
  game::Settings* settings_ = nullptr;
  std::vector<std::unique_ptr<ServerTable>> tables_;
  game::SkatGame* skatGame_ = nullptr;
  uint8_t resultsChanged_ = 1;
  std::vector<uint8_t> rulesCache_;
  std::vector<uint8_t> matchDayCache_;
  std::vector<uint8_t> cupCache_;
  uint8_t dayChangeRunning_ = 0;
  int16_t ownPlayer_ = -1;
  void* window_ = nullptr;
  int16_t nextTable_ = 0;
  // The table a step or a seat answer is working on; a pointer, not an
  // index, so that closing an earlier table inside a nested message loop
  // does not move the mark onto another table.
  const ServerTable* busyTable_ = nullptr;
  int32_t simPairing_ = -1;
  int32_t simGames_ = -1;
  int32_t simDone_ = -1;
  int32_t lastAutosave_ = 0;
  struct SavedRules {
    int16_t mode = 0;
    std::array<uint8_t, 7> words{};
    int16_t participants = 0;
    int16_t gamesPerPairing = 0;
    std::array<uint8_t, 3> words2{};
    int16_t word1628 = 0;
    int16_t word1632 = 0;
  } savedRules_;
  bool holdsSavedRules_ = false;
  std::unique_ptr<Transport> transport_;
  SeatWindow* seatWindow_ = nullptr;
  int simulationThreads_ = 0;
  RandomSource random_;
  std::function<int()> gameRandom_;
  std::function<bool()> nestedLoop_;
  std::function<void()> saveHook_;
  std::function<bool()> soundPlaying_;
  std::function<int32_t()> seconds_;
  int32_t Seconds() const { return seconds_ ? seconds_() : platform::GetSeconds(); }
  std::function<void()> gameChanged_;
  void MarkGameChanged() const {
    if (gameChanged_) gameChanged_();
  }
  bool openedWithShift_ = false;
  // A table closed while its own step runs is closed after the step: the
  // table, cleared when it leaves the list by other means.
  const ServerTable* closeAfterStep_ = nullptr;
};

// The panel layer: the status window of the server, never shown in this build.
class GameServerPanel : public GameServer {
 public:
  ~GameServerPanel() override;
  void Init(game::SkatGame* skatGame, game::Settings* settings, void* window) override;
  virtual void PageList(int direction);
  virtual void PanelHookA() {}
  virtual void PanelHookB() {}
  virtual void RefreshPanel() {}
  virtual void PanelHookC() {}
  virtual void ClosePanel() {}
  uint32_t statusWindow() const { return statusWindow_; }
  int16_t page() const { return page_; }

 protected:
  uint32_t statusWindow_ = 0;
  int16_t page_ = 0;
};

// The competition object of the program.
class LeagueServer final : public GameServerPanel {
 public:
  // Keeps the rule records of the four-player games (not owned), sets the
  // game kind to -1, then runs Init (which makes it 0, Skat).
  void Start(game::SkatGame* skatGame, game::Settings* settings, const void* dokoRules, const void* schafRules,
             void* window);
  void SetGameKind(int kind);
  // Whether the series of a table is over: game kind 0 asks IsSessionOver
  // on the score sheet; the four-player kinds give false outside normal play
  // and otherwise follow their rule record's end rule on the four totals.
  bool IsSessionOverFor(const uint8_t* scoreSheet, int gameKind);
  // The end rule of the four-player games: rule (4 target, 8 games), its
  // limit, the four totals and the game count (read by the four-player code).
  static bool FourPlayerSessionOver(int rule, int32_t limit, const int32_t totals[4], int32_t games);

  // ---- the four-seat games (four_player_simulation.cpp)
  int MatchDayCount(int n, int& pairings) override;
  void ChooseComputerStrength(bool force, int index, uint32_t mask, uint8_t* playerRecord) override;
  void RankSeats(const int32_t totals[4], int16_t places[4]) override;
  bool SimulateGames(const std::array<int, 4>& kinds, int n, int32_t totalsA[4], int32_t totalsB[4],
                     bool cancellable) override;
  bool OpenFourPlayerTable(int pairingIndex, std::vector<uint8_t>& freeFlags) override;
  void BookTableResult(ServerTable& table) override;
  bool StepTable(ServerTable& table) override;
  // The server side of the Doppelkopf reservation questions: -2 while a
  // person's answer is awaited, -1 once every seat has answered.
  int ReserveStep(ServerTable& table);
  // A seat command of a four-seat table: 0..3 the seat's reservation
  // answer, '@' the seat confirms the result of the reservation phase.
  void HandleDokoSeatCommand(int player, int code);
  void DeliverSeatCommand(int player, int seat, int code, int stateWord);
  void LocalSeatCommand(int seat, int code, int stateWord);
  // The own seat's command: to the server when this program serves.
  void SendDokoSeatCommand(int code);
  // Whether the own seat's window plays this table's deals with its own
  // game (then the server deals, waits for the game's end and books).
  bool OwnWindowPlaysTable(const ServerTable& table) const;
  // A four-seat table after a game: the next deal of the pairing once every
  // person is ready, or the pairing's end with its booking.
  void StepFourSeatGameEnd(ServerTable& table);
  const void* dokoRules() const { return dokoRules_; }
  const void* schafRules() const { return schafRules_; }

 protected:
  // A four-seat league counts its season in its game's rules record.
  void CountLeaguePlace(int place) override;

 public:
  void CountFourSeatCupPlace(int place) override;

 private:
  // One series of the four-seat game's group (league or cup) with the
  // person's place.
  void CountFourSeatPlace(int place, int group);
  const void* dokoRules_ = nullptr;
  const void* schafRules_ = nullptr;
};

// Turns a four-player score list by `shift` seats: seat k of the result is
// seat (k + shift) mod 4 of the input, and every seat number the list holds
// (winners, dealer, special points) is renamed alike.
void TurnFourSeatScoreList(std::vector<uint8_t>& list, int shift);

// Copies a table record field by field: the Skat game link, the players,
// the pairing, the seat flags and the state. A four-seat table's game stays
// with its table.
void CopyServerTable(ServerTable& destination, const ServerTable& source);

// The program-wide competition object.
extern GameServer* ServerInstance;

// Makes the LeagueServer, stores it in `ServerInstance` before starting it,
// then starts it with the game and the settings.
// Whether a saved game's competition block and lists can be taken over:
// whole lists, players, seats and indices within the player list, result
// sheets that hold their rows. The saved-game reader asks it before a file
// is applied.
bool SavedDataSound(const game::CompetitionData& in);

GameServer* CreateGameServer(game::SkatGame* skatGame, game::Settings* settings,
                             const void* dokoRules = nullptr, const void* schafRules = nullptr);

// The ranking with unsigned places, as the table view keeps them.
void RankThreeValues(const int32_t values[3], uint8_t ranks[3]);

}  // namespace league
