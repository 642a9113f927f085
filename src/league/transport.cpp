/*
 * Gives each operation of the base transport a body that refuses with -1, so a derived transport
 * overrides just the requests and deliveries it can carry out and the rest still answer. No state
 * is kept and no input is looked at.
 */
#include "league/transport.h"

namespace league {

int16_t Transport::GiveUp(int, bool) { return -1; }
int16_t Transport::Leave(int) { return -1; }
int16_t Transport::Bid(int, int, int) { return -1; }
// Both references keep whatever the caller put in them, so the answer must be checked before they
// are read.
int16_t Transport::Connect(int16_t&, int16_t&, const char*, const char*) { return -1; }
int16_t Transport::Declare(int, int, int, int) { return -1; }
int16_t Transport::PlayCard(int, int) { return -1; }
int16_t Transport::TrickSeen(int) { return -1; }
int16_t Transport::ReadyForNextGame(int) { return -1; }
int16_t Transport::SeatRequest(int, int, int32_t) { return -1; }
int16_t Transport::RequestData(int, int, int, platform::Handle& out) {
  // The handle is cleared even on refusal, so a caller does not go on with an old one.
  out = nullptr;
  return -1;
}
int16_t Transport::DeliverDeal(int32_t, const uint8_t*, const uint8_t*, const uint8_t*, uint8_t, uint8_t, int,
                               const char*, const char*, int, int) {
  return -1;
}
int16_t Transport::DeliverGiveUp(int32_t, int, int) { return -1; }
int16_t Transport::DeliverConnectionEnded(int32_t, int) { return -1; }
int16_t Transport::DeliverGameResult(int32_t, const int32_t[8]) { return -1; }
int16_t Transport::DeliverSeriesEnd(int32_t) { return -1; }
int16_t Transport::DeliverTrickTaken(int32_t, int) { return -1; }
int16_t Transport::DeliverBid(int32_t, int, int) { return -1; }
int16_t Transport::DeliverDeclaration(int32_t, int, int, int, int) { return -1; }
int16_t Transport::DeliverCard(int32_t, int, int) { return -1; }
int16_t Transport::DeliverMessage(int32_t, int, int32_t) { return -1; }
int16_t Transport::DeliverTrickContinue(int32_t) { return -1; }

}  // namespace league
