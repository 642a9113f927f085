/*
 * Runs the small modal dialogs and the questions that come before the next pairing or match day.
 * Each dialog is a lambda handed to RunModalDialog; those with pictures pass a message to
 * PictureDialog::Common first and handle what it leaves over. The lambdas capture locals by
 * reference, which works because the modal call returns before those locals go out of scope.
 * Sounds go through Play and Stop, which share one replaceable route. RequestNextPairing shows no
 * dialog of its own but resets the score sheet, sends the seat request and repaints the table.
 */
#include "ui/dialogs/small_dialogs.h"

#include <array>

#include "game/card_game.h"
#include "host/desktop.h"
#include "host/files.h"
#include "host/messages.h"
#include "league/game_server.h"
#include "media/sound_player.h"
#include "platform/alerts.h"
#include "platform/controls.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/ports.h"
#include "ui/dialogs/settings_dialogs.h"
#include "ui/dialogs/settings_dialogs_support.h"
#include "ui/window_controller.h"

namespace ui {

using namespace dialogs;
using platform::Preferences;

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr uint32_t kIntroTimer = 1;
constexpr uint32_t kIntroMs = 80000;

// An empty function here means that the media player is used; Play and Stop test this at each
// call, so a route can be installed or removed at any time between sounds.
std::function<void(int16_t, int)> gPlay;
std::function<void()> gStop;
std::array<std::string, 3> gEndNames;

void Play(int16_t id, int person) {
  if (gPlay) {
    gPlay(id, person);
  } else {
    media::PlaySound(id, person);
  }
}

void Stop() {
  if (gStop) {
    gStop();
  } else {
    media::StopSound();
  }
}

// Window id 0 stands for no window, so a dialog opened before the table exists is owned by the
// main window instead.
host::WindowId TableOrMain() { return TableWindow != 0 ? TableWindow : MainWindow; }

void OpenPage(std::string_view german, std::string_view english) {
  host::OpenExternal(platform::EnglishBuild != 0 ? english : german);
}

// One picture dialog: its pictures are loaded once on opening and freed
// when it closes.
class PictureDialog {
 public:
  // Each pair is a dialog item followed by the picture id shown in it. items_ has room for three
  // entries and the loop does not check this, so a caller may pass at most three pairs.
  PictureDialog(std::initializer_list<std::pair<int, int>> pictures, bool centre, bool whiteStatics)
      : centre_(centre), whiteStatics_(whiteStatics) {
    for (auto [item, id] : pictures) items_[count_++] = {item, id, nullptr};
  }
  // Releases the pictures also when the dialog ended without Close. After Close this does nothing
  // more, because Free leaves null handles behind.
  ~PictureDialog() { Free(); }

  // Answers true when it handled the message.
  bool Common(host::WindowId d, uint32_t m, intptr_t& answer) {
    // Opening is the one message that is worked on here and still reported as unhandled. The
    // caller must therefore test for kMsgInitDialog itself and return the answer of 1 set here.
    if (m == host::kMsgInitDialog) {
      if (centre_) platform::CenterWindow(d);
      for (int i = 0; i < count_; ++i) {
        // The null test keeps a repeated opening message from overwriting, and so losing, a
        // picture that is already loaded.
        if (items_[i].picture == nullptr) items_[i].picture = LoadDialogPicture(items_[i].id);
        DrawPictureInItem(d, items_[i].item, items_[i].picture);
      }
      answer = 1;
      return false;  // the dialog may add its own opening steps
    }
    if (m == host::kMsgCtlColorDialog) {
      answer = WhiteBrush();
      return true;
    }
    if (m == host::kMsgCtlColorStatic) {
      answer = whiteStatics_ ? TransparentBrush() : 0;
      return true;
    }
    return false;
  }

  void Close(host::WindowId d, int result) {
    // The handles are null from here on, so a later destructor run releases nothing twice.
    Free();
    host::EndDialog(d, result);
  }

 private:
  void Free() {
    for (int i = 0; i < count_; ++i) FreeDialogPicture(items_[i].picture);
  }
  struct Entry {
    int item;
    int id;
    platform::Picture* picture;
  };
  std::array<Entry, 3> items_{};
  int count_ = 0;
  bool centre_;
  bool whiteStatics_;
};

}  // namespace

void SetDialogSoundRoute(std::function<void(int16_t, int)> play, std::function<void()> stop) {
  gPlay = std::move(play);
  gStop = std::move(stop);
}

// The index runs from 0 to 2; at() throws for anything else, including a negative index, which
// turns into a huge size_t. The names are those of the latest ShowEndDialog call and are empty
// before the first.
const std::string& EndDialogName(int index) { return gEndNames.at(size_t(index)); }

int ShowEndDialog(std::string_view name1, std::string_view name2, std::string_view name3, int kind) {
  const std::array<std::string_view, 3> names = {name1, name2, name3};
  // Copies the text, so the names outlive the caller's views and can still be read through
  // EndDialogName after the dialog has closed. substr accepts names shorter than the limit, and an
  // empty name stays empty.
  for (size_t i = 0; i < names.size(); ++i) gEndNames[i] = std::string(names[i].substr(0, kEndNameLength));
  // The sound has to be started before the modal call, which does not return until the dialog is
  // closed.
  Play(kind == 8 ? 1508 : kind == 1 ? 1505 : 1513, -1);
  PictureDialog pictures({{200, 3030}}, false, true);
  return platform::RunModalDialog(TableOrMain(), kDialogSeriesEnd,
                                  [&](host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
                                    intptr_t answer = 0;
                                    if (pictures.Common(d, m, answer)) return answer;
                                    if (m == host::kMsgInitDialog) {
                                      // Names 0, 1 and 2 go into items 201, 202 and 203.
                                      for (int i = 0; i < 3; ++i) host::SetItemText(d, 201 + i, gEndNames[size_t(i)]);
                                      return answer;
                                    }
                                    if (m == host::kMsgCommand && (CommandId(wp) == kOk || CommandId(wp) == kCancel)) {
                                      pictures.Close(d, CommandId(wp) == kOk ? 1 : 0);
                                      return 1;
                                    }
                                    return 0;
                                  });
}

bool ShowOperatingHints(Preferences& settings) {
  // Just the value 1 suppresses the dialog; any other stored value shows it.
  if (settings.I16(Preferences::kNoHintsAtStart) == 1) return false;
  PictureDialog pictures({{200, 3014}}, true, true);
  platform::RunModalDialog(MainWindow, kDialogOperatingHints,
                           [&](host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
                             intptr_t answer = 0;
                             if (pictures.Common(d, m, answer)) return answer;
                             if (m == host::kMsgInitDialog) return answer;
                             if (m != host::kMsgCommand) return 0;
                             if (CommandId(wp) == kOk) {
                               // The setting is written only when the box is checked and OK is
                               // pressed. An unchecked box needs no write, since the dialog would
                               // not have opened with the value at 1.
                               if (Checked(d, 201)) settings.SetI16(Preferences::kNoHintsAtStart, 1);
                               pictures.Close(d, 1);
                               return 1;
                             }
                             if (CommandId(wp) == kCancel) {
                               pictures.Close(d, 0);
                               return 1;
                             }
                             return 0;
                           });
  if (TableWindow != 0) host::UpdateWindow(TableWindow);
  return true;
}

int ShowUpgradeNotice(Preferences& settings) {
  return platform::RunModalDialog(TableOrMain(), kDialogUpgradeNotice,
                                  [&](host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
                                    if (m == host::kMsgInitDialog) {
                                      platform::CenterWindow(d);
                                      return 1;
                                    }
                                    // Other notifications from the same controls carry a different
                                    // code and are left unhandled, so a page opens on a click
                                    // alone.
                                    if (m != host::kMsgCommand || CommandCode(wp) != host::kButtonClicked) return 0;
                                    switch (CommandId(wp)) {
                                      case kOk:
                                        if (Checked(d, 200)) settings.SetI16(Preferences::kUpgradeSkip, 6);
                                        // OK and Cancel both end with 0, so the result does not
                                        // tell them apart; the difference lies in the stored
                                        // setting. The page buttons below leave the dialog open.
                                        host::EndDialog(d, 0);
                                        return 1;
                                      case kCancel:
                                        host::EndDialog(d, 0);
                                        return 1;
                                      case 201:
                                        OpenPage(dialog_pages::kComparison, dialog_pages::kComparisonEnglish);
                                        return 1;
                                      case 202:
                                        OpenPage(dialog_pages::kClub, dialog_pages::kClubEnglish);
                                        return 1;
                                      case 203:
                                        OpenPage(dialog_pages::kHome, dialog_pages::kHomeEnglish);
                                        return 1;
                                      default:
                                        return 0;
                                    }
                                  });
}

int ShowIntro() {
  PictureDialog pictures({{200, 11419}}, true, true);
  const int result = platform::RunModalDialog(
      MainWindow, kDialogIntro, [&](host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
        intptr_t answer = 0;
        if (pictures.Common(d, m, answer)) return answer;
        switch (m) {
          case host::kMsgInitDialog:
            // The timer belongs to the dialog window, so it can be set only once that window
            // exists. Both closing branches below stop it before they end the dialog.
            host::SetTimer(d, kIntroTimer, kIntroMs);
            Play(1500, -1);
            return answer;
          case host::kMsgTimer:
          case host::kMsgLButtonDown:
          case host::kMsgRButtonDown:
            host::KillTimer(d, kIntroTimer);
            pictures.Close(d, 1);
            return 1;
          case host::kMsgCommand:
            if (CommandId(wp) == kOk || CommandId(wp) == kCancel) {
              host::KillTimer(d, kIntroTimer);
              pictures.Close(d, 1);
              return 1;
            }
            return 0;
          default:
            return 0;
        }
      });
  // Standing after the modal call, this ends the greeting whichever way the dialog was closed.
  Stop();
  return result;
}

int ShowStrengthComparison(std::string_view dataFolder) {
  PictureDialog pictures({{200, 1450}, {201, 1451}, {202, 1452}}, false, true);
  std::string folder = host::ProgramPath(dataFolder);
  // Adds the separator only where it is missing: "a/b" and "a/b/" both lead to
  // "a/b/content/vergleich.html". An empty folder gets none, since a leading slash would turn the
  // relative page path into one from the root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return platform::RunModalDialog(
      MainWindow, kDialogStrengthComparison, [&](host::WindowId d, uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
        intptr_t answer = 0;
        if (pictures.Common(d, m, answer)) return answer;
        if (m == host::kMsgInitDialog) return answer;
        if (m != host::kMsgCommand || CommandCode(wp) != host::kButtonClicked) return 0;
        switch (CommandId(wp)) {
          case kOk:
          case kCancel:
            pictures.Close(d, 1);
            return 1;
          case 203:
            OpenPage(dialog_pages::kComparison, dialog_pages::kComparisonEnglish);
            return 1;
          case 204:
            host::OpenExternal(folder + std::string(platform::EnglishBuild != 0 ? dialog_pages::kLocalComparisonEnglish
                                                                                : dialog_pages::kLocalComparison));
            return 1;
          default:
            return 0;
        }
      });
}

bool AskNextPairing(bool& yes) {
  const platform::AlertAnswer answer = platform::AskYesNoCancel(1000, 265);
  // No and Cancel both leave yes false, so the caller must look at the return value first to tell
  // them apart.
  yes = answer == platform::AlertAnswer::Yes;
  return answer != platform::AlertAnswer::Cancel;
}

int RequestNextPairing(bool competitionTable) {
  // In rooms mode the && skips the question, and this starting value is then what gets sent.
  // Otherwise AskNextPairing overwrites it.
  bool yes = true;
  if (platform::RoomsMode == 0 && !AskNextPairing(yes)) return 0;
  WindowController* view = WindowObjectTable[kSlotTable];
  if (view != nullptr) {
    // The sheet is reset after No as well as after Yes; Cancel has already returned. The view may
    // exist without a game, hence the second null test.
    if (view->game() != nullptr) view->game()->ResetScoreSheet();
    RedrawWindows(true, false);
  }
  // Request kind 3 carries the answer as 1 or 0, so a No is also reported to the server object.
  if (league::ServerInstance != nullptr) league::ServerInstance->SendSeatRequest(3, yes ? 1 : 0);
  if (view != nullptr && competitionTable && view->window() != 0) {
    host::WindowId previous = 0;
    // Drawing goes to the current port, so the table's window is made current for the repaint and
    // the former port is put back afterwards. Without that, later drawing by the caller would land
    // in the table window.
    platform::GetCurrentPort(&previous);
    platform::SetCurrentPort(view->window());
    const host::Rect client = host::GetClientRect(view->window());
    // Erasing has to come before Draw, or it would wipe out the new picture.
    view->EraseArea(client);
    view->Draw(client);
    platform::SetCurrentPort(previous);
    RedrawWindows(true, false);
  }
  return 1;
}

bool AskNextMatchDay() { return platform::AskOkCancel(1501, 107); }

}  // namespace ui
