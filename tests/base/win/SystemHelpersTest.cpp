// The system helpers the base library exports to the drawing library (the command-bars kit compiles the
// same helpers for itself; its tests cover the module and version helpers).
#include "afx/cmdbars/KvSystemHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(BaseSystemHelpers, WorkAreaIsTheMonitorsUnderTheCursor) {
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Under Wine's headless display there is one monitor: wherever the cursor is, its work area is the
  // primary one.
  for (POINT at : {POINT{5, 5}, POINT{work.right - 3, work.bottom - 3}}) {
    ::SetCursorPos(at.x, at.y);
    const CRect area = MyMultiMonitor.GetWorkArea();
    EXPECT_EQ(area, CRect(work)) << at.x << "," << at.y;
    EXPECT_GE(area.right, 10) << "the tooltip replaces limits below 10";
  }
}

}  // namespace
