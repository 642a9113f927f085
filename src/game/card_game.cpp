/*
 * Links a game to its settings record and reads and writes the seat names directly in that record,
 * so the game keeps no copy of them. Init must come first: without a settings link, names are
 * neither read nor stored.
 */
#include "game/card_game.h"

#include <cstring>

#include "game/internal_fault.h"

namespace game {

uint8_t NetworkTableFlag = 0;
uint8_t ServerTableActive = 0;

// Initialize is virtual, so a subclass's reset runs here, before the new link is set.
void CardGame::Init(Settings* settings) {
  Initialize();
  settings_ = settings;
  clockMark_ = 0;
}

void CardGame::GetPlayerName(char* out, int seat) {
  if (seat < 0 || seat >= kNamedSeats) {
    ReportInternalFault("Play 1");
    return;
  }
  if (settings_ == nullptr || out == nullptr) return;
  // Copies the full field whatever the name's length, so `out` needs 256 bytes.
  std::memcpy(out, SettingNameField(*settings_, seat), kNameFieldSize);
}

// The qualified call bypasses any override of GetPlayerName.
void CardGame::GetPlayerNameC(char* out, int seat) { CardGame::GetPlayerName(out, seat); }

void CardGame::SetPlayerNameP(const uint8_t* name, int seat) {
  if (seat < 0 || seat >= kNamedSeats || settings_ == nullptr || name == nullptr) return;
  uint8_t* field = SettingNameField(*settings_, seat);
  const size_t length = name[0];  // at most 255, so the terminator always fits
  std::memcpy(field, name + 1, length);
  field[length] = 0;
}

void CardGame::SetPlayerName(const char* name, int seat) {
  if (seat < 0 || seat >= kNamedSeats || settings_ == nullptr || name == nullptr) return;
  uint8_t* field = SettingNameField(*settings_, seat);
  // Longer names are cut to 255 bytes, leaving room for the terminator.
  const size_t length = strnlen(name, kNameFieldSize - 1);
  std::memcpy(field, name, length);
  field[length] = 0;
}

void CardGame::GetTitle(std::string& out) { out = "..."; }

bool CardGame::IsStakeGame() {
  if (settings_ == nullptr) return false;
  const int32_t seriesEnd = SettingI32(*settings_, pref::kSeriesEnd);
  const int16_t mode = SettingI16(*settings_, pref::kPlayMode);
  return seriesEnd == 1 && mode != 2 && mode != 8;
}

bool CardGame::IsServerMode() {
  if (NetworkTableFlag != 0 || ServerTableActive != 0) return true;
  return settings_ != nullptr && SettingI16(*settings_, pref::kServerMode) != 0;
}

}  // namespace game
