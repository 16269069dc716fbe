// Process-wide switches (values at load, setter and getter agree) and the drafting settings kept in
// the application profile.
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvDraftingSettings.h"

#include "base/KvError.h"

#include "afx/test/AppFixture.h"

#include <gtest/gtest.h>

namespace {

struct BoolSwitch {
  const char* name;
  void (*set)(bool);
  bool (*get)();
  bool atLoad;
};

const BoolSwitch kBoolSwitches[] = {
    {"EnableOrderSelect", Kv::SetEnableOrderSelect, Kv::IsEnableOrderSelect, false},
    {"RegenUseDatabaseBound", Kv::setRegenUseDatabaseBound, Kv::isRegenUseDatabaseBound, true},
    {"MoveAttribText", Kv::SetIsMoveAttribText, Kv::IsMoveAttribText, true},
    {"CorrectReadProxyEntity", Kv::setCorrectReadProxyEntity, Kv::isCorrectReadProxyEntity, false},
    {"OpenNetworkFile", Kv::setOpenNetworkFile, Kv::isOpenNetworkFile, false},
    {"AlwaysTwinke", Kv::setAlwaysTwinke, Kv::isAlwaysTwinke, false},
    {"CallMtextOdaExplodeFragments", Kv::setCallMtextOdaExplodeFragments, Kv::isCallMtextOdaExplodeFragments, true},
    {"DynamicHighlight", Kv::initDynamicHighlight, Kv::isDynamicHighlight, false},
    {"ReadDwgExRecord", Kv::SetIsReadDwgExRecord, Kv::IsReadDwgExRecord, true},
    {"SupportEntHandle", Kv::SetIsSupportEntHandle, Kv::IsSupportEntHandle, true},
    {"ReadNamedObjectsDictionary", Kv::SetIsReadNamedObjectsDictionary, Kv::IsReadNamedObjectsDictionary, true},
    {"EnableCustomEntity", Kv::SetEnableCustomEntity, Kv::IsEnableCustomEntity, true},
    {"EnableUndo", Kv::SetIsEnableUndo, Kv::IsEnableUndo, false},
    {"EnableOleShow", Kv::SetEnableOleShow, Kv::IsEnableOleShow, false},
    {"UnlimitScale", Kv::SetIsUnlimitScale, Kv::IsUnlimitScale, false},
    {"UseNewTeigha", Kv::SetUseNewTeigha, Kv::IsUseNewTeigha, false},
    {"CorrectImageSize", Kv::SetIsCorrectImageSize, Kv::IsCorrectImageSize, true},
    {"DisableTarvoXCustomEntity", Kv::setDisableTarvoXCustomEntity, Kv::isDisableTarvoXCustomEntity, false},
};

TEST(SwitchesTest, ValuesAtLoadAndRoundTrips) {
  // A fresh data object holds the values at load; the process's switches are shared by every test.
  ArxData fresh;
  const ArxSwitches& atLoad = fresh.switches();
  EXPECT_EQ(atLoad.m_nDefaultDwgVersion, 33);  // AC1032
  EXPECT_EQ(atLoad.m_nReadContent, 0x11FFFF);
  EXPECT_EQ(atLoad.m_nMaxBoundaryCurveNum, 8000);
  EXPECT_EQ(atLoad.m_nDynToolTipTime, 1000);
  EXPECT_EQ(atLoad.m_nLimitDisplayObjectNumber, 0);
  EXPECT_TRUE(atLoad.m_bEnterRunPreCmd);
  EXPECT_TRUE(atLoad.m_bDrawLayoutBackground);
  EXPECT_FALSE(atLoad.m_bCorrectSamllHandle);  // a read keeps the file's entity handles
  EXPECT_TRUE(atLoad.m_bDynToolTip);
  EXPECT_TRUE(atLoad.m_bShowShortcutCommandString);
  EXPECT_FALSE(atLoad.m_bDisableAttribGrip);
  EXPECT_EQ(atLoad.m_pfnStartCommand, nullptr);
  EXPECT_EQ(fresh.icon(), nullptr);

  for (const BoolSwitch& s : kBoolSwitches) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.get(), s.atLoad);
    s.set(!s.atLoad);
    EXPECT_EQ(s.get(), !s.atLoad);
    s.set(s.atLoad);
  }
  Kv::setDefaultDwgVersion(27);
  EXPECT_EQ(Kv::defaultDwgVersion(), 27);
  Kv::setDefaultDwgVersion(atLoad.m_nDefaultDwgVersion);
}

TEST(SwitchesTest, SelectCountAndClearError) {
  const std::int32_t before = ArxData::current()->switches().m_nSelectCount;
  Kv::AddSelectCount();
  Kv::AddSelectCount();
  EXPECT_EQ(ArxData::current()->switches().m_nSelectCount, before + 2);

  Kv::ErrObj().Set2(u"broken");
  Kv::ClearError();
  EXPECT_TRUE(Kv::ErrObj().Get().IsEmpty());
}

TEST(DraftingSettingsTest, DefaultsWithAnEmptyProfile) {
  afx::test::AppFixture app;
  EXPECT_FALSE(Kv::GetDynInput());
  EXPECT_TRUE(Kv::GetDynTrace());
  EXPECT_EQ(Kv::GetAutoOsnap(), 0);
  EXPECT_DOUBLE_EQ(Kv::GetPolarAng(), 45.0);
  EXPECT_FALSE(Kv::GetGridMode());
  EXPECT_EQ(Kv::GetDefOsmode(), 16383);
  EXPECT_TRUE(app.writes().empty());
}

TEST(DraftingSettingsTest, WritesGoToTheProfile) {
  afx::test::AppFixture app;
  Kv::SetDynInput(true);
  Kv::SetDynTrace(false);
  Kv::SetAutoOsnap(37);
  Kv::SetPolarAng(30.25);
  Kv::SetGridMode(true);
  Kv::SetDefOsmode(5);

  EXPECT_TRUE(Kv::GetDynInput());
  EXPECT_FALSE(Kv::GetDynTrace());
  EXPECT_EQ(Kv::GetAutoOsnap(), 37);
  EXPECT_DOUBLE_EQ(Kv::GetPolarAng(), 30.25);
  EXPECT_TRUE(Kv::GetGridMode());
  EXPECT_EQ(Kv::GetDefOsmode(), 5);
  EXPECT_EQ(ArxData::current()->defOsmode(), 5);

  const auto writes = app.writes();
  ASSERT_EQ(writes.size(), 6u);
  const struct {
    PCXSTR section;
    PCXSTR entry;
    PCXSTR value;
  } expected[] = {
      {u"KvArx50", u"KvDynInputSet", u"1"},      {u"KvArx50", u"KvDynTraceSet", u"0"},
      {u"KvArx50", u"KvDynAutoOsnapSet", u"37"}, {u"KvArx50", u"KvPolarAngSet", u"30.250000"},
      {u"KvArx50", u"KvGridModeSet", u"1"},      {u"TARVO_ARXDATA", u"TARVO_DEFOSMODE", u"5"},
  };
  for (std::size_t i = 0; i < writes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(writes[i].section, CString(expected[i].section));
    EXPECT_EQ(writes[i].entry, CString(expected[i].entry));
    EXPECT_EQ(writes[i].value, CString(expected[i].value));
  }
}

TEST(DraftingSettingsTest, OnlyAStoredOneReadsAsTrue) {
  afx::test::AppFixture app;
  app.seed(u"KvArx50", u"KvDynInputSet", 2);
  app.seed(u"KvArx50", u"KvDynTraceSet", 2);
  app.seed(u"KvArx50", u"KvGridModeSet", -1);
  app.seed(u"KvArx50", u"KvPolarAngSet", u"not a number");
  EXPECT_FALSE(Kv::GetDynInput());
  EXPECT_FALSE(Kv::GetDynTrace());
  EXPECT_FALSE(Kv::GetGridMode());
  EXPECT_DOUBLE_EQ(Kv::GetPolarAng(), 0.0);  // _wtof of a text without a number
}

TEST(DraftingSettingsTest, WithoutAnApplicationObject) {
  afx::test::AppFixture none(afx::test::AppFixture::NoApp);
  EXPECT_EQ(Kv::GetDefOsmode(), 0);
  EXPECT_DOUBLE_EQ(Kv::GetPolarAng(), 45.0);
  EXPECT_TRUE(Kv::GetDynTrace());
  Kv::SetDynInput(true);  // nowhere to keep it
  EXPECT_FALSE(Kv::GetDynInput());
}

}  // namespace
