// Dialogs from templates, dialog items, menus and accelerators.
#include <QImage>

#include <algorithm>

#include "host/backend.h"
#include "host/draw.h"
#include "host/text.h"
#include "host_fixture.h"

using namespace host;
using res::DialogItem;
using res::ItemKind;

namespace {

constexpr uint32_t kVis = res::kStyleVisible;

// The order matters: kModal takes the first two entries. Item 203 starts disabled, and 260 starts
// hidden because its style lacks kVis. Item 220 opens the radio group that 221 and 222 belong to.
const DialogItem kItems[] = {
    {201, ItemKind::PushButton, "Neuausteilen", kVis | res::kStyleTabStop, 4, 4, 60, 14},
    {202, ItemKind::DefaultPushButton, "H\xF6her", kVis, 70, 4, 40, 14},
    {203, ItemKind::PushButton, "Passe", kVis | res::kStyleDisabled, 114, 4, 40, 14},
    {204, ItemKind::ComboBox, "", kVis | res::kStyleDropDownList, 4, 24, 80, 60},
    {208, ItemKind::CheckBox, "Offen", kVis | res::kStyleAutoCheck, 4, 44, 60, 10},
    {220, ItemKind::RadioButton, "Karo", kVis | res::kStyleAutoCheck | res::kStyleGroup, 4, 58, 40, 10},
    {221, ItemKind::RadioButton, "Herz", kVis | res::kStyleAutoCheck, 50, 58, 40, 10},
    {222, ItemKind::RadioButton, "Pik", kVis | res::kStyleAutoCheck, 96, 58, 40, 10},
    {230, ItemKind::StaticText, "Reizen:", kVis, 90, 24, 60, 10},
    {240, ItemKind::ScrollBar, "", kVis | res::kStyleHorizontal, 4, 72, 150, 10},
    {250, ItemKind::ListBox, "", kVis, 4, 86, 80, 30},
    {260, ItemKind::EditField, "Name", 0, 90, 86, 60, 12},
};

const res::DialogTemplate kTable{1406, "Skat", res::kStyleChild | kVis, 0, 0, 200, 120, "", 8, kItems};
// The literal is split after \xDC because a hex escape takes in every hex digit that follows, and
// the b and e of "ber" are such digits.
const res::DialogTemplate kModal{1500, "\xDC" "ber Skat", res::kStyleCaption | res::kStyleSystemMenu | res::kStyleModalFrame,
                                 20, 20, 120, 60, "Arial", 8, std::span<const DialogItem>(kItems, 2)};

// Holds the two halves of a command's wParam: the item id from the low word, the notification code
// from the high word.
struct Command {
  int id;
  int code;
};

}  // namespace

// Builds a child dialog on a main window and records what its procedure receives. The tests act on
// items through the headless calls, let DispatchPending deliver the messages and then read these
// records. The counters need their initial values because the procedure is already called while
// CreateDialog runs.
class DialogTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    main_ = MakeWindow(Rect::FromSize(1, 1, 630, 480));
    dialog_ = CreateDialog(kTable, main_, [this](WindowId, uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
      if (m == kMsgInitDialog) ++inits_;
      if (m == kMsgCommand) commands_.push_back({LowWord(wp), HighWord(wp)});
      // The word pair is kept packed; the scroll bar test takes it apart into code and position.
      if (m == kMsgHScroll) scrolls_.push_back(int(wp));
      // The only message with an answer of its own: the returned brush paints the dialog's
      // background, and the picture test relies on its white.
      if (m == kMsgCtlColorDialog) return BrushCode(Brush::Solid(kWhite));
      if (m == kMsgLButtonDown) ++tableClicks_;
      return 0;
    });
    ASSERT_NE(dialog_, 0u);
  }
  WindowId Item(int id) { return GetDialogItem(dialog_, id); }

  WindowId main_ = 0, dialog_ = 0;
  int inits_ = 0, tableClicks_ = 0;
  std::vector<Command> commands_;
  std::vector<int> scrolls_;
};

TEST_F(DialogTest, ItemsComeFromTheTemplateInDialogUnits) {
  EXPECT_EQ(inits_, 1);
  EXPECT_TRUE(IsDialog(dialog_));
  EXPECT_EQ(GetParent(dialog_), main_);
  Point base = DialogBaseUnits(kTable);
  EXPECT_GT(base.x, 3);
  EXPECT_GT(base.y, 8);
  Rect expected = DialogUnitsToPixels(kTable, Rect::FromSize(70, 4, 40, 14));
  EXPECT_EQ(GetItemRect(dialog_, 202), expected);
  // Horizontal units are quarters of the base width and vertical ones eighths of the base height,
  // rounded to the nearest pixel by adding half the divisor. With a base of 5, 70 units give 352 /
  // 4 = 88; with a height of 13, 14 units give 186 / 8 = 23.
  EXPECT_EQ(expected.left, (70 * base.x + 2) / 4);
  EXPECT_EQ(expected.Height(), (14 * base.y + 4) / 8);
  EXPECT_EQ(GetClientRect(dialog_), DialogUnitsToPixels(kTable, Rect::FromSize(0, 0, 200, 120)));
  EXPECT_EQ(GetItemText(dialog_, 202), "H\xF6her");
  EXPECT_EQ(GetItemId(Item(203)), 203);
  EXPECT_EQ(GetItemKind(Item(204)), ItemKind::ComboBox);
  EXPECT_FALSE(IsItemEnabled(dialog_, 203));
  EXPECT_FALSE(IsItemVisible(dialog_, 260));
  EXPECT_EQ(GetDialogItem(dialog_, 999), 0u);
}

TEST_F(DialogTest, ItemOperationsChangeTheHostState) {
  EXPECT_TRUE(SetItemText(dialog_, 230, "Gereizt: 18"));
  EXPECT_EQ(GetItemText(dialog_, 230), "Gereizt: 18");
  EXPECT_TRUE(SetItemCheck(dialog_, 208, 1));
  EXPECT_EQ(GetItemCheck(dialog_, 208), 1);
  EXPECT_TRUE(EnableItem(dialog_, 203, true));
  EXPECT_TRUE(IsItemEnabled(dialog_, 203));
  EXPECT_TRUE(ShowItem(dialog_, 201, false));
  EXPECT_FALSE(IsItemVisible(dialog_, 201));
  Rect moved = Rect::FromSize(5, 6, 70, 20);
  EXPECT_TRUE(MoveItem(dialog_, 202, moved));
  EXPECT_EQ(GetItemRect(dialog_, 202), moved);
  // GetItemRect speaks in the dialog's client coordinates and GetWindowRect in screen coordinates,
  // so the two differ by the screen position of the dialog's client origin.
  EXPECT_EQ(GetWindowRect(Item(202)), moved.Offset(ClientToScreen(dialog_, {0, 0}).x, ClientToScreen(dialog_, {0, 0}).y));
  // Unknown ids change nothing.
  EXPECT_FALSE(SetItemText(dialog_, 999, "x"));
  EXPECT_EQ(GetItemText(dialog_, 999), "");
  EXPECT_FALSE(EnableItem(dialog_, 999, true));

  WindowId combo = Item(204);
  EXPECT_EQ(GetSelection(combo), -1);
  for (const char* bid : {"18", "20", "22", "24"}) AddEntry(combo, bid);
  // The new first entry pushes the others down: Passe, 18, 20, 22, 24. That is why index 2 below
  // names 20.
  EXPECT_EQ(InsertEntry(combo, 0, "Passe"), 0);
  EXPECT_EQ(EntryCount(combo), 5);
  EXPECT_TRUE(SetSelection(combo, 2));
  EXPECT_EQ(EntryText(combo, 2), "20");
  EXPECT_TRUE(RemoveEntry(combo, 0));
  EXPECT_EQ(GetSelection(combo), 1);  // the selected entry moved up with the others
  // Four entries are left after the removal, so index 7 is out of range and is refused.
  EXPECT_FALSE(SetSelection(combo, 7));
  ClearEntries(combo);
  EXPECT_EQ(EntryCount(combo), 0);
  EXPECT_EQ(GetSelection(combo), -1);

  WindowId bar = Item(240);
  EXPECT_TRUE(SetScrollRange(bar, ScrollBar::Control, 0, 10));
  // The return value is the previous position, here 0, and not the one just set.
  EXPECT_EQ(SetScrollPos(bar, ScrollBar::Control, 14), 0);
  EXPECT_EQ(GetScrollPos(bar, ScrollBar::Control), 10);  // clamped to the range
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(bar, ScrollBar::Control, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 10);
}

TEST_F(DialogTest, ComboTellsAcceptedFromChangedSelection) {
  WindowId combo = Item(204);
  for (const char* bid : {"18", "20", "22"}) AddEntry(combo, bid);
  // Moving the highlight already changes the selection and reports it, but without an accepted
  // code, so exactly one command arrives.
  headless::HighlightEntry(dialog_, 204, 1);
  headless::DispatchPending();
  ASSERT_EQ(commands_.size(), 1u);
  EXPECT_EQ(commands_[0].id, 204);
  EXPECT_EQ(commands_[0].code, kComboSelChange);
  EXPECT_EQ(GetSelection(combo), 1);
  // Emptied before each step so that the indexes below count only that step's commands.
  commands_.clear();
  headless::AcceptEntry(dialog_, 204, 1);  // already current: only accepted
  headless::AcceptEntry(dialog_, 204, 2);  // a new one: changed, then accepted
  headless::DispatchPending();
  ASSERT_EQ(commands_.size(), 3u);
  EXPECT_EQ(commands_[0].code, kComboSelEndOk);
  EXPECT_EQ(commands_[1].code, kComboSelChange);
  EXPECT_EQ(commands_[2].code, kComboSelEndOk);
  EXPECT_EQ(GetSelection(combo), 2);
  commands_.clear();
  // Closing without a choice sends the cancel code alone, with no change of selection.
  headless::CancelCombo(dialog_, 204);
  headless::DispatchPending();
  ASSERT_EQ(commands_.size(), 1u);
  EXPECT_EQ(commands_[0].code, kComboSelEndCancel);
}

TEST_F(DialogTest, ButtonsChecksAndRadioGroupsAnswerClicks) {
  headless::ClickItem(dialog_, 201);
  headless::ClickItem(dialog_, 208);
  headless::ClickItem(dialog_, 221);
  headless::ClickItem(dialog_, 222);
  headless::ClickItem(dialog_, 203);  // disabled: nothing
  headless::DispatchPending();
  // Five clicks give four commands, since the disabled button sends none; they arrive in the order
  // of the clicks.
  ASSERT_EQ(commands_.size(), 4u);
  EXPECT_EQ(commands_[0].id, 201);
  EXPECT_EQ(commands_[0].code, kButtonClicked);
  EXPECT_EQ(GetItemCheck(dialog_, 208), 1);
  EXPECT_EQ(GetItemCheck(dialog_, 220), 0);
  EXPECT_EQ(GetItemCheck(dialog_, 221), 0);
  // 221 was set first and then cleared by the click on 222, because both belong to the group that
  // begins at 220.
  EXPECT_EQ(GetItemCheck(dialog_, 222), 1);
}

TEST_F(DialogTest, MouseClicksOnItemsAndThroughDisabledOnesToTheTable) {
  Rect button = GetItemRect(dialog_, 201);
  // The point is given in the dialog's client coordinates, the same ones GetItemRect uses, and
  // lies a few pixels inside the button.
  headless::Click(dialog_, {button.left + 3, button.top + 3});
  Rect disabled = GetItemRect(dialog_, 203);
  headless::Click(dialog_, {disabled.left + 3, disabled.top + 3});
  Rect label = GetItemRect(dialog_, 230);
  headless::Click(dialog_, {label.left + 1, label.top + 1});
  headless::DispatchPending();
  ASSERT_EQ(commands_.size(), 1u);
  EXPECT_EQ(commands_[0].id, 201);
  EXPECT_EQ(GetFocus(), Item(201));  // a clicked button takes the focus
  EXPECT_EQ(tableClicks_, 2);        // the disabled button and the label let it through
}

TEST_F(DialogTest, ScrollBarItemsReportToTheDialogWithoutMovingThemselves) {
  WindowId bar = Item(240);
  SetScrollRange(bar, ScrollBar::Control, 0, 20);
  headless::ScrollItem(dialog_, 240, kScrollThumbPosition, 12);
  headless::DispatchPending();
  ASSERT_EQ(scrolls_.size(), 1u);
  // The low word carries the scroll code and the high word the position, 12. The bar itself stays
  // at 0: whoever handles the message has to call SetScrollPos to move it.
  EXPECT_EQ(LowWord(uintptr_t(scrolls_[0])), kScrollThumbPosition);
  EXPECT_EQ(HighWord(uintptr_t(scrolls_[0])), 12);
  EXPECT_EQ(GetScrollPos(bar, ScrollBar::Control), 0);
}

TEST_F(DialogTest, ModalDialogRunsUntilEndDialogAndGivesTheOwnerBack) {
  bool ownerDisabledInside = false;
  // Posted before the modal dialog opens and not dispatched here, so only the dialog's own message
  // loop can deliver it to the owner.
  PostMessage(main_, kMsgUser);
  handler_ = [&](WindowId, uint32_t m, uintptr_t, intptr_t, intptr_t*) { return m == kMsgUser; };
  int result = RunModalDialog(kModal, main_, [&](WindowId d, uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
    if (m == kMsgInitDialog) {
      headless::ClickItem(d, 202);
      return 1;
    }
    if (m == kMsgCommand && LowWord(wp) == 202) {
      ownerDisabledInside = !IsEnabled(main_);
      // The value given here becomes RunModalDialog's result. The owner's state is read before
      // this call, while the dialog still holds it.
      EndDialog(d, 42);
      return 1;
    }
    return 0;
  });
  EXPECT_EQ(result, 42);
  EXPECT_TRUE(ownerDisabledInside);
  EXPECT_TRUE(IsEnabled(main_));
  EXPECT_EQ(Of(kMsgUser).size(), 1u);  // the owner's messages went on meanwhile
  // Without a dialog procedure the call returns -1 at once, as there would be nobody to end the
  // dialog.
  EXPECT_EQ(RunModalDialog(kModal, main_, nullptr), -1);
}

TEST_F(DialogTest, AWindowHeldByAModalDialogTakesNoClicksOnItsItems) {
  // The table's buttons, box and combo lie in the main window the modal
  // dialog holds: none of them may act until the dialog closes.
  AddEntry(Item(204), "18");
  // 99 cannot be mistaken for a real count, so the 0 expected later also proves that the inner
  // branch ran.
  size_t commandsInside = 99;
  int result = RunModalDialog(kModal, main_, [&](WindowId d, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
    if (m == kMsgInitDialog) {
      // The clicks wait for a posted message instead of being made during kMsgInitDialog, so they
      // are tried with the modal dialog's loop already running.
      PostMessage(d, kMsgUser);
      return 1;
    }
    if (m == kMsgUser) {
      headless::ClickItem(dialog_, 201);
      headless::ClickItem(dialog_, 208);
      headless::AcceptEntry(dialog_, 204, 0);
      // Delivers whatever the clicks may have queued before the commands are counted; without it a
      // late command would escape the check.
      headless::DispatchPending();
      commandsInside = commands_.size();
      EndDialog(d, 3);
      return 1;
    }
    return 0;
  });
  EXPECT_EQ(result, 3);
  EXPECT_EQ(commandsInside, 0u);
  EXPECT_EQ(GetItemCheck(dialog_, 208), 0);
  // Afterwards the same click acts.
  headless::ClickItem(dialog_, 201);
  headless::DispatchPending();
  ASSERT_EQ(commands_.size(), 1u);
  EXPECT_EQ(commands_[0].id, 201);
}

TEST_F(DialogTest, ModalDialogTakesReturnForTheDefaultButtonAndEscapeForCancel) {
  struct Case {
    uint16_t key;
    int result;
  };
  // Return must give 202, the template's default button. Escape must give 2 although the template
  // has no item with that id.
  for (Case c : {Case{kKeyReturn, 202}, Case{kKeyEscape, 2}}) {
    int result = RunModalDialog(kModal, main_, [&](WindowId d, uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
      if (m == kMsgInitDialog) {
        // The focus goes to the dialog itself, so the key is not meant for a particular button.
        SetFocus(d);
        headless::PressKey(c.key);
        return 0;
      }
      if (m == kMsgCommand) {
        EndDialog(d, LowWord(wp));
        return 1;
      }
      return 0;
    });
    EXPECT_EQ(result, c.result) << c.key;
  }
}

TEST_F(DialogTest, ModalDialogSitsAtTheOwnersClientOriginWithItsFrame) {
  WindowId seen = 0;
  int result = RunModalDialog(kModal, main_, [&](WindowId d, uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
    if (m == kMsgInitDialog) {
      seen = d;
      // The template's position counts from the owner's client origin and names the dialog's
      // client area. Caption and frame therefore lie outside this rectangle and must not shift or
      // shrink it.
      Rect client = DialogUnitsToPixels(kModal, Rect::FromSize(20, 20, 120, 60));
      Point origin = ClientToScreen(main_, {0, 0});
      EXPECT_EQ(ClientToScreen(d, {0, 0}), (Point{origin.x + client.left, origin.y + client.top}));
      EXPECT_EQ(GetClientRect(d).Width(), client.Width());
      EXPECT_EQ(GetWindowText(d), "\xDC" "ber Skat");
      PostMessage(d, kMsgClose);  // the close box acts as Cancel (id 2)
    }
    if (m == kMsgCommand && LowWord(wp) == 2) {
      EndDialog(d, 2);
      return 1;
    }
    return 0;
  });
  EXPECT_NE(seen, 0u);
  EXPECT_EQ(result, 2);
  // The window is gone once RunModalDialog has returned, so its id must not be used afterwards.
  EXPECT_FALSE(IsWindow(seen));
}

TEST_F(DialogTest, DialogPictureShowsItemsOverTheBackground) {
  WindowId combo = Item(204);
  AddEntry(combo, "18");
  SetSelection(combo, 0);
  SetItemCheck(dialog_, 208, 1);
  headless::DispatchPending();  // paints: the dialog erases with its white brush
  QImage picture = RenderWindow(dialog_);
  ASSERT_FALSE(picture.isNull());
  // A point two pixels in from the lower right corner, where no item lies, so it shows the bare
  // background.
  EXPECT_EQ(picture.pixel(GetClientRect(dialog_).Width() - 2, GetClientRect(dialog_).Height() - 2), qRgb(255, 255, 255));
  Rect b = GetItemRect(dialog_, 201);
  EXPECT_NE(picture.pixel(b.left + 2, b.top + 2), qRgb(255, 255, 255));  // the button face
  EXPECT_TRUE(picture.save(QString::fromStdString(SnapshotPath("host_dialog.png")), "PNG"));
}

TEST(LabelText, MnemonicMarksVanishButLiteralAmpersandsStay) {
  struct Case {
    const char* label;
    const char* shown;
  };
  // A single mark before a letter vanishes, a doubled one leaves one ampersand, and one before a
  // space or at the end of the label stays as it is.
  const Case cases[] = {{"&Default", "Default"},        {"Neu&austeilen", "Neuausteilen"},
                        {"Salz && Pfeffer", "Salz & Pfeffer"}, {"Dr\xFC" "cken & Beginn", "Dr\xFC" "cken & Beginn"},
                        {"Ende &", "Ende &"},            {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(LabelWithoutMnemonic(c.label), c.shown) << c.label;
}

TEST_F(DialogTest, ThePictureShowsLabelsWithoutMarksAndEditsAsTyped) {
  SetItemText(dialog_, 230, "Dr\xFC" "cken & Beginn");
  SetItemText(dialog_, 208, "Salz && Pfeffer");
  // Item 260 is hidden by its template and would not be drawn otherwise.
  ShowItem(dialog_, 260, true);
  SetItemText(dialog_, 260, "Max & Moritz");
  headless::DispatchPending();
  // Recording is switched on after the pending paints and off right after RenderWindow, so the
  // list holds the texts of this one drawing.
  RecordDrawnTexts(true);
  RenderWindow(dialog_);
  RecordDrawnTexts(false);
  std::vector<std::string> texts;
  for (const DrawnText& t : DrawnTexts()) texts.push_back(t.text);
  for (const char* shown : {"Dr\xFC" "cken & Beginn", "Salz & Pfeffer", "Max & Moritz"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
  }
}

// ---- menus and accelerators ----

namespace {

// The part after the tab is the key shown beside the label; the key itself works only through
// kAccel. The separator has id 0 and cannot be addressed as a command.
const res::MenuEntry kFile[] = {
    {"&Neu...\tCtrl+N", 1001, 0, {}},
    {"&\xD6" "ffnen...\tCtrl+O", 1002, 0, {}},
    {"", 0, res::kMenuSeparator, {}},
    {"&Beenden\tCtrl+Q", 1008, 0, {}},
};
const res::MenuEntry kGame[] = {
    {"&Vorschlag\tCtrl+H", 701, 0, {}},
    {"sortiert", 702, res::kMenuChecked, {}},
    {"Restkarten sicher", 706, res::kMenuGrayed, {}},
};
const res::MenuEntry kBar[] = {
    {"&Datei", 0, res::kMenuPopup, kFile},
    {"&Spiel", 0, res::kMenuPopup, kGame},
};
const res::MenuTemplate kMenu{"Dokomenu", kBar};

// Entries with kAccelVirtualKey match the key and the state of Control. The entry with flags 0
// matches a character instead: 17 is what Ctrl+Q produces, Q being the 17th letter. 703 has no
// menu item, while 706 belongs to a greyed one.
const res::AcceleratorEntry kAccel[] = {
    {res::kAccelVirtualKey | res::kAccelControl, 'N', 1001},
    {res::kAccelVirtualKey | res::kAccelControl, 'H', 701},
    {0, 17, 1008},
    {res::kAccelVirtualKey, kKeyF2, 703},
    {res::kAccelVirtualKey | res::kAccelControl, 'R', 706},
};
const res::AcceleratorTable kTable100{100, kAccel};

}  // namespace

// Gives the main window a menu and the focus. SetUp then delivers the messages this causes and
// forgets them, so each test counts only its own.
class MenuTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    main_ = MakeWindow(Rect::FromSize(1, 1, 630, 480));
    menu_ = CreateMenu(kMenu);
    ASSERT_TRUE(SetWindowMenu(main_, menu_));
    SetFocus(main_);
    headless::DispatchPending();
    seen_.clear();
  }
  std::vector<int> CommandIds() {
    std::vector<int> ids;
    for (const Seen& s : Of(kMsgCommand)) ids.push_back(LowWord(s.wParam));
    return ids;
  }
  WindowId main_ = 0;
  MenuId menu_ = 0;
};

TEST_F(MenuTest, ItemsAreChangedByCommandIdAndUnknownIdsIgnored) {
  // Only commands count: 1001, 1002 and 1008 in the first popup and 701, 702 and 706 in the
  // second. The separator and the two popups themselves are left out.
  EXPECT_EQ(CountMenuItems(menu_), 6);
  EXPECT_TRUE(IsMenuItemChecked(menu_, 702));
  EXPECT_FALSE(IsMenuItemEnabled(menu_, 706));
  EXPECT_TRUE(EnableMenuItem(menu_, 1001, false));
  EXPECT_FALSE(IsMenuItemEnabled(menu_, 1001));
  EXPECT_TRUE(CheckMenuItem(menu_, 702, false));
  EXPECT_FALSE(IsMenuItemChecked(menu_, 702));
  EXPECT_TRUE(SetMenuItemText(menu_, 701, "Tipp"));
  EXPECT_EQ(GetMenuItemText(menu_, 701), "Tipp");
  EXPECT_FALSE(EnableMenuItem(menu_, 811, true));
  EXPECT_FALSE(CheckMenuItem(menu_, 5, true));
  EXPECT_FALSE(GetMenuItemText(menu_, 1412).has_value());
  // The new item goes in before 1008. In the list of children the separator does have a place, so
  // the new one is found at index 3, after 1001, 1002 and the separator.
  EXPECT_TRUE(InsertMenuItem(menu_, 1008, "Spieler 2...", 1413));
  EXPECT_EQ(CountMenuItems(menu_), 7);
  auto items = GetMenuItems(menu_);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].children[3].commandId, 1413);
  EXPECT_TRUE(RemoveMenuItem(menu_, 1413));
  EXPECT_FALSE(RemoveMenuItem(menu_, 1413));
  EXPECT_EQ(CountMenuItems(menu_), 6);
  // The menu bar takes its height from the client area.
  EXPECT_EQ(GetClientRect(main_).Height(), 480 - 2 * Metrics().sizingFrameHeight - Metrics().captionHeight - Metrics().menuHeight);
}

TEST_F(MenuTest, ChoosingSendsInitMenuAndThenTheCommandOfEnabledItems) {
  EXPECT_TRUE(headless::ChooseMenu(main_, 701));
  EXPECT_FALSE(headless::ChooseMenu(main_, 706));
  headless::DispatchPending();
  // Opening the menu sends kMsgInitMenu even when the item chosen is greyed, so two choices give
  // two of these but only one command.
  ASSERT_EQ(Of(kMsgInitMenu).size(), 2u);
  EXPECT_EQ(Of(kMsgInitMenu)[0].wParam, menu_);
  EXPECT_EQ(CommandIds(), (std::vector<int>{701}));
  EXPECT_EQ(HighWord(Of(kMsgCommand)[0].wParam), kNotifyMenu);
}

TEST_F(MenuTest, AModalDialogKeepsTheOwnersMenuShutUntilItCloses) {
  // The starting values are the opposite of what is expected, so a branch that never ran would
  // fail the test.
  bool chosenInside = true;
  size_t initMenusInside = 99, commandsInside = 99;
  int result = RunModalDialog(kModal, main_, [&](WindowId d, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
    if (m == kMsgInitDialog) {
      PostMessage(d, kMsgUser);
      return 1;
    }
    if (m == kMsgUser) {
      // Both the menu bar's way (opening, then choosing) and a direct choice.
      chosenInside = headless::ChooseMenu(main_, 701) || ChooseMenuItem(menu_, 1001);
      headless::DispatchPending();
      initMenusInside = Of(kMsgInitMenu).size();
      commandsInside = Of(kMsgCommand).size();
      EndDialog(d, 7);
      return 1;
    }
    return 0;
  });
  EXPECT_EQ(result, 7);
  EXPECT_FALSE(chosenInside);
  EXPECT_EQ(initMenusInside, 0u);
  EXPECT_EQ(commandsInside, 0u);
  // Nothing was kept back for later either; afterwards the menu acts again.
  headless::DispatchPending();
  EXPECT_TRUE(CommandIds().empty());
  EXPECT_TRUE(headless::ChooseMenu(main_, 701));
  headless::DispatchPending();
  EXPECT_EQ(CommandIds(), (std::vector<int>{701}));
}

TEST_F(MenuTest, AcceleratorsTranslateKeysAndCharactersIntoCommands) {
  struct Case {
    uint16_t key;
    char character;
    bool control;
    std::vector<int> commands;
  };
  const Case cases[] = {
      {'N', 14, true, {1001}},   // Ctrl+N
      {'N', 'n', false, {}},     // plain N: no accelerator
      {'Q', 17, true, {1008}},   // the control character 17 of Ctrl+Q
      {kKeyF2, 0, false, {703}},
      {kKeyF2, 0, true, {}},     // with Control the entry does not match
      {'R', 18, true, {}},       // greyed menu item: swallowed
  };
  // Each round holds or releases Control, sends the key with its character and passes the
  // accelerator table to the dispatcher, for only then are keys translated. The release is
  // dispatched too and must not add a second command.
  for (const Case& c : cases) {
    seen_.clear();
    headless::HoldKey(kKeyControl, c.control);
    headless::KeyDown(c.key, c.character);
    headless::DispatchPending(&kTable100, main_);
    headless::KeyUp(c.key);
    headless::DispatchPending(&kTable100, main_);
    EXPECT_EQ(CommandIds(), c.commands) << "key " << c.key;
    // The high word tells a command from the keyboard apart from one chosen in the menu, which
    // carries kNotifyMenu.
    for (const Seen& s : Of(kMsgCommand)) EXPECT_EQ(HighWord(s.wParam), kNotifyAccelerator);
  }
  headless::HoldKey(kKeyControl, false);
  // An accelerator of a menu command first lets the program update its menu.
  seen_.clear();
  // Item 1001 is still enabled when the key is pressed and is greyed only in answer to
  // kMsgInitMenu. That no command follows shows that the state is looked up after this message.
  // Returning false leaves the message to its usual handling.
  handler_ = [&](WindowId, uint32_t m, uintptr_t, intptr_t, intptr_t*) {
    if (m == kMsgInitMenu) EnableMenuItem(menu_, 1001, false);
    return false;
  };
  headless::HoldKey(kKeyControl, true);
  headless::PressKey('N', 14);
  headless::DispatchPending(&kTable100, main_);
  EXPECT_EQ(Of(kMsgInitMenu).size(), 1u);
  EXPECT_TRUE(CommandIds().empty());
  // The swallowed key does not reach the window either.
  EXPECT_EQ(Of(kMsgKeyDown).size(), 0u);
}

TEST_F(HostTest, DialogStylesGiveScrollBarsSizingAndDoubleClicks) {
  const res::DialogTemplate kSheet{
      1553, "Spielergebnisse",
      res::kStyleCaption | res::kStyleSystemMenu | res::kStyleSizingFrame | res::kStyleMinMaxBox |
          res::kStyleVerticalScroll | res::kStyleHScroll | res::kStyleDoubleClicks,
      0, 0, 250, 100, "MS Sans Serif", 8, {}};
  WindowId main = MakeWindow(Rect::FromSize(1, 1, 630, 480));
  std::vector<uint32_t> messages;
  // Only sizes and left button presses are kept, so the searches below are not mixed with other
  // messages.
  WindowId sheet = CreateDialog(kSheet, main, [&](WindowId, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
    if (m == kMsgSize || m == kMsgLButtonDblClk || m == kMsgLButtonDown) messages.push_back(m);
    return 0;
  });
  ASSERT_NE(sheet, 0u);
  // The dialog's template styles must arrive as window styles; kStyleMinMaxBox alone has to give
  // both the minimize and the maximize box.
  const uint32_t style = GetStyle(sheet);
  EXPECT_TRUE(style & kWsVScroll);
  EXPECT_TRUE(style & kWsHScroll);
  EXPECT_TRUE(style & kWsSizingFrame);
  EXPECT_TRUE(style & kWsMinimizeBox);
  EXPECT_TRUE(style & kWsMaximizeBox);
  headless::DoubleClick(sheet, {20, 20});
  headless::DispatchPending();
  EXPECT_NE(std::find(messages.begin(), messages.end(), uint32_t(kMsgLButtonDblClk)), messages.end());
  // The player's resize arrives as a new client size with kMsgSize.
  messages.clear();
  detail::InputWindowResized(sheet, 400, 222);
  headless::DispatchPending();
  EXPECT_EQ(GetClientRect(sheet).Width(), 400);
  EXPECT_EQ(GetClientRect(sheet).Height(), 222);
  EXPECT_NE(std::find(messages.begin(), messages.end(), uint32_t(kMsgSize)), messages.end());
  // A window without a sizing frame keeps its size.
  WindowId fixed = CreateDialog(kModal, main, [](WindowId, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  // kModal has a caption and a modal frame but no kStyleSizingFrame, so the request for 300 by 300
  // must leave this rectangle as it is.
  const Rect before = GetClientRect(fixed);
  detail::InputWindowResized(fixed, 300, 300);
  headless::DispatchPending();
  EXPECT_EQ(GetClientRect(fixed), before);
}
