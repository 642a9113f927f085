// The transport of seats that are not the own seat: one operation per kind
// of news or request, each with the client's connection id (server news) or
// the own player (client requests). This build has no network: the server
// owns a NullTransport whose operations do nothing and report success.
#pragma once

#include <cstdint>

#include "platform/core/memory.h"

namespace league {

class Transport {
 public:
  virtual ~Transport() = default;
  // A client's requests to its server.
  virtual int16_t GiveUp(int player, bool wrongCard);
  virtual int16_t Leave(int player);
  virtual int16_t Bid(int player, int seat, int code);
  virtual int16_t Connect(int16_t& result, int16_t& seat, const char* name, const char* login);
  virtual int16_t Declare(int player, int mask, int card1, int card2);
  virtual int16_t PlayCard(int player, int card);
  virtual int16_t TrickSeen(int player);
  virtual int16_t ReadyForNextGame(int player);
  virtual int16_t SeatRequest(int player, int kind, int32_t data);
  virtual int16_t RequestData(int player, int kind, int argument, platform::Handle& out);
  // A server's news to a client.
  virtual int16_t DeliverDeal(int32_t connection, const uint8_t* own, const uint8_t* next, const uint8_t* third,
                              uint8_t skat1, uint8_t skat2, int flags, const char* name1, const char* name2,
                              int matchDay, int gamesPlayed);
  virtual int16_t DeliverGiveUp(int32_t connection, int seat, int flag);
  virtual int16_t DeliverConnectionEnded(int32_t connection, int seat);
  virtual int16_t DeliverGameResult(int32_t connection, const int32_t values[8]);
  virtual int16_t DeliverSeriesEnd(int32_t connection);
  virtual int16_t DeliverTrickTaken(int32_t connection, int leader);
  virtual int16_t DeliverBid(int32_t connection, int seat, int code);
  virtual int16_t DeliverDeclaration(int32_t connection, int mask, int card1, int card2, int declarer);
  virtual int16_t DeliverCard(int32_t connection, int seat, int card);
  virtual int16_t DeliverMessage(int32_t connection, int kind, int32_t data);
  virtual int16_t DeliverTrickContinue(int32_t connection);
};

// Answers -1 is "not available"; the null transport answers 0 everywhere.
class NullTransport : public Transport {
 public:
  int16_t GiveUp(int, bool) override { return 0; }
  int16_t Leave(int) override { return 0; }
  int16_t Bid(int, int, int) override { return 0; }
  int16_t Connect(int16_t&, int16_t&, const char*, const char*) override { return 0; }
  int16_t Declare(int, int, int, int) override { return 0; }
  int16_t PlayCard(int, int) override { return 0; }
  int16_t TrickSeen(int) override { return 0; }
  int16_t ReadyForNextGame(int) override { return 0; }
  int16_t SeatRequest(int, int, int32_t) override { return 0; }
  int16_t RequestData(int, int, int, platform::Handle& out) override {
    out = nullptr;
    return 0;
  }
  int16_t DeliverDeal(int32_t, const uint8_t*, const uint8_t*, const uint8_t*, uint8_t, uint8_t, int, const char*,
                      const char*, int, int) override {
    return 0;
  }
  int16_t DeliverGiveUp(int32_t, int, int) override { return 0; }
  int16_t DeliverConnectionEnded(int32_t, int) override { return 0; }
  int16_t DeliverGameResult(int32_t, const int32_t[8]) override { return 0; }
  int16_t DeliverSeriesEnd(int32_t) override { return 0; }
  int16_t DeliverTrickTaken(int32_t, int) override { return 0; }
  int16_t DeliverBid(int32_t, int, int) override { return 0; }
  int16_t DeliverDeclaration(int32_t, int, int, int, int) override { return 0; }
  int16_t DeliverCard(int32_t, int, int) override { return 0; }
  int16_t DeliverMessage(int32_t, int, int32_t) override { return 0; }
  int16_t DeliverTrickContinue(int32_t) override { return 0; }
};

}  // namespace league
