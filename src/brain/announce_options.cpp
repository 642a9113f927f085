// The announcement decisions of the computer classes with announcement
// options. Their own routines (conventions, answers to a person partner's
// tells, promises, raising step by step) are not built yet: these classes
// decide as the basic classes do, and report no tell.
#include "brain/announce_support.h"

namespace brain {

bool DecisionBrain::DecideReWithOptions(int seat, int* kind, int* tA, int* tB) {
  *tA = *tB = 0;
  return DecideReBasic(seat, kind);
}

bool DecisionBrain::DecideKontraWithOptions(int seat, int* kind, int* tA, int* tB) {
  *tA = *tB = 0;
  return DecideKontraBasic(seat, kind);
}

}  // namespace brain
