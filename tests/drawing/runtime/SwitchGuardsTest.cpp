// Scoped guards of the process-wide switches: set-and-reset guards end at 0 whatever came before;
// save-and-restore guards bring back the earlier value; the regeneration time limit is reachable
// only while its guard lives.
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "base/KvOutTimeControl.h"

#include <gtest/gtest.h>

namespace {

ArxSwitches& switches() { return ArxData::current()->switches(); }

template <class Guard>
void expectSetThenReset(std::uint8_t ArxSwitches::*field, const char* name) {
  SCOPED_TRACE(name);
  switches().*field = 0;
  {
    Guard outer;
    EXPECT_EQ(switches().*field, 1);
    {
      Guard inner;
      EXPECT_EQ(switches().*field, 1);
    }
    EXPECT_EQ(switches().*field, 0);  // the inner guard ends the switch
  }
  EXPECT_EQ(switches().*field, 0);
}

TEST(SwitchGuardsTest, SetAndResetGuards) {
  expectSetThenReset<KvSetFastReading>(&ArxSwitches::m_nFastReading, "KvSetFastReading");
  expectSetThenReset<KvSetCallReadOpt>(&ArxSwitches::m_nCallReadOpt, "KvSetCallReadOpt");
  expectSetThenReset<KvSetDraging>(&ArxSwitches::m_nDraging, "KvSetDraging");
  expectSetThenReset<CKvFastIntersectWith>(&ArxSwitches::m_nFastIntersectWith, "CKvFastIntersectWith");
  expectSetThenReset<CDisabledBrowseAssert_KcDbDimension_transformBy>(
      &ArxSwitches::m_nDimensionTransformBy, "CDisabledBrowseAssert_KcDbDimension_transformBy");
}

TEST(SwitchGuardsTest, RegenTimeOutLivesWithItsGuard) {
  KvOutTimeControl expired(0, true);
  KvOutTimeControl disabled(0, false);
  EXPECT_FALSE(CSetRegenTimeOut::isTimeOut());
  {
    CSetRegenTimeOut guard(&disabled);
    EXPECT_FALSE(CSetRegenTimeOut::isTimeOut());
  }
  {
    CSetRegenTimeOut::setTimeOutReturn();
    CSetRegenTimeOut guard(&expired);
    EXPECT_FALSE(guard.isTimeOutReturn());  // cleared by the constructor
    // A limit of 0 ms is out once the tick count moves.
    while (!expired.isOutTime()) {
    }
    EXPECT_TRUE(CSetRegenTimeOut::isTimeOut());
    CSetRegenTimeOut::setTimeOutReturn();
    EXPECT_TRUE(guard.isTimeOutReturn());
  }
  EXPECT_FALSE(CSetRegenTimeOut::isTimeOut());
  EXPECT_FALSE(CSetRegenTimeOut::s_isTimeOuReturn);
}

TEST(SwitchGuardsTest, SaveAndRestoreGuards) {
  for (bool before : {false, true}) {
    SCOPED_TRACE(before);
    Kv::SetDisplayBlockOnClosedLayer(before);
    {
      KvSetDisplayBlockOnClosedLayer guard;
      Kv::SetDisplayBlockOnClosedLayer(!before);
      EXPECT_EQ(switches().m_bDisplayBlockOnClosedLayer, !before);
    }
    EXPECT_EQ(switches().m_bDisplayBlockOnClosedLayer, before);

    KvSetWorddrawBlockAttrib::set(before);
    {
      KvSetWorddrawBlockAttrib guard;
      KvSetWorddrawBlockAttrib::set(!before);
      EXPECT_EQ(KvSetWorddrawBlockAttrib::isOn(), !before);
    }
    EXPECT_EQ(KvSetWorddrawBlockAttrib::isOn(), before);

    CSetCommandStackAddNewObjectOption::set(before);
    {
      CSetCommandStackAddNewObjectOption guard;
      CSetCommandStackAddNewObjectOption::set(!before);
    }
    EXPECT_EQ(CSetCommandStackAddNewObjectOption::isOn(), before);
  }
  Kv::SetDisplayBlockOnClosedLayer(false);
  KvSetWorddrawBlockAttrib::set(false);
  CSetCommandStackAddNewObjectOption::set(true);
}

TEST(SwitchGuardsTest, DimensionDragAndBlockIntersection) {
  EXPECT_EQ(CSetDimDragStatus::first(), 0);
  EXPECT_EQ(CSetDimDragStatus::second(), 1);
  {
    CSetDimDragStatus outer(5, 6);
    {
      CSetDimDragStatus inner(7, 8);
      EXPECT_EQ(CSetDimDragStatus::first(), 7);
    }
    EXPECT_EQ(CSetDimDragStatus::first(), 5);
    EXPECT_EQ(CSetDimDragStatus::second(), 6);
  }
  EXPECT_EQ(CSetDimDragStatus::first(), 0);
  EXPECT_EQ(CSetDimDragStatus::second(), 1);

  EXPECT_FALSE(KvSetBlockintersectBlock::isOn());
  {
    KvSetBlockintersectBlock outer;
    { KvSetBlockintersectBlock inner; }
    EXPECT_TRUE(KvSetBlockintersectBlock::isOn());  // restored to the outer guard's value
  }
  EXPECT_FALSE(KvSetBlockintersectBlock::isOn());
}

}  // namespace
