// The checks a parsed saved game must pass before any of it is applied.
// Every number that the games, the computer players, the table or the
// competition later use as a card, a count, a seat, a trick number, a phase
// or an index is checked against its range here, and the stored models are
// checked against each other (the computer player holds the hands the
// situation record holds). A file that fails is refused as damaged, naming
// the part of the file that is damaged.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace game {

struct SavedGameImage;
struct CompetitionData;

// The parts of a saved game, as the damaged-file message names them.
enum class FilePart : uint8_t {
  None,
  Header,          // the version word
  DealRecord,      // the record of the current deal
  ScoreSheet,      // the Skat game's score sheet
  Situation,       // the situation record of the deal
  GameBytes,       // the Skat game's own fields
  ComputerPlayer,  // the computer player's image, logs and play state
  FourPlayerGame,  // a Doppelkopf or Schafkopf block
  Competition,     // the competition block and lists
  Settings,        // the settings block
};

// The German name of a part for the second line of the damaged-file message.
std::string_view FilePartName(FilePart part);

// The first part of the image that does not hold up, or FilePart::None.
FilePart CheckGameImage(const SavedGameImage& image);

// A short developer's note on the check the last refused image failed.
std::string_view LastCheckDetail();

// The competition layer's own check of its block and lists (indices into
// its player list, counts, result sheets). Installed by the competition
// object; without one only the list sizes are checked.
using CompetitionCheck = std::function<bool(const CompetitionData&)>;
void SetCompetitionCheck(CompetitionCheck check);

}  // namespace game
