// What the fuzz targets of the two four-player games' saved files share: the
// file is parsed with and without its settings block; a game block of the
// table's kind that passes the game's own check is opened as the program
// opens it: put into a table with a person at seat 0, the rules applied to
// it, written back and read again into a second table, and then played on
// by four computer seats to the deal's end and one more deal.
//
// Table supplies kGameBlock (the file's game kind), Sound (the game's check
// of a stored block), a constructor from the parsed file (the rules the
// program takes when it opens it), Start, Restore, ApplyRules (what opening
// the table window does to the restored game), Capture, Finish (the tricks
// from where they stand, at most that many cards) and PlayDeal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "four_player/four_player_deal.h"
#include "game/saved_game.h"
#include "platform/core/random.h"

template <class Table>
int TakeFourPlayerFile(const uint8_t* data, size_t size, int cardsToTheEnd) {
  for (bool withSettings : {false, true}) {
    game::SavedGameImage image;
    if (game::ParseGameFile(std::span<const uint8_t>(data, size), withSettings, image) != game::ReadResult::Ok) continue;
    if (image.gameBlock != Table::kGameBlock) continue;
    if (!Table::Sound(image.four)) continue;
    platform::SeedRandom(static_cast<uint32_t>(size));
    Table first(image);
    first.Start();
    if (!first.Restore(image.four)) __builtin_trap();  // sound data must be taken
    first.ApplyRules();
    // What the game writes back must be a file it opens again.
    game::FourPlayerData again;
    first.Capture(again);
    if (!Table::Sound(again)) __builtin_trap();
    Table table(image);
    table.Start();
    if (!table.Restore(again)) __builtin_trap();
    table.ApplyRules();
    const uint8_t all[4] = {1, 1, 1, 1};
    table.game.SetComputerSeats(all);
    if (table.Finish(cardsToTheEnd) == doppelkopf::DealEnd::kPlayed) table.PlayDeal();
  }
  return 0;
}
