// The sound and voice player: every spoken line and noise of the program
// goes through PlaySound(sound id, person). The player picks one of the
// recorded variants of the line, maps the speaking person to one of six
// voice sets, turns the result into a string id of the sound library, looks
// the wave file name up there and plays it through the host's wave player.
// After a line it pauses the caller in a nested message loop so that the
// seats of a table do not talk over each other.
//
// The sound library ("Sounds.dll", "Sounds2.dll" for the English edition)
// is a library file (docs/library-format.md): string id -> wave file name
// relative to the install folder, and the raw data 'PREF' 1280 whose
// presence enables the extra variants of the shuffle and card noises.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "host/types.h"
#include "media/picture_set.h"

namespace platform {
class Preferences;
}

namespace media {

class LibraryModule;

// Running Play calls including their pauses; table commands, clicks and
// window closing wait while it is above 0.
extern int16_t SoundCallDepth;
// Running sound waits; a quit request, the clip wait and the idle reminder
// wait while it is above 0.
extern int16_t SoundWaitDepth;

// Settings offsets the player reads.
inline constexpr int kMasterSoundSwitch = 1660;  // 32-bit
inline constexpr int kVoiceNumbers = 1720;       // 32-bit per person
inline constexpr int kAnimationsSwitch = 1700;   // 16-bit

// The sound switches (16-bit words of the settings).
enum SoundSwitch : int {
  kSwitchGreeting = 1664,
  kSwitchCalls = 1666,
  kSwitchShuffle = 1668,
  kSwitchTrickStart = 1670,
  kSwitchCardPlay = 1672,
  kSwitchRemarks = 1674,
  kSwitchFun = 1676,
  kSwitchGameWon = 1678,
  kSwitchGameLost = 1680,
  kSwitchSeriesEnd = 1684,
  kSwitchServer = 1686,
};

// One voice set: six 32-bit words.
struct VoiceSet {
  int32_t version = 100;
  char code[4] = {' ', ' ', ' ', ' '};
  int32_t language = 0;
  int32_t slot = 0;
  int32_t baseId = 0;
  int32_t quality = 1;
};
static_assert(sizeof(VoiceSet) == 24);

inline constexpr int kVoiceSlots = 6;

// The base string id of a voice slot 0..5.
int VoiceBase(int slot, bool english);
// The slot of a voice number (1, 2, 3, 5, 6, 7; 4 counts as 3); numbers
// outside 1..7 speak with voice 1.
int VoiceSlotOfNumber(int32_t number);

class SoundPlayer {
 public:
  SoundPlayer() = default;
  virtual ~SoundPlayer() = default;
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  virtual bool Init(platform::Preferences* settings);
  // The portable voice files are not used on this platform.
  virtual void ReloadVoiceSets() {}
  // A stereo position per speaking seat (1, 2 or 3).
  virtual void SetVoiceDirection(int direction) { direction_ = direction; }
  // The string id of variant `v` spoken by `person`; `slot` gets the voice
  // slot (-1 for lines spoken by nobody in particular).
  virtual int16_t ResolveVoice(int16_t v, int person, int* slot);
  // One of the recorded variants of the line.
  virtual int16_t ChooseVariant(int16_t id);
  // Pauses `ticks` after a line; waits for the finished flag when `result`
  // is 0 and then stops the movies of the line.
  virtual void WaitAfterSound(int32_t ticks, int soundId, int result);
  virtual bool Play(int16_t id, int person);
  virtual void Stop() {}

  platform::Preferences* settings() const { return settings_; }
  int16_t currentId() const { return currentId_; }
  bool voicesAvailable() const { return voicesAvailable_ != 0; }
  bool hasExtraVariants() const { return hasExtraVariants_ != 0; }
  int16_t lastIdleVariant() const { return lastIdleVariant_; }
  const VoiceSet& voiceSet(int slot) const { return voiceSets_[slot]; }
  int lastDirection() const { return direction_; }
  // The channel's finished flag (set by the completion of a line).
  bool finished() const { return channel_[2] != 0; }
  void SetFinished(bool on) { channel_[2] = on ? 1 : 0; }

 protected:
  // Starts string id `s` (notify: asynchronously, completion to the table
  // window). The portable player has no output.
  virtual void StartLine(int16_t s, bool notify) {}

  platform::Preferences* settings_ = nullptr;
  std::array<uint32_t, 4> channel_{};
  int16_t currentId_ = -1;
  uint8_t panAvailable_ = 0;
  uint8_t voicesAvailable_ = 0;
  int32_t ready_ = 0;
  uint8_t hasExtraVariants_ = 0;
  std::array<VoiceSet, kVoiceSlots> voiceSets_{};
  int16_t lastIdleVariant_ = -1;
  int direction_ = 0;

 private:
  int16_t IdleVariant(int r);
  void LeadIn(int person);
};

class SoundPlayerWin : public SoundPlayer {
 public:
  SoundPlayerWin();
  ~SoundPlayerWin() override;

  // Where the sound library and the wave files are looked for.
  void SetFolders(LibraryFolders folders) { folders_ = std::move(folders); }
  const LibraryFolders& Folders() const { return folders_; }

  bool Init(platform::Preferences* settings) override;
  void SetVoiceDirection(int) override {}
  void WaitAfterSound(int32_t ticks, int soundId, int result) override;
  void Stop() override;
  // Plays the wave file that string `stringId` of the library names.
  void PlayWave(int stringId, bool notify);

  // The completion message of the wave player reached the table window:
  // a notice of the line now playing stops it and the clips bound to it;
  // a late notice of a line already replaced is ignored.
  void SoundDone(uintptr_t reason, intptr_t playNumber);

  int32_t lastId() const { return lastId_; }
  // The play number of the open wave, 0 when none.
  uint32_t device() const { return device_; }
  const LibraryModule* library() const { return library_.get(); }

 protected:
  void StartLine(int16_t s, bool notify) override { PlayWave(s, notify); }

 private:
  std::string WaveFolder() const;
  void ShowError(const std::string& text);

  LibraryFolders folders_;
  std::unique_ptr<LibraryModule> library_;
  int32_t lastId_ = 0;
  uint32_t device_ = 0;
};

// The program-wide player (null before CreateSoundPlayer).
extern SoundPlayerWin* ProgramSoundPlayer;

// The library file name of the edition.
const char* SoundLibraryName();

// Makes the program-wide player (once) and initialises it with `folders`.
void CreateSoundPlayer(platform::Preferences* settings, const LibraryFolders& folders);
void DestroySoundPlayer();

// The one entry for every line: a talking clip for a seat when the
// animations are on, else the line itself.
void PlaySound(int16_t id, int person);
void StopSound();
int PlayWave(int stringId, bool notify);
// Handles kMsgSoundDone(reason, play number) for the table window.
void SoundDone(uintptr_t reason, intptr_t playNumber);

}  // namespace media
