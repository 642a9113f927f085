/*
 * Plays the person in front of the program: it starts the program in this process on the headless
 * backend and works it through clicks, keys and menu commands. Start writes a settings file,
 * starts the backend and sets a timer on a small helper window; from then on Look runs at each
 * tick, checks the program and takes at most one planned step. RunUntil and Settle pump the
 * messages that carry those ticks, so the guest stands still while nobody pumps. The first failure
 * text ends everything: Look then closes dialogs, and the loops stop. Start must come first, since
 * the other calls use the backend it sets.
 */
#include "robot_guest.h"

#include "../frame/frame_fixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "doppelkopf/doppelkopf_game.h"
#include "four_player/four_player_game.h"
#include "schafkopf/schafkopf_brain.h"
#include "schafkopf/schafkopf_game.h"
#include "frame/document_commands.h"
#include "frame/doppelkopf_link.h"
#include "frame/program.h"
#include "frame/schafkopf_link.h"
#include "frame/table_link.h"
#include "game/score_sheet.h"
#include "game/skat_game.h"
#include "host/dialog.h"
#include "host/headless/headless.h"
#include "host/keys.h"
#include "host/loop.h"
#include "host/menu.h"
#include "host/window.h"
#include "league/game_server.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/settings_file.h"
#include "ui/rooms/stakes.h"
#include "brain/trick_brain.h"
#include "skat_player/situation.h"
#include "skat_player/skat_brain.h"
#include "ui/rooms/room_dialogs.h"
#include "ui/doppelkopf_table/doppelkopf_table_view.h"
#include "ui/doppelkopf_table/doppelkopf_table_window.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/rooms/reception_panel.h"
#include "ui/schafkopf_table/schafkopf_table_view.h"
#include "ui/schafkopf_table/schafkopf_table_window.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui/window_controller.h"

namespace robot {

namespace fs = std::filesystem;
using platform::Preferences;

namespace {

// The period of the looks in milliseconds of the backend's clock. An action without an answer
// blocks the next one for 600 ms (see Look), which is twelve looks.
constexpr uint32_t kLookMs = 50;
// OnBox searches the text of each message box for this, letter for letter. A hit fails the run at
// once, whatever answers a test has registered.
constexpr const char* kFaultText = "Programierungsfehler";

// The menu items the watchdog names when the table waits.
constexpr int kWatchedMenus[] = {701, 703, 707, 709, 710, 712, 713, 801, 808, 809, 810};

// The guest the helper window's procedure serves. That procedure is a lambda without captures and
// can reach the guest through this pointer alone, so one guest at a time can look and act.
Guest* current = nullptr;

// The settings hold the capital in two fields: 123 tenths and 4 hundredths give 1230 + 4 = 1234
// cents. Comparing whole cents avoids the rounding of a double. The widening to 64 bits comes
// before the multiplication, so a large capital does not overflow.
int64_t CapitalCents(const Preferences& s) {
  return int64_t(s.CapitalTenths()) * 10 + s.CapitalHundredths();
}

// One step of a running hash, xor and then multiply in the manner of FNV-1a, but over a whole
// 64-bit value. The order of the calls matters, and the unsigned arithmetic wraps by definition; a
// negative value such as phase -1 is fine too.
void Mix(uint64_t& h, int64_t v) { h = (h ^ uint64_t(v)) * 1099511628211ull; }

// The caption must match exactly, and the dialog must be visible. Look needs this beside the
// phase, because the cemetery's dialog can stand on the screen before the table has changed its
// phase.
bool DialogShowing(const std::string& caption) {
  for (host::WindowId w : host::GetTopLevelWindows())
    if (host::IsDialog(w) && host::IsVisible(w) && host::GetWindowText(w) == caption) return true;
  return false;
}

}  // namespace

// ROBOT_SEED is added to the test's own seed and does not replace it: seed 4 with ROBOT_SEED=100
// plays seed 104. Tests with different seeds so stay different under one shift. A text without a
// leading number counts as 0.
Options Seeded(uint32_t seed) {
  Options o;
  o.seed = seed;
  if (const char* shift = std::getenv("ROBOT_SEED")) o.seed += uint32_t(std::strtoul(shift, nullptr, 10));
  return o;
}

std::string Describe(const TableState& s) {
  std::ostringstream out;
  out << "phase " << s.phase << ", rows " << s.rows << ", game " << s.gameNumber << ", match day " << s.matchDay
      << ", pairing " << s.pairing << ", capital " << s.capitalCents << " ct, hand " << s.handCards;
  return out.str();
}

// A private set of folders (lock, settings, data, home) for one run, as
// the frame's tests make them.
class Guest::Folders : public frame_test::Folders {};

// The random numbers are seeded from options_ and not from the parameter, which has been moved
// from by then. This needs options_ to be declared before rng_ in the class.
Guest::Guest(Options options) : options_(std::move(options)), rng_(options_.seed) {
  folders_ = std::make_unique<Folders>();
  fs::create_directories(folders_->root() / "games");
}

// The order matters: the helper window goes first, so that no timer tick looks at a program being
// taken down, then the program, and the backend it runs on last. The service and command tables
// are global and are put back to empty ones, so that the next guest in this process does not
// inherit them.
Guest::~Guest() {
  if (helper_ != 0 && host::IsWindow(helper_)) host::DestroyWindow(helper_);
  helper_ = 0;
  frame::ShutDownProgram();
  host::headless::Stop();
  frame::SetSkatTableWindowEnabled(false);
  ui::Services() = ui::TableServices{};
  ui::WindowCommands() = ui::TableWindowCommands{};
  if (current == this) current = nullptr;
}

fs::path Guest::folder() const { return folders_->root(); }

// Returns false with a failure text when the program does not come up. The settings must be on
// disk before InitializeApp. The backend, the box handler and the timer are ready before it as
// well, so a box or dialog opened during the start finds somebody to answer it.
bool Guest::Start() {
  // The settings file the person's program starts with.
  frame_test::WriteSettingsFile(folders_->settingsFile(), [this](Preferences& s) {
    s.SetI16(Preferences::kRoomsModeWord, options_.rooms ? 2 : 1);
    s.SetI16(Preferences::kNoHintsAtStart, 1);
    s.SetI16(Preferences::kAutoContinue, 0);
    s.SetI16(Preferences::kPlayPauseTenths, 0);
    s.SetI16(Preferences::kAnimations, 0);
    s.SetI32(Preferences::kSound, 0);
    // Splits the capital into the two stored fields: 250.75 becomes 25075 cents, hence 2507 tenths
    // and 5 hundredths. With a negative amount both parts are negative, and CapitalCents puts them
    // together again correctly.
    const int64_t cents = int64_t(options_.capital * 100.0);
    s.SetI32(Preferences::kCapitalTenths, int32_t(cents / 10));
    s.SetI16(Preferences::kCapitalHundredths, int16_t(cents % 10));
    // A stay already running (else the arrival draws a small capital),
    // fed and watered for a long evening.
    s.SetI16(Preferences::kDrinkLevel, 30000);
    s.SetI16(Preferences::kFoodLevel, 30000);
    s.SetI16(Preferences::kDrinkPerDay, 2000);
    s.SetI16(Preferences::kFoodPerDay, 2000);
    // The test's own settings come last and so override any of the values above.
    if (options_.settings) options_.settings(s);
  });
  backend_ = &host::headless::Start();
  backend_->SetMessageBoxHandler([this](const host::MessageBoxRequest& r) { return OnBox(r); });
  frame::GameFlags[0] = 1;
  frame::SetSkatTableWindowEnabled(true);
  // Set before the timer exists, since the window procedure ignores ticks while this is null.
  current = this;
  // The guest's eyes and hands: a helper window whose timer looks at the
  // program every 50 ms, also inside the program's nested loops.
  host::WindowClass c;
  c.name = "RobotGuest";
  c.proc = [](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
    if (m == host::kMsgTimer && current != nullptr) current->Look();
    return host::DefaultWindowProc(w, m, wp, lp);
  };
  host::RegisterClass(c);
  helper_ = host::CreateWindow("RobotGuest", "", 0, host::Rect::FromSize(0, 0, 10, 10));
  host::SetTimer(helper_, 1, kLookMs);
  if (!frame::InitializeApp(frame::kMainWindowTitle)) {
    Fail("the program did not start");
    return false;
  }
  if (frame::LoadAccelerators() == nullptr) {
    Fail("no accelerator table");
    return false;
  }
  // The watchdog's clock begins here, so the time the start took is not counted as a standstill. A
  // look during the start may already have failed, hence the return of failure_ and not of true.
  lastProgressMs_ = backend_->NowMs();
  return failure_.empty();
}

uint32_t Guest::msWithoutProgress() const { return backend_->NowMs() - lastProgressMs_; }

host::headless::HeadlessBackend& Guest::backend() const { return *backend_; }

// Pumps one message at a time until `done` holds. The goal is tested before each message, so one
// that is already met returns without dispatching anything. The helper's timer keeps messages
// coming, and so the loop gets round to its time limit even when the program itself has nothing to
// do. The goal text appears in the failure.
bool Guest::RunUntil(const std::function<bool()>& done, const std::string& goal) {
  const uint32_t start = backend_->NowMs();
  // The time between two runs is not the table's fault: without this the first look could report a
  // standstill at once.
  lastProgressMs_ = start;
  while (failure_.empty() && !done()) {
    if (!host::IsWindow(ui::MainWindow)) {
      Fail("the program ended before: " + goal);
      break;
    }
    if (backend_->NowMs() - start > options_.limitMs) {
      Fail("time limit passed before: " + goal + "; " + Situation());
      break;
    }
    host::Message message;
    if (!host::GetMessage(&message)) {
      // Fail posts a quit message itself. With no failure noted, the quit must have come from the
      // program.
      if (failure_.empty()) Fail("the program quit before: " + goal);
      break;
    }
    host::ProcessMessage(message, ui::MainAccelerators, ui::MainWindow);
  }
  // A quit message still waiting here would end the next message loop before it began.
  host::ClearQuit();
  return failure_.empty();
}

// Handles what is waiting without aiming at a goal. A pass that dispatched nothing ends it; the
// bound of 100 passes keeps messages that breed new ones from holding it forever. Reaching the
// bound is not a failure.
bool Guest::Settle() {
  for (int i = 0; i < 100 && failure_.empty(); ++i) {
    if (host::headless::DispatchPending(ui::MainAccelerators, ui::MainWindow) == 0) break;
  }
  host::ClearQuit();
  return failure_.empty();
}

// Adds a line to the journal that Fail prints. At the Skat table the bidding is recorded as it
// stood at that moment, because it will have moved on when the failure is written. The oldest line
// goes once there are more than 12.
void Guest::Note(const std::string& what) {
  std::ostringstream out;
  out << backend_->NowMs() << " " << what;
  if (ui::SkatTableViewWin* v = skatTable(); v != nullptr && v->skatGame() != nullptr)
    out << " (phase " << int(v->phase()) << ", bid " << v->skatGame()->currentBid() << ", passed "
        << int(v->passed(0)) << int(v->passed(1)) << int(v->passed(2)) << ", seat speech \"" << v->seatSpeech(1)
        << "\" \"" << v->seatSpeech(2) << "\")";
  journal_.push_back(out.str());
  if (journal_.size() > 12) journal_.erase(journal_.begin());
}

// The first failure wins; later ones are mostly its consequences and are dropped. The text and the
// journal are fixed before the quit message is posted, so the loops that wake up find failure_
// set.
void Guest::Fail(const std::string& why) {
  if (!failure_.empty()) return;
  failure_ = why;
  failure_ += "\nthe guest's last steps:";
  for (const std::string& line : journal_) failure_ += "\n  " + line;
  // Nested loops end on a quit message; the run's own loop then stops.
  host::PostQuitMessage(1);
}

// Registered answers are tried in the order they were added, and the first whose part occurs in
// the text is taken. A narrow text must therefore be registered before a wider one that contains
// it. They are not used up by a match.
void Guest::AnswerBox(std::string textPart, host::Answer answer) {
  boxAnswers_.emplace_back(std::move(textPart), answer);
}

// Searches caption and text joined as "caption: text", so a caption can be found here. AnswerBox
// compares with the text alone.
bool Guest::SawBox(const std::string& textPart) const {
  return std::any_of(boxTexts_.begin(), boxTexts_.end(),
                     [&](const std::string& t) { return t.find(textPart) != std::string::npos; });
}

// Stands in for the person at a message box; whatever happens it returns an answer, so the box
// closes even after a failure. The box is noted before the fault check and so appears in the
// journal of its own failure. Then the test's chooser decides, next the registered answers, and
// last a default: Yes to a question with Yes and No, otherwise Ok.
host::Answer Guest::OnBox(const host::MessageBoxRequest& r) {
  boxTexts_.push_back(r.caption + ": " + r.text);
  Note("box " + r.text);
  if (r.text.find(kFaultText) != std::string::npos) Fail("internal-fault box: " + r.text + "; " + Situation());
  if (boxChooser_) {
    if (const std::optional<host::Answer> chosen = boxChooser_(r)) return *chosen;
  }
  for (const auto& [part, answer] : boxAnswers_) {
    if (r.text.find(part) != std::string::npos) return answer;
  }
  switch (r.buttons) {
    case host::Buttons::YesNo:
    case host::Buttons::YesNoCancel: return host::Answer::Yes;
    default: return host::Answer::Ok;
  }
}

// ---- reading the program -------------------------------------------------

ui::TableView* Guest::table() const {
  // Null when the slot is empty or holds something that is not a table; the cast accepts a null
  // pointer. The callers use this as their test for a table being there.
  return dynamic_cast<ui::TableView*>(ui::WindowObjectTable[ui::kSlotTable]);
}

ui::SkatTableViewWin* Guest::skatTable() const { return dynamic_cast<ui::SkatTableViewWin*>(table()); }

ui::ReceptionPanel* Guest::reception() const {
  return dynamic_cast<ui::ReceptionPanel*>(ui::WindowObjectTable[ui::kSlotReception]);
}

// The two kinds of table have separate phase() methods. -1 stands for no table, or one of neither
// kind.
int Guest::phase() const {
  if (auto* v = skatTable()) return v->phase();
  if (auto* v = dynamic_cast<ui::FourPlayerTableView*>(table())) return v->phase();
  return -1;
}

double Guest::capital() const {
  const Preferences* s = platform::ProgramSettings();
  return s != nullptr ? s->Capital() : 0.0;
}

// Mode 2 is the league and 8 the cup. A server in one of these modes is not enough: the server's
// table must be active as well.
bool Guest::inCompetition() const {
  return league::ServerInstance != nullptr && game::ServerTableActive != 0 &&
         (league::ServerInstance->mode() == 2 || league::ServerInstance->mode() == 8);
}

int Guest::competitionMode() const { return league::ServerInstance ? league::ServerInstance->mode() : 0; }

// The game count keeps the reception at the very start of a run from being taken for the end of a
// season: a four-seat table shows the same phase both before its first game and after its last.
bool Guest::seasonOver() const {
  if (auto* v = skatTable()) return v->lastEndDialog() != 0;
  // A four-seat table goes back to the reception by itself once the
  // league or cup is over (the guest never leaves it in these runs).
  return dynamic_cast<ui::FourPlayerTableView*>(table()) != nullptr && gamesSeen_ > 0 &&
         phase() == ui::kPhaseReception;
}

// A snapshot for messages and for Progress. What has no source at the moment, such as the rows
// without a table, keeps the default of TableState, so this may be called at any time after Start.
// In the hands a 0 is an empty place, which is why the cards are counted by their value.
TableState Guest::State() const {
  TableState s;
  s.phase = phase();
  if (const Preferences* p = platform::ProgramSettings()) s.capitalCents = CapitalCents(*p);
  if (auto* v = skatTable()) {
    if (game::SkatGame* g = v->skatGame()) {
      s.rows = g->scoreSheet() != nullptr ? game::sheet::RowCount(g->scoreSheet()) : 0;
      uint8_t hand[10] = {};
      g->GetHand(hand, 0);
      s.handCards = int(std::count_if(hand, hand + 10, [](uint8_t c) { return c != 0; }));
    }
  } else if (auto* v = dynamic_cast<ui::FourPlayerTableView*>(table())) {
    if (doppelkopf::FourPlayerGame* g = v->tableGame()) {
      s.rows = g->RowCount();
      uint8_t hand[12] = {};
      g->GetHand(hand, 0);
      s.handCards = int(std::count_if(hand, hand + 12, [](uint8_t c) { return c != 0; }));
    }
  }
  if (league::GameServer* server = league::ServerInstance) {
    s.matchDay = server->matchDay();
    // A negative number means that no player or no table was found. Both are tested before the
    // table is fetched by its index.
    const int ti = server->ownPlayer() >= 0 ? server->FindTableOfPlayer(server->ownPlayer()) : -1;
    if (ti >= 0) {
      league::ServerTable* t = server->table(ti);
      s.pairing = t->pairing;
      // The game now being played, not the number finished: three rows on the server's sheet make
      // it game 4.
      if (t->game != nullptr && t->game->scoreSheet() != nullptr)
        s.gameNumber = game::sheet::RowCount(t->game->scoreSheet()) + 1;
    }
  }
  return s;
}

// Condenses what can move at the table into one number, which Look compares with the last one. The
// hands of all seats go in, so a card played by a computer player counts as progress too. Dialogs
// and messages do not: a person who just opens and closes windows is standing still for the
// watchdog.
uint64_t Guest::Progress() const {
  uint64_t h = 1469598103934665603ull;
  const TableState s = State();
  for (int64_t v : {int64_t(s.phase), int64_t(s.rows), int64_t(s.matchDay), int64_t(s.pairing), s.capitalCents,
                    int64_t(s.gameNumber)})
    Mix(h, v);
  if (auto* v = skatTable()) {
    Mix(h, v->continuePending());
    Mix(h, v->seriesEnded());
    Mix(h, v->bidCount());
    for (int seat = 0; seat < 3; ++seat) Mix(h, v->passed(seat));
    if (game::SkatGame* g = v->skatGame()) {
      Mix(h, g->currentBid());
      for (int seat = 0; seat < 3; ++seat) {
        uint8_t hand[10] = {};
        g->GetHand(hand, seat);
        for (uint8_t c : hand) Mix(h, c);
      }
    }
  } else if (auto* v = dynamic_cast<ui::FourPlayerTableView*>(table())) {
    Mix(h, v->continuePending());
    Mix(h, v->seriesEnded());
    if (doppelkopf::FourPlayerGame* g = v->tableGame()) {
      Mix(h, g->RowCount());
      for (int seat = 0; seat < 4; ++seat) {
        uint8_t hand[12] = {};
        g->GetHand(hand, seat);
        for (uint8_t c : hand) Mix(h, c);
      }
    }
  }
  // A new table window counts as progress even when the new table looks just like the old one.
  Mix(h, int64_t(ui::TableWindow));
  return h;
}

// The long description for failure texts. It reads and changes nothing, so it may be called from
// the middle of a look. Each part is guarded by its own test, because a failure can strike without
// a table, a game or a server.
std::string Guest::Situation() const {
  std::ostringstream out;
  host::WindowId top = 0;
  for (host::WindowId w : host::GetTopLevelWindows()) {
    if (w == ui::MainWindow || !host::IsVisible(w) || !host::IsDialog(w)) continue;
    // Windows of the window table are passed over, so that `top` names a dialog standing in the
    // way. If there are several, the last in the list is named; with none the text says
    // "Spieltisch".
    if (std::find(ui::WindowTable.begin(), ui::WindowTable.end(), w) != ui::WindowTable.end()) continue;
    top = w;
  }
  out << "window \"" << (top != 0 ? host::GetWindowText(top) : std::string("Spieltisch")) << "\"";
  out << ", " << Describe(State());
  if (ui::TableView* v = table()) out << ", series ended " << int(v->seriesEnded());
  if (ui::SkatTableViewWin* v = skatTable(); v != nullptr && v->skatGame() != nullptr) {
    game::SkatGame* g = v->skatGame();
    out << ", dealer " << g->dealer() << ", bid " << g->currentBid() << ", clicks " << int(v->cardClicksAllowed())
        << ", own turn " << int(v->LocalSeatsTurn()) << ", Weiter pending " << int(v->continuePending())
        << ", passed " << int(v->passed(0)) << int(v->passed(1)) << int(v->passed(2)) << " rearhand waiting "
        << int(v->rearhandWaiting(0)) << int(v->rearhandWaiting(1)) << int(v->rearhandWaiting(2));
    if (v->phase() == ui::kPhasePlaying && g->hasSituation()) {
      out << ", trick";
      for (int seat = 0; seat < 3; ++seat) {
        int card = 0;
        g->GetTrickCard(seat, card);
        out << " " << card;
      }
      out << " led by " << int(g->situation().leader);
    }
  }
  if (league::GameServer* s = league::ServerInstance; s != nullptr && s->ownPlayer() >= 0) {
    const int ti = s->FindTableOfPlayer(s->ownPlayer());
    if (ti >= 0) {
      league::ServerTable* t = s->table(ti);
      out << ", server table state " << int(t->state) << " waiting " << int(t->waiting) << " seats";
      // For each seat: the player's number, c or h for the computer flag set or not, and whether
      // the trick was seen. "5h/seen1" is player 5, flag not set, trick seen.
      for (int r = 0; r < 3; ++r)
        out << " " << t->players[size_t(r)] << (t->computer[size_t(r)] ? "c" : "h") << "/seen" << int(t->trickSeen[size_t(r)]);
      if (t->game != nullptr && t->game->hasSituation()) {
        out << " trick";
        for (int r = 0; r < 3; ++r) {
          int card = 0;
          t->game->GetTrickCard(r, card);
          out << " " << card;
        }
        out << " led by " << int(t->game->situation().leader) << " dealer " << t->game->dealer() << " declarer "
            << t->game->GetDeclarer() << " hands";
        for (int r = 0; r < 3; ++r) {
          uint8_t hand[10] = {};
          t->game->GetHand(hand, r);
          out << " " << std::count_if(hand, hand + 10, [](uint8_t c) { return c != 0; });
        }
        int mask = 0;
        t->game->GetGameMask(mask);
        out << " passed " << int(t->passed[0]) << int(t->passed[1]) << int(t->passed[2]) << " bid "
            << t->game->currentBid();
        out << " game " << mask << " computer";
        for (int r = 0; r < 3; ++r) out << " " << int(t->game->isComputerSeat(r));
        out << " held";
        // These counts come from the situation, those after "hands" from GetHand. Printed side by
        // side they show whether the two records of the same cards agree.
        for (int r = 0; r < 3; ++r) {
          const auto& seat = t->game->situation().Seat(r);
          int n = 0;
          for (int i = 0; i < 10; ++i) n += seat.HandCard(i) != 0;
          out << " " << n;
        }
      }
    }
  }
  if (league::GameServer* s = league::ServerInstance)
    out << ", server mode " << s->mode() << " own " << s->ownPlayer() << " tables " << s->tableCount()
        << " pairing finished " << s->pairingFinished();
  out << "; enabled:";
  if (ui::TableWindow != 0) {
    // The ids are tried one by one over the range of the table's kind; numbers without an item are
    // left out by the first test.
    const int first = skatTable() != nullptr ? ui::kItemNewDeal : 100;
    const int last = skatTable() != nullptr ? ui::kItemBegin : 147;
    for (int id = first; id <= last; ++id)
      if (host::GetDialogItem(ui::TableWindow, id) != 0 && host::IsItemVisible(ui::TableWindow, id) &&
          host::IsItemEnabled(ui::TableWindow, id))
        out << " " << id;
  }
  if (top != 0) {
    for (host::WindowId item : host::GetChildren(top)) {
      if (host::IsVisible(item) && host::IsEnabled(item) && host::GetItemId(item) > 0)
        out << " [" << host::GetItemId(item) << "]";
    }
  }
  out << "; menu:";
  if (ui::MainMenu != 0) {
    // Shows the menu as it was last updated. UpdateMenus is not called here, so that the report
    // does not alter what it describes.
    for (int id : kWatchedMenus)
      if (host::IsMenuItemEnabled(ui::MainMenu, id)) out << " " << id;
  }
  if (!boxTexts_.empty()) out << "; last box \"" << boxTexts_.back() << "\"";
  return out.str();
}

// ---- acting ----------------------------------------------------------------

bool Guest::Press(host::WindowId dialog, int id) {
  // Presses just what a person could press: the item must exist, be visible and be enabled.
  // Otherwise nothing happens and nothing is counted, which lets the callers join several attempts
  // with || and take the first that works.
  if (dialog == 0 || host::GetDialogItem(dialog, id) == 0) return false;
  if (!host::IsItemVisible(dialog, id) || !host::IsItemEnabled(dialog, id)) return false;
  host::headless::ClickItem(dialog, id);
  ++actions_;
  lastAction_ = id;
  Note("press " + std::to_string(id));
  return true;
}

bool Guest::Menu(int command) {
  if (ui::MainWindow == 0) return false;
  // Counted before the outcome is known, so a refused command counts as an action too.
  ++actions_;
  return host::headless::ChooseMenu(ui::MainWindow, command);
}

void Guest::Key(uint16_t key, char character) {
  ++actions_;
  host::headless::PressKey(key, character);
}

bool Guest::PressAtReception(int id) {
  ui::ReceptionPanel* panel = reception();
  return panel != nullptr && Press(panel->panelDialog(), id);
}

bool Guest::SaveAs(const fs::path& path) {
  // The file name must be waiting before the command runs, because the command asks for it.
  backend_->QueueFileAnswer(path.string());
  return Menu(frame::kCmdSaveAs);
}

bool Guest::Open(const fs::path& path) {
  backend_->QueueFileAnswer(path.string());
  return Menu(frame::kCmdOpen);
}

// The messages of the saving are worked off before the file is opened, and those of the opening
// before the caller goes on. A refused command sets failure_ directly, without journal or quit
// message, as no loop of the guest is running here that would have to be stopped.
bool Guest::SaveAndReopen(const fs::path& path) {
  if (!SaveAs(path)) {
    failure_ = "\"Sichern als\" refused: " + Situation();
    return false;
  }
  if (!Settle()) return false;
  if (!Open(path)) {
    failure_ = "\"Öffnen\" refused: " + Situation();
    return false;
  }
  return Settle();
}

// A point of `place` that no card drawn above it covers, clicked twice.
bool Guest::ClickCardPlace(const host::Rect& place, const std::vector<host::Rect>& above) {
  if (place.IsEmpty()) return false;
  // Two rows are tried, first at half height, then 4 below the top edge, in steps of 2 from the
  // left. With a place from x 100 to 180 and a card above it beginning at 120, the first point, x
  // 102, is already free. If both rows are covered, nothing is clicked and the result is false.
  for (int y = place.top + place.Height() / 2, tries = 0; tries < 2; ++tries, y = place.top + 4) {
    for (int x = place.left + 2; x < place.right - 1; x += 2) {
      const host::Point p{x, y};
      if (std::none_of(above.begin(), above.end(), [&](const host::Rect& r) { return r.Contains(p); })) {
        host::headless::DoubleClick(ui::TableWindow, p);
        ++actions_;
        return true;
      }
    }
  }
  return false;
}

// The windows of the window table are modeless, but for the manual card
// distribution, the own statistics and the card hints, which run modally
// in their slots.
static bool IsModal(host::WindowId w) {
  // A window found in none of the slots counts as modal, so this is meant for dialogs; Look and
  // its closing loop test IsDialog first.
  for (int slot : {ui::kSlotManualDeal, ui::kSlotStatistics, ui::kSlotHints})
    if (w == ui::WindowTable[size_t(slot)]) return true;
  return std::find(ui::WindowTable.begin(), ui::WindowTable.end(), w) == ui::WindowTable.end();
}

// One tick of the guest. The order is fixed: after a failure just clear up, then the checks, then
// the watchdog, and last at most one step, so that no step is built on a state that has already
// failed.
void Guest::Look() {
  if (inLook_ || backend_ == nullptr) return;
  inLook_ = true;
  // Clears the flag on each way out of this function. While it is set, a tick that arrives during
  // an action returns at once. An action must therefore not wait inside Look for a dialog to be
  // answered, since the guest would not see that dialog.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{inLook_};
  if (!failure_.empty()) {
    // Close whatever modal dialog is open so that the run can end.
    for (host::WindowId w : host::GetTopLevelWindows())
      if (host::IsDialog(w) && host::IsVisible(w) && IsModal(w)) host::EndDialog(w, 2);
    // Posted again at each look after a failure: one nested loop may use up a quit message while
    // the loops around it still wait for theirs.
    host::PostQuitMessage(1);
    return;
  }
  const uint32_t now = backend_->NowMs();
  // The checks.
  if (const Preferences* s = platform::ProgramSettings()) {
    // A booking the capital cannot pay leaves it below zero while the
    // cemetery ("Friedhof") is shown; the table then enters the cemetery,
    // and the stay is over until a new game: the table closed from there
    // leaves the capital as it was. With the rooms off the capital is not
    // in play (neither shown nor staked), so a new plain table keeps it.
    // The stay is over then: switching the rooms on again at a plain table
    // finds the capital the stay ended with, unchanged until the next stay
    // begins with fresh values. Any booking that changes it while it stays
    // below zero must lead to the cemetery again.
    const int64_t capital = CapitalCents(*s);
    const bool inCemetery = phase() == ui::kPhaseCemetery || DialogShowing("Friedhof");
    // Example: a stay ends in the cemetery at -350 cents. A plain table that later still shows
    // -350, with no stay running, passes the check below; at -400 with the rooms on it fails,
    // unless the cemetery is shown again.
    if (inCemetery) endedStayCapital_ = capital;
    const bool endedStayLeftAsItWas = !ui::StayRunning(*s) && endedStayCapital_ == capital;
    if (capital < 0 && platform::RoomsMode != 0 && !inCemetery && !endedStayLeftAsItWas && table() != nullptr) {
      Fail("negative capital outside the cemetery: " + Situation());
      return;
    }
  }
  // A check returns an empty text when all is well. The first complaint ends the look, and the
  // checks after it are not asked.
  for (const auto& check : checks_) {
    const std::string why = check();
    if (!why.empty()) {
      Fail(why + "; " + Situation());
      return;
    }
  }
  // The watchdog.
  const uint64_t p = Progress();
  // A changed hash restarts the clock. With the random walk's stallMs of 1200000 the same hash has
  // to last more than 20 minutes of the backend's clock to fail.
  if (p != lastProgress_) {
    lastProgress_ = p;
    lastProgressMs_ = now;
  } else if (now - lastProgressMs_ > options_.stallMs) {
    Fail("no progress for " + std::to_string((now - lastProgressMs_) / 1000) + " s: " + Situation());
    return;
  }
  // A person acts again once the program has answered the last action,
  // or after a moment.
  const bool answered = p != lastProgressAtAction_;
  // With an action at 1000 ms and the hash unchanged, the looks up to 1550 return here and the one
  // at 1600 acts again. If the hash changes at 1100, the guest acts then and there.
  if (!answered && now - lastActionMs_ < 600) return;
  bool acted = false;
  host::WindowId modal = 0;
  for (host::WindowId w : host::GetTopLevelWindows()) {
    if (w == ui::MainWindow || w == helper_ || !host::IsVisible(w) || !host::IsDialog(w)) continue;
    if (!IsModal(w)) continue;
    // With several modal dialogs open, the last in the list is the one to be answered.
    modal = w;
  }
  const int day = inCompetition() ? league::ServerInstance->matchDay() : -1;
  // The hook goes before all else, even an open modal dialog. When it returns false, the planned
  // step of this look is taken instead.
  if (wanderer_ && wanderer_()) {
    acted = true;
  } else if (modal != 0) {
    acted = AnswerDialog(modal);
  } else if (lookAtResults_ && day != lastMatchDay_ && host::IsEnabled(ui::MainWindow)) {
    // The windows are opened on a change from one match day to another. Entering a competition (-1
    // to day 1) or leaving it is just remembered; from day 1 to 2 the results are looked at.
    if (lastMatchDay_ >= 0 && day >= 0) {
      const bool cup = competitionMode() == 8;
      // The cup has one command to open, the league two, and both of the league's must be
      // accepted.
      bool opened = cup ? Menu(810) : Menu(808) && Menu(809);
      if (!opened) {
        Fail("the competition's windows cannot be opened after the match day changed: " + Situation());
        return;
      }
      const int slot = cup ? ui::kSlotCupTable : ui::kSlotLeagueTable;
      // The command's messages are worked off at once, otherwise the window would be looked for
      // before it could exist.
      host::headless::DispatchPending(ui::MainAccelerators, ui::MainWindow);
      if (ui::WindowTable[size_t(slot)] == 0) {
        Fail("the competition's window did not open: " + Situation());
        return;
      }
      ++resultLooks_;
    }
    lastMatchDay_ = day;
    acted = true;
  } else if (ui::TableWindow != 0 && host::IsWindow(ui::TableWindow) && host::IsEnabled(ui::MainWindow)) {
    // The reception is asked for before the kind of table, because either kind can be in that
    // phase.
    const int ph = phase();
    if (ph == ui::kPhaseReception) {
      acted = ActAtReception();
    } else if (skatTable() != nullptr) {
      acted = ActAtSkatTable();
    } else if (dynamic_cast<ui::FourPlayerTableView*>(table()) != nullptr) {
      acted = ActAtFourSeatTable();
    }
  }
  // If nothing could be done, the times stay as they are and the next look tries again after 50
  // ms. The hash remembered is the one from before the action, so whatever the action itself
  // changes counts as its answer.
  if (acted) {
    lastActionMs_ = now;
    lastProgressAtAction_ = p;
  }
}

// Makes one step in a dialog per look. A test's hook comes first; if it returns true, the dialog
// counts as dealt with. The entrance dialog is filled in over several looks: the mode, the size,
// the games, and then OK.
bool Guest::AnswerDialog(host::WindowId d) {
  const std::string caption = host::GetWindowText(d);
  if (dialogHook_ && dialogHook_(d, caption)) {
    ++actions_;
    return true;
  }
  if (caption == "Eintritt") {
    const int radio = entrance_.mode == 2 ? 129 : entrance_.mode == 8 ? 128 : 127;
    // When the wanted mode cannot be ticked, the guest goes on with the one the dialog shows.
    if (host::GetItemCheck(d, radio) == 0 && Press(d, radio)) return true;
    // A room may hold its mode fixed: the fields of the mode it shows are
    // filled then, and within their ranges, so that "Eintritt" goes through.
    const int shown = host::GetItemCheck(d, 129) != 0 ? 2 : host::GetItemCheck(d, 128) != 0 ? 8 : 1;
    if (shown != 1) {
      // The wanted size is used when the dialog shows the wanted mode, otherwise the smallest
      // allowed. If a cup of 2 is wanted and the room holds a league, 4 is entered. The clamp then
      // keeps a league between 4 and 50 at Skat, or 31 at the other games, and a cup between 2 and
      // 10.
      int wantedSize = shown == entrance_.mode ? entrance_.size : shown == 2 ? 4 : 2;
      wantedSize = shown == 2 ? std::clamp(wantedSize, 4, ui::RoomDialogs().gameKind == 0 ? 50 : 31)
                              : std::clamp(wantedSize, 2, 10);
      const std::string size = std::to_string(wantedSize);
      const std::string games = std::to_string(std::clamp(entrance_.games, 4, 1000));
      // Each field is compared first and typed into if it differs, one per look. Once both agree,
      // the code falls through to OK.
      if (host::GetItemText(d, 134) != size) {
        host::headless::TypeIntoItem(d, 134, size);
        return true;
      }
      if (host::GetItemText(d, 132) != games) {
        host::headless::TypeIntoItem(d, 132, games);
        return true;
      }
    }
    // The wish is fulfilled with this press; back at the reception the guest will not ask for a
    // room again by itself.
    wantRoom_ = false;
    return Press(d, 1);
  }
  // Every other dialog: its OK, else its Cancel; Cancel as well when the
  // OK just pressed was refused (a field the walk filled wrongly).
  if (d == refusedOk_ && Press(d, 2)) return true;
  // The dialog is remembered before its OK is pressed. If the same window is still there at a
  // later look, that OK was refused and Cancel is tried first; a dialog without a usable Cancel
  // gets its OK again.
  refusedOk_ = d;
  return Press(d, 1) || Press(d, 2);
}

bool Guest::ActAtReception() {
  // Without a wish for a room the guest stays idle here, and a test can act at the reception
  // itself.
  if (!wantRoom_) return false;
  ui::ReceptionPanel* panel = reception();
  if (panel == nullptr) return false;
  // The card game first ("Skat", "Doppelkopf" or "Schafkopf" ticked at the
  // reception), when another one is ticked.
  const int kindItem = ui::kItemSkat + options_.gameKind;
  // The flag allows one press on the card game, so a choice that does not take effect is not
  // repeated at each look. The item follows from gameKind 0, 1 or 2, which relies on the three ids
  // being consecutive.
  if (!kindChosen_ && host::GetItemCheck(panel->panelDialog(), kindItem) == 0) {
    kindChosen_ = true;
    return Press(panel->panelDialog(), kindItem);
  }
  // Rooms are counted from 1: room 2 is the item after the first.
  return Press(panel->panelDialog(), ui::kItemFirstRoom + entrance_.room - 1);
}

bool Guest::AfterSeries() {
  // Goes on after a finished series if the test wants that; otherwise it returns false and the
  // table stays as it is. The menus are updated first, because whether 709 and 710 are enabled is
  // what decides. The flag is cleared when the table's phase changes, so still being here after
  // 709 means that the command moved nothing, and 710 has its turn.
  if (afterPairing_ != AfterPairing::NextPairing) return false;
  frame::UpdateMenus();
  // First the next pairing; when that brought nothing, the next match day.
  if (!askedNextPairing_ && host::IsMenuItemEnabled(ui::MainMenu, 709)) {
    askedNextPairing_ = true;
    ++pairingsSeen_;
    return Menu(709);
  }
  if (host::IsMenuItemEnabled(ui::MainMenu, 710)) {
    ++pairingsSeen_;
    return Menu(710);
  }
  return false;
}

bool Guest::PlayOwnCard() {
  ui::SkatTableViewWin* v = skatTable();
  game::SkatGame* g = v->skatGame();
  // These conditions make a click count: the person's seat is to play and the table takes clicks.
  // Outside them the guest waits for a later look.
  if (g == nullptr || g->brain() == nullptr || !v->LocalSeatsTurn() || !v->cardClicksAllowed()) return false;
  uint8_t hand[10] = {};
  g->GetHand(hand, 0);
  std::vector<int> legal, illegal;
  for (int i = 0; i < 10; ++i) {
    if (hand[i] == 0) continue;
    // The hand, the situation and the brain number the cards differently. The card's code goes
    // through both conversions before the brain is asked.
    const bool ok = g->brain()->MayPlayCard(
        0, game::SkatGame::SituationToCoreCard(game::SkatGame::CardToSituationOrder(hand[i])));
    (ok ? legal : illegal).push_back(i);
  }
  // The lists hold places in the hand, not cards. With revoke_ set, one forbidden card is played
  // on purpose; if the hand has none, a legal one is played and the wish stays open for a later
  // turn. The pool is a reference to one of the two lists, which is why comparing addresses tells
  // which was chosen.
  std::vector<int>& pool = revoke_ && !illegal.empty() ? illegal : legal;
  if (pool.empty()) return false;
  if (&pool == &illegal) revoke_ = false;
  return ClickOwnCard(pool[size_t(Draw(int(pool.size())))]);
}

// Takes the place in the hand, from 0 to 9 at Skat and to 11 at a four-seat table. An empty place,
// one out of range or a missing game gives false without a click.
bool Guest::ClickOwnCard(int i) {
  if (ui::SkatTableViewWin* v = skatTable()) {
    game::SkatGame* g = v->skatGame();
    if (g == nullptr || i < 0 || i >= 10) return false;
    uint8_t hand[10] = {};
    g->GetHand(hand, 0);
    if (hand[i] == 0) return false;
    // The cards drawn after it lie on top of it.
    const bool toLeft = platform::ProgramSettings()->I16(Preferences::kSortSide) != 0;
    std::vector<host::Rect> above;
    // For card 4 the places 0 to 3 lie above it when kSortSide is set, otherwise 5 to 9. Empty
    // places cover nothing and are skipped.
    for (int j = 0; j < 10; ++j) {
      if (j == i || hand[j] == 0) continue;
      if (toLeft ? j < i : j > i) above.push_back(v->handRect(j));
    }
    return ClickCardPlace(v->handRect(i), above);
  }
  if (auto* v = dynamic_cast<ui::FourPlayerTableView*>(table())) {
    doppelkopf::FourPlayerGame* g = v->tableGame();
    if (g == nullptr || i < 0 || i >= 12) return false;
    uint8_t hand[12] = {};
    g->GetHand(hand, 0);
    if (hand[i] == 0) return false;
    std::vector<host::Rect> above;
    // At the four-seat tables the cards with a higher place lie on top, whatever the settings say.
    for (int j = i + 1; j < 12; ++j)
      if (hand[j] != 0) above.push_back(v->cardRect(j));
    return ClickCardPlace(v->cardRect(i), above);
  }
  return false;
}

// Like Key, but with a line in the journal: a printable character as itself, otherwise the number
// of the key, as for Return and the cursor.
void Guest::TableKey(uint16_t key, char character) {
  ++actions_;
  Note(std::string("key ") + (character >= ' ' ? std::string(1, character) : std::to_string(key)));
  host::headless::PressKey(key, character);
}

// The keyboard alone at the Skat table.
bool Guest::ActAtSkatTableByKeys() {
  ui::SkatTableViewWin* v = skatTable();
  game::SkatGame* g = v->skatGame();
  const host::WindowId w = ui::TableWindow;
  // The same three conditions as in Press, but without pressing: a shortcut is typed while its
  // button is usable.
  const auto active = [w](int id) {
    return host::GetDialogItem(w, id) != 0 && host::IsItemVisible(w, id) && host::IsItemEnabled(w, id);
  };
  switch (v->phase()) {
    case ui::kPhaseReady:
      frame::UpdateMenus();
      if (!host::IsMenuItemEnabled(ui::MainMenu, 703)) return false;
      TableKey(host::kKeyF2);
      return true;
    case ui::kPhaseBidding: {
      if (active(ui::kItemTakeSkat) || active(ui::kItemLeaveSkat)) {
        TableKey(uint16_t('A'), Draw(3) == 0 ? 'l' : 'a');
        return true;
      }
      const int bid = g != nullptr ? g->currentBid() : 0;
      // With a limit of 24 the guest goes along at a current bid of 23 and passes at 24. A limit
      // of 0 passes from the start.
      if (bid < bidLimit_ && (active(ui::kItemHigher) || active(ui::kItemHold))) {
        TableKey(uint16_t('N'), active(ui::kItemHigher) ? 'n' : 'h');
        return true;
      }
      if (!active(ui::kItemPass)) return false;
      TableKey(uint16_t('P'), 'p');
      return true;
    }
    case ui::kPhaseDeclaring:
      // The two cards of the skat go back into it: the cursor walks to
      // each skat place and Return marks it; then "d" and "b".
      if (g != nullptr && !g->IsHandGame() && (v->markedSkatCard(0) == 0 || v->markedSkatCard(1) == 0)) {
        // Places 11 and 12 are the two of the skat. One key is sent per look: Return when the
        // cursor is on the card, otherwise one step to the right. A card already marked is left
        // alone, as a second Return on it would be aimed at the same card again.
        for (int k = 0; k < 2; ++k) {
          const int card = v->CardAtPlace(11 + k);
          if (card == 0 || card == v->markedSkatCard(0) || card == v->markedSkatCard(1)) continue;
          if (v->selectedItem() == card) TableKey(host::kKeyReturn, '\r');
          else TableKey(host::kKeyRight);
          return true;
        }
      }
      {
        // No key of the table reaches the game list: the game is the one
        // choice made with the mouse.
        const host::WindowId combo = host::GetDialogItem(w, ui::kItemGameList);
        // A selection of 0 or less counts as no choice yet, so entry 0 is never picked. One of the
        // entries 1 to 5 is drawn, or fewer in a short list: with 4 entries, 1 to 3.
        if (combo != 0 && host::GetSelection(combo) <= 0 && host::EntryCount(combo) > 1) {
          host::headless::AcceptEntry(w, ui::kItemGameList, 1 + Draw(std::min(5, host::EntryCount(combo) - 1)));
          ++actions_;
          Note("the game list by the mouse");
          return true;
        }
      }
      if (active(ui::kItemDiscard)) {
        TableKey(uint16_t('D'), 'd');
        return true;
      }
      if (!active(ui::kItemBegin)) return false;
      TableKey(uint16_t('B'), 'b');
      return true;
    case ui::kPhasePlaying: {
      if (v->continuePending()) {
        TableKey(host::kKeyReturn, '\r');
        return true;
      }
      if (g == nullptr || g->brain() == nullptr || !v->LocalSeatsTurn() || !v->cardClicksAllowed()) return false;
      const int card = v->selectedItem();
      // The cursor moves right until it stands on a card that may be played, and Return plays it.
      // No random number is drawn here.
      const bool legal = card > 0 && g->brain()->MayPlayCard(0, game::SkatGame::SituationToCoreCard(
                                                                    game::SkatGame::CardToSituationOrder(card)));
      TableKey(legal ? host::kKeyReturn : host::kKeyRight, legal ? '\r' : 0);
      return true;
    }
    case ui::kPhaseGameOver:
      TableKey(uint16_t('N'), 'n');
      return true;
    default:
      return false;
  }
}

bool Guest::ActAtSkatTable() {
  ui::SkatTableViewWin* v = skatTable();
  game::SkatGame* g = v->skatGame();
  const host::WindowId w = ui::TableWindow;
  // What belongs to a phase once is done when it is first seen, not at each look. It stands before
  // the branch for the keyboard, because both ways of playing need the bid limit, and seasonOver
  // needs the game count.
  if (v->phase() != lastPhase_) {
    askedNextPairing_ = false;
    // With bidPercent 50 about half of the games get a limit between 18 and 30; the others get 0
    // and are passed.
    if (v->phase() == ui::kPhaseBidding) bidLimit_ = Draw(100) < options_.bidPercent ? 18 + Draw(13) : 0;
    if (v->phase() == ui::kPhaseGameOver) ++gamesSeen_;
    lastPhase_ = v->phase();
    const TableState st = State();
    Note("phase " + std::to_string(v->phase()) + ": rows " + std::to_string(st.rows) + ", competition's game " +
         std::to_string(st.gameNumber) + ", pairing " + std::to_string(st.pairing));
  }
  if (options_.keysOnly) return ActAtSkatTableByKeys();
  switch (v->phase()) {
    case ui::kPhaseReady:
      // "Neuausteilen", or the deal from the menu ("Sofort neu geben", F2).
      if (Press(w, ui::kItemNewDeal)) return true;
      frame::UpdateMenus();
      // An empty competition table (a saved game reopened after the
      // person's last pairing of a match day): the next pairing or day.
      if (inCompetition()) return AfterSeries();
      return host::IsMenuItemEnabled(ui::MainMenu, 703) && Menu(703);
    case ui::kPhaseBidding: {
      // The number is drawn at each step of the bidding, even when the skat is not being offered.
      // Moving or skipping the draw would change all that follows for a given seed. The next line
      // takes whichever of the two buttons is there if the drawn one was not.
      if (Press(w, Draw(3) == 0 ? ui::kItemTakeSkat : ui::kItemLeaveSkat)) return true;
      if (Press(w, ui::kItemTakeSkat) || Press(w, ui::kItemLeaveSkat)) return true;
      const int bid = g != nullptr ? g->currentBid() : 0;
      if (bid < bidLimit_ && (Press(w, ui::kItemHigher) || Press(w, ui::kItemHold))) return true;
      return Press(w, ui::kItemPass);
    }
    case ui::kPhaseDeclaring: {
      // One click per look puts one card back. The places are read from the table again each time,
      // so the marks of the click before are already seen.
      if (g != nullptr && !g->IsHandGame()) {
        for (int k = 0; k < 2; ++k) {
          if (v->markedSkatCard(0) != 0 && v->markedSkatCard(1) != 0) break;
          const int card = v->CardAtPlace(11 + k);
          if (card != 0 && card != v->markedSkatCard(0) && card != v->markedSkatCard(1))
            return ClickCardPlace(v->skatPlace(k), {});
        }
      }
      const host::WindowId combo = host::GetDialogItem(w, ui::kItemGameList);
      if (combo != 0 && host::GetSelection(combo) <= 0 && host::EntryCount(combo) > 1) {
        const int entry = 1 + Draw(std::min(5, host::EntryCount(combo) - 1));
        host::headless::AcceptEntry(w, ui::kItemGameList, entry);
        ++actions_;
        return true;
      }
      // Begin is tried first and Discard while Begin cannot be pressed yet; the two may take
      // separate looks.
      return Press(w, ui::kItemBegin) || Press(w, ui::kItemDiscard);
    }
    case ui::kPhasePlaying:
      // A finished trick has to be confirmed before the next card, so the button comes before the
      // hand.
      if (Press(w, ui::kItemContinue)) return true;
      return PlayOwnCard();
    case ui::kPhaseGameOver:
      if (v->seriesEnded()) return AfterSeries();
      return Press(w, ui::kItemNewDeal);
    default:
      return false;
  }
}

namespace {

// The game of a row code of the Schafkopf game list, as the table reads it.
uint32_t SchafkopfRowKind(int code) {
  using namespace schafkopf;
  // The order fits the list's codes: 4 to 14 are the first eleven entries as Tout, 15 to 26 all
  // twelve without it. Code 5 is a Wenz Tout, code 16 a plain Wenz, and kBetteln, the last, has no
  // Tout row. Any other code gives 0.
  static constexpr uint32_t kSolos[12] = {kFarbsolo, kWenz,      kGeier,     kKoenigSolo,     kWenzGeier, kWenzKoenig,
                                          kGeierWenz, kGeierWenzKoenig, kFarbWenz, kFarbGeier, kReinesFarbsolo, kBetteln};
  if (code == 2) return kRufspiel;
  if (code == 3) return kSie;
  if (code >= 4 && code <= 14) return kSolos[code - 4] | kToutFlag;
  if (code >= 15 && code <= 26) return kSolos[code - 15];
  return 0;
}

}  // namespace

// At the Schafkopf table the careful person says "Ich spiele" when the
// table's computer player would, and then names the game it would play
// (with its called suit or trump suit); otherwise "Weiter".
bool Guest::ChooseSchafkopfGame(ui::SchafkopfTableView& v) {
  // Called once per look, and each call makes one step: the wish to play, the row in the list, the
  // suit, then the confirmation. False hands the question over to the general answers in
  // ActAtFourSeatTable.
  schafkopf::SchafkopfGame* g = v.schafGame();
  const host::WindowId w = ui::TableWindow;
  if (g == nullptr) return false;
  brain::GameChoice choice;
  schafkopf::CalledCard call;
  const bool suggested = g->SuggestGame(choice, call);
  if (host::IsItemVisible(w, ui::kItemSkPlay) && host::IsItemEnabled(w, ui::kItemSkPlay)) {
    // A suggestion alone is not enough: the table's own suggestion must carry the words on the
    // play button. If that button refuses the press, the guest passes.
    const bool play = suggested && v.SuggestionText() == host::GetItemText(w, ui::kItemSkPlay);
    return Press(w, play ? ui::kItemSkPlay : ui::kItemSkPass) || Press(w, ui::kItemSkPass);
  }
  if (!suggested) return false;
  // The game list, when it is offered.
  const host::WindowId combo = host::GetDialogItem(w, ui::kItemSkGameCombo);
  if (combo != 0 && host::IsItemVisible(w, ui::kItemSkGameCombo) && host::IsItemEnabled(w, ui::kItemSkGameCombo)) {
    int row = -1;
    // The kind is compared together with its Tout flag, so a Wenz does not match the row of a Wenz
    // Tout. If the suggested game is not on offer, the bid is given up.
    for (int r = 0; r < host::EntryCount(combo); ++r)
      if (SchafkopfRowKind(v.gameChoiceCode(r)) == choice.kind) row = r;
    if (row < 0) return Press(w, ui::kItemSkGiveUpBid);
    if (host::GetSelection(combo) != row) {
      host::headless::AcceptEntry(w, ui::kItemSkGameCombo, row);
      Note("Schafkopf game row " + std::to_string(row));
      ++actions_;
      return true;
    }
  }
  // The called suit of a Rufspiel, the trump suit of a suit solo.
  const uint32_t plain = choice.kind & ~schafkopf::kToutFlag;
  // -1 stays for a game without a suit to choose, such as a Wenz. The Tout flag was removed above,
  // because a suit solo as Tout needs its suit just the same.
  int suit = -1;
  if (plain == schafkopf::kRufspiel) suit = call.suit;
  else if (plain == schafkopf::kFarbsolo || plain == schafkopf::kFarbWenz || plain == schafkopf::kFarbGeier ||
           plain == schafkopf::kReinesFarbsolo)
    suit = choice.trumpSuit;
  // A suit already ticked is not pressed again; the next look then comes to the confirmation.
  if (suit >= 0 && suit < 4 && host::GetItemCheck(w, ui::kItemSkSuitFirst + suit) == 0 &&
      Press(w, ui::kItemSkSuitFirst + suit))
    return true;
  return Press(w, ui::kItemSkConfirm);
}

// The keyboard alone at the Doppelkopf table: Return deals and takes the
// tricks, the rules' keys answer the questions plainly ("g" Gesund, "n"
// Nein, "w" Weiter, "f" the game confirmed), the cursor and Return play.
bool Guest::ActAtDoppelkopfTableByKeys(ui::FourPlayerTableView& v) {
  doppelkopf::FourPlayerGame* g = v.tableGame();
  const host::WindowId w = ui::TableWindow;
  const auto active = [w](int id) {
    return host::GetDialogItem(w, id) != 0 && host::IsItemVisible(w, id) && host::IsItemEnabled(w, id);
  };
  auto* doko = dynamic_cast<doppelkopf::DoppelkopfGame*>(g);
  // The answer keys are read from the rules of the game in play and not written down here, so
  // changed keys are followed. Without Doppelkopf rules ruleKey gives 0, and the question is
  // skipped.
  const uint8_t* rules = doko != nullptr ? doko->RulesBytes() : nullptr;
  const auto ruleKey = [rules](int entry) {
    return rules != nullptr ? char(rules[platform::DoppelkopfRules::kKeyTable + entry]) : '\0';
  };
  switch (v.phase()) {
    case ui::kPhaseReady:
    case ui::kPhaseGameOver:
      if (!active(ui::kItemFpNextGame)) {
        // Before the first deal the table shows no button: the key of
        // "Neu austeilen" (F2).
        frame::UpdateMenus();
        if (v.phase() != ui::kPhaseReady || !host::IsMenuItemEnabled(ui::MainMenu, ui::kCmdFpNewDeal)) return false;
        TableKey(host::kKeyF2);
        return true;
      }
      TableKey(host::kKeyReturn, '\r');
      return true;
    case ui::kPhasePlaying: {
      if (v.continuePending()) {
        TableKey(host::kKeyReturn, '\r');
        return true;
      }
      auto* brain = g != nullptr ? dynamic_cast<brain::TrickBrain*>(g->CoreBrain()) : nullptr;
      if (brain == nullptr) return false;
      uint8_t hand[12] = {};
      g->GetHand(hand, 0);
      const int card = v.selectedItem();
      // The cursor may be on something that is not in the hand, so the card is looked up there
      // before the brain is asked. These card codes go to the brain as they are, unlike those at
      // the Skat table.
      const bool held = card > 0 && std::find(hand, hand + 12, uint8_t(card)) != hand + 12;
      const bool legal = held && brain->MayPlayCard(0, uint8_t(card));
      TableKey(legal ? host::kKeyReturn : host::kKeyRight, legal ? '\r' : 0);
      return true;
    }
    default: {
      struct Answer {
        int item;
        int entry;
      };
      // The first entry whose button is usable and whose key is set is typed, one per look.
      for (const Answer a : {Answer{ui::kItemFpHealthy, 5}, Answer{ui::kItemFpNo, 7}, Answer{ui::kItemFpEvaluate, 9},
                             Answer{ui::kItemFpEvaluate2, 9}, Answer{ui::kItemFpConfirm, 8}}) {
        if (!active(a.item) || ruleKey(a.entry) == 0) continue;
        const char c = ruleKey(a.entry);
        // The key code is the capital letter, the character stays as the rules have it: "g" is
        // sent as key G with character g. The cast keeps toupper defined for characters above 127.
        TableKey(uint16_t(std::toupper(static_cast<unsigned char>(c))), c);
        return true;
      }
      return false;
    }
  }
}

bool Guest::ActAtFourSeatTable() {
  auto* v = dynamic_cast<ui::FourPlayerTableView*>(table());
  doppelkopf::FourPlayerGame* g = v->tableGame();
  const host::WindowId w = ui::TableWindow;
  // As at the Skat table, but with no bid limit to draw.
  if (v->phase() != lastPhase_) {
    askedNextPairing_ = false;
    if (v->phase() == ui::kPhaseGameOver) ++gamesSeen_;
    lastPhase_ = v->phase();
  }
  // The keyboard way exists for Doppelkopf; a Schafkopf table is played with the mouse even with
  // keysOnly.
  if (options_.keysOnly && dynamic_cast<ui::DoppelkopfTableView*>(v) != nullptr) return ActAtDoppelkopfTableByKeys(*v);
  switch (v->phase()) {
    case ui::kPhaseReady:
      // A reopened competition whose pairing had ended waits here: the
      // person asks for the next pairing.
      if (v->seriesEnded() && inCompetition()) return AfterSeries();
      if (Press(w, ui::kItemFpNextGame)) return true;
      // Before the first deal of a table outside a competition the table
      // shows no button: the deal comes from the menu ("Neu austeilen").
      frame::UpdateMenus();
      return host::IsMenuItemEnabled(ui::MainMenu, ui::kCmdFpNewDeal) && Menu(ui::kCmdFpNewDeal);
    case ui::kPhasePlaying: {
      if (Press(w, ui::kItemFpContinue)) return true;
      auto* brain = g != nullptr ? dynamic_cast<brain::TrickBrain*>(g->CoreBrain()) : nullptr;
      if (brain == nullptr) return false;
      uint8_t hand[12] = {};
      g->GetHand(hand, 0);
      std::vector<int> legal;
      for (int i = 0; i < 12; ++i)
        if (hand[i] != 0 && brain->MayPlayCard(0, hand[i])) legal.push_back(i);
      if (legal.empty()) return false;
      // A place among the legal cards is chosen first, and it stands if the suggestion below is
      // not among them.
      int i = legal[size_t(Choose(int(legal.size())))];
      if (options_.carefulFourSeatPlay) {
        // The card the computer player would play for the person's seat.
        int card = 0;
        if (auto* doko = dynamic_cast<doppelkopf::DoppelkopfGame*>(g)) {
          int kind = -1, tell = 0;
          card = doko->SuggestCard(kind, tell);
        } else {
          card = g->SuggestCard();
        }
        // Doppelkopf has each card twice. If both copies are held, the later place is taken, which
        // makes no difference to the play.
        for (int j : legal)
          if (hand[j] == card) i = j;
      }
      std::vector<host::Rect> above;
      for (int j = i + 1; j < 12; ++j)
        if (hand[j] != 0) above.push_back(v->cardRect(j));
      return ClickCardPlace(v->cardRect(i), above);
    }
    case ui::kPhaseGameOver:
      if (v->seriesEnded()) return AfterSeries();
      return Press(w, ui::kItemFpNextGame);
    default: {
      if (options_.carefulFourSeatPlay) {
        if (auto* sk = dynamic_cast<ui::SchafkopfTableView*>(v); sk != nullptr && ChooseSchafkopfGame(*sk)) return true;
      }
      // The questions of the deal (reservations, solos, calls): the first
      // enabled answer, in a seeded order among the plain ones.
      // A game list on show gets a seeded entry first, and another one
      // after a confirmation that changed nothing.
      for (int id = 100; id <= 147; ++id) {
        const host::WindowId item = host::GetDialogItem(w, id);
        if (item == 0 || !host::IsItemVisible(w, id) || !host::IsItemEnabled(w, id)) continue;
        if (host::GetItemKind(item) != host::res::ItemKind::ComboBox || host::EntryCount(item) == 0) continue;
        // An entry that stands is left for the buttons below to confirm. Once a button has been
        // pressed and the list is still on show, comboAnswered_ lets another entry be drawn;
        // otherwise a refused entry would be confirmed again and again.
        if (host::GetSelection(item) >= 0 && !comboAnswered_) break;
        comboAnswered_ = false;
        // An empty list was skipped above, so there is at least one entry to choose from.
        host::headless::AcceptEntry(w, id, Choose(host::EntryCount(item)));
        Note("entry of " + std::to_string(id));
        ++actions_;
        return true;
      }
      std::vector<int> answers;
      for (int id = 100; id <= 147; ++id) {
        // These three are no answers to a question: the two buttons belong to the playing and to
        // the end of a game, and the list was handled above.
        if (id == ui::kItemFpContinue || id == ui::kItemFpNextGame || id == ui::kItemFpGameCombo) continue;
        const host::WindowId item = host::GetDialogItem(w, id);
        if (item == 0 || !host::IsItemVisible(w, id) || !host::IsItemEnabled(w, id)) continue;
        const auto kind = host::GetItemKind(item);
        if (kind != host::res::ItemKind::PushButton && kind != host::res::ItemKind::DefaultPushButton &&
            kind != host::res::ItemKind::RadioButton)
          continue;
        // A careful person does not take the radio already ticked for an answer.
        if (options_.carefulFourSeatPlay && kind == host::res::ItemKind::RadioButton && host::GetItemCheck(w, id) != 0)
          continue;
        answers.push_back(id);
      }
      if (answers.empty()) return false;
      // Set before the press, so that the next look knows the standing entry has had its
      // confirmation.
      comboAnswered_ = true;
      if (options_.carefulFourSeatPlay) {
        // The plain answer where the question offers one: "Gesund", "Nein",
        // "Weiter" (no game of its own), no compulsory solo now.
        for (int plain : {int(ui::kItemFpHealthy), int(ui::kItemFpNo), int(ui::kItemSkPass), int(ui::kItemSkSoloNo)})
          if (std::find(answers.begin(), answers.end(), plain) != answers.end()) return Press(w, plain);
      }
      // Reached when no plain answer is on offer, or the guest is not a careful one: any of the
      // collected items may be pressed.
      return Press(w, answers[size_t(Choose(int(answers.size())))]);
    }
  }
}

}  // namespace robot
