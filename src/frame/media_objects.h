// The long-lived media objects of the program: the sound player, the movie
// list and the picture set of the card designs, made at start-up with the
// folders the environment found. The players live in the media layer; the
// frame hands them its windows, its Delay and the game kind.
#pragma once

#include <cstdint>

#include "host/types.h"
#include "media/movies.h"
#include "media/sound_player.h"

namespace media {
class PictureSetWin;
}
namespace platform {
class Preferences;
}

namespace frame {

// The voice counters and the players (see media/sound_player.h).
using media::MovieList;
using media::SoundCallDepth;
using media::SoundPlayerWin;
using media::SoundWaitDepth;

inline media::SoundPlayerWin*& SoundPlayer = media::ProgramSoundPlayer;
inline media::MovieList*& Movies = media::ProgramMovieList;
// The card designs and the picture library.
extern media::PictureSetWin* PictureSet;

void CreateSoundPlayer(platform::Preferences* settings);
using media::StopSound;

// The movie list and the picture set with its libraries.
void CreateMediaObjects(platform::Preferences* settings);
using media::MovieIdle;
using media::StartQuickTime;
using media::StopAllMovies;
using media::StopQuickTime;
// Gives the media layer the frame's Delay, windows and game kind.
void InstallMediaContext();

// Selects the stored card design (1-based at settings offset 1634); when
// that fails, the first design of the edition's kind, whose number is
// stored. False when no design could be selected.
bool SelectStoredCardDesign(platform::Preferences* settings);

void DestroyMediaObjects();

}  // namespace frame
