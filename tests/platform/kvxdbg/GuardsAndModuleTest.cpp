// The scoped helpers (object snap off, a system variable set, an entity highlighted) restoring the
// exact values before them when nested and when the caller leaves by an exception, and the module
// entry: it unlocks its own packet while loading; on Windows the loader loads the real module.
#include "kvxdbg/KvKvxDbgEntry.h"
#include "kvxdbg/KvxDbgGuards.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcRxAppPacket.h"
#include "drawing/runtime/KcRxDictionary.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KvModuleApi.h"
#include "drawing/runtime/KvRxClassApi.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/platform/kvxdbg/PromptFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class GuardsTest : public KvxDbgPromptFixture {
 protected:
  bool isHighlighted(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity.openStatus() == Kcad::eOk && entity->isHightlight();
  }
};

constexpr std::int32_t kOsnapOff = 0x02;

}  // namespace

TEST_F(GuardsTest, SnapSwitchRestoresTheExactStatusWhenNested) {
  // Two starting states: snap on, and snap already off (its bit must stay set afterwards).
  for (const std::int32_t before : {0x18, 0x18 | kOsnapOff}) {
    SCOPED_TRACE(before);
    vars()->SetSysVar(u"GETPOINTESTATUS", before, true);
    setIntVar(u"OSMODE", 37);
    {
      KvxDbgTmpDisableSnap outer;
      EXPECT_EQ(intVar(u"GETPOINTESTATUS"), before | kOsnapOff);
      {
        KvxDbgTmpDisableSnap inner;
        EXPECT_EQ(intVar(u"GETPOINTESTATUS"), before | kOsnapOff);
      }
      EXPECT_EQ(intVar(u"GETPOINTESTATUS"), before | kOsnapOff);
      EXPECT_EQ(intVar(u"OSMODE"), 37);  // the running mode itself is not touched
    }
    EXPECT_EQ(intVar(u"GETPOINTESTATUS"), before);
  }
  // A prompt under the switch runs with snap off.
  vars()->SetSysVar(u"GETPOINTESTATUS", 0, true);
  std::int32_t during = -1;
  {
    KvxDbgTmpDisableSnap off;
    KvxDbgUiPrPoint inner(u"\n拾取闭合区域内部点", nullptr);
    inner.setDynamicInputType(2);
    run([&](KvScriptedInput& s) { s.Call([&] { during = intVar(u"GETPOINTESTATUS"); }).Click(10, 10); },
        [&] { return inner.go(); });
  }
  EXPECT_EQ(during & kOsnapOff, kOsnapOff);
  EXPECT_EQ(intVar(u"GETPOINTESTATUS") & kOsnapOff, 0);
}

TEST_F(GuardsTest, SetVarRestoresNestedValuesAndAfterAnException) {
  setIntVar(u"OSMODE", 37);
  setIntVar(u"ORTHOMODE", 1);
  {
    KvxDbgTempSetVar outer(u"OSMODE", 512);
    EXPECT_EQ(intVar(u"OSMODE"), 512);
    {
      KvxDbgTempSetVar inner(u"osmode", 0);
      KvxDbgTempSetVar ortho(u"ORTHOMODE", 0);
      EXPECT_EQ(intVar(u"OSMODE"), 0);
      EXPECT_EQ(intVar(u"ORTHOMODE"), 0);
    }
    EXPECT_EQ(intVar(u"OSMODE"), 512);
    EXPECT_EQ(intVar(u"ORTHOMODE"), 1);
  }
  EXPECT_EQ(intVar(u"OSMODE"), 37);

  EXPECT_THROW(
      {
        KvxDbgTempSetVar osmode(u"OSMODE", 512);
        KvxDbgTempSetVar ortho(u"ORTHOMODE", 0);
        KvxDbgTmpDisableSnap snap;
        throw std::runtime_error("caller failed");
      },
      std::runtime_error);
  EXPECT_EQ(intVar(u"OSMODE"), 37);
  EXPECT_EQ(intVar(u"ORTHOMODE"), 1);
  EXPECT_EQ(intVar(u"GETPOINTESTATUS") & kOsnapOff, 0);

  // A name that is no integer variable changes nothing.
  { KvxDbgTempSetVar unknown(u"NOSUCHVARIABLE", 3); }
  { KvxDbgTempSetVar none(nullptr, 3); }
  EXPECT_EQ(intVar(u"OSMODE"), 37);
}

TEST_F(GuardsTest, HighlightLastsAsLongAsTheGuard) {
  const KcDbObjectId line =
      kvtest::appendEntity(m_doc.DataBase()->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0)));
  EXPECT_FALSE(isHighlighted(line));
  {
    KvxDbgHighlightEntity on(line);
    EXPECT_TRUE(isHighlighted(line));
  }
  EXPECT_FALSE(isHighlighted(line));
  try {
    KvxDbgHighlightEntity on(line);
    EXPECT_TRUE(isHighlighted(line));
    throw std::runtime_error("caller failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(isHighlighted(line));
  { KvxDbgHighlightEntity nothing{KcDbObjectId()}; }  // does not open: nothing happens
}

TEST_F(GuardsTest, EntryUnlocksItsOwnPacketWhileLoading) {
  KcRxAppPacket packet{nullptr, &kcrxEntryPoint, 1};
  EXPECT_EQ(kcrxEntryPoint(kLoadModule, &packet), 0);
  EXPECT_EQ(packet.bLocked, 0);
  EXPECT_EQ(kcrxEntryPoint(kUnloadModule, &packet), 0);
}

#if defined(_WIN32)
TEST_F(GuardsTest, StartUpLoadsTheModuleThroughTheLoader) {
  // The module lies beside the test program (the kernel's search folder).
  ASSERT_TRUE(Kv::kcrxLoadModule(u"KvKvxDbg", false, false));
  KcRxDynamicLinker* linker = KcRxDynamicLinker::cast(Kv::kcrxSysRegistry()->at(kKcRxDynamicLinkerKey));
  ASSERT_NE(linker, nullptr);
  EXPECT_TRUE(linker->isModuleLoaded(u"KvKvxDbg"));
  EXPECT_FALSE(linker->isModuleLocked(u"KvKvxDbg"));
  EXPECT_TRUE(Kv::kcrxUnloadModule(u"KvKvxDbg", false));
  EXPECT_FALSE(linker->isModuleLoaded(u"KvKvxDbg"));
}
#endif
