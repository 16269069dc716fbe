// Geometry fault points: a hook refusing one operation makes exactly that call throw its code.
#include "kit/OdError.h"
#include "kit/OdFaultPoint.h"
#include "kit/OdGeLine2d.h"
#include "kit/OdGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Tags in the order the hook received them. It is global because the hook is a plain function; the
// test clears it before installing the hook.
std::vector<std::string> g_seen;

OdResult refuseInverse(const char* tag, const OdFaultValue&, void*) {
  g_seen.emplace_back(tag);
  // Only the inverse is refused; eOk lets other operations go ahead, which the parallel test
  // shows.
  return std::strcmp(tag, "OdGeMatrix3d::inverse") == 0 ? eSingularMatrix : eOk;
}

TEST(GeFaultPointTest, RefusedInverseThrowsOnce) {
  g_seen.clear();
  odSetFaultHook(&refuseInverse, nullptr);
  OdResult code = eOk;
  try {
    OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)).inverse();
  } catch (const OdError& error) {
    code = error.code();
  }
  const bool parallel =
      OdGeLine2d(OdGePoint2d(0, 0), OdGePoint2d(1, 0)).isParallelTo(OdGeLine2d(OdGePoint2d(0, 1), OdGePoint2d(2, 1)));
  // The hook is removed before the checks, so the last inverse below runs without it and the
  // recorded list stays at two tags.
  odSetFaultHook(nullptr, nullptr);
  EXPECT_EQ(code, eSingularMatrix);
  EXPECT_TRUE(parallel);
  EXPECT_EQ(g_seen, (std::vector<std::string>{"OdGeMatrix3d::inverse", "OdGeLinearEnt2d::isParallelTo"}));
  // Without a hook the same call succeeds.
  EXPECT_EQ(OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)).inverse().translation(), OdGeVector3d(-1, -2, -3));
}

}  // namespace
