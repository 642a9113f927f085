#include "frame/document_commands.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

#include "frame/competition.h"
#include "frame/doppelkopf_link.h"
#include "frame/schafkopf_link.h"
#include "frame/environment.h"
#include "frame/media_objects.h"
#include "frame/program.h"
#include "frame/table_link.h"
#include "frame/window_table.h"
#include "game/card_game.h"
#include "game/saved_game.h"
#include "doppelkopf/saved_doppelkopf.h"
#include "schafkopf/saved_schafkopf.h"
#include "host/files.h"
#include "host/message_box.h"
#include "host/text.h"
#include "host/window.h"
#include "league/game_server.h"
#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/memory.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "platform/ports.h"
#include "ui/rooms/reception_panel.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/table_view.h"
#include "ui/window_controller.h"

namespace frame {

uint8_t NotRestoring = 1;

namespace {

using platform::Preferences;

constexpr int kAskSaveText = 1251;
constexpr int16_t kMessageList = 1000;
constexpr int16_t kAnnouncementWaitNote = 180;  // 1180

// Doppelkopf rules: announcement information on, and its waiting time.
constexpr int kAnnouncementInfo = 616;
constexpr int kAnnouncementWait = 688;

platform::Handle serverRules = nullptr;

constexpr int kSaveAsTitle = 1636;

// The table phase the next save stores. The table view keeps the phase;
// until the table window is built, the frame keeps the phase of the last
// restored game here (0, ready, for a new one).
int16_t savedTablePhase = 0;

// Set when the last Save As dialog was cancelled: a save that ends without
// a file to go to has nothing to report.
bool saveDialogCancelled = false;

// A save that had its file but could not write it completely says so with
// the system's text; the old file is still there.
void ReportFailedSave(const game::GameDocument& document) {
  if (saveDialogCancelled) return;
  int code = EIO;
  switch (document.LastSystemError()) {
    case host::FileError::NotFound: code = ENOENT; break;
    case host::FileError::AccessDenied: code = EACCES; break;
    case host::FileError::Exists: code = EEXIST; break;
    case host::FileError::None:
    case host::FileError::Other: break;
  }
  ShowSystemError(code);
}

host::FileDialogRequest GameFileRequest(host::WindowId owner, bool save) {
  host::FileDialogRequest request;
  request.owner = owner;
  request.filters.push_back({"Spieldatei", "*.dat"});
  if (save) {
    request.filters.push_back({"All files", "*.*"});
    const std::string_view title = platform::FindStringResource(kSaveAsTitle);
    request.title = title.empty() ? std::string("Wie soll die Datei hei\xDF" "en?") : std::string(title);
  }
  request.folder = host::ProgramPath(GameFilesFolder());
  request.fileName = DefaultGameFileName(CurrentGameKind());
  request.defaultExtension = "dat";
  return request;
}

// The settings the program keeps over the loading of a game file.
struct KeptSettings {
  int16_t roomSize = 0, tinyCards = 0, bigCards = 0, cardDesign = 0;
  std::array<uint8_t, 16> words{};
  std::array<platform::Rect, 18> placements{};

  static KeptSettings Of(const Preferences& s) {
    KeptSettings k;
    k.roomSize = s.RoomSize();
    k.tinyCards = s.I16(Preferences::kTinyCards);
    k.bigCards = s.I16(Preferences::kBigOwnCards);
    k.cardDesign = s.I16(Preferences::kCardDesign);
    std::memcpy(k.words.data(), s.Bytes() + Preferences::kKeptOnLoad, k.words.size());
    for (int slot = 0; slot < 18; ++slot) k.placements[static_cast<size_t>(slot)] = s.Placement(slot);
    return k;
  }
};

}  // namespace

ui::TableView* TableViewOfSlot0() { return dynamic_cast<ui::TableView*>(ui::WindowObjectTable[ui::kSlotTable]); }

std::string DefaultGameFileName(int gameKind) {
  switch (gameKind) {
    case 1: return "Talvo.dat";
    case 2: return platform::EnglishBuild != 0 ? "Sheep.dat" : "Schaf.dat";
    default: return "Skat.dat";
  }
}

std::string GameDocumentWin::PlatformSave() {
  host::FileDialogRequest request = GameFileRequest(ui::MainWindow, true);
  // The folder for game files cannot be used: the dialog starts in the
  // home folder, and the user is told why.
  std::string passedOver;
  request.folder = host::ProgramPath(GameFilesFolder(&passedOver));
  if (!passedOver.empty()) {
    platform::NoteAlertText("Der Ordner f\xFCr Spieldateien ist nicht benutzbar: " + passedOver +
                            ". Die Auswahl beginnt deshalb im Home-Ordner.");
  }
  const std::optional<std::string> path = host::SaveFileDialog(request);
  saveDialogCancelled = !path || path->empty();
  if (!path) return {};
  if (!path->empty()) RememberGameFile(host::NativePath(*path));
  if (ui::MainWindow != 0) host::InvalidateRect(ui::MainWindow, nullptr, true);
  return *path;
}

std::string GameDocumentWin::PlatformOpen() {
  const std::optional<std::string> path = host::OpenFileDialog(GameFileRequest(ui::MainWindow, false));
  if (!path) return {};
  if (!path->empty()) RememberGameFile(host::NativePath(*path));
  if (ui::MainWindow != 0) host::InvalidateRect(ui::MainWindow, nullptr, true);
  return *path;
}

bool AskSaveGame(bool& yes) {
  // A table where no game runs has nothing worth saving: before the first
  // deal, at the reception and in the cemetery (the capital and the needs
  // are kept by the settings file, written at every orderly end). A program
  // ended by a signal has nobody to ask.
  ui::TableView* view = TableViewOfSlot0();
  int phase = -1;
  if (auto* skat = dynamic_cast<ui::SkatTableView*>(view)) phase = skat->phase();
  else if (auto* four = dynamic_cast<ui::FourPlayerTableView*>(view)) phase = four->phase();
  const bool noGame = view != nullptr && (!view->IsGameRunning() || phase == ui::kPhaseReception ||
                                          phase == ui::kPhaseCemetery);
  if (noGame || EndingBySignal != 0) {
    yes = false;
    return true;
  }
  const std::string text(platform::FindStringResource(kAskSaveText));
  const host::Answer answer = host::MessageBox(ui::MainWindow, text, "", host::Buttons::YesNoCancel,
                                               host::Icon::Question);
  yes = answer == host::Answer::Yes;
  return answer != host::Answer::Cancel;
}

void FixUpRuleDefaults() {
  if (uint8_t* rules = platform::DoppelkopfRulesRecord()) {
    platform::DoppelkopfRules doppelkopf(rules);
    if (doppelkopf.I16(kAnnouncementInfo) != 0 && doppelkopf.I16(kAnnouncementWait) == 0) {
      doppelkopf.SetI16(kAnnouncementWait, 20);
      platform::NoteAlert(kMessageList, kAnnouncementWaitNote);
    }
    // Allowed solos without any solo the game list offers (only a damaged
    // file holds them): a person with a reservation could name no game
    // and the deal would stand still.
    if ((doppelkopf.I32(platform::DoppelkopfRules::kSoloKinds) & platform::DoppelkopfRules::kOfferedSoloBits) == 0) {
      doppelkopf.SetI32(platform::DoppelkopfRules::kSoloKinds, platform::DoppelkopfRules::kDefaultSoloKinds);
    }
  }
  if (Preferences* settings = platform::ProgramSettings()) {
    if (settings->I16(Preferences::kTimeLimit) == 0) settings->SetI16(Preferences::kTimeLimit, 1);
    if (settings->I16(Preferences::kTimeLimitMinutes) == 0) {
      settings->SetI16(Preferences::kTimeLimitMinutes, 100);
    }
  }
}

void FetchServerSnapshot() {
  if (serverRules != nullptr) platform::DisposeHandle(serverRules);
  serverRules = CompetitionServerRules();
}

void OpenGameTableWindow(bool newGame, bool show) {
  if (ui::TableWindow != 0) {
    host::BringToTop(ui::TableWindow);
    TableWindowHook();
    return;
  }
  if (Preferences* settings = platform::ProgramSettings(); settings != nullptr && newGame) {
    settings->SetI16(Preferences::kStakeModifiers + 2, 0);
  }
  // The table window comes with the table views; until then the main
  // window stays as it is and the menu goes on working.
  if (GameDocument != nullptr) {
    GameDocument->SetGameKind(NotRestoring == 0 ? GameDocument->gameKind() : CurrentGameKind());
    if (SkatGameObject != nullptr) GameDocument->SetScoreSheet(SkatGameObject->scoreSheet());
  }
  if (newGame) savedTablePhase = 0;
  // The Skat table window (dialog 1406) or the Doppelkopf table window
  // (dialog 1506) or the Schafkopf table window (dialog 1508) with its view
  // in slot 0.
  const bool doppelkopf = GameDocument != nullptr && GameDocument->gameKind() == 1;
  const bool schafkopf = GameDocument != nullptr && GameDocument->gameKind() == 2;
  if (SkatTableWindowEnabled()) {
    const host::WindowId window = schafkopf    ? OpenSchafkopfTable(newGame, NotRestoring == 0)
                                  : doppelkopf ? OpenDoppelkopfTable(newGame, NotRestoring == 0)
                                               : OpenSkatTable(newGame, NotRestoring == 0);
    if (window != 0) {
      // The table's screen corner as it opens takes the place of the main
      // window's client origin until the main window moves again.
      const host::Rect opened = host::GetWindowRect(window);
      ui::WindowObjectTable.originX = opened.left;
      ui::WindowObjectTable.originY = opened.top;
      ui::RestoreWindowPlacement(window, ui::kSlotTable);
      // A table opened for a saved game shows once the game is in it.
      if (!show) host::ShowWindow(window, host::Show::Hide);
      host::EnableWindow(window, true);
      // The competition knows the new table; with the server mode on (a
      // league or cup with the rooms off) the person joins it there.
      CompetitionConnectTable(false);
    }
  }
}

void StartNewGame(bool newGame, bool show) {
  Preferences* settings = platform::ProgramSettings();
  ui::GameChanged = 1;
  if (ui::GameOpen == 0) CompetitionClearPlayers();
  ui::GameOpen = 1;
  if (settings != nullptr && settings->I16(Preferences::kServerFlag) == 0) {
    FixUpRuleDefaults();
    if (newGame) {
      const int16_t mode = settings->PlayMode();
      if (mode == 2 || mode == 8) {
        if (platform::RoomsMode != 0) {
          settings->SetI16(Preferences::kPlayMode, 1);
          settings->SetI16(Preferences::kServerMode, 0);
          game::ServerTableActive = 0;
        } else if (settings->I16(Preferences::kServerMode) == 0) {
          settings->SetI16(Preferences::kPlayMode, 1);
          game::ServerTableActive = 0;
        }
      } else if (platform::RoomsMode != 0) {
        settings->SetI16(Preferences::kServerMode, 0);
        game::ServerTableActive = 0;
      }
      CompetitionSetServerMode(game::ServerTableActive != 0);
    }
    OpenGameTableWindow(newGame, show);
    if (platform::QuitRequested()) return;
    if (settings->RoomSize() == ui::kRoomMedium) RelayoutWindows(false, false, false);
  }
  if (!CompetitionShowsStatusWindow()) RestartCompetition(newGame);
}

std::string UnreadableGameFileText(const std::string& path, bool missing) {
  std::string text = missing ? "Die Spieldatei wurde nicht gefunden:\n" : "Die Spieldatei l\xE4\xDFt sich nicht lesen:\n";
  text += host::Utf8ToCp1252(host::NativePath(path));
  return text;
}

bool OpenGameCommand() {
  if (GameDocument == nullptr) return false;
  const std::string path = GameDocument->PlatformOpen();
  if (path.empty()) return false;
  // The whole file is checked before anything of the running game is
  // closed or changed: a refused file leaves the table as it was.
  std::string bytes;
  game::SavedGameImage image;
  game::ReadResult result = game::ReadResult::NotOpen;
  game::FilePart damagedPart = game::FilePart::None;
  const host::FileError readError = host::ReadWholeFile(path, &bytes);
  if (readError != host::FileError::None) {
    // The person may have typed the name or picked a file that went away
    // meanwhile: the message says which file it was.
    platform::StopAlertText(UnreadableGameFileText(path, readError == host::FileError::NotFound));
    return false;
  }
  result = game::ParseGameFile(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                               ui::OpenWithSettings != 0, image, &damagedPart);
  if (result == game::ReadResult::Ok && (image.gameBlock == 1 || image.gameBlock == 2)) {
    const game::FilePart part = image.gameBlock == 2 ? schafkopf::SchafkopfDataFault(image.four)
                                                     : doppelkopf::DoppelkopfDataFault(image.four);
    if (part != game::FilePart::None) {
      result = game::ReadResult::Damaged;
      damagedPart = part;
    }
  }
  if (result != game::ReadResult::Ok) {
    game::ReportReadFailure(result, damagedPart);
    return false;
  }
  if (ui::GameOpen != 0 && !CloseAllWindows(true)) return false;
  if (!RestoreSavedGame(path)) return false;
  if (Preferences* settings = platform::ProgramSettings(); settings != nullptr && settings->Voice(0) < 1) {
    settings->SetI32(Preferences::kVoices, 1);
  }
  return true;
}

bool RestoreSavedGame(const std::string& path) {
  Preferences* settings = platform::ProgramSettings();
  if (GameDocument == nullptr || settings == nullptr) return false;
  // 1. What the program keeps whatever the file holds; and the whole record,
  // so that a file refused while it is applied changes nothing.
  const KeptSettings kept = KeptSettings::Of(*settings);
  std::vector<uint8_t> before(settings->Bytes(), settings->Bytes() + Preferences::kRecordSize);
  const uint8_t serverTableBefore = game::ServerTableActive;
  // 2. The document starts from the competition's own data, so that a file
  // carrying only part of it (version 112) keeps the rest.
  if (SkatGameObject != nullptr) GameDocument->SetScoreSheet(SkatGameObject->scoreSheet());
  if (league::ServerInstance != nullptr) league::ServerInstance->StoreSavedData(GameDocument->competition());
  // 3.
  NotRestoring = 0;
  settings->ResetLeagueFields();
  GameDocument->competition().setMode(1);
  settings->SetI32(Preferences::kSound, 0);
  game::ServerTableActive = 0;
  // 4.
  if (!GameDocument->ReadFile(path, ui::OpenWithSettings != 0)) {
    std::memcpy(settings->Bytes(), before.data(), before.size());
    game::ServerTableActive = serverTableBefore;
    NotRestoring = 1;
    return false;
  }
  // A settings block damaged in words the program cannot use gets them
  // back at their defaults, as the settings file does.
  settings->RepairUnusableWords();
  settings->RepairStoredCapital();
  // The competition takes its block and lists from the file.
  if (league::ServerInstance != nullptr) league::ServerInstance->RestoreSavedData(GameDocument->competition());
  // The Doppelkopf game takes its stored state (the file was checked).
  const bool doppelkopfFile = GameDocument->gameKind() == 1;
  const bool schafkopfFile = GameDocument->gameKind() == 2;
  if ((doppelkopfFile && !RestoreDoppelkopfFromDocument(*GameDocument)) ||
      (schafkopfFile && !RestoreSchafkopfFromDocument(*GameDocument))) {
    std::memcpy(settings->Bytes(), before.data(), before.size());
    game::ServerTableActive = serverTableBefore;
    NotRestoring = 1;
    game::ReportReadFailure(game::ReadResult::Damaged, game::FilePart::None);
    return false;
  }
  GameFlags[0] = doppelkopfFile || schafkopfFile ? 0 : 1;
  GameFlags[1] = doppelkopfFile ? 1 : 0;
  GameFlags[2] = schafkopfFile ? 1 : 0;
  // 5.
  ui::DelayDepth = 0;
  ui::TableGameKind = static_cast<uint8_t>(GameDocument->gameKind());
  ui::GameOpen = 1;
  // The room the game was saved in (0 in files of tables outside a room).
  const int16_t savedRoom = settings->I16(Preferences::kTableRoom);
  // 6.
  settings->SetI16(Preferences::kRoomSize, kept.roomSize);
  settings->SetI16(Preferences::kTinyCards, kept.tinyCards);
  settings->SetI16(Preferences::kBigOwnCards, kept.bigCards);
  std::memcpy(settings->Bytes() + Preferences::kKeptOnLoad, kept.words.data(), kept.words.size());
  platform::RoomsMode = settings->I16(Preferences::kRoomsModeWord) == 2 ? 1 : 0;
  // 7.
  StartNewGame(false, false);
  ui::SkatTableView* view = dynamic_cast<ui::SkatTableView*>(ui::WindowObjectTable[ui::kSlotTable]);
  if (view != nullptr) view->ResetForDeal();
  // The Doppelkopf table goes on in its stored phase.
  auto* fourView = dynamic_cast<ui::FourPlayerTableView*>(ui::WindowObjectTable[ui::kSlotTable]);
  if (fourView != nullptr) {
    if (savedRoom >= ui::kRoomLernen && savedRoom <= 8) fourView->SetRoom(savedRoom);
    fourView->StartTable();
    auto* panel = dynamic_cast<ui::ReceptionPanel*>(ui::WindowObjectTable[ui::kSlotReception]);
    if (panel != nullptr && platform::RoomsMode != 0) panel->PrepareRoom(fourView->GetRoom(), false);
    const int16_t phase = static_cast<int16_t>(GameDocument->deal().tablePhase());
    platform::SetCurrentPort(ui::TableWindow);
    // A saved league or cup of a four-seat game: the table waits in phase 0
    // until the competition deals the person's pairing; a deal that was
    // under way when the game was saved goes on instead (the table's game
    // plays it), when it still belongs to the pairing.
    const int16_t fileMode = GameDocument->competition().mode();
    const bool competition = fileMode == ui::kModeLeague || fileMode == ui::kModeCup;
    if (competition) {
      settings->SetI16(Preferences::kPlayMode, fileMode);
      game::ServerTableActive = 1;
      CompetitionSetServerMode(true);
      fourView->setCompetitionTable(true);
      RestartCompetition(false);
      fourView->SetPhase(ui::kPhaseReady, true);
      fourView->setRestoredDealPhase(phase);
      CompetitionReopen(fourView);
      fourView->setRestoredDealPhase(0);
    } else {
      fourView->SetPhase(phase, true);
    }
    savedTablePhase = phase;
    ui::GameChanged = 0;
    fourView->UpdateTitle();
    if (ui::TableWindow != 0) host::ShowWindow(ui::TableWindow, host::Show::Show);
    NotRestoring = 1;
    ui::InvalidateAllWindows();
    return true;
  }
  // 8.
  if (settings->I16(Preferences::kCardDesign) != kept.cardDesign) {
    if (SelectStoredCardDesign(settings)) settings->AfterLoad();
    else settings->SetI16(Preferences::kCardDesign, kept.cardDesign);
  }
  // 9.
  if (view != nullptr) {
    if (savedRoom >= ui::kRoomLernen && savedRoom <= 8) view->SetRoom(savedRoom);
    view->StartTable();
    auto* panel = dynamic_cast<ui::ReceptionPanel*>(ui::WindowObjectTable[ui::kSlotReception]);
    if (panel != nullptr && platform::RoomsMode != 0) panel->PrepareRoom(view->GetRoom(), false);
  }
  // 10. The placements of the file are not used.
  for (int slot = 0; slot < 18; ++slot) settings->SetPlacement(slot, kept.placements[static_cast<size_t>(slot)]);
  if (settings->I16(Preferences::kTinyCards) != kept.tinyCards ||
      settings->I16(Preferences::kBigOwnCards) != kept.bigCards) {
    settings->ReloadPictures();
    if (view != nullptr) view->LayoutControls(false);
  }
  // 11.
  const int16_t competitionMode = GameDocument->competition().mode();
  if (!(settings->PlayMode() == 4 && competitionMode == 1)) {
    const bool known = competitionMode == 1 || competitionMode == 2 || competitionMode == 8;
    settings->SetI16(Preferences::kPlayMode, known ? competitionMode : int16_t{1});
  }
  // 12.
  const int16_t mode = settings->PlayMode();
  game::ServerTableActive =
      (mode == 2 || mode == 8) ? 1 : (settings->I16(Preferences::kServerMode) != 0 ? 1 : 0);
  CompetitionSetServerMode(game::ServerTableActive != 0);
  // 13. A competition table takes its phase from the competition; outside
  // one the game goes on where the file left it.
  const int16_t storedPhase = static_cast<int16_t>(GameDocument->deal().tablePhase());
  const int16_t playMode = settings->PlayMode();
  bool localContinuation = playMode == ui::kModeNormal || playMode == ui::kModeLearning;
  if (game::ServerTableActive != 0) {
    if (view != nullptr) view->setCompetitionTable(true);
    RestartCompetition(false);
    localContinuation = false;
  }
  // 14. The competition step: the table waits for the competition's next
  // deal, which its own tables deliver.
  if (!localContinuation && view != nullptr) {
    const bool competition = mode == ui::kModeLeague || mode == ui::kModeCup;
    // A deal saved in trick play keeps the table's game as the file left
    // it, so that the competition can take it over; any other waits for
    // the competition's next deal from the ready table.
    if (!(competition && storedPhase == ui::kPhasePlaying)) view->SetPhase(ui::kPhaseReady, false);
    // A league or cup reopens its tables; the person's pairing is dealt or
    // goes on.
    if (competition) CompetitionReopen(view, storedPhase);
    else CompetitionConnectWindow(view, false);
    ui::InvalidateAllWindows();
  }
  // 15. The phase stored in the file is the table's phase again.
  if (localContinuation && view != nullptr) {
    platform::SetCurrentPort(ui::TableWindow);
    platform::SetTextFont(3);
    view->SetPhase(storedPhase, true);
  }
  savedTablePhase = storedPhase;
  ui::GameChanged = 0;
  // 16.
  if (view != nullptr) view->UpdateTitle();
  if (settings->I16(Preferences::kServerFlag) != 0 && ui::TableWindow != 0) {
    CloseChildWindow(ui::TableWindow, 1);
  }
  UpdatePlayerMenuItems();
  if (ui::TableWindow != 0) host::ShowWindow(ui::TableWindow, host::Show::Show);
  FixUpRuleDefaults();
  NotRestoring = 1;
  ui::InvalidateAllWindows();
  return true;
}

namespace {

// A table's phase byte as the file stores it: 255 is the table without a
// phase (-1), which a file names as -1.
int16_t StoredPhase(int phaseByte) { return phaseByte == 255 ? int16_t{-1} : static_cast<int16_t>(phaseByte); }

// The state a save stores: the score sheet of the table's game and its
// phase.
int16_t BindTableState() {
  if (SkatGameObject != nullptr && GameDocument != nullptr && GameDocument->gameKind() == 0) {
    GameDocument->SetScoreSheet(SkatGameObject->scoreSheet());
  }
  // The table's phase now is what the file stores.
  if (auto* view = dynamic_cast<ui::SkatTableView*>(ui::WindowObjectTable[ui::kSlotTable])) {
    savedTablePhase = StoredPhase(view->phase());
  }
  // A Doppelkopf table stores its game's state with its phase.
  if (GameDocument != nullptr) {
    const int phase = CaptureDoppelkopfTable(*GameDocument);
    if (phase >= 0) savedTablePhase = StoredPhase(phase);
    const int schafPhase = CaptureSchafkopfTable(*GameDocument);
    if (schafPhase >= 0) savedTablePhase = StoredPhase(schafPhase);
  }
  // The competition's block and lists, with the running tables' results.
  if (GameDocument != nullptr && league::ServerInstance != nullptr) {
    league::ServerInstance->StoreSavedData(GameDocument->competition());
  }
  return savedTablePhase;
}

}  // namespace

bool SaveGame() {
  if (ui::GameOpen == 0 || GameDocument == nullptr) return false;
  ui::DeferredSave = 0;
  if (ui::DelayDepth > 0) {
    ui::DeferredSave = 1;
    return false;
  }
  const int16_t state = BindTableState();
  saveDialogCancelled = false;
  if (!GameDocument->SaveAs(state, 0)) {
    ReportFailedSave(*GameDocument);
    return false;
  }
  ui::GameChanged = 0;
  return true;
}

bool SaveGameAs() {
  if (ui::GameOpen == 0 || GameDocument == nullptr) return false;
  // As with SaveGame: while a table's pause runs, the game's state is in the
  // middle of a step (an announcement shown but not yet counted), so the
  // save waits for the next timer tick.
  ui::DeferredSave = 0;
  if (ui::DelayDepth > 0) {
    ui::DeferredSave = 2;
    return false;
  }
  const int16_t state = BindTableState();
  auto* document = new GameDocumentWin;
  document->Bind(GameDocument->skatGame(), GameDocument->doppelkopfGame(), GameDocument->schafkopfGame(),
                 GameDocument->settings());
  document->CopyRecordFrom(*GameDocument);
  document->competition() = GameDocument->competition();
  document->doppelkopfData() = GameDocument->doppelkopfData();
  document->schafkopfData() = GameDocument->schafkopfData();
  document->collectTableResults = GameDocument->collectTableResults;
  saveDialogCancelled = false;
  if (!document->SaveAs(state, 0)) {
    ReportFailedSave(*document);
    delete document;
    return false;
  }
  if (auto* skat = dynamic_cast<game::RecordedSkatGame*>(SkatGameObject)) skat->RelinkDocument(document);
  if (auto* g = dynamic_cast<game::RecordedDoppelkopfGame*>(DoppelkopfGameObject)) g->RelinkDocument(document);
  if (auto* g = dynamic_cast<DocumentDoppelkopfGame*>(DoppelkopfGameObject)) g->RelinkDocument(document);
  if (auto* g = dynamic_cast<DocumentSchafkopfGame*>(SchafkopfGameObject)) g->RelinkDocument(document);
  delete GameDocument;
  GameDocument = document;
  ui::GameChanged = 0;
  return true;
}

}  // namespace frame
