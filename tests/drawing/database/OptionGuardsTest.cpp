// Scoped guards of the object layer's switches: each restores exactly what it found, so nested
// guards end in the right order; the close-option guard acts only when animation is not running;
// server mode reaches the base library too; the graphics-update guard works on one database.
#include "drawing/database/KvOptionGuards.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/runtime/ArxData.h"

#include "base/KvBaseDll.h"

#include "kernel/core/KvAnimationStatus.h"

#include <gtest/gtest.h>

namespace {

ArxSwitches& switches() { return ArxData::current()->switches(); }

// Works for guards that can be made without arguments. The switch is named by a member pointer,
// and whileOn is the value it must have for as long as a guard exists.
template <class Guard>
void expectNestedGuard(bool ArxSwitches::*field, bool whileOn, const char* name) {
  SCOPED_TRACE(name);
  const bool start = switches().*field;
  // If the switch already had the guarded value, a guard that did nothing would pass the checks
  // below.
  EXPECT_NE(start, whileOn) << "start value";
  {
    Guard outer;
    EXPECT_EQ(switches().*field, whileOn);
    {
      Guard inner;
      EXPECT_EQ(switches().*field, whileOn);
    }
    // A guard that wrote a fixed value at its end, instead of the one it found, would switch the
    // setting back here, while the outer guard is still alive.
    EXPECT_EQ(switches().*field, whileOn);  // the inner guard restores what it found
  }
  EXPECT_EQ(switches().*field, start);
}

TEST(OptionGuardsTest, NestedGuardsRestoreWhatTheyFound) {
  expectNestedGuard<CDisableAssertWrite>(&ArxSwitches::m_bAssertWrite, false, "CDisableAssertWrite");
  expectNestedGuard<CDisableAssertRead>(&ArxSwitches::m_bAssertRead, false, "CDisableAssertRead");
  expectNestedGuard<CDisablOpenNotify>(&ArxSwitches::m_bOpenNotify, false, "CDisablOpenNotify");
  expectNestedGuard<CDisableOpenProtect>(&ArxSwitches::m_bOpenProtectOff, true, "CDisableOpenProtect");
  expectNestedGuard<CDisableSetDefValForAddObject>(&ArxSwitches::m_bSetDefValForAddObject, false,
                                                   "CDisableSetDefValForAddObject");
  expectNestedGuard<CDesableNodifyObjectModify>(&ArxSwitches::m_bNodifyObjectModifyOff, true,
                                                "CDesableNodifyObjectModify");
  expectNestedGuard<CDesablenvisibleToSpace>(&ArxSwitches::m_bInvisibleToSpace, false, "CDesablenvisibleToSpace");
  expectNestedGuard<CDisableCommandStackAddNewObjectOption>(&ArxSwitches::m_bCommandStackAddNewObject, false,
                                                            "CDisableCommandStackAddNewObjectOption");
  expectNestedGuard<CDisableCloseOption>(&ArxSwitches::m_bCloseOption, false, "CDisableCloseOption");
}

TEST(OptionGuardsTest, ServerModeReachesTheBaseLibraryAndTakesTheSavedValueBack) {
  ASSERT_FALSE(CEnableServeMode::isServerMode());
  // The two libraries now disagree: the base says true, the drawing library false. That shows
  // which of the two values a guard saves.
  Kv::setServerMode(true);  // set directly, behind the drawing library's back
  {
    CEnableServeMode outer;
    {
      CEnableServeMode inner;
      EXPECT_TRUE(CEnableServeMode::isServerMode());
    }
    EXPECT_TRUE(CEnableServeMode::isServerMode());
    EXPECT_TRUE(Kv::isServerMode());
  }
  EXPECT_FALSE(CEnableServeMode::isServerMode());
  // The outer guard saved the drawing library's false and gives it to both, so the true set
  // directly in the base library is gone.
  EXPECT_FALSE(Kv::isServerMode());
}

TEST(OptionGuardsTest, AutoUpdateGraphicsOfOneDatabase) {
  KcDbDatabase database(false);
  KcDbDatabase other(false);
  ASSERT_TRUE(database.GetImp()->IsAutoUpdateGraphics());
  {
    CNoAutoUpdateGraphicsManager outer(&database);
    EXPECT_FALSE(database.GetImp()->IsAutoUpdateGraphics());
    EXPECT_TRUE(other.GetImp()->IsAutoUpdateGraphics());
    // Guards end in reverse order: first the one without a database, which does nothing, then the
    // inner one, which restores false, and last the outer one, which restores true.
    CNoAutoUpdateGraphicsManager inner(&database);
    CNoAutoUpdateGraphicsManager none(nullptr);
  }
  EXPECT_TRUE(database.GetImp()->IsAutoUpdateGraphics());
}

TEST(OptionGuardsTest, CloseOptionGuardMadeDuringAnimationChangesNothing) {
  KvAnimationStatus* animation = KvAnimationStatus::Instance();
  animation->IintAnimation();
  // Running takes both steps, the set-up call and drawing switched on. The last part of the test
  // has the first without the second.
  animation->SetAnimationDraw(true);
  ASSERT_TRUE(animation->IsAnimation());
  {
    CDisableCloseOption guard;
    EXPECT_TRUE(switches().m_bCloseOption);
    animation->SetAnimationDraw(false);  // stopped meanwhile: the end changes nothing either
    // Set by hand to the opposite of what the guard found. A guard that restored at its end would
    // turn it back to true, so the false seen after the scope proves that it leaves the switch
    // alone.
    switches().m_bCloseOption = false;
  }
  EXPECT_FALSE(switches().m_bCloseOption);
  // Undoes the change made by hand, so that the second guard starts from the normal value.
  switches().m_bCloseOption = true;
  {
    CDisableCloseOption guard;  // supported but suspended: not running
    EXPECT_FALSE(switches().m_bCloseOption);
  }
  EXPECT_TRUE(switches().m_bCloseOption);
  // The animation status is a shared instance, so it is reset for the tests that follow.
  animation->Reset();
}

}  // namespace
