/*
 * Drives the program as a simulated person whose choices come from one seeded generator. The
 * constructor hooks three callbacks into the guest: one that acts, one that answers message boxes
 * and one that checks what is on show; Run then hands control to the guest until enough steps are
 * made. An acting step gathers whatever can be done now as named actions, draws one, records it
 * and carries it out, or declines so that the guest's planned person acts. Steps and checks share
 * state: file commands and certain dialogs announce that the capital may move, and a
 * save-and-reopen test spreads over several steps with its stage kept in between.
 */
#include "random_walk.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "doppelkopf/doppelkopf_game.h"
#include "four_player/four_player_game.h"
#include "frame/program.h"
#include "game/skat_game.h"
#include "host/backend.h"
#include "host/dialog.h"
#include "host/headless/headless.h"
#include "host/keys.h"
#include "host/menu.h"
#include "host/messages.h"
#include "host/window.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui/window_controller.h"

namespace robot {

namespace fs = std::filesystem;

namespace {

// The menu commands the walk leaves alone: "Beenden" ends the evening.
constexpr int kQuit = 1008;
// These five go through FileCommand when drawn from the menu, because they may bring up a file
// dialog that needs an answer waiting.
constexpr int kNew = 1001, kOpen = 1002, kClose = 1003, kSave = 1004, kSaveAs = 1005;

// Dialogs in which the capital may move (paid, refunded or lost).
constexpr const char* kMoneyDialogs[] = {"Restaurant", "Ihr Rückflug", "Friedhof", "Eintritt", "Leib und Seele",
                                         "Das Ende ..."};

// What a person types into a field: sensible numbers and bad values.
constexpr const char* kTyped[] = {"", "0", "1", "2", "3", "4", "6", "10", "36", "-5", "abc", "12x",
                                  "99999999999", "2147483648", "\xC4rger \xD6l \xDF\xFC", "  7  "};

bool IsMoneyDialog(const std::string& caption) {
  return std::any_of(std::begin(kMoneyDialogs), std::end(kMoneyDialogs),
                     [&](const char* c) { return caption == c; });
}

// The windows of the window table are modeless, but for the manual card
// distribution, the own statistics and the card hints.
bool IsModal(host::WindowId w) {
  // These three slots are in the window table and yet modal, so they must be tested before the
  // general rule below.
  for (int slot : {ui::kSlotManualDeal, ui::kSlotStatistics, ui::kSlotHints})
    if (w == ui::WindowTable[size_t(slot)]) return true;
  // A window the table does not list counts as modal.
  return std::find(ui::WindowTable.begin(), ui::WindowTable.end(), w) == ui::WindowTable.end();
}

// Looks for the raw markers ^0, ^1 and ^2; one still present in shown text means that no value was
// put in its place.
bool HasPlaceholder(const std::string& text) {
  return text.find("^0") != std::string::npos || text.find("^1") != std::string::npos ||
         text.find("^2") != std::string::npos;
}

// Every visible dialog (top-level or a child of another window).
void Dialogs(host::WindowId w, host::WindowId helper, std::vector<host::WindowId>& out) {
  // A hidden window ends the descent, so a dialog inside a hidden parent is not collected even if
  // it is marked visible itself.
  if (w == helper || !host::IsVisible(w)) return;
  if (host::IsDialog(w)) out.push_back(w);
  // Children with a positive item id are ordinary controls and are skipped, unless they are
  // dialogs themselves.
  for (host::WindowId c : host::GetChildren(w))
    if (host::GetItemId(c) <= 0 || host::IsDialog(c)) Dialogs(c, helper, out);
}

// The kinds of item that count as a way out of a modal dialog in Check. Scroll bars and pictures
// do not count, although CollectItems offers them as actions.
bool Actionable(host::res::ItemKind k) {
  using K = host::res::ItemKind;
  return k == K::PushButton || k == K::DefaultPushButton || k == K::CheckBox || k == K::RadioButton ||
         k == K::EditField || k == K::ComboBox || k == K::ListBox;
}

}  // namespace

// A single number gives one seed and a range gives both ends and all between: "7" gives 7, "3-5"
// gives 3, 4, 5. An unset or empty variable leaves the fallback.
std::vector<uint32_t> WalkSeeds(std::vector<uint32_t> fallback) {
  const char* text = std::getenv("ROBOT_WALK_SEEDS");
  if (text == nullptr || *text == 0) return fallback;
  const std::string s(text);
  const size_t dash = s.find('-');
  // strtoul stops at the first character that is no digit, so for "3-5" it reads 3 here, and the
  // second call starts just behind the dash.
  const uint32_t first = uint32_t(std::strtoul(s.c_str(), nullptr, 10));
  const uint32_t last = dash == std::string::npos ? first : uint32_t(std::strtoul(s.c_str() + dash + 1, nullptr, 10));
  std::vector<uint32_t> seeds;
  for (uint32_t seed = first; seed <= last; ++seed) seeds.push_back(seed);
  return seeds;
}

// Text that is no number reads as 0 and is raised to 1, so a walk set by hand has at least one
// step.
int WalkSteps(int fallback) {
  const char* text = std::getenv("ROBOT_WALK_STEPS");
  return text != nullptr && *text != 0 ? std::max(1, std::atoi(text)) : fallback;
}

// The callbacks hold a pointer to this Walk, so it must stay alive and in place for as long as the
// guest may call them.
Walk::Walk(Guest& guest, uint32_t seed) : guest_(guest), rng_(seed) {
  files_ = guest_.folder() / "games";
  fs::create_directories(files_);
  guest_.SetWanderer([this] { return Step(); });
  // Checks each box's text, then answers it. An empty optional means that the walk makes no choice
  // of its own for this box.
  guest_.SetBoxChooser([this](const host::MessageBoxRequest& r) -> std::optional<host::Answer> {
    if (r.text.empty()) guest_.Fail("a message box with an empty text, caption \"" + r.caption + "\"");
    else if (HasPlaceholder(r.text) || HasPlaceholder(r.caption))
      guest_.Fail("a message box with an unfilled placeholder: " + r.caption + ": " + r.text);
    // While a save is being reopened nothing is drawn: a yes/no question about saving gets No,
    // since a random Cancel or Yes could upset the comparison of the two states.
    if (plainAnswers_) {
      if (r.text.find("gespeichert") != std::string::npos &&
          (r.buttons == host::Buttons::YesNo || r.buttons == host::Buttons::YesNoCancel))
        return host::Answer::No;
      return std::nullopt;
    }
    // Any of the box's buttons, as a person clicks them.
    switch (r.buttons) {
      case host::Buttons::YesNo: return Draw(2) == 0 ? host::Answer::Yes : host::Answer::No;
      case host::Buttons::YesNoCancel: {
        const host::Answer a[] = {host::Answer::Yes, host::Answer::No, host::Answer::Cancel};
        return a[Draw(3)];
      }
      default: return std::nullopt;
    }
  });
  guest_.AddCheck([this] { return Check(); });
}

// The target must be set first, because Step declines to act once steps_ has reached it. steps_ is
// not reset between runs, so the number is a total: Run(100) followed by Run(150) makes 50 further
// steps.
bool Walk::Run(int steps) {
  target_ = steps;
  return guest_.RunUntil([this] { return steps_ >= target_; }, "the walk's " + std::to_string(steps) + " steps");
}

// Only the newest lines of the journal are listed, as Step trims it, while the counts per kind
// cover the whole walk.
std::string Walk::Summary() const {
  std::ostringstream out;
  out << steps_ << " steps, " << guest_.gamesSeen() << " games seen, " << guest_.boxes().size() << " boxes, now at "
      << Describe(guest_.State()) << ":";
  for (const auto& [kind, n] : counts_) out << " " << kind << " " << n;
  out << "\nthe walk's last steps:";
  for (const std::string& line : journal_) out << "\n  " << line;
  return out.str();
}

// An empty path stands for a file dialog that is cancelled.
void Walk::Queue(std::optional<fs::path> path) {
  guest_.backend().QueueFileAnswer(path ? std::optional<std::string>(path->string()) : std::nullopt);
}

// The number goes up before it is used, so the names run Wanderung1.dat, Wanderung2.dat and so on,
// and no name is given out twice in one walk.
fs::path Walk::NewFileName() { return files_ / ("Wanderung" + std::to_string(++fileNumber_) + ".dat"); }

void Walk::FileCommand(int command) {
  // The file dialog's answer, queued before the command that shows it: a
  // saved game, a saved game cut in half, a missing file, a new name, or
  // the dialog cancelled.
  const fs::path cut = files_ / "Halb.dat";
  // The half file is made as soon as there is a saved name to take it from, and afterwards
  // replaced on about one call in four.
  if (!saved_.empty() && (!fs::exists(cut) || Draw(4) == 0)) {
    const fs::path& from = saved_[size_t(Draw(int(saved_.size())))];
    // A name in saved_ may have no file behind it, since it is listed before the command runs. The
    // error code form reports that without throwing, and the cut is then left out.
    std::error_code ec;
    const auto size = fs::file_size(from, ec);
    if (!ec) {
      std::ifstream in(from, std::ios::binary);
      std::string bytes(size / 2, '\0');
      in.read(bytes.data(), std::streamsize(bytes.size()));
      std::ofstream(cut, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    }
  }
  // Five equally likely draws. For opening, 0 and 1 take a saved game, 2 the cut file, 3 the
  // missing one and 4 cancels; a draw whose file does not exist yet falls through to cancelling as
  // well.
  const int pick = Draw(5);
  if (command == kOpen) {
    if (pick <= 1 && !saved_.empty()) Queue(saved_[size_t(Draw(int(saved_.size())))]);
    else if (pick == 2 && fs::exists(cut)) Queue(cut);
    else if (pick == 3) Queue(files_ / "Fehlt.dat");
    else Queue(std::nullopt);
  } else {
    // "Sichern" asks only without a file; "Neu" and "Schließen" may ask
    // for one after their save question.
    if (pick <= 2) {
      // The name is listed whether or not the command goes on to write it, so a later open may
      // also meet a file that is not there.
      const fs::path path = NewFileName();
      saved_.push_back(path);
      Queue(path);
    } else if (pick == 3 && !saved_.empty()) {
      // Reuses a listed name, so the program may have to write over an existing file.
      Queue(saved_[size_t(Draw(int(saved_.size())))]);
    } else {
      Queue(std::nullopt);
    }
  }
  // These three can replace the running game and its capital with it; saving leaves the capital
  // alone, so it gets no such allowance.
  if (command == kOpen || command == kNew || command == kClose) moneyEvent_ = true;
}

std::string Walk::TypedValue() { return kTyped[Draw(int(std::size(kTyped)))]; }

// Turns each visible, enabled control of a dialog into one action. Random values are drawn inside
// the actions, not while collecting, so only the chosen action uses up numbers from the generator.
void Walk::CollectItems(host::WindowId d, std::vector<Action>& out) {
  using K = host::res::ItemKind;
  const std::string caption = host::GetWindowText(d);
  for (host::WindowId item : host::GetChildren(d)) {
    const int id = host::GetItemId(item);
    // Children without a positive id cannot be addressed by the item calls below.
    if (id <= 0 || !host::IsVisible(item) || !host::IsEnabled(item)) continue;
    const K kind = host::GetItemKind(item);
    const std::string name = "item " + std::to_string(id) + " of \"" + caption + "\"";
    switch (kind) {
      case K::PushButton:
      case K::DefaultPushButton:
      case K::CheckBox:
      case K::RadioButton:
        out.push_back({name + " clicked", [d, id] { host::headless::ClickItem(d, id); }});
        break;
      case K::EditField:
        out.push_back({name + " typed", [this, d, id] { host::headless::TypeIntoItem(d, id, TypedValue()); }});
        break;
      case K::ComboBox:
      case K::ListBox:
        // An empty list offers nothing: Draw(0) returns 0, which would name an entry that does not
        // exist.
        if (host::EntryCount(item) > 0) {
          const int n = host::EntryCount(item);
          out.push_back({name + " entry", [this, d, id, n, kind] {
                           const int entry = Draw(n);
                           // A combo box entry is accepted three times in four and otherwise only
                           // highlighted; a list box entry is only highlighted.
                           if (kind == K::ComboBox && Draw(4) != 0) host::headless::AcceptEntry(d, id, entry);
                           else host::headless::HighlightEntry(d, id, entry);
                         }});
        }
        break;
      case K::ScrollBar:
        out.push_back({name + " scrolled", [this, d, id] {
                         // The + 1 lets kScrollEnd itself be drawn, as Draw(n) yields 0 to n - 1.
                         host::headless::ScrollItem(d, id, uint16_t(Draw(host::kScrollEnd + 1)), Draw(200));
                       }});
        break;
      case K::Picture: {
        // The point lies inside the picture: with a width of 40, Draw gives offsets 0 to 39. An
        // empty rectangle has no such point and adds no action.
        const host::Rect r = host::GetItemRect(d, id);
        if (!r.IsEmpty())
          out.push_back({name + " clicked at a point", [this, d, r] {
                           const host::Point p{r.left + Draw(r.Width()), r.top + Draw(r.Height())};
                           if (Draw(2) == 0) host::headless::Click(d, p);
                           else host::headless::DoubleClick(d, p);
                         }});
        break;
      }
      default:
        break;
    }
  }
}

// Offers the enabled commands of the main menu. A disabled main window, as behind a modal dialog,
// offers none.
void Walk::CollectMenus(std::vector<Action>& out) {
  if (ui::MainMenu == 0 || !host::IsEnabled(ui::MainWindow)) return;
  // The person opens the menu bar: the program sets its items for now.
  host::detail::MenuOpening(ui::MainMenu);
  // Held in a std::function so that it can call itself for the submenus.
  std::function<void(const std::vector<host::MenuItemView>&)> walk = [&](const std::vector<host::MenuItemView>& items) {
    for (const host::MenuItemView& m : items) {
      if (m.popup) {
        walk(m.children);
        continue;
      }
      if (m.separator || !m.enabled || m.commandId == 0 || m.commandId == kQuit) continue;
      // The action gets its own copy of the id, because the item list is gone by the time the
      // action runs.
      const int command = m.commandId;
      out.push_back({"menu " + std::to_string(command) + " " + m.text, [this, command] {
                       if (command == kOpen || command == kSave || command == kSaveAs || command == kNew ||
                           command == kClose)
                         FileCommand(command);
                       guest_.Menu(command);
                     }});
    }
  };
  walk(host::GetMenuItems(ui::MainMenu));
}

void Walk::CollectCards(std::vector<Action>& out) {
  // Without a table window there is no hand to click.
  if (!host::IsEnabled(ui::MainWindow) || ui::TableWindow == 0) return;
  // Stays 0 when neither kind of table has a game, and then no card is offered. Otherwise a slot
  // is offered for each card of a full hand, 10 in Skat and 12 at a table of four, even when fewer
  // cards are left.
  int cards = 0;
  if (ui::SkatTableViewWin* v = guest_.skatTable(); v != nullptr && v->skatGame() != nullptr) cards = 10;
  else if (auto* f = dynamic_cast<ui::FourPlayerTableView*>(guest_.table()); f != nullptr && f->tableGame() != nullptr)
    cards = 12;
  for (int i = 0; i < cards; ++i)
    out.push_back({"card " + std::to_string(i), [this, i] { guest_.ClickOwnCard(i); }});
}

// Offers every key of both lists without asking whether the program has a use for it now, so
// unexpected keys are tried too.
void Walk::CollectKeys(std::vector<Action>& out) {
  struct Key {
    uint16_t key;
    char character;
  };
  static constexpr Key kPlain[] = {
      {host::kKeyReturn, '\r'}, {host::kKeyEscape, 27}, {host::kKeyLeft, 0},  {host::kKeyRight, 0},
      {host::kKeyUp, 0},        {host::kKeyDown, 0},    {host::kKeyTab, '\t'}, {host::kKeySpace, ' '},
      {host::kKeyF2, 0},        {host::kKeyF5, 0},      {'A', 'a'},           {'B', 'b'},
      {'D', 'd'},               {'F', 'f'},             {'G', 'g'},           {'H', 'h'},
      {'K', 'k'},               {'L', 'l'},             {'N', 'n'},           {'P', 'p'},
      {'S', 's'},               {'W', 'w'},             {'1', '1'},           {'5', '5'}};
  for (const Key k : kPlain)
    out.push_back({"key " + std::to_string(k.key), [this, k] { guest_.Key(k.key, k.character); }});
  // The menus' shortcuts with Ctrl, but Ctrl+Q ("Beenden").
  static constexpr uint16_t kControl[] = {'N', 'O', 'S', 'H', 'K', 'R', 'A', 'B', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  for (const uint16_t key : kControl) {
    out.push_back({"key Ctrl+" + std::string(1, char(key)), [this, key] {
                     // These shortcuts may show the same file dialogs as the menu commands, so
                     // they need the answer queued in the same way.
                     if (key == 'O') FileCommand(kOpen);
                     else if (key == 'S') FileCommand(kSave);
                     else if (key == 'N') FileCommand(kNew);
                     // Ctrl is still down when this action ends; controlHeld_ tells the next Step
                     // to let go of it before it does anything else.
                     host::headless::HoldKey(host::kKeyControl, true);
                     controlHeld_ = true;
                     guest_.Key(key);
                   }});
  }
}

void Walk::CollectFiles(std::vector<Action>& out) {
  // Both commands must be enabled, since the test saves first and opens the same file in a later
  // step.
  if (!host::IsEnabled(ui::MainWindow) || !host::IsMenuItemEnabled(ui::MainMenu, kSaveAs) ||
      !host::IsMenuItemEnabled(ui::MainMenu, kOpen))
    return;
  out.push_back({"reopen: a save opened again", [this] {
                   // All the test's state is set before the menu command, because the file dialog
                   // and any message box it causes already rely on the queued path and the plain
                   // answers.
                   reopenPath_ = NewFileName();
                   reopenBefore_ = guest_.State();
                   plainAnswers_ = true;
                   reopenStage_ = 1;
                   Queue(reopenPath_);
                   guest_.Menu(kSaveAs);
                 }});
}

// The second and third step of a save reopened: the file written, opened
// again, the table where it was.
bool Walk::SaveAndReopenStep() {
  // Reached only when no modal dialog is open, so the save has had its chance to finish or to be
  // refused.
  if (reopenStage_ == 1) {
    if (!fs::exists(reopenPath_)) {
      // A refused save tells the person so.
      reopenStage_ = 0;
      plainAnswers_ = false;
      // No action was made here, so the planned person gets this turn.
      return false;
    }
    saved_.push_back(reopenPath_);
    // Read again right before opening, as the game may have moved on since the save was ordered.
    reopenBefore_ = guest_.State();
    reopenStage_ = 2;
    // Opening a file may change the capital, and Check must not report that as an unexplained
    // move.
    moneyEvent_ = true;
    Queue(reopenPath_);
    guest_.Menu(kOpen);
    return true;
  }
  // Back to idle before the comparison, so the walk goes on normally whatever the result.
  reopenStage_ = 0;
  plainAnswers_ = false;
  const TableState after = guest_.State();
  const TableState& b = reopenBefore_;
  // Compares the score rows, match day, pairing, game number and capital. The phase and the cards
  // in hand are not compared.
  if (after.rows != b.rows || after.matchDay != b.matchDay || after.pairing != b.pairing ||
      after.gameNumber != b.gameNumber || after.capitalCents != b.capitalCents)
    guest_.Fail("a saved game opened to another state: saved at " + Describe(b) + ", opened at " + Describe(after));
  return true;
}

// Returns true when the walk has acted and false to leave the turn to the planned person.
bool Walk::Step() {
  if (controlHeld_) {
    host::headless::HoldKey(host::kKeyControl, false);
    controlHeld_ = false;
  }
  // Past the last step the planned person acts: the last step may have
  // left the program in a nested loop (a modal dialog) that only an answer
  // ends, and the run stops once control is back outside.
  if (steps_ >= target_) return false;
  // With several modal dialogs visible, the last one in the window list is taken.
  host::WindowId modal = 0;
  std::vector<host::WindowId> dialogs;
  for (host::WindowId w : host::GetTopLevelWindows()) {
    Dialogs(w, guest_.helper(), dialogs);
    if (w != ui::MainWindow && w != guest_.helper() && host::IsVisible(w) && host::IsDialog(w) && IsModal(w))
      modal = w;
  }
  // Each remaining stage of the test takes one step. While a modal dialog is open the stage waits,
  // and the ordinary choice below deals with the dialog.
  if (reopenStage_ != 0 && modal == 0) {
    ++steps_;
    ++counts_["reopen"];
    return SaveAndReopenStep();
  }
  // Some steps are the planned ones, so that the evening moves on. Once
  // half the watchdog's time has passed without progress, every step is a
  // planned one: the wanderer may keep undoing the person's plan (closing
  // the entrance before "Eintritt" is through), but a program that waits
  // with nothing to move it on still stops the planned person too.
  if (Draw(100) < 40) return false;
  if (guest_.msWithoutProgress() > guest_.stallMs() / 2) return false;

  // Actions are grouped by kind: controls, close boxes, menus with files, cards and keys. Under a
  // modal dialog only its controls, its close box and four keys are offered.
  std::vector<std::vector<Action>> groups(6);
  if (modal != 0) {
    CollectItems(modal, groups[0]);
    groups[1].push_back({"close \"" + host::GetWindowText(modal) + "\"",
                         [modal] { host::headless::CloseWindow(modal); }});
    for (const auto& [key, character] : {std::pair<uint16_t, char>{host::kKeyReturn, '\r'},
                                         {host::kKeyEscape, 27}, {host::kKeyTab, '\t'}, {host::kKeySpace, ' '}})
      groups[2].push_back({"key " + std::to_string(key), [this, key, character] { guest_.Key(key, character); }});
  } else {
    if (host::IsMinimized(ui::MainWindow)) {
      // The person brings the program back from the task bar.
      groups[0].push_back({"restore the main window", [] { host::ShowWindow(ui::MainWindow, host::Show::Restore); }});
    }
    for (host::WindowId d : dialogs) {
      // A dialog whose top-level window is disabled cannot be used by a person at the moment, so
      // nothing in it is offered.
      if (!host::IsEnabled(host::GetTopLevel(d))) continue;
      CollectItems(d, groups[0]);
      // Child dialogs and the main window get no close action here.
      if (host::GetParent(d) == 0 && d != ui::MainWindow)
        groups[1].push_back({"close \"" + host::GetWindowText(d) + "\"", [d] { host::headless::CloseWindow(d); }});
    }
    CollectMenus(groups[2]);
    CollectFiles(groups[2]);
    CollectCards(groups[3]);
    CollectKeys(groups[4]);
    // Now and then a room with a seeded entrance for the planned steps.
    if (guest_.phase() == ui::kPhaseReception && Draw(4) == 0) {
      // Sets a wish for the planned person and is not counted as a step. Rooms run from 1 to 8 and
      // games from 1 to 4; the size is 1 to 3 for mode 8 and 3 to 8 for the other two.
      Entrance e;
      e.room = 1 + Draw(8);
      const int modes[] = {1, 2, 8};
      e.mode = modes[Draw(3)];
      e.size = e.mode == 8 ? 1 + Draw(3) : 3 + Draw(6);
      e.games = 1 + Draw(4);
      guest_.WantRoom(e);
    }
  }
  // First a group is drawn, then an action in it, so a large group does not crowd out a small one:
  // the 41 keys together are as likely as the 10 cards of a Skat hand.
  std::vector<std::vector<Action>*> open;
  for (auto& g : groups)
    if (!g.empty()) open.push_back(&g);
  if (open.empty()) return false;
  std::vector<Action>& group = *open[size_t(Draw(int(open.size())))];
  Action& a = group[size_t(Draw(int(group.size())))];
  // Counting and recording come before the action, because the action may enter a nested loop in
  // which Step is called again, or may not return at all.
  ++steps_;
  // The kind is the name up to its first space: "menu 1002 ..." counts as "menu". The start of a
  // reopen test counts as "reopen:" with its colon, apart from "reopen" for its later stages.
  const std::string kind = a.name.substr(0, a.name.find(' '));
  ++counts_[kind];
  std::ostringstream line;
  line << guest_.backend().NowMs() << " " << a.name << " (phase " << guest_.phase() << ", table window "
       << (ui::TableWindow != 0) << ", view " << (guest_.table() != nullptr) << ")";
  journal_.push_back(line.str());
  // The trace file is opened and closed for each line, so the line is written before the action
  // starts.
  if (const char* trace = std::getenv("ROBOT_WALK_TRACE")) std::ofstream(trace, std::ios::app) << line.str() << "\n";
  if (journal_.size() > 40) journal_.erase(journal_.begin());
  guest_.Note("walk: " + a.name);
  a.act();
  return true;
}

// Returns the first problem found as text, or an empty string when there is none. The values of
// the last look are replaced only when no problem is returned.
std::string Walk::Check() {
  // Message boxes are checked as they come (the box chooser).
  // Dialogs: none that nothing enabled would close, no unfilled placeholder.
  std::vector<host::WindowId> dialogs;
  host::WindowId modal = 0;
  for (host::WindowId w : host::GetTopLevelWindows()) {
    Dialogs(w, guest_.helper(), dialogs);
    if (w != ui::MainWindow && w != guest_.helper() && host::IsVisible(w) && host::IsDialog(w) && IsModal(w))
      modal = w;
  }
  for (host::WindowId d : dialogs) {
    const std::string caption = host::GetWindowText(d);
    if (HasPlaceholder(caption)) return "a window caption with an unfilled placeholder: " + caption;
    // Seeing one of these dialogs renews the allowance for the capital at each look while it stays
    // open.
    if (IsMoneyDialog(caption)) moneyEvent_ = true;
    for (host::WindowId item : host::GetChildren(d)) {
      if (host::GetItemId(item) <= 0 || !host::IsVisible(item)) continue;
      const std::string text = host::GetWindowText(item);
      if (HasPlaceholder(text))
        return "an unfilled placeholder in \"" + caption + "\" item " + std::to_string(host::GetItemId(item)) + ": " +
               text;
    }
  }
  const uint32_t now = guest_.backend().NowMs();
  if (modal != 0) {
    bool closable = false;
    for (host::WindowId item : host::GetChildren(modal))
      if (host::GetItemId(item) > 0 && host::IsVisible(item) && host::IsEnabled(item) &&
          Actionable(host::GetItemKind(item)))
        closable = true;
    // The clock restarts while something can be used or when another dialog takes over, so only
    // one unbroken wait in the same dialog is measured.
    if (closable || modal != stuckDialog_) {
      stuckDialog_ = closable ? 0 : modal;
      // For a dialog first seen stuck at 10000 ms, a look at 13000 still passes and one at 13001
      // reports it.
      stuckSinceMs_ = now;
    } else if (now - stuckSinceMs_ > 3000) {
      return "the dialog \"" + host::GetWindowText(modal) + "\" waits with nothing enabled";
    }
  } else {
    stuckDialog_ = 0;
  }
  // The hand: while the cards are played it only shrinks.
  const TableState s = guest_.State();
  // The allowance outlasts the event, as the change may show only in a later look: an event seen
  // at 20000 ms covers the looks before 23000.
  if (moneyEvent_) moneyUntilMs_ = now + 3000;
  const bool moneyMayMove = now < moneyUntilMs_;
  if (s.handCards > 12) return "a hand of " + std::to_string(s.handCards) + " cards";
  // An unchanged number of score rows and an unchanged playing phase mean the same deal. The
  // allowance is respected here too, because an opened file may bring a larger hand.
  if (s.phase == ui::kPhasePlaying && lastPhase_ == ui::kPhasePlaying && s.rows == lastRows_ && !moneyMayMove &&
      lastHand_ >= 0 && s.handCards > lastHand_)
    return "the hand grew in trick play from " + std::to_string(lastHand_) + " to " + std::to_string(s.handCards);
  // A Skat player may hold 12 cards after taking up the skat, but must have put two away before
  // the tricks begin.
  if (guest_.skatTable() != nullptr && s.phase == ui::kPhasePlaying && s.handCards > 10)
    return "a Skat hand of " + std::to_string(s.handCards) + " cards in trick play";
  // The capital: moved only by a settled game (the phase or the score
  // sheet changes with it), the rooms' dialogs or a file.
  if (capitalKnown_ && s.capitalCents != lastCapital_ && !moneyMayMove && s.phase == lastPhase_ && s.rows == lastRows_)
    return "the capital moved from " + std::to_string(lastCapital_) + " to " + std::to_string(s.capitalCents) +
           " ct with no game settled";
  // From here on the current values become those of the last look, so this must follow all
  // comparisons. The first look only records the capital, as there is nothing to compare it with.
  capitalKnown_ = true;
  lastCapital_ = s.capitalCents;
  lastPhase_ = s.phase;
  lastRows_ = s.rows;
  lastHand_ = s.handCards;
  // The event has been turned into a time limit above; left set, it would extend that limit at
  // every look and the capital would no longer be checked.
  moneyEvent_ = false;
  return {};
}

}  // namespace robot
