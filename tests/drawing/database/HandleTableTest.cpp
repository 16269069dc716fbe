// The handle table: which handles it takes, how it counts (carry at 2^31), and how it searches
// for a free handle once a temporary-range handle has been entered.
#include "drawing/database/KcDbHandleTable.h"

#include "drawing/runtime/ArxData.h"

#include <gtest/gtest.h>

namespace {

KcDbObjectId idOf(std::int64_t value) {
  KcDbObjectId id;
  id.setFromOldId(value);
  return id;
}

KcDbHandle handle(std::uint32_t high, std::uint32_t low) { return KcDbHandle(low, high); }

}  // namespace

TEST(HandleTableTest, EntersValidHandlesOnceAndRaisesTheMaximum) {
  KcDbHandleTable table;
  EXPECT_TRUE(table.addHandle(KcDbHandle::kInvalidHandle, idOf(1)));
  EXPECT_EQ(table.size(), 0u);
  EXPECT_FALSE(table.addHandle(KcDbHandle(), idOf(2)));
  EXPECT_TRUE(table.addHandle(handle(0, 0x2000), idOf(3)));
  EXPECT_FALSE(table.addHandle(handle(0, 0x2000), idOf(4)));  // already present
  EXPECT_EQ(table.getObjectId(handle(0, 0x2000)), idOf(3));
  EXPECT_EQ(table.currentMaxLow(), 0x2000u);

  EXPECT_TRUE(table.addHandle(handle(0, 0x10), idOf(5)));  // below the maximum: kept as it is
  EXPECT_EQ(table.currentMaxLow(), 0x2000u);
  EXPECT_TRUE(table.addHandle(handle(2, 0x1), idOf(6)));  // high words compare first
  EXPECT_EQ(table.currentMaxHigh(), 2u);
  EXPECT_EQ(table.currentMaxLow(), 1u);
  EXPECT_FALSE(table.isSearching());

  table.eraseHandle(handle(0, 0x2000));
  EXPECT_TRUE(table.getObjectId(handle(0, 0x2000)).isNull());
  table.eraseHandle(KcDbHandle());  // nothing to do
  EXPECT_EQ(table.size(), 2u);
}

TEST(HandleTableTest, CountsUpAndCarriesAtTwoToThe31) {
  KcDbHandleTable table;
  EXPECT_EQ(table.allocHandle(), handle(0, 0x1301));
  EXPECT_EQ(table.allocHandle(), handle(0, 0x1302));
  EXPECT_EQ(table.size(), 0u);  // allocation does not enter the handle

  struct Case {
    std::uint32_t low;
    std::uint32_t high;
    KcDbHandle next;
  } const cases[] = {
      {0x7FFFFFFEu, 0, handle(0, 0x7FFFFFFFu)},
      {0x7FFFFFFFu, 0, handle(1, 0)},
      {0x7FFFFFFFu, 7, handle(8, 0)},
      // A low word above 2^31 - 1 only comes from an entered handle; it carries as well instead of
      // wrapping to a smaller handle (0:0 would be the null handle).
      {0xFFFFFFFFu, 0, handle(1, 0)},
      {0x90000000u, 3, handle(4, 0)},
  };
  for (const Case& c : cases) {
    table.setCurrentMax(c.low, c.high);
    EXPECT_EQ(table.allocHandle(), c.next) << std::hex << c.high << ":" << c.low;
  }
}

TEST(HandleTableTest, TemporaryRangeHandleSwitchesToSearching) {
  KcDbHandleTable table;
  ASSERT_TRUE(table.addHandle(handle(0, 0x101), idOf(1)));
  ASSERT_TRUE(table.addHandle(handle(0, 0x102), idOf(2)));
  table.setCurrentMax(0x100, 0);
  EXPECT_EQ(table.allocHandle(), handle(0, 0x101));  // counting: no look at the map

  table.setCurrentMax(0x100, 0);
  ASSERT_TRUE(table.addHandle(handle(15, 0x10), idOf(3)));
  EXPECT_TRUE(table.isSearching());
  EXPECT_EQ(table.currentMaxLow(), 0x100u);          // a temporary-range handle leaves the maximum alone
  EXPECT_EQ(table.allocHandle(), handle(0, 0x103));  // skips both handles present
  EXPECT_EQ(table.currentMaxLow(), 0x103u);
}

TEST(HandleTableTest, NoHandlesWhileAllocationIsSwitchedOff) {
  KcDbHandleTable table;
  ArxData::current()->switches().m_bNoHandleAlloc = true;
  EXPECT_TRUE(table.allocHandle().isNull());
  EXPECT_EQ(table.currentMaxLow(), 0x1300u);
  ArxData::current()->switches().m_bNoHandleAlloc = false;
  EXPECT_EQ(table.allocHandle(), handle(0, 0x1301));
}
