// The snap unit kept in the application profile as two "%lf" texts.
#include "drawing/runtime/KvDraftingSettings.h"

#include "afx/test/AppFixture.h"
#include "geometry/KcGePoint2d.h"

#include <gtest/gtest.h>

namespace {

TEST(SnapUnitTest, DefaultAndRoundTripToSixDecimals) {
  afx::test::AppFixture app;
  KcGePoint2d unit = Kv::GetSnapUnit();
  EXPECT_DOUBLE_EQ(unit.x, 10.0);
  EXPECT_DOUBLE_EQ(unit.y, 10.0);

  Kv::SetSnapUnit(KcGePoint2d(2.5, 0.1234567));
  unit = Kv::GetSnapUnit();
  EXPECT_DOUBLE_EQ(unit.x, 2.5);
  EXPECT_DOUBLE_EQ(unit.y, 0.123457);
  const auto writes = app.writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].entry, CString(u"KvSnapUnitSetX"));
  EXPECT_EQ(writes[0].value, CString(u"2.500000"));
  EXPECT_EQ(writes[1].entry, CString(u"KvSnapUnitSetY"));
}

}  // namespace
