// KvTmpGraphUnitCount: the scoped budgets of one regeneration for wide-polyline units and dashed
// wide-polyline units. Nested scopes share the outermost one's counts; outside any scope both
// budgets are always open.
#pragma once

#include "kernel/core/KvKernelExport.h"

class KVKERNEL52_API KvTmpGraphUnitCount {
 public:
  enum Limits { kMaxPolylineWidthLineNum = 20000, kMaxPolylineWidthDashedLineNum = 2000 };

  KvTmpGraphUnitCount();
  ~KvTmpGraphUnitCount();
  KvTmpGraphUnitCount(const KvTmpGraphUnitCount&) = delete;
  KvTmpGraphUnitCount& operator=(const KvTmpGraphUnitCount&) = delete;

  static bool IsInPolylineWidthLineNum();
  static void AddPolylineWidthLineNum(int n);
  static bool IsInPolylineWidthDashedLineNum();
  static void AddPolylineWidthDashedLineNum(int n);
};
