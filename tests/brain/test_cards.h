// Readable card names for the tests: suit letter (K Karo, H Herz, P Pik,
// X Kreuz) and rank (7, 8, 9, 10, B, D, K, A), e.g. Cd("H10"), Cd("XB").
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "brain/card.h"

namespace testcards {

inline brain::Card Cd(std::string_view name) {
  int suit;
  switch (name[0]) {
    case 'K': suit = brain::kKaro; break;
    case 'H': suit = brain::kHerz; break;
    case 'P': suit = brain::kPik; break;
    case 'X': suit = brain::kKreuz; break;
    default: throw std::invalid_argument("suit");
  }
  const std::string_view rank = name.substr(1);
  int pos;
  if (rank == "7") pos = brain::kPos7;
  else if (rank == "8") pos = brain::kPos8;
  else if (rank == "9") pos = brain::kPos9;
  else if (rank == "10") pos = brain::kPosTen;
  else if (rank == "B") pos = brain::kPosBube;
  else if (rank == "D") pos = brain::kPosDame;
  else if (rank == "K") pos = brain::kPosKoenig;
  else if (rank == "A") pos = brain::kPosAs;
  else throw std::invalid_argument("rank");
  return brain::MakeCard(suit, pos);
}

inline std::vector<brain::Card> Cards(std::initializer_list<std::string_view> names) {
  std::vector<brain::Card> out;
  for (std::string_view n : names) out.push_back(Cd(n));
  return out;
}

}  // namespace testcards
