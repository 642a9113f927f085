// Test helper: situation cards by short names such as "ka 7", "he D",
// "pi 10" or "kr B" (suits ka, he, pi, kr; ranks 7, 8, 9, D, K, 10, A, B).
#pragma once

#include <string>

#include "skat_player/situation.h"

namespace skat_player {

inline SituationCard C(const std::string& name) {
  const std::string suit = name.substr(0, 2);
  const std::string rank = name.substr(3);
  const int s = suit == "ka" ? 0 : suit == "he" ? 1 : suit == "pi" ? 2 : 3;
  int code = kSitBube;
  if (rank == "7") code = kSit7;
  else if (rank == "8") code = kSit8;
  else if (rank == "9") code = kSit9;
  else if (rank == "D") code = kSitDame;
  else if (rank == "K") code = kSitKoenig;
  else if (rank == "10") code = kSitTen;
  else if (rank == "A") code = kSitAs;
  return MakeSituationCard(s, code);
}

}  // namespace skat_player
