// The common base of the four-seat computer players (Doppelkopf and
// Schafkopf). It adds and replaces nothing: the core's defaults are the
// four-seat rules.
#pragma once

#include "brain/trick_brain.h"

namespace brain {

class FourSeatBrain : public TrickBrain {};

}  // namespace brain
