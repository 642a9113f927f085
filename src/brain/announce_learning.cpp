// What the computer players learn from a person's announcements and leads:
// the conventions the person follows and the tells that follow from them.
#include "brain/announce_support.h"

namespace brain {

using namespace announce;

void DecisionBrain::AnnouncementReaction(int seat, int kind) {}

void DecisionBrain::AfterCardPlayed(int seat) {}

void DecisionBrain::LearnFromAnnouncements(int seat) {}

}  // namespace brain
