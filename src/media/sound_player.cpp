/*
 * Speaks the program's voice lines and sound effects. PlaySound first tries a talking clip bound
 * to the line, and if none starts it goes to Play, which picks a variant, maps it to the voice of
 * the person and follows the line's rule for switch, lead-in and pause. SoundPlayerWin finds the
 * wave's file name in the sound library's strings and lets the host play it; SoundDone reports the
 * end. The open wave is known by its play number in device_, where 0 means none. SoundWaitDepth
 * tells nested waits from the outermost one, which alone may reset the finished flag.
 */
#include "media/sound_player.h"

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "host/message_box.h"
#include "host/messages.h"
#include "host/sound.h"
#include "media/library_module.h"
#include "media/movies.h"
#include "media/sound_player_context.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/resources.h"

namespace media {

// Counts the Play calls in progress, and SoundWaitDepth the pauses in progress; both are raised
// and lowered in pairs, so a new early return must not skip the second half.
int16_t SoundCallDepth = 0;
int16_t SoundWaitDepth = 0;
SoundPlayerWin* ProgramSoundPlayer = nullptr;

namespace {

constexpr int kLeadInLine = 1584;
constexpr int kMaxWaveName = 254;
// How often PlayWave waits for a wave still open before it stops it.
constexpr int kOpenWaveWaits = 6;
// Six waits of 31 make at most 186 ticks before an open wave is cut off.
constexpr int32_t kOpenWaveWaitTicks = 31;
// The same setting and bit as kMovieSuppress and kSuppressDealing in movies.h; keep them in step.
constexpr int kMovieSuppressOffset = 1806;
constexpr int16_t kSuppressShuffle = 1;

bool Half(int r) { return r % 2 == 0; }
int Draw() { return platform::Random(); }

bool In(int id, int first, int last) { return id >= first && id <= last; }

// How a line is played: its switch, the pause before it, the lead-in, the
// pause after it and whether it plays to its end before Play goes on.
struct LineRule {
  // RuleFor fills the fields by position, so their order must not change.
  int switchOffset = kSwitchCalls;
  bool leadIn = false;
  int32_t pause = -1;  // -1: by currentId
  // When set, the pause is not used.
  bool waitMode = false;
  bool germanSuitLine = false;
};

// Takes the id the caller asked for, not the variant drawn for it, so a variant obeys the switch
// of its original line. The ranges below do not overlap, so their order is free. Pauses are in the
// ticks of ctx::Delay, and 0 means no wait.
LineRule RuleFor(int id) {
  switch (id) {
    case 1500: return {kSwitchGreeting, false, 0};
    case 1501: return {kSwitchShuffle, false, 60};
    case 1502: case 1506: case 1515: return {kSwitchRemarks, false, 40};
    case 1503: return {kSwitchCardPlay, false, 0, true};
    case 1504: return {kSwitchGameLost, false, 0};
    case 1505: return {kSwitchGameWon, false, 0};
    case 1507: case 1511: case 1512: return {kSwitchFun, false, 120};
    case 1508: case 1513: return {kSwitchSeriesEnd, false, 0};
    case 1509: return {kSwitchTrickStart, false, 30};
    case 1510: return {kSwitchServer, false, 0};
    case 1514: return {kSwitchRemarks, false, 80};
    case 1430: case 1599: return {kSwitchRemarks, false, 0};
    case 1565: case 1566: return {kSwitchCalls, false, 0};
    default: break;
  }
  // The suit lines: Play adds 16 for German suits, which turns 1518 to 1521 into 1534 to 1537.
  if (In(id, 1518, 1521)) return {kSwitchCalls, true, 40, false, true};
  if (In(id, 1526, 1529) || id == 1532 || id == 1533 || id == 1704 || id == 1705) {
    return {kSwitchCalls, true, 50};
  }
  if (In(id, 1607, 1616) || id == 1633 || id == 1637 || id == 1639 || id == 1642 || id == 1643 ||
      id == 1752 || id == 1753) {
    return {kSwitchCalls, true, 80};
  }
  if (In(id, 1617, 1632) || In(id, 1634, 1636) || id == 1638 || In(id, 1644, 1647) ||
      In(id, 1654, 1661) || In(id, 1754, 1765)) {
    return {kSwitchCalls, true, 120};
  }
  if (In(id, 1707, 1716) || id == 1738 || id == 1739) return {kSwitchCalls, true, 115};
  if (In(id, 1717, 1737) || In(id, 1740, 1751)) return {kSwitchCalls, true, 180};
  return {kSwitchCalls, false, -1};
}

}  // namespace

// Slots 0 to 2 start at 11000, 12000 and 13000, slots 3 to 5 at 1000, 2000 and 3000; English adds
// 5000, so slot 0 becomes 16000 and slot 3 becomes 6000. All fit the 16-bit ids.
int VoiceBase(int slot, bool english) {
  const int base = slot <= 2 ? 11000 + 1000 * slot : 1000 * (slot - 2);
  return base + (english ? 5000 : 0);
}

// Numbers 1 to 3 give slots 0 to 2 and 4 to 7 give slots 2 to 5, so 3 and 4 share slot 2. A number
// out of range counts as 1.
int VoiceSlotOfNumber(int32_t number) {
  if (number < 1 || number > 7) number = 1;
  return number <= 3 ? number - 1 : number - 2;
}

// ------------------------------------------------------------------ SoundPlayer

bool SoundPlayer::Init(platform::Preferences* settings) {
  for (int s = 0; s < kVoiceSlots; ++s) {
    VoiceSet v;
    v.language = platform::EnglishBuild != 0 ? 1 : 0;
    v.slot = s;
    // The language is fixed here, so a change of EnglishBuild takes effect only at the next Init.
    v.baseId = VoiceBase(s, platform::EnglishBuild != 0);
    voiceSets_[s] = v;
  }
  settings_ = settings;
  ready_ = 1;
  lastIdleVariant_ = -1;
  currentId_ = -1;
  panAvailable_ = 0;
  channel_.fill(0);
  return true;
}

// Turns a common line number (1000 and up) into the number in the person's voice and sets the
// direction the voice comes from. The slot stays -1 when the line is returned without a voice.
int16_t SoundPlayer::ResolveVoice(int16_t v, int person, int* slot) {
  if (slot != nullptr) *slot = -1;
  const int kind = ctx::GameKind();
  if (person < 0 || voicesAvailable_ == 0) {
    SetVoiceDirection(2);
    // Without a person these lines are the same for everybody; the others are spoken in the voice
    // of person 1.
    if (In(v, 1400, 1513)) return v;
    person = 1;
  } else {
    int direction = 2;
    if (person == 1) direction = 1;
    if (person == 3) direction = 3;
    if (person == 2) direction = kind != 0 ? 2 : 3;
    SetVoiceDirection(direction);
    // These lines have no version per voice, but the direction set above still applies.
    if (In(v, 1420, 1422) || v == 1501 || v == 1503) return v;
  }
  if (kind == 0 && person == 2) person = 3;
  // The settings hold six voice numbers; any other person speaks as the
  // first opponent.
  if (person < 0 || person > 5) person = 1;
  // The voice numbers are 32-bit values, four bytes apart, one per person from 0 to 5.
  const int32_t number = settings_ != nullptr ? settings_->I32(kVoiceNumbers + 4 * person) : 1;
  const int s = VoiceSlotOfNumber(number);
  if (slot != nullptr) *slot = s;
  return int16_t(v + voiceSets_[s].baseId - 1000);
}

// Picks an idle remark other than the last one: with r % 7 = 0 and 1552 spoken last, 1553 follows.
// When no candidate is left, or the remainder is 6, it is 1599. That is remembered too, so every
// remark is free again afterwards.
int16_t SoundPlayer::IdleVariant(int r) {
  const int last = lastIdleVariant_;
  auto firstOther = [last](std::initializer_list<int> candidates) {
    for (int c : candidates) {
      if (c != last) return c;
    }
    return 1599;
  };
  int result = 1599;
  switch (r % 7) {
    case 0: case 1: result = firstOther({1552, 1553, 1582}); break;
    case 2: case 3: result = firstOther({1553, 1582}); break;
    case 4: case 5: result = firstOther({1582}); break;
    default: break;
  }
  lastIdleVariant_ = int16_t(result);
  return int16_t(result);
}

int16_t SoundPlayer::ChooseVariant(int16_t id) {
  switch (id) {
    case 1022: return Half(Draw()) ? 1592 : id;
    case 1023: return Half(Draw()) ? 1593 : id;
    case 1024: return Half(Draw()) ? 1594 : id;
    case 1027: return Half(Draw()) ? 1595 : id;
    case 1430: {
      // The room is asked for only with a table view; -1 matches no room below and keeps 1430.
      const int room = ctx::HasTableView() ? ctx::RoomBackground() : -1;
      if (room == 0 || room == 3) {
        const int r = Draw() % 6;
        return r <= 1 ? 1433 : r <= 3 ? 1434 : r == 4 ? 1435 : 1430;
      }
      if (room == 1 || room == 2) {
        const int r = Draw() % 7;
        return r <= 1 ? 1431 : r <= 3 ? 1435 : r == 4 ? 1434 : 1430;
      }
      if (room == 4) {
        const int r = Draw() % 6;
        return r <= 3 ? 1435 : r == 4 ? 1432 : 1430;
      }
      return 1430;
    }
    case 1500: case 1508: case 1513: {
      const int r = Draw() % 12;
      // 0 to 5 give 1410 to 1415; 11 keeps the line itself.
      if (r <= 5) return int16_t(1410 + r);
      if (r <= 7) return 1417;
      if (r == 8) return 1418;
      if (r == 9) return 1419;
      if (r == 10) return 1438;
      return id;
    }
    case 1501:
      // Init sets this only when the sound library has the matching resource, so without it the
      // extra lines are not asked for.
      if (hasExtraVariants_ == 0) return id;
      return Half(Draw()) ? 1422 : id;
    case 1503: {
      if (hasExtraVariants_ == 0) return id;
      const int r = Draw() % 14;
      // Out of 14 draws, four give 1420, nine give 1421 and one the line itself.
      return r <= 3 ? 1420 : r <= 12 ? 1421 : id;
    }
    case 1505: {
      const int r = Draw() % 8;
      return r == 0 ? 1404 : r <= 3 ? 1436 : r == 4 ? 1438 : id;
    }
    case 1506: {
      const int r = Draw() % 5;
      return r == 0 ? 1400 : r == 1 ? 1401 : r <= 3 ? 1597 : id;
    }
    case 1510: return Half(Draw()) ? 1405 : id;
    case 1512: {
      const int r = Draw() % 3;
      return r == 0 ? 1402 : r == 1 ? 1403 : id;
    }
    case 1515: return 1437;
    case 1516: {
      const int r = Draw() % 9;
      switch (r) {
        // In the English program 0 and 1 both give 1561, which is then twice as likely as the
        // other variants.
        case 0: return platform::EnglishBuild != 0 ? 1561 : 1550;
        case 1: return 1561;
        case 2: return 1578;
        case 3: return 1579;
        case 4: return 1580;
        case 5: return 1581;
        case 6: return 1585;
        default: return id;
      }
    }
    case 1517: case 1549: {
      const int r = Draw() % 9;
      switch (r) {
        case 0: return 1556;
        case 1: return 1557;
        case 2: case 3: return 1562;
        case 4: return 1574;
        case 5: return 1586;
        case 6: return 1587;
        // 1549 is never spoken as such: the draws without a variant give 1558, while 1517 stays.
        default: return id == 1549 ? 1558 : id;
      }
    }
    case 1533: return Draw() % 3 == 0 ? 1563 : id;
    case 1565: return Draw() % 3 == 0 ? 1566 : id;
    case 1599: return IdleVariant(Draw());
    case 1607: return Half(Draw()) ? 1606 : id;
    case 1633: return Half(Draw()) ? 1653 : id;
    case 1650: return Half(Draw()) ? 1652 : id;
    case 1784: return Half(Draw()) ? 1785 : id;
    default: return id;
  }
}

void SoundPlayer::WaitAfterSound(int32_t ticks, int soundId, int result) {
  ++SoundWaitDepth;
  ctx::Delay(ticks);
  if (result == 0) {
    // After the fixed pause, up to 22 waits of 5 (110 ticks) give the line time to finish, so that
    // a missing end notice cannot hold the program up. SoundPlayerWin has its own version without
    // this loop.
    for (int i = 0; i < 22 && !finished(); ++i) ctx::Delay(5);
    StopMoviesForSound(soundId);
  }
  --SoundWaitDepth;
}

// Half of the time speaks a short line before the real one, in the same person's voice, and waits
// 70 ticks for it.
void SoundPlayer::LeadIn(int person) {
  if (!Half(Draw())) return;
  int slot = -1;
  const int16_t s = ResolveVoice(kLeadInLine, person, &slot);
  Stop();
  StartLine(s, true);
  WaitAfterSound(70, kLeadInLine, 0);
}

// Answers true in every case, also when sound is off or the line's switch is, so the result does
// not tell whether something was heard.
bool SoundPlayer::Play(int16_t id, int person) {
  if (settings_ == nullptr || settings_->I32(kMasterSoundSwitch) == 0 || voicesAvailable_ == 0) {
    return true;
  }
  // A line started during another line's pause must leave the flag alone, because the outer wait
  // depends on it.
  if (SoundWaitDepth == 0) SetFinished(false);
  const int16_t v = ChooseVariant(id);
  int slot = -1;
  int16_t s = ResolveVoice(v, person, &slot);
  ++SoundCallDepth;
  // Strips the voice again: 11518 gives 518 + 1000 = 1518. Unlike the rule, this follows the
  // variant.
  currentId_ = int16_t(s % 1000 + 1000);

  const LineRule rule = RuleFor(id);
  if (settings_->I16(rule.switchOffset) != 0) {
    const bool animations = settings_->I16(kAnimationsSwitch) != 0;
    const bool shuffleClips = (settings_->I16(kMovieSuppressOffset) & kSuppressShuffle) == 0;
    // The extra 50 ticks before the line are left out when animations are off or the clips
    // suppressed, and for a card played by person 0.
    if ((id == 1501 && animations && shuffleClips) ||
        (id == 1503 && animations && person != 0 && shuffleClips)) {
      ctx::Delay(50);
    }
    if (rule.leadIn) LeadIn(person);
    // 11518 becomes 11534. currentId_ was set before and keeps the number without the shift.
    if (rule.germanSuitLine && GermanSuitsFlag != 0) s = int16_t(s + 16);
    Stop();
    if (rule.waitMode) {
      StartLine(s, false);
    } else {
      StartLine(s, true);
      int32_t pause = rule.pause;
      // The pause follows the variant drawn: 1022 waits 80 ticks, but its variant 1592 waits 50.
      // Lines from 1600 up wait 100.
      if (pause < 0) pause = currentId_ < 1500 ? 80 : currentId_ < 1600 ? 50 : 100;
      if (pause > 0) WaitAfterSound(pause, id, 0);
    }
  }

  currentId_ = -1;
  --SoundCallDepth;
  return true;
}

// ------------------------------------------------------------------ SoundPlayerWin

SoundPlayerWin::SoundPlayerWin() : folders_(DefaultLibraryFolders()) {}

SoundPlayerWin::~SoundPlayerWin() {
  // Stops the wave first, then takes the library out of the resource layer, which must not keep a
  // pointer to it once the member is destroyed. A library set by someone else stays.
  Stop();
  if (library_ && platform::SoundLibrary() == library_.get()) platform::SetSoundLibrary(nullptr);
}

const char* SoundLibraryName() { return platform::EnglishBuild != 0 ? "Sounds2.dll" : "Sounds.dll"; }

bool SoundPlayerWin::Init(platform::Preferences* settings) {
  if (library_ && platform::SoundLibrary() == library_.get()) platform::SetSoundLibrary(nullptr);
  library_.reset();
  const char* name = SoundLibraryName();
  for (const std::filesystem::path& folder :
       {folders_.installFolder, folders_.programFolder, folders_.cdRoot}) {
    if (folder.empty()) continue;
    std::string error;
    // A missing and a damaged library are treated alike: the next folder is tried. On the CD the
    // library is looked for in the root, not below "extensin".
    library_ = LibraryModule::Load(folder / name, &error);
    if (library_) break;
  }
  if (library_) {
    platform::SetSoundLibrary(library_.get());
  } else {
    // The program plays on silent; one note on the console says why.
    std::string searched;
    for (const std::filesystem::path& folder : {folders_.installFolder, folders_.programFolder, folders_.cdRoot}) {
      if (folder.empty()) continue;
      if (!searched.empty()) searched += "; ";
      searched += folder.string();
    }
    std::fprintf(stderr, "Hinweis: keine Stimmen (%s nicht gefunden in %s), das Programm spielt ohne Sprachausgabe.\n",
                 name, searched.empty() ? "keinem Ordner" : searched.c_str());
  }

  SoundPlayer::Init(settings);
  hasExtraVariants_ = 0;
  if (library_) {
    const platform::DataResource* pref = platform::GetPrefResource(platform::kPrefType, 1280);
    hasExtraVariants_ = pref != nullptr ? 1 : 0;
    platform::ReleaseResource(const_cast<platform::DataResource*>(pref), 1);
  }
  // With 0 here, Play returns at once, which is how the program runs silently without a library.
  voicesAvailable_ = library_ ? 1 : 0;
  device_ = 0;
  lastId_ = 0;
  return true;
}

// Waits the full time and ignores the line and result. The outermost wait clears the finished flag
// before and after, so an end notice that comes in meanwhile leaves no mark for the next line;
// nested waits do not touch it.
void SoundPlayerWin::WaitAfterSound(int32_t ticks, int, int) {
  ++SoundWaitDepth;
  const bool outermost = SoundWaitDepth == 1;
  if (outermost) SetFinished(false);
  ctx::Delay(ticks);
  if (outermost) SetFinished(false);
  --SoundWaitDepth;
}

void SoundPlayerWin::Stop() {
  if (device_ == 0) return;
  // Cleared before the host call, so an end notice that arrives during it no longer matches an
  // open wave.
  device_ = 0;
  host::StopWave();
}

// The result ends in a slash so that PlayWave can append the file name directly. With neither
// folder set it is empty and the name is taken as it stands.
std::string SoundPlayerWin::WaveFolder() const {
  std::filesystem::path folder = !folders_.installFolder.empty() ? folders_.installFolder : folders_.programFolder;
  std::string text = folder.string();
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

void SoundPlayerWin::ShowError(const std::string& text) {
  host::MessageBox(ctx::TableWindow(), text, "", host::Buttons::Ok, host::Icon::Stop);
}

void SoundPlayerWin::PlayWave(int stringId, bool notify) {
  lastId_ = stringId;
  if (!library_) return;
  const std::optional<std::string_view> found = library_->File().String(stringId);
  // A line the library does not carry stays silent.
  if (!found || found->empty()) return;
  const std::string name(found->substr(0, kMaxWaveName));

  // Gives the previous line a chance to end by itself; SoundDone clears device_ when it does,
  // which ends the loop early.
  for (int i = 0; i < kOpenWaveWaits && device_ != 0; ++i) ctx::Delay(kOpenWaveWaitTicks);
  if (device_ != 0) Stop();

  const host::WindowId window = ctx::TableWindow();
  host::WaveStatus status = host::PlayWave(WaveFolder() + name, window, notify);
  // Only a missing file is tried again on the CD, and if it is missing there too the line is
  // dropped quietly. NotFound therefore reaches the error box below only when there is no CD
  // folder.
  if (status.result == host::WaveResult::NotFound && !folders_.cdRoot.empty()) {
    std::string cd = folders_.cdRoot.string();
    if (cd.back() != '/') cd += '/';
    status = host::PlayWave(cd + name, window, notify);
    if (status.result == host::WaveResult::NotFound) return;
  }
  switch (status.result) {
    case host::WaveResult::Ok:
      if (notify) {
        device_ = status.playNumber;
      } else {
        device_ = 0;  // played to its end and closed
      }
      break;
    // The line is dropped without a message.
    case host::WaveResult::Busy:
      break;
    case host::WaveResult::NotFound:
    case host::WaveResult::Failed:
      ShowError(status.errorText);
      break;
  }
}

void SoundPlayerWin::SoundDone(uintptr_t, intptr_t playNumber) {
  // Only the wave now open counts: if the notice for play 7 arrives when play 8 is already
  // running, it must not stop play 8.
  if (device_ == 0 || uint32_t(playNumber) != device_) return;
  SetFinished(true);
  Stop();
  StopMoviesForSound(lastId_);
}

// ------------------------------------------------------------------ program-wide

void CreateSoundPlayer(platform::Preferences* settings, const LibraryFolders& folders) {
  // A second call keeps the player and loads the library again. The folders have to be set before
  // Init, which searches them.
  if (ProgramSoundPlayer == nullptr) ProgramSoundPlayer = new SoundPlayerWin;
  ProgramSoundPlayer->SetFolders(folders);
  ProgramSoundPlayer->Init(settings);
}

void DestroySoundPlayer() {
  delete ProgramSoundPlayer;
  ProgramSoundPlayer = nullptr;
}

void PlaySound(int16_t id, int person) {
  SoundPlayerWin* player = ProgramSoundPlayer;
  if (player == nullptr) return;
  const platform::Preferences* settings = player->settings();
  if (settings != nullptr && settings->I16(kAnimationsSwitch) != 0 && person > 0 && ctx::HasTableView() &&
      id != 1501 && id != 1503 && id != 1509) {
    // Persons 1 to 3 have clips 17 to 19. In game 0 person 2 uses clip 19, just as ResolveVoice
    // gives person 2 the voice of person 3 there.
    int code = person + 16;
    if (person == 2 && ctx::TableGameId() == 0) code = 19;
    if (PlayMovie(ctx::TableWindow(), code, ctx::RoomBackground(), id, person, true, false)) return;
  }
  player->Play(id, person);
}

void StopSound() {
  if (ProgramSoundPlayer != nullptr) ProgramSoundPlayer->Stop();
}

// The result is 0 whatever happens, even without a player, so callers cannot learn of a failure
// from it.
int PlayWave(int stringId, bool notify) {
  if (ProgramSoundPlayer != nullptr) ProgramSoundPlayer->PlayWave(stringId, notify);
  return 0;
}

void SoundDone(uintptr_t reason, intptr_t playNumber) {
  if (ProgramSoundPlayer != nullptr) ProgramSoundPlayer->SoundDone(reason, playNumber);
}

}  // namespace media
