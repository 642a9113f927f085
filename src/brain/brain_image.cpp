/*
 * Turns the state of a CardBrain into a flat byte image and back, one field after another, so that
 * struct padding and pointers stay out of it. Writer and Reader hold a running offset and nothing
 * else: the image has no tags or lengths, and a field is known purely by its place. The read
 * functions therefore have to repeat the order and widths of the write functions exactly, and a
 * change to one side needs the same change to the other. The seats' logs travel separately, as
 * blocks of fixed size.
 */
#include "brain/brain_image.h"

#include <cstring>

#include "platform/core/byte_record.h"

namespace brain {
namespace {

// Sequential little-endian writer and reader over a byte buffer.
class Writer {
 public:
  // The buffer belongs to the caller and must hold the whole image, as the offset is not compared
  // with any size.
  explicit Writer(uint8_t* out) : out_(out) {}
  void I16(int16_t v) { platform::StoreI16(out_, at_, v), at_ += 2; }
  void I32(int32_t v) { platform::StoreI32(out_, at_, v), at_ += 4; }
  void U32(uint32_t v) { platform::StoreU32(out_, at_, v), at_ += 4; }
  void U8(uint8_t v) { out_[at_++] = v; }
  template <size_t N>
  void I16s(const int16_t (&v)[N]) {
    // The element count comes from the array's type and is not stored. Resizing such an array in
    // the brain therefore moves everything after it in the image.
    for (int16_t x : v) I16(x);
  }
  template <size_t N>
  void Bytes(const uint8_t (&v)[N]) {
    for (uint8_t x : v) U8(x);
  }
  size_t at() const { return at_; }

 private:
  uint8_t* out_;
  size_t at_ = 0;
};

class Reader {
 public:
  explicit Reader(const uint8_t* in) : in_(in) {}
  // The offset moves first and the load looks back by the same width, which lets one return
  // statement do both; the comma operator guarantees that order.
  int16_t I16() { return at_ += 2, platform::LoadI16(in_, at_ - 2); }
  int32_t I32() { return at_ += 4, platform::LoadI32(in_, at_ - 4); }
  uint32_t U32() { return at_ += 4, platform::LoadU32(in_, at_ - 4); }
  uint8_t U8() { return in_[at_++]; }
  template <size_t N>
  void I16s(int16_t (&v)[N]) {
    for (int16_t& x : v) x = I16();
  }
  template <size_t N>
  void Bytes(uint8_t (&v)[N]) {
    for (uint8_t& x : v) x = U8();
  }
  size_t at() const { return at_; }

 private:
  const uint8_t* in_;
  size_t at_ = 0;
};

void WriteAnnounceWords(Writer& w, const AnnounceWords& a) {
  // The order of this list is the layout; ReadAnnounceWords must name the same fields in the same
  // order.
  for (int16_t v : {a.reSideTell, a.kontraSideTell, a.keine90Tell, a.kontraKeine90Tell, a.tellSeat, a.tellSeatFirst,
                    a.hesitationSeen, a.partnerHesitationSeen})
    w.I16(v);
  w.I16s(a.pending);
  w.I16s(a.planned);
}

void ReadAnnounceWords(Reader& rd, AnnounceWords& a) {
  // Goes over addresses, since a list of the values would hold copies and the fields would stay
  // unchanged.
  for (int16_t* v : {&a.reSideTell, &a.kontraSideTell, &a.keine90Tell, &a.kontraKeine90Tell, &a.tellSeat,
                     &a.tellSeatFirst, &a.hesitationSeen, &a.partnerHesitationSeen})
    *v = rd.I16();
  rd.I16s(a.pending);
  rd.I16s(a.planned);
}

// Writes one seat at a length that is the same for all seats, whatever it holds. The next seat
// begins directly after it, so a width that differs from ReadSeat would shift all later seats too.
void WriteSeat(Writer& w, const SeatRecord& r) {
  w.Bytes(r.hand);
  w.I16s(r.counts);
  w.I16s(r.rankMasks);
  w.I16s(r.rankCounts);
  w.I16(r.seatKind);
  w.I32(r.choice.trumpSuit);
  w.U32(r.choice.kind);
  w.I16s(r.opinions);
  w.I16(r.partyFlag);
  w.I16(r.fourSeatWord);
  w.I16(r.leadFlag);
  for (const SuitEvaluation& e : r.evaluations) {
    w.I16(e.sureTricks);
    w.I16(e.sureFullTricks);
    w.I16(e.likelyTricks);
    w.I16(e.likelyFullTricks);
  }
  w.I16s(r.fourSeatEvaluation);
  w.I16(r.ruleIndex);
  w.I16s(r.ruleSuitMap);
  w.I16(r.parameterSource);
  w.I16(r.wordAfterSource);
  w.I16s(r.optionWords12);
  w.I16s(r.fourSeatWords);
  w.I16s(r.optionWords3to38);
  w.I16(r.lastWord);
  // The four bytes must stay although they carry nothing, because ReadSeat steps over them.
  w.U32(0);  // the log reference: no pointer in a stored image
}

void ReadSeat(Reader& rd, SeatRecord& r) {
  rd.Bytes(r.hand);
  rd.I16s(r.counts);
  rd.I16s(r.rankMasks);
  rd.I16s(r.rankCounts);
  r.seatKind = rd.I16();
  r.choice.trumpSuit = rd.I32();
  r.choice.kind = rd.U32();
  rd.I16s(r.opinions);
  r.partyFlag = rd.I16();
  r.fourSeatWord = rd.I16();
  r.leadFlag = rd.I16();
  for (SuitEvaluation& e : r.evaluations) {
    e.sureTricks = rd.I16();
    e.sureFullTricks = rd.I16();
    e.likelyTricks = rd.I16();
    e.likelyFullTricks = rd.I16();
  }
  rd.I16s(r.fourSeatEvaluation);
  r.ruleIndex = rd.I16();
  rd.I16s(r.ruleSuitMap);
  r.parameterSource = rd.I16();
  r.wordAfterSource = rd.I16();
  rd.I16s(r.optionWords12);
  rd.I16s(r.fourSeatWords);
  rd.I16s(r.optionWords3to38);
  r.lastWord = rd.I16();
  // The call is needed for its effect on the offset; without it the next seat would start four
  // bytes early.
  rd.U32();  // the stored log reference is ignored; the object keeps its own logs
}

}  // namespace

void WriteCoreImage(const CardBrain& b, uint8_t* image) {
  // Comes before the first write because the topCard arrays of the inference and knowledge records
  // are copied below and have to be up to date by then.
  b.SettleTopCards();
  Writer w(image);
  w.I16(b.dataVersion);
  w.I16(b.logSwitch);
  w.I16s(b.spareWords);
  w.I16(b.expertFlag);
  for (const InferenceBlock& ib : b.inference) {
    w.I16s(ib.words);
    w.Bytes(ib.modelHand);
    w.I16s(ib.minCount);
    w.I16s(ib.maxCount);
    w.I16s(ib.exactCount);
    w.I16s(ib.topCard);
  }
  w.I16s(b.reservation);
  w.I16(b.announcementCount);
  // Writes the whole array, not just announcementCount entries, which keeps the later fields at
  // fixed offsets. The special entries and the trick history are handled the same way.
  for (const AnnouncementEntry& e : b.announcements) w.I16s(e.words);
  w.I32(b.soloist);
  w.I32(b.Game().trumpSuit);
  w.U32(b.Game().kind);
  w.I16(b.leader);
  w.I16s(b.partyTable);
  w.I16(b.decidingSeat);
  w.I16s(b.tricksWon);
  w.I16s(b.pointsTaken);
  w.I16s(b.trickCards);
  w.I16(b.specialCount);
  for (const auto& e : b.specialEntries) w.I16s(e);
  w.I16(b.trickNumber);
  w.I16(b.hochzeitWord);
  for (const TrickRecord& t : b.history) {
    w.I16s(t.cards);
    w.I16(t.leader);
    w.I16(t.winner);
  }
  for (const auto& seat : b.playedCounts) w.I16s(seat);
  w.I16s(b.playedMasks);
  for (const KnowledgeRecord& k : b.knowledge) {
    w.I16(k.voidBits);
    w.I16s(k.voidPercent);
    w.I16(k.adjustCounter);
    w.I16s(k.topCard);
  }
  w.I16s(b.latestAnnouncement);
  for (const SeatRecord& r : b.seats) WriteSeat(w, r);
  for (const auto& seat : b.tells) w.I16s(seat);
  w.I16s(b.fourSeat.words);
  w.I16s(b.fourSeat.perSeatWord);
  for (const auto& block : b.fourSeat.perSeatBlock) w.I16s(block);
  for (const auto& bytes : b.fourSeat.perSeatBytes) w.Bytes(bytes);
  w.I16s(b.fourSeat.solosPlayed);
  WriteAnnounceWords(w, b.announce);
  w.I16s(b.reserved);
}

// Overwrites the brain in place and takes the values as they are found, dataVersion included. The
// caller must pass a complete image in the layout of WriteCoreImage; there is no result to report
// a mismatch.
void ReadCoreImage(CardBrain& b, const uint8_t* image) {
  // Top-card work still pending belongs to the state about to be replaced, so it is dropped before
  // the stored values come in.
  b.DiscardPendingTopCards();
  Reader rd(image);
  b.dataVersion = rd.I16();
  b.logSwitch = rd.I16();
  rd.I16s(b.spareWords);
  b.expertFlag = rd.I16();
  for (InferenceBlock& ib : b.inference) {
    rd.I16s(ib.words);
    rd.Bytes(ib.modelHand);
    rd.I16s(ib.minCount);
    rd.I16s(ib.maxCount);
    rd.I16s(ib.exactCount);
    rd.I16s(ib.topCard);
  }
  rd.I16s(b.reservation);
  b.announcementCount = rd.I16();
  for (AnnouncementEntry& e : b.announcements) rd.I16s(e.words);
  b.soloist = rd.I32();
  // The game has to be read at this point of the image, but it is held here and handed to SetGame
  // after the last field, when the rest of the brain is already loaded.
  GameChoice game;
  game.trumpSuit = rd.I32();
  game.kind = rd.U32();
  b.leader = rd.I16();
  rd.I16s(b.partyTable);
  b.decidingSeat = rd.I16();
  rd.I16s(b.tricksWon);
  rd.I16s(b.pointsTaken);
  rd.I16s(b.trickCards);
  b.specialCount = rd.I16();
  for (auto& e : b.specialEntries) rd.I16s(e);
  b.trickNumber = rd.I16();
  b.hochzeitWord = rd.I16();
  for (TrickRecord& t : b.history) {
    rd.I16s(t.cards);
    t.leader = rd.I16();
    t.winner = rd.I16();
  }
  for (auto& seat : b.playedCounts) rd.I16s(seat);
  rd.I16s(b.playedMasks);
  for (KnowledgeRecord& k : b.knowledge) {
    k.voidBits = rd.I16();
    rd.I16s(k.voidPercent);
    k.adjustCounter = rd.I16();
    rd.I16s(k.topCard);
  }
  rd.I16s(b.latestAnnouncement);
  for (SeatRecord& r : b.seats) ReadSeat(rd, r);
  for (auto& seat : b.tells) rd.I16s(seat);
  rd.I16s(b.fourSeat.words);
  rd.I16s(b.fourSeat.perSeatWord);
  for (auto& block : b.fourSeat.perSeatBlock) rd.I16s(block);
  for (auto& bytes : b.fourSeat.perSeatBytes) rd.Bytes(bytes);
  rd.I16s(b.fourSeat.solosPlayed);
  ReadAnnounceWords(rd, b.announce);
  rd.I16s(b.reserved);
  b.SetGame(game);
}

// Seat s has its block at s * kLogBytes, so the buffer needs kMaxSeats * kLogBytes bytes. A seat
// without a log gets zeros, which keeps the other blocks in place and leaves no old bytes in the
// buffer.
void WriteLogs(const CardBrain& brain, uint8_t* out) {
  for (int s = 0; s < kMaxSeats; ++s) {
    const uint8_t* log = brain.Log(s);
    if (log) std::memcpy(out + s * kLogBytes, log, kLogBytes);
    else std::memset(out + s * kLogBytes, 0, kLogBytes);
  }
}

void ReadLogs(CardBrain& brain, const uint8_t* in) {
  for (int s = 0; s < kMaxSeats; ++s) {
    // Asks for a log even where the stored block is all zeros, so a seat that had none when
    // written can have a zeroed one after reading. If no log is available, that seat is passed
    // over and the others still find their own blocks.
    uint8_t* log = brain.EnsureLog(s);
    if (log) std::memcpy(log, in + s * kLogBytes, kLogBytes);
  }
}

}  // namespace brain
