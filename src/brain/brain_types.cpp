/*
 * Adds up a hand's five suit ratings and keeps one process-wide record of internal errors. A
 * report updates the count and the stored tag before it calls the handler, so a handler can
 * already query both.
 */
#include "brain/brain_types.h"

#include <string>

namespace brain {

SuitEvaluation SumSuitEvaluations(const SuitEvaluation (&e)[kSuitSlots]) {
  SuitEvaluation sum;
  for (int s = 0; s < kSuitSlots; ++s) {
    const bool trump = s == kTrumpSuit;
    sum.sureTricks = static_cast<int16_t>(sum.sureTricks + e[s].sureTricks);
    // Integer division drops the remainder: a trump estimate of 47 adds 4.
    sum.sureFullTricks =
        static_cast<int16_t>(sum.sureFullTricks + (trump ? e[s].sureFullTricks / 10 : e[s].sureFullTricks));
    sum.likelyTricks = static_cast<int16_t>(sum.likelyTricks + e[s].likelyTricks);
    sum.likelyFullTricks = static_cast<int16_t>(
        sum.likelyFullTricks + (trump ? e[s].likelyFullTricks / 10 : e[s].likelyFullTricks));
  }
  return sum;
}

namespace {
InternalErrorHandler g_handler = nullptr;
uint32_t g_errorCount = 0;
std::string g_lastTag;
}  // namespace

void SetInternalErrorHandler(InternalErrorHandler handler) { g_handler = handler; }

void ReportInternalError(std::string_view tag) {
  ++g_errorCount;
  g_lastTag.assign(tag);
  if (g_handler) g_handler(tag);
}

uint32_t InternalErrorCount() { return g_errorCount; }
// The view points into g_lastTag, so the next report can invalidate it.
std::string_view LastInternalErrorTag() { return g_lastTag; }

}  // namespace brain
