// KvTmpGraphUnitCount: process-wide counters (UI thread only), live while a scope is open.
#include "kernel/core/KvTmpGraphUnitCount.h"

#include <cstdint>

namespace {

// One instance serves the whole process; `depth` counts the open scopes and decides whether the
// other two fields mean anything.
struct Budget {
  int depth = 0;
  int64_t lines = 0;
  int64_t dashed = 0;
};

Budget& TheBudget() {
  static Budget budget;  // trivially destructible
  return budget;
}

}  // namespace

KvTmpGraphUnitCount::KvTmpGraphUnitCount() {
  Budget& b = TheBudget();
  if (b.depth++ == 0) {
    b.lines = 0;
    b.dashed = 0;
  }
}

// The counts are left as they are; the next outermost constructor zeroes them.
KvTmpGraphUnitCount::~KvTmpGraphUnitCount() { --TheBudget().depth; }

bool KvTmpGraphUnitCount::IsInPolylineWidthLineNum() {
  const Budget& b = TheBudget();
  // The test looks only at what was counted before, so one addition can overshoot: at 19999 the
  // answer is still true, and adding 5 leaves 20004, after which it is false.
  return b.depth == 0 || b.lines < kMaxPolylineWidthLineNum;
}

void KvTmpGraphUnitCount::AddPolylineWidthLineNum(int n) {
  Budget& b = TheBudget();
  if (b.depth > 0) {
    b.lines += n;
  }
}

bool KvTmpGraphUnitCount::IsInPolylineWidthDashedLineNum() {
  const Budget& b = TheBudget();
  return b.depth == 0 || b.dashed < kMaxPolylineWidthDashedLineNum;
}

void KvTmpGraphUnitCount::AddPolylineWidthDashedLineNum(int n) {
  Budget& b = TheBudget();
  if (b.depth > 0) {
    b.dashed += n;
  }
}
