// The competition object itself: creation, mode switching, the series end
// tests, the players and clients, and the set-up of pairings and match days.
#include "league/game_server.h"

#include "doppelkopf/doppelkopf_game.h"
#include "league/four_player_simulation.h"

#include <algorithm>
#include <cstring>

#include "game/card_game.h"
#include "game/saved_game_check.h"
#include "game/score_sheet.h"
#include "game/skat_game.h"
#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/string_list.h"
#include "platform/core/ticks.h"

namespace league {

// Holds the state of one card-game competition and the steps that change it. CreateGameServer
// builds the object and publishes it in ServerInstance, and Init clears the counters, players,
// clients and tables. ResetForMode then rereads the settings and lays out a single table, the
// league combinations or a cup draw. People come in through AddClient, or JoinServer registers at
// a remote server instead; StartCompetition fills the remaining places with computer players and
// deals the tables. The player list keeps its humans in front of its computer players, and the
// code that adds, names or fills players depends on that order.
GameServer* ServerInstance = nullptr;
// Nonzero is enough for IsServing; with rooms mode 2, AddClient also needs it to admit anyone
// without force.
uint8_t ServerModeFlag = 0;
// Nonzero turns EndSession into a mere departure and makes JoinServer fetch the rules of the
// server.
uint8_t RemoteClientFlag = 0;

namespace {

// The hook lives inside the function, so it is constructed on first use and can be set even while
// other globals are still being initialised.
NoticeHook& Hook() {
  static NoticeHook hook;
  return hook;
}

QuestionHook& Question() {
  static QuestionHook hook;
  return hook;
}

// What Transport::Connect answers when its out result is for the user.
constexpr int16_t kConnectShowResult = -1712;

// Settings offsets the competition reads.
constexpr int kPrefPlayMode = 1560;
// Start of a row of 32-bit values, one per seat and four bytes apart: seat 2 is read at 1572 + 8 =
// 1580.
constexpr int kPrefSeatKinds = 1572;
constexpr int kPrefParticipants = 1592;
constexpr int kPrefGamesPerPairing = 1594;
constexpr int kPrefMatchDays = 1604;
// Selects the end test of IsSessionOver: 2 uses the lower limit, 4 the target and 8 the game
// limit. Other values never end the series.
constexpr int kPrefSeriesEnd = 1612;
constexpr int kPrefLowerLimit = 1616;
constexpr int kPrefGameLimit = 1620;
constexpr int kPrefTarget = 1624;
constexpr int kPrefServerMode = 1652;
constexpr int kPrefServerFlag = 1654;
constexpr int kPrefRoomsMode = 1832;
constexpr int kPrefLeagueKinds = 1744;
constexpr int kPrefCupKinds = 1748;

// Kind of each of the 45 random buckets; its mask bit in kBucketBit.
struct Bucket {
  // Ranges from 0 to 25, and each of these bits occurs at least once in kBuckets. The draw in
  // ChooseComputerStrength relies on that to come to an end.
  int bit;
  int kind;
};
// Repeated rows act as weights. If a mask allows only bits 18 and 19, three rows match the first
// and four the second, so bit 19 is the likelier result.
constexpr Bucket kBuckets[45] = {
    {5, 25},  {4, 25},  {4, 25},  {3, 27},  {2, 26},  {1, 25},  {1, 25},  {0, 24},  {0, 24},
    {9, 12},  {8, 11},  {7, 10},  {7, 10},  {6, 9},   {6, 9},   {13, 17}, {12, 16}, {11, 15},
    {11, 15}, {10, 14}, {10, 14}, {17, 22}, {16, 21}, {16, 21}, {15, 20}, {15, 20}, {15, 20},
    {14, 19}, {14, 19}, {21, 27}, {20, 26}, {20, 26}, {19, 25}, {19, 25}, {19, 25}, {19, 25},
    {18, 24}, {18, 24}, {18, 24}, {25, 32}, {24, 31}, {23, 30}, {23, 30}, {22, 29}, {15, 20},
};
// Indexed by list position modulo 21, so position 21 starts again with kind 9. The modulus in
// ChooseComputerStrength has to follow the array length.
constexpr int kFixedWithBit0[21] = {9, 10, 11, 12, 14, 15, 16, 17, 19, 20, 21, 22, 24, 25, 26, 27, 29, 30, 32, 31, 6};
// Same scheme with 25 entries. Kinds 1 to 4 appear only here, not in the table for masks with bit
// 0.
constexpr int kFixedWithoutBit0[25] = {14, 15, 16, 17, 19, 20, 21, 22, 9,  10, 11, 12, 24,
                                       25, 26, 27, 29, 30, 32, 31, 1,  2,  3,  4,  6};

struct NoticeEntry {
  int item;
  const char* text;
};
// Built-in texts for when the string resource yields nothing; the item numbers are those passed to
// Notice.
constexpr NoticeEntry kNotices[] = {
    {81, "Tut mir leid, diese Spiel läuft bereits. Sie können leider nicht mitspielen!"},
    {82, "Das ausgewählte Programm befindet sich nicht im Servermodus!"},
    {83, "Der Server lehnt den Verbindungsaufbau ab!"},
    {84, "Die maximal möglichen Skatspieler sind im Server erreicht!"},
    {87, "Sie sind bereits am Server angemeldet. Sie können nicht mehr als eine Partie gleichzeitig spielen."},
    {102, "Herr/Frau ^1 hat die Verbindung zum Server beendet."},
    {103, "Der Server wurde beendet. Sie können leider nicht weiterspielen."},
    {105, "Ein Spieltagwechsel ist nicht möglich. Alle Spiele sind noch nicht beendet!"},
    {106, "Der Spieltag wird gewechselt. Fehlende Spiele (nur zw. dem Computer) werden berechnet."},
    {108, "Tut mir leid, eine neue Paarung habe ich für Sie nicht!"},
    {131, "Der Spieltag wird gerade vom Server gewechselt. Bitte später diese Fkt. noch mal aufrufen."},
    {132, "Der Spieltag kann noch nicht gewechselt werden. Es startet jetzt der Hoffnungslauf im Pokal."},
    {133, "Der Pokalgewinner steht fest."},
    {134, "Der Ligagewinner steht fest."},
    {135, "Am Server laufen noch aktive Paarungen. Wollen Sie sie wirklich beenden ?"},
    {137, "Der Wechsel wurde am Server abgebrochen!"},
    {154, "Im Hoffnungslauf spielt kein Mensch mit. Es erfolgt ein sofortiger Wechsel in die nächste Pokalrunde."},
    {172, "Ihr Spiel wird vom Server automatisch zwecks Spieltagswechsel beendet!"},
    {174, "Tut mir leid, eine neue Paarung habe ich für Sie nicht! Bitte den Spieltagwechseln im Spielemenü!"},
    {175, "Die Kommunikation mit dem Server ist nicht möglich. Bitte auf die gleiche Version wie der Server updaten."},
};

}  // namespace

void SetNoticeHook(NoticeHook hook) { Hook() = std::move(hook); }
void SetQuestionHook(QuestionHook hook) { Question() = std::move(hook); }

namespace {
// A hook that is set answers in place of the dialog, so no window opens then.
bool Ask(int list, int item) {
  if (Question()) return Question()(list, item);
  return platform::AskOkCancel(static_cast<int16_t>(list), static_cast<int16_t>(item));
}
}  // namespace

// An item without an entry, such as 104, gives an empty string, which Notice takes as a reason to
// show nothing.
std::string NoticeText(int item) {
  for (const NoticeEntry& e : kNotices) {
    if (e.item == item) return e.text;
  }
  return {};
}

// A hook gets only the list and item numbers and suppresses the alert. Otherwise the string
// resource goes first and the built-in table second.
void GameServer::Notice(int item) const {
  if (Hook()) {
    Hook()(1501, item, {});
    return;
  }
  std::string text = platform::GetIndString(1501, static_cast<int16_t>(item));
  if (text.empty()) text = NoticeText(item);
  if (!text.empty()) platform::StopAlertText(text);
}

bool IsServing() { return ServerModeFlag != 0 || game::ServerTableActive != 0; }

void InternalNotice(std::string_view tag) {
  if (Hook()) {
    Hook()(192, 4, tag);
    return;
  }
  platform::InternalFault(tag);
}

// ---------------------------------------------------------------- object

GameServer::GameServer() : random_([] { return static_cast<int>(platform::Random()); }) {}

// The session ends first, while the tables and clients it works on still exist. The tables hold
// their games as raw pointers, so these are deleted by hand. ServerInstance is cleared only if it
// still names this object, which keeps a newer competition published.
GameServer::~GameServer() {
  EndSession();
  for (auto& t : tables_) delete t->game;
  tables_.clear();
  if (ServerInstance == this) ServerInstance = nullptr;
}

// Without settings each value reads as 0, so Init falls back to the single mode.
int16_t GameServer::Setting16(int offset) const { return settings_ != nullptr ? settings_->I16(offset) : 0; }
int32_t GameServer::Setting32(int offset) const { return settings_ != nullptr ? settings_->I32(offset) : 0; }

void GameServer::Init(game::SkatGame* skatGame, game::Settings* settings, void* window) {
  // JoinServer uses the transport without a null check, so Init has to run before any join.
  transport_ = std::make_unique<NullTransport>();
  block_.fill(0);
  SetBlockI32(block::kGameKind, 0);
  skatGame_ = skatGame;
  settings_ = settings;
  window_ = window;
  pairings_.reset();
  standings_.reset();
  infoValue_ = 0;
  rulesCache_.clear();
  matchDayCache_.clear();
  cupCache_.clear();
  SetBlockI16(block::kMatchDay, 1);
  SetBlockI16(block::kMatchDays, 1);
  SetBlockI32(block::kClientLimit, 1);
  ownPlayer_ = -1;
  nextTable_ = 0;
  simPairing_ = simGames_ = simDone_ = -1;
  dayChangeRunning_ = 0;
  qualified_.reset();
  previousRound_.reset();
  resultsChanged_ = 1;
  busyTable_ = nullptr;
  int16_t mode = Setting16(kPrefPlayMode);
  // Neither the learning mode nor an unset mode is kept here; both start as single play.
  // ResetForMode takes the setting as it stands.
  if (mode == kModeLearning || mode == 0) mode = kModeSingle;
  setMode(mode);
  SetBlockI16(block::kGamesPerPairing, Setting16(kPrefGamesPerPairing));
  lastAutosave_ = Seconds();
  seatsPerTable_ = 3;
  clients_.clear();
  players_ = PlayerList();
  // Matters when Init runs again on a used object: the games of the old tables must be freed
  // before the list that points to them goes.
  for (auto& t : tables_) delete t->game;
  tables_.clear();
}

// Lays out the competition anew from the settings but, unlike Init, leaves players, clients and
// existing tables alone.
void GameServer::ResetForMode() {
  pairings_.reset();
  standings_.reset();
  setMatchDay(1);
  SetBlockI16(block::kPairings, 0);
  dayChangeRunning_ = 0;
  SetBlockI16(block::kRepechage, 0);
  // This value lasts only in cup mode and in the default case. Single mode replaces it with 1, and
  // the league with the count that BuildLeaguePairings computes.
  SetBlockI16(block::kMatchDays, static_cast<int16_t>(Setting32(kPrefMatchDays)));
  SetBlockI32(block::kParticipants, Setting16(kPrefParticipants));
  SetBlockI16(block::kGamesPerPairing, Setting16(kPrefGamesPerPairing));
  setMode(Setting16(kPrefPlayMode));
  resultsChanged_ = 1;
  switch (mode()) {
    case kModeSingle:
      MakeSingleTable();
      SetBlockI32(block::kClientLimit, 3);
      SetBlockI16(block::kMatchDays, 1);
      break;
    case kModeLeague:
      SetBlockI32(block::kClientLimit, participants());
      BuildLeaguePairings();
      break;
    case kModeCup:
      SetBlockI32(block::kClientLimit, participants());
      setMatchDay(1);
      DrawCupTables();
      break;
    default:
      SetBlockI32(block::kClientLimit, 1);
      break;
  }
}

void GameServer::SetSessionInfo(int32_t value, int16_t word) {
  infoValue_ = value;
  infoWord_ = word;
}

// Applies to single mode only; leagues and cups do not end by these rules. One seat is enough:
// with rule 2 and a limit of -500, totals of 120, -500 and 30 end the series, because reaching the
// limit counts.
bool GameServer::IsSessionOver(const uint8_t* sheet) {
  if (mode() != kModeSingle || settings_ == nullptr || sheet == nullptr) return false;
  const bool second = SecondCounting();
  // The second counting compares ratings instead of plain totals, for the lower limit as well as
  // for the target.
  auto total = [&](int seat) { return second ? game::sheet::Rating(sheet, seat) : game::sheet::Total(sheet, seat); };
  switch (Setting32(kPrefSeriesEnd)) {
    case 2: {
      const int32_t limit = Setting32(kPrefLowerLimit);
      for (int s = 0; s < 3; ++s) {
        if (limit >= total(s)) return true;
      }
      return false;
    }
    case 4: {
      const int32_t target = Setting32(kPrefTarget);
      for (int s = 0; s < 3; ++s) {
        if (total(s) >= target) return true;
      }
      return false;
    }
    case 8:
      // Counts the rows of the sheet, so a limit of 36 ends the series once row 36 is written.
      return game::sheet::RowCount(sheet) >= Setting32(kPrefGameLimit);
    default:
      return false;
  }
}

void GameServer::Shutdown() { EndSession(); }


// A remote client only says goodbye and keeps its local lists. A server closes its books: remote
// clients are told first, then clients, tables and cup lists are dropped. If nothing is being
// served, nothing happens.
void GameServer::EndSession() {
  if (RemoteClientFlag != 0) {
    SendLeave();
    return;
  }
  if (!IsServing()) return;
  infoValue_ = 0;
  setRegistrationClosed(0);
  // The loop walks a copy, so a client removed from clients_ during a delivery cannot invalidate
  // the iteration.
  const std::vector<Client> clients = clients_;
  for (const Client& c : clients) {
    if (c.local == 0) DeliverConnectionEnded(c.player, -1, 0);
  }
  ClearClients();
  ClearTables();
  qualified_.reset();
  previousRound_.reset();
}

// Either source will do: the state of the own table, or the finished mark of its pairing. The
// range test covers tables without a pairing and lists that have since become shorter. Without an
// own player or table the answer is false.
bool GameServer::pairingFinished() const {
  if (ownPlayer_ < 0) return false;
  const int t = FindTableOfPlayer(ownPlayer_);
  if (t < 0) return false;
  const ServerTable& table = *tables_[static_cast<size_t>(t)];
  if (table.state == kTableFinished) return true;
  return pairings_ && table.pairing >= 0 && table.pairing < pairings_->count() && pairings_->Finished(table.pairing);
}

// ---------------------------------------------------------------- panel

GameServerPanel::~GameServerPanel() { ClosePanel(); }

void GameServerPanel::Init(game::SkatGame* skatGame, game::Settings* settings, void* window) {
  statusWindow_ = 0;
  page_ = 0;
  GameServer::Init(skatGame, settings, window);
}

// Direction 3 goes back and 4 goes forward, within 0 and the last player: with five players the
// page stops at 4. A step blocked at the edge still redraws, other directions do not.
void GameServerPanel::PageList(int direction) {
  if (direction == 3) {
    if (page_ > 0) --page_;
  } else if (direction == 4) {
    if (page_ < players_.total() - 1) ++page_;
  } else {
    return;
  }
  RefreshPanel();
}

// ---------------------------------------------------------------- league server

void LeagueServer::Start(game::SkatGame* skatGame, game::Settings* settings, const void* dokoRules,
                         const void* schafRules, void* window) {
  // Only the pointers are kept, so both rule records must live as long as this object.
  dokoRules_ = dokoRules;
  schafRules_ = schafRules;
  // The four-player games ask the program's competition whether their
  // series is over.
  doppelkopf::SetSessionOverCheck([](const std::vector<uint8_t>& list, int kind) {
    // The server is looked up at each call rather than captured, because the check stays installed
    // after a competition is deleted. ServerInstance is null then, and the answer is that the
    // series goes on.
    auto* league = dynamic_cast<LeagueServer*>(ServerInstance);
    return league != nullptr && list.size() >= static_cast<size_t>(doppelkopf::score_list::kHeadBytes) &&
           league->IsSessionOverFor(list.data(), kind);
  });
  // The kind is -1 only until Init, which starts every competition as Skat.
  SetBlockI32(block::kGameKind, -1);
  GameServerPanel::Init(skatGame, settings, window);
}

// The kind is narrowed to eight bits before it is judged, in both lines alike. Pairings already
// laid out keep their old seats; BuildLeaguePairings and DrawCupTables read the new count only
// when they run again.
void LeagueServer::SetGameKind(int kind) {
  SetBlockI32(block::kGameKind, static_cast<int8_t>(kind));
  seatsPerTable_ = static_cast<int8_t>(kind) == 0 ? 3 : 4;
}

// Uses the rule numbers of IsSessionOver, but has no lower limit rule. With rule 4 and a limit of
// 100, totals of 40, 100, -60 and -80 end the series; with rule 8 the same limit is compared with
// the games played.
bool LeagueServer::FourPlayerSessionOver(int rule, int32_t limit, const int32_t totals[4], int32_t games) {
  switch (rule) {
    case 4:
      for (int s = 0; s < 4; ++s) {
        if (totals[s] >= limit) return true;
      }
      return false;
    case 8:
      return games >= limit;
    default:
      return false;
  }
}

bool LeagueServer::IsSessionOverFor(const uint8_t* scoreSheet, int gameKind) {
  if (gameKind == 0) return IsSessionOver(scoreSheet);
  // The four-player games: only normal play ends by the end rule of the
  // game's rule record, on the totals and the row count of its score list
  // (whose head the caller hands whole).
  if (mode() != kModeSingle || scoreSheet == nullptr) return false;
  // Kinds other than 1 and 2 have no rule record and pass a null pointer on.
  const void* rules = gameKind == 1 ? dokoRules_ : gameKind == 2 ? schafRules_ : nullptr;
  return FourPlayerSeriesOver(scoreSheet, doppelkopf::score_list::kHeadBytes, static_cast<const uint8_t*>(rules),
                              gameKind);
}

// The caller owns the returned object, and deleting it also takes it out of ServerInstance.
GameServer* CreateGameServer(game::SkatGame* skatGame, game::Settings* settings, const void* dokoRules,
                             const void* schafRules) {
  auto* server = new LeagueServer();
  ServerInstance = server;

  // Saved games are refused when their competition data would not hold up.
  game::SetCompetitionCheck(SavedDataSound);
  server->Start(skatGame, settings, dokoRules, schafRules, nullptr);
  return server;
}

void RankThreeValues(const int32_t values[3], uint8_t ranks[3]) {
  int16_t places[3];
  // The array of 16-bit places selects the other overload, which does the ranking; this one only
  // narrows the result to bytes.
  RankThreeValues(values, places);
  for (int i = 0; i < 3; ++i) ranks[i] = static_cast<uint8_t>(places[i]);
}

// ---------------------------------------------------------------- players and clients

bool GameServer::JoinAsClient(int) {
  // The client path needs a working transport; the null transport never
  // reports a connection.
  const std::string name(settings_ != nullptr ? settings_->PlayerName(0) : std::string_view());
  return JoinServer(name, "");
}

// Failure comes in three forms: a status that asks for the result to be shown, another nonzero
// status that stays silent, and status 0 with a result other than kConnectOk, which is reported
// too. Once connected, missing or short rules do not undo the join.
bool GameServer::JoinServer(std::string_view name, std::string_view login) {
  int16_t result = 0;
  int16_t seat = -1;
  const std::string nameText(name);
  const std::string loginText(login);
  const int16_t status = transport_->Connect(result, seat, nameText.c_str(), loginText.c_str());
  if (status == kConnectShowResult) {
    ReportConnectError(result);
    return false;
  }
  if (status != 0) return false;
  if (result != kConnectOk) {
    ReportConnectError(result);
    return false;
  }
  // Without a seat the remote competition is already under way.
  ownPlayer_ = seat < 0 ? int16_t(-1) : seat;
  if (seat < 0) setRegistrationClosed(1);
  if (RemoteClientFlag == 0 || settings_ == nullptr) return true;
  platform::Handle handle = RequestServerRules();
  if (handle == nullptr) return true;
  // All reads below use fixed offsets into the record, so a shorter one is skipped as a whole.
  if (platform::GetHandleSize(handle) >= rules::kSize) {
    const uint8_t* r = static_cast<const uint8_t*>(handle);
    // The own rules wait in savedRules until the person leaves.
    savedRules_.mode = settings_->I16(kPrefPlayMode);
    const int words[7] = {1562, 1564, 1566, 1568, 1596, 1598, 1600};
    for (int i = 0; i < 7; ++i) savedRules_.words[static_cast<size_t>(i)] = static_cast<uint8_t>(settings_->I16(words[i]));
    savedRules_.participants = settings_->I16(kPrefParticipants);
    savedRules_.gamesPerPairing = settings_->I16(kPrefGamesPerPairing);
    const int words2[3] = {1608, 1610, 1650};
    for (int i = 0; i < 3; ++i) savedRules_.words2[static_cast<size_t>(i)] = static_cast<uint8_t>(settings_->I16(words2[i]));
    savedRules_.word1628 = static_cast<int16_t>(settings_->I32(1628));
    savedRules_.word1632 = settings_->I16(1632);
    holdsSavedRules_ = true;
    // The settings play by the server's rules.
    settings_->SetI16(kPrefPlayMode, platform::LoadI16(r, rules::kMode));
    // The server sends these ten rules as single bytes; each is widened to a 16-bit setting.
    for (int i = 0; i < 10; ++i) settings_->SetI16(rules::kRuleWords[i], r[rules::kRuleBytes + i]);
    settings_->SetI16(kPrefParticipants, platform::LoadI16(r, rules::kParticipants));
    settings_->SetI16(kPrefGamesPerPairing, platform::LoadI16(r, rules::kGamesPerPairing));
    settings_->SetI16(1628, platform::LoadI16(r, rules::kWord1628));
    settings_->SetI16(1632, platform::LoadI16(r, rules::kWord1632));
    // And the competition object takes the server's counters.
    SetBlockI16(block::kGamesPerPairing, platform::LoadI16(r, rules::kGamesPerPairing));
    setMatchDay(platform::LoadI16(r, rules::kMatchDay));
    SetBlockI16(block::kMatchDays, platform::LoadI16(r, rules::kMatchDays));
    SetBlockI16(block::kPairings, platform::LoadI16(r, rules::kPairings));
    SetBlockI32(block::kParticipants, platform::LoadI16(r, rules::kParticipants));
  }
  platform::DisposeHandle(handle);
  return true;
}

void GameServer::LeaveCompetitionTable() {
  if (CloseFinishedTables()) Ask(1501, 135);
  if (auto* panel = dynamic_cast<GameServerPanel*>(this)) panel->ClosePanel();
  // The own seat leaves while the competition still serves it, so that its
  // table closes and its client goes; a later disconnection of the window
  // then has nothing left to send.
  if (ownPlayer_ >= 0) SendLeave();
  ownPlayer_ = -1;
  // The setting has to change along with the object, since ResetForMode takes the mode from the
  // settings and would otherwise bring the competition back.
  if (settings_ != nullptr) settings_->SetI16(kPrefPlayMode, kModeSingle);
  setMode(kModeSingle);
  ServerModeFlag = 0;
}

// A list holding only computer players is left as it is.
void GameServer::ClearPlayers() {
  if (players_.humans() > 0) players_ = PlayerList();
}

// Translates a player number into its row in the list. The two are separate values, as each record
// stores its own number.
int GameServer::FindPlayer(int player) const {
  for (int i = 0; i < players_.total(); ++i) {
    if (players_.Index(i) == player) return i;
  }
  return -1;
}

// The position is valid only until clients_ changes, because RemoveClient closes the gap.
int GameServer::FindClient(int player) const {
  for (size_t i = 0; i < clients_.size(); ++i) {
    if (clients_[i].player == player) return static_cast<int>(i);
  }
  return -1;
}

void GameServer::RemoveClient(int player) {
  const int i = FindClient(player);
  if (i < 0) return;
  clients_.erase(clients_.begin() + i);
  ListsChanged(2);
}

void GameServer::ClearClients() { clients_.clear(); }

// The value 0 is ambiguous: it stands for an unknown player and also for the local one, whom
// ConnectWindow registers with connection 0.
int32_t GameServer::ClientConnection(int player) const {
  const int i = FindClient(player);
  return i < 0 ? 0 : clients_[static_cast<size_t>(i)].connection;
}

// The tests run in a fixed order: full, not serving, already connected, started. Force skips only
// the serving test. A name already among the humans gets its old number back even after
// registration has closed, which is how a person returns to a running competition.
int16_t GameServer::AddClient(std::string_view name, int& player, bool local, int32_t connection, bool force) {
  if (static_cast<int32_t>(clients_.size()) >= clientLimit()) return kConnectFull;
  const bool serving = Setting16(kPrefRoomsMode) == 2 ? ServerModeFlag != 0 : Setting16(kPrefServerMode) != 0;
  if (!force && !serving) return kConnectNotServing;
  // Cut before the comparison, so that an overlong name still matches the shortened one stored at
  // its first visit.
  const std::string cut(name.substr(0, player::kNameSize - 1));
  player = -1;
  for (int i = 0; i < players_.humans(); ++i) {
    if (players_.Name(i) == cut) player = players_.Index(i);
  }
  if (player >= 0) {
    if (FindClient(player) >= 0) return kConnectDuplicate;
  } else {
    if (registrationClosed() != 0) return kConnectStarted;
    // A new human at the end of the human part of the list.
    const int h = players_.humans();
    const int n = players_.total();
    std::vector<uint8_t> bytes = players_.bytes();
    // The record goes behind the last human and pushes the computer players back. With two humans
    // among three players it becomes row 2, the old row 2 moves to row 3, and the leading counts
    // become 3 and 4.
    bytes.insert(bytes.begin() + players_.headSize() + player::kSize * h, player::kSize, 0);
    platform::StoreI16(bytes.data(), 0, static_cast<int16_t>(h + 1));
    platform::StoreI16(bytes.data(), 2, static_cast<int16_t>(n + 1));
    players_.Assign(bytes);
    platform::StoreI16(players_.record(h), player::kIndex, static_cast<int16_t>(h));
    players_.SetName(h, cut);
    players_.SetKind(h, player::kHumanKind);
    player = h;
  }
  clients_.push_back(Client{static_cast<int16_t>(player), static_cast<uint8_t>(local ? 1 : 0), connection});
  ListsChanged(2);
  return kConnectOk;
}

void GameServer::ReportConnectError(int result) {
  switch (result) {
    case kConnectRefused: Notice(83); break;
    case kConnectFull: Notice(84); break;
    case kConnectNotServing: Notice(82); break;
    case kConnectStarted: Notice(81); break;
    case kConnectDuplicate: Notice(87); break;
    case kConnectVersion: Notice(175); break;
    default: break;
  }
}

// A null window detaches: the leave message goes out while ownPlayer_ is still set. The result is
// true even if no place was obtained, so ownPlayer_ is what tells whether the person takes part.
bool GameServer::ConnectWindow(void* window, bool force) {
  if (window != nullptr) {
    if (Setting16(kPrefServerMode) != 0 || IsServing() || force) {
      ownPlayer_ = -1;
      // Without force, only the first window registers a player. The test needs the previous
      // window_, which is why the new one is stored at the very end.
      if (force || (Setting16(kPrefServerFlag) == 0 && window_ == nullptr)) {
        const std::string name(settings_ != nullptr ? settings_->PlayerName(0) : std::string_view());
        int player = -1;
        const int16_t result = AddClient(name, player, true, 0, force);
        if (result != kConnectOk) ReportConnectError(result);
        else ownPlayer_ = static_cast<int16_t>(player);
      }
    }
  } else {
    if (ownPlayer_ >= 0) SendLeave();
    ownPlayer_ = -1;
    seatWindow_ = nullptr;
  }
  window_ = window;
  return true;
}

// Single mode takes the kind set for the seat. Otherwise rows are drawn until one has its bit in
// the mask; a mask of 1 allows only bit 0 and thus kind 24. The fixed tables may then replace the
// drawn kind.
void GameServer::ChooseComputerStrength(bool noHumans, int index, uint32_t mask, uint8_t* rec) {
  int kind = 0;
  if (mode() == kModeSingle) {
    kind = Setting32(kPrefSeatKinds + 4 * index);
  } else {
    // Only bits 0 to 25 count, since higher ones match no row and the loop would never end.
    const bool anyBit = (mask & 0x03FFFFFFu) != 0;
    if (anyBit) {
      for (;;) {
        const Bucket& b = kBuckets[random_() % 45];
        if (mask & (1u << b.bit)) {
          kind = b.kind;
          break;
        }
      }
    }
    // Without any allowed kind the random choice could never end: the fixed
    // kinds stand in.
    if (noHumans || openedWithShift_ || !anyBit) {
      // Depends on the position alone, so the field is the same each time: with bit 0 set, index
      // 22 gives 22 % 21 = 1 and so kind 10.
      kind = (mask & 1u) ? kFixedWithBit0[index % 21] : kFixedWithoutBit0[index % 25];
    }
  }
  rec[player::kKind] = static_cast<uint8_t>(kind);
}

// The sources are tried in order: human record, settings, string list 1500, and finally a numbered
// name. The settings serve seat 0 in every mode, but seats 1 and 2 only in single mode.
std::string GameServer::GetPlayerName(int index) const {
  if (index >= 0 && index < players_.humans()) return std::string(players_.Name(index));
  auto settingName = [&](int seat) {
    if (settings_ == nullptr) return std::string();
    return std::string(settings_->PlayerName(seat));
  };
  if (index == 0) return settingName(0);
  if (mode() == kModeSingle && (index == 1 || index == 2)) return settingName(index);
  std::string name = platform::GetIndString(1500, static_cast<int16_t>(index));
  if (name.empty()) name = "Spieler " + std::to_string(index);
  return name;
}

std::string GameServer::NameOfPlayer(int player) const {
  const int r = FindPlayer(player);
  if (r >= 0) return std::string(players_.Name(r));
  return GetPlayerName(player);
}

// Switching off merely reopens registration. Switching on settles who is human, marks the computer
// seats, fills the player list and starts the tables.
void GameServer::StartCompetition(bool on) {
  setRegistrationClosed(on ? 1 : 0);
  if (!on) return;
  // Without clients nobody counts as human, so the computer players start at row 0 and get the
  // fixed kinds.
  if (clients_.empty()) players_.setHumans(0);
  const int h = players_.humans();
  if (pairings_) {
    for (int i = 0; i < pairings_->count(); ++i) {
      // Clears bits 1 to 4 and keeps the rest, so a seat whose person has returned does not keep
      // an outdated computer mark.
      uint8_t f = static_cast<uint8_t>(pairings_->Flags(i) & ~0x1E);
      for (int s = 0; s < seatsPerTable_; ++s) {
        if (!IsPlayerConnected(pairings_->Player(i, s))) f |= pairing::ComputerBit(s);
      }
      pairings_->SetFlags(i, f);
    }
  }
  const int limit = clientLimit();
  // A list that already has the right size keeps its computer players. More humans than the limit
  // also leave it untouched, since shrinking would cut people off.
  if (players_.total() != limit && limit >= h) {
    players_.Resize(limit);
    const uint32_t mask = static_cast<uint32_t>(Setting32(mode() == kModeLeague ? kPrefLeagueKinds : kPrefCupKinds));
    for (int i = h; i < limit; ++i) {
      uint8_t* rec = players_.record(i);
      std::memset(rec, 0, player::kSize);
      platform::StoreI16(rec, player::kIndex, static_cast<int16_t>(i));
      ChooseComputerStrength(h == 0, i, mask, rec);
      // Keeps the name numbers between h and 49, clear of the human rows. With two humans, row 5
      // takes name 7, row 47 takes name 49, and row 48 starts again at name 2.
      const int nameIndex = mode() == kModeSingle ? i : (i % (50 - h)) + h;
      players_.SetName(i, GetPlayerName(nameIndex));
    }
  }
  // Taken before new tables appear, so that DealTables gets the earlier count.
  const int before = tableCount();
  StartFreeTables(-1);
  DealTables(before);
}

void GameServer::RestoreOwnRules() {
  // Only rules that a join kept can be given back; without them the
  // settings keep what they hold.
  if (settings_ == nullptr || !holdsSavedRules_) return;
  // Cleared at once, so a second call cannot overwrite settings changed since.
  holdsSavedRules_ = false;
  platform::SettingsChanged = 1;
  settings_->SetI16(kPrefPlayMode, savedRules_.mode);
  const int words[7] = {1562, 1564, 1566, 1568, 1596, 1598, 1600};
  // Offsets and order must match those in JoinServer, because the saved values carry no offsets of
  // their own.
  for (int i = 0; i < 7; ++i) settings_->SetI16(words[i], savedRules_.words[static_cast<size_t>(i)]);
  settings_->SetI16(kPrefParticipants, savedRules_.participants);
  settings_->SetI16(kPrefGamesPerPairing, savedRules_.gamesPerPairing);
  const int words2[3] = {1608, 1610, 1650};
  for (int i = 0; i < 3; ++i) settings_->SetI16(words2[i], savedRules_.words2[static_cast<size_t>(i)]);
  settings_->SetI16(1628, savedRules_.word1628);
  settings_->SetI16(1632, savedRules_.word1632);
}

// ---------------------------------------------------------------- pairings and match days

void GameServer::MakeSingleTable() {
  pairings_.emplace();
  pairings_->Resize(1);
  ClearPairing(pairings_->record(0));
  pairings_->SetMatchDay(0, 1);
  for (int s = 0; s < 3; ++s) pairings_->SetPlayer(0, s, s);
  pairings_->SetPlayer(0, 3, 0);
  pairings_->SetFlags(0, 0);
}

// Generates each combination of players once, spreads them over the match days and sorts them by
// day. On refusal it returns false and leaves an empty pairing list with zero days.
bool GameServer::BuildLeaguePairings() {
  const int n = participants();
  const int s = seatsPerTable_;
  standings_.emplace();
  standings_->Resize(n);
  for (int i = 0; i < n; ++i) {
    uint8_t* r = standings_->record(i);
    // Everyone starts level in first place.
    r[standing::kPosition] = 1;
    r[standing::kPlayer] = static_cast<uint8_t>(i);
  }
  const int perDay = s > 0 ? n / s : 0;
  SetBlockI16(block::kTablesPerDay, static_cast<int16_t>(perDay));
  int total = 0;
  int days = MatchDayCount(n, total);
  // The count is a 16-bit number: a league whose combinations do not fit
  // it is refused with no pairings rather than generated past the list.
  const int combinations = s == 4 ? CountQuadruples(n) : CountTriples(n);
  const bool fits = combinations <= total;
  if (!fits) {
    total = 0;
    days = 0;
  }
  SetBlockI16(block::kMatchDays, static_cast<int16_t>(days));
  SetBlockI16(block::kPairings, static_cast<int16_t>(total));
  pairings_.emplace();
  PairingList& list = *pairings_;
  list.Resize(total);
  if (!fits) return false;
  for (int i = 0; i < total; ++i) ClearPairing(list.record(i));

  int k = 0;
  if (s == 3) {
    for (int a = 1; a <= n - 2; ++a)
      for (int b = a + 1; b <= n - 1; ++b)
        for (int c = b + 1; c <= n; ++c, ++k) {
          // The loops count from 1 and the stored numbers from 0. Four players give the order 0 1
          // 2, 0 1 3, 0 2 3, 1 2 3.
          list.SetPlayer(k, 0, a - 1);
          list.SetPlayer(k, 1, b - 1);
          list.SetPlayer(k, 2, c - 1);
          // Marks the missing fourth seat; the day search skips negative numbers, so it never
          // blocks a pairing.
          list.SetPlayer(k, 3, -1);
        }
  } else {
    for (int a = 1; a <= n - 3; ++a)
      for (int b = a + 1; b <= n - 2; ++b)
        for (int c = b + 1; c <= n - 1; ++c)
          for (int d = c + 1; d <= n; ++d, ++k) {
            list.SetPlayer(k, 0, a - 1);
            list.SetPlayer(k, 1, b - 1);
            list.SetPlayer(k, 2, c - 1);
            list.SetPlayer(k, 3, d - 1);
          }
  }

  // Greedy days: nobody twice on one day.
  std::vector<uint8_t> busy(static_cast<size_t>(std::max(n, 1)));
  for (int d = 1; d <= days; ++d) {
    // Each day starts with everybody free and takes the first unplaced pairings that fit. With six
    // players at three seats, day 1 gets 0 1 2 and 3 4 5, and day 2 gets 0 1 3 and 2 4 5.
    std::fill(busy.begin(), busy.end(), 0);
    for (int i = 0; i < total; ++i) {
      if (list.MatchDay(i) != 0) continue;
      bool allFree = true;
      for (int seat = 0; seat < 4; ++seat) {
        const int p = list.Player(i, seat);
        if (p >= 0 && busy[static_cast<size_t>(p)]) allFree = false;
      }
      if (!allFree) continue;
      list.SetMatchDay(i, d);
      for (int seat = 0; seat < 4; ++seat) {
        const int p = list.Player(i, seat);
        if (p >= 0) busy[static_cast<size_t>(p)] = 1;
      }
    }
  }
  // Filling: days short of tables take unplaced pairings from the end.
  for (int d = 1; d <= days; ++d) {
    // This pass ignores who is busy, so a player can appear twice on a day filled up here.
    int count = 0;
    for (int i = 0; i < total; ++i) {
      if (list.MatchDay(i) == d) ++count;
    }
    if (count == perDay) continue;
    int from = total - 1;
    // Counts the table about to be placed. With two tables per day and one present it starts at 2,
    // so the loop stops after a single addition.
    int placed = count + 1;
    for (;;) {
      int found = -1;
      for (int i = from; i >= 0; --i) {
        if (list.MatchDay(i) == 0) {
          found = i;
          break;
        }
      }
      if (found < 0) break;
      list.SetMatchDay(found, d);
      if (placed >= perDay) break;
      from = found - 1;
      ++placed;
    }
  }
  // Exchange sort by match day.
  for (int i = 0; i < total; ++i) {
    for (int j = i + 1; j < total; ++j) {
      // Swapping does not preserve the order of pairings within a day; only the days themselves
      // end up ascending.
      if (list.MatchDay(i) > list.MatchDay(j)) list.Swap(i, j);
    }
  }
  return true;
}

// Draws from the qualified players if there are any, otherwise from all participants, and replaces
// the pairing list only when the draw is complete.
bool GameServer::DrawCupTables() {
  SetBlockI16(block::kRepechage, 0);
  if (!qualified_) qualified_.emplace();
  const int n = participants();
  const int s = seatsPerTable_ > 0 ? seatsPerTable_ : 3;
  // Whole tables only: eight players at three seats make two tables, and two players are left
  // without a seat.
  const int tables = n / s;
  SetBlockI16(block::kTablesPerDay, static_cast<int16_t>(tables));
  SetBlockI16(block::kPairings, static_cast<int16_t>(tables));
  PairingList list;
  list.Resize(tables);
  IndexList temporary;
  const bool useQualified = qualified_->count() != 0;
  // A reference, so the draw works on the chosen list itself and not on a copy.
  IndexList& candidates = useQualified ? *qualified_ : temporary;
  if (!useQualified) {
    temporary.Resize(n);
    for (int i = 0; i < n; ++i) temporary.Set(i, i);
  }
  for (int t = 0; t < tables; ++t) {
    ClearPairing(list.record(t));
    // Every seat of the table is drawn (four at the four-seat games).
    for (int seat = 0; seat < s; ++seat) list.SetPlayer(t, seat, DrawWithoutRepetition(candidates, n, random_));
  }
  pairings_ = std::move(list);
  // Emptied after use, so a later draw starts from the whole field unless the list has been filled
  // again.
  if (useQualified) qualified_->Resize(0);
  resultsChanged_ = 1;
  return true;
}

}  // namespace league
