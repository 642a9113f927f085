// The program's compiled resources: the main menu, the accelerator table and
// the frame's texts, as the host and the toolbox services will read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "host/keys.h"
#include "host/resource_types.h"

namespace {

namespace res = host::res;

// Scans the bundle's menus in order and returns the first whose name matches without regard to
// case, or nullptr. The sizes are compared first because the three-iterator std::equal reads as
// many characters from the second range as the first one holds and would otherwise run past a
// shorter name.
const res::MenuTemplate* FindMenu(std::string_view name) {
  for (const auto& m : res::ProgramResources().menus) {
    if (m.name.size() == name.size() &&
        std::equal(m.name.begin(), m.name.end(), name.begin(), [](char a, char b) {
          // std::tolower is only defined for values of unsigned char and EOF. A byte such as \xD6
          // is negative where char is signed, so both sides are cast first.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return &m;
    }
  }
  return nullptr;
}

// Walks the menu tree depth first. A repeated id overwrites its text in `out` but adds another
// element to `all`, so the caller can still detect the repeat.
void CollectCommands(std::span<const res::MenuEntry> entries, std::map<int, std::string_view>& out,
                     std::multiset<int>& all) {
  for (const auto& e : entries) {
    if (e.flags & res::kMenuPopup) {
      // A popup only opens a submenu, so it has to carry command 0. It is not recorded itself,
      // only the entries below it are.
      EXPECT_EQ(e.commandId, 0);
      CollectCommands(e.children, out, all);
    } else if (!(e.flags & res::kMenuSeparator)) {
      out[e.commandId] = e.text;
      all.insert(e.commandId);
    }
  }
}

// Flattens the main menu to command id and text. If the menu is missing the map stays empty, so
// the lookups in the calling tests fail instead of a null pointer being followed here.
std::map<int, std::string_view> MainMenuCommands() {
  std::map<int, std::string_view> commands;
  std::multiset<int> all;
  const res::MenuTemplate* menu = FindMenu("Dokomenu");
  if (menu) CollectCommands(menu->entries, commands, all);
  // The loop visits each occurrence, so an id used twice is reported twice.
  for (int id : all) EXPECT_EQ(all.count(id), 1u) << "command " << id << " appears more than once";
  return commands;
}

// Binary search by id. It relies on the strings being in ascending order, which
// StringsAreSortedAndUnique checks.
const res::StringEntry* FindString(int id) {
  const auto strings = res::ProgramResources().strings;
  const auto it = std::lower_bound(strings.begin(), strings.end(), id,
                                   [](const res::StringEntry& s, int v) { return s.id < v; });
  // lower_bound stops at the first id that is not less than the wanted one. For an absent id that
  // is the next larger entry or the end, so both must be ruled out.
  return it != strings.end() && it->id == id ? &*it : nullptr;
}

TEST(RcProgramBundle, MainMenuIsFoundWithoutRegardToCase) {
  ASSERT_NE(FindMenu("Dokomenu"), nullptr);
  EXPECT_EQ(FindMenu("DOKOMENU"), FindMenu("dokomenu"));
  const auto& top = FindMenu("Dokomenu")->entries;
  ASSERT_EQ(top.size(), 5u);
  const char* popups[] = {"&Datei", "&Spiel", "&Fenster", "&Optionen", "&Hilfe"};
  for (size_t i = 0; i < top.size(); ++i) {
    EXPECT_EQ(top[i].text, popups[i]);
    // Compared for equality, not by testing the bit, so a top-level popup that is also grayed or
    // checked fails.
    EXPECT_EQ(top[i].flags, res::kMenuPopup);
    EXPECT_FALSE(top[i].children.empty());
  }
}

TEST(RcProgramBundle, MainMenuHoldsTheFrameCommandsWithTheirTexts) {
  // Texts in Windows-1252: \xD6 = Ö, \xDF = ß, \xFC = ü, \xE4 = ä, \xDC = Ü.
  const std::map<int, std::string_view> expected = {
      {1001, "&Neu...\tCtrl+N"},
      {1002, "&\xD6" "ffnen...\tCtrl+O"},
      {1003, "S&chlie\xDF" "en..."},
      {1004, "&Sichern...\tCtrl+S"},
      {1005, "Sichern &als..."},
      {1008, "&Beenden\tCtrl+Q"},
      {1101, "&Darstellung..."},
      {1102, "&Tastatur..."},
      {1103, "&Spielweise..."},
      {1104, "&Ton..."},
      {1110, "&Filme installieren..."},
      {1111, "&Progamm-Verkn\xFCpfung anlegen..."},
      {1501, "&Regeln nachlesen..."},
      {1502, "&\xDC" "ber Skat..."},
      {1503, "&Bestellung..."},
      {1505, "&Panik\tESC"},
      {1506, "Update \xFC" "berpr\xFC" "fen..."},
      {1507, "Homepage anschauen..."},
      {1508, "Clubpage anschauen..."},
      {1511, "Quicktime runterladen..."},
      {1512, "Spielst\xE4rkevergleich..."},
      {1202, "&Super Kleine Karten"},
      {706, "Restkarten sicher"},
      {710, "N\xE4" "chster Spieltag..."},
      {802, "&eigene Statistik..."},
      {807, "manuelle &Kartenverteilung..."},
      {808, "Spieltagsergebnisse"},
      {809, "Ligatabelle"},
      {810, "Pokaltabelle"},
      {811, "Server"},
  };
  const auto commands = MainMenuCommands();
  for (const auto& [id, text] : expected) {
    const auto it = commands.find(id);
    // A fatal assertion, because the next line dereferences the iterator.
    ASSERT_NE(it, commands.end()) << "command " << id << " is missing";
    EXPECT_EQ(it->second, text) << "command " << id;
  }
}

TEST(RcProgramBundle, MainMenuHoldsEveryGameAndWindowCommand) {
  const int tableCommands[] = {701, 702, 703, 704, 705, 706, 707, 709, 710, 712, 713,
                               801, 802, 803, 804, 805, 807, 808, 809, 810, 811, 814, 815};
  const auto commands = MainMenuCommands();
  for (int id : tableCommands) {
    const auto it = commands.find(id);
    ASSERT_NE(it, commands.end()) << "command " << id << " is missing";
    EXPECT_FALSE(it->second.empty()) << "command " << id;
  }
  // Nothing else: the menu holds exactly the commands the program serves.
  EXPECT_EQ(commands.size(), std::size(tableCommands) + 22u);
}

TEST(RcProgramBundle, AcceleratorTable100HasEveryShortcut) {
  const res::AcceleratorTable* table = nullptr;
  for (const auto& t : res::ProgramResources().accelerators) {
    if (t.id == 100) table = &t;
  }
  ASSERT_NE(table, nullptr);
  const uint8_t ctrl = res::kAccelVirtualKey | res::kAccelControl;
  const uint8_t vk = res::kAccelVirtualKey;
  using Entry = std::tuple<uint8_t, uint16_t, int>;
  // An entry with flags 0 holds a character code, not a virtual key. Code 17 is the control
  // character that Ctrl+Q produces, so command 1008 is reachable in both forms.
  const std::set<Entry> expected = {
      {ctrl, 'N', 1001}, {ctrl, 'O', 1002}, {ctrl, 'S', 1004}, {ctrl, 'Q', 1008}, {0, 17, 1008},
      {ctrl, 'H', 701},  {ctrl, 'K', 703},  {vk, host::kKeyF2, 703},   {vk, host::kKeyF5, 704},   {ctrl, 'R', 705},
      {ctrl, 'A', 707},  {ctrl, 'B', 713},  {ctrl, '1', 802},  {ctrl, '2', 803},  {ctrl, '3', 804},
      {ctrl, '4', 805},  {ctrl, '5', 814},  {ctrl, '6', 815},  {ctrl, '7', 808},  {ctrl, '8', 809},
      {ctrl, '9', 810},  {vk, host::kKeyF1, 1501},  {vk, host::kKeyEscape, 1505},
  };
  std::set<Entry> actual;
  for (const auto& e : table->entries) actual.insert({e.flags, e.key, e.commandId});
  // The set drops repeated entries, so only this size comparison notices a shortcut listed twice.
  // The order of the table is not checked.
  EXPECT_EQ(table->entries.size(), expected.size());
  EXPECT_EQ(actual, expected);

  // Every shortcut leads to a command of the main menu.
  const auto commands = MainMenuCommands();
  for (const auto& e : table->entries) EXPECT_TRUE(commands.count(e.commandId)) << e.commandId;
}

TEST(RcProgramBundle, StringsAreSortedAndUnique) {
  const auto strings = res::ProgramResources().strings;
  ASSERT_FALSE(strings.empty());
  // Strictly less rejects a repeated id as well as a wrong order; FindString depends on the order.
  for (size_t i = 1; i < strings.size(); ++i) EXPECT_LT(strings[i - 1].id, strings[i].id);
}

TEST(RcProgramBundle, HoldsTheFrameAndAlertTexts) {
  const std::pair<int, std::string_view> expected[] = {
      {1262,
       "QuickTime ist nicht installiert. Sie k\xF6nnen nicht mit Animationen spielen. Wollen Sie zur Download-Seite?"},
      {904, "Programierungsfehler: ^1"},
      {1251, "Soll das aktuelle Spiel gespeichert werden?"},
      {1254, "Fehler beim Einlesen der Einstellungsdatei (*.prf)."},
      {1255, "Bitte die CD-ROM einlegen. Ich kann kein Kartenset finden."},
      {1801, "M\xFCller"},
      {1391, "Pfennig"},
      {2600, "franz.dll"},
      {2603, "bayeris.dll"},
      {2606, "card2.dll"},
      {9001, "Stop"},
      {9002, "Hinweis"},
      {9004, "Frage"},
  };
  for (const auto& [id, text] : expected) {
    const res::StringEntry* s = FindString(id);
    ASSERT_NE(s, nullptr) << "string " << id;
    EXPECT_EQ(s->text, text) << "string " << id;
  }
  // The design list names the seven designs the build makes and ends at
  // the first missing id.
  for (int id = 2600; id < 2607; ++id) EXPECT_NE(FindString(id), nullptr) << id;
  EXPECT_EQ(FindString(2607), nullptr);
}

TEST(RcProgramBundle, CarriesNoEnglishBuildMarker) {
  // Data resource 999 would switch the program to its English texts.
  for (const auto& d : res::ProgramResources().data) EXPECT_NE(d.id, 999);
}

}  // namespace
