// The selection facade: its switches with a control and with null, extended-grip kinds, colours and
// blink settings, excluded layers, clearing, adding to and removing from a control's selection, the
// fast crossing query with a class filter, the selection tool's switch, and the kernel's request to
// clear a document's selection.
#include "control/api/COcxDlg.h"
#include "control/api/KernelInterface.h"
#include "control/api/TarvoSelectionApi.h"
#include "control/window/COcxDoc.h"
#include "tests/control/view/ViewToolsTestKit.h"

#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"

#include "kernel/core/KvKernelKv.h"

#include <gtest/gtest.h>

namespace {

using viewtest::Ids;
using viewtest::Shape;
using SelectionApiTest = viewtest::ViewToolsFixture;

TEST_F(SelectionApiTest, SwitchesTakeTheControlsDocumentOrTheDefaultAndAnswerTheOldValue) {
  struct Row {
    const char* name;
    int (*set)(COcxDlg*, int);
    bool (COcxDoc::*get)() const;
    bool TarvoData::*process;
  };
  const Row rows[] = {
      {"grips", &Tarvo::EnableGripPoint, &COcxDoc::IsGripPointEnabled, &TarvoData::m_gripPoint},
      {"extended grips", &Tarvo::EnableExGripPoint, &COcxDoc::IsExGripPointEnabled, &TarvoData::m_exGripPoint},
      {"single selection", &Tarvo::EnableSingleSelection, &COcxDoc::IsSingleSelection, &TarvoData::m_singleSelection},
      {"delete key", &Tarvo::EnableDeleteKey, &COcxDoc::IsDeleteKeyEnabled, &TarvoData::m_deleteKey},
      {"extended-grip frame", &Tarvo::SetDrawExGripFrame, &COcxDoc::IsDrawExGripFrame, &TarvoData::m_drawExGripFrame},
  };
  TarvoData& data = Tarvo52::Data();
  for (const Row& row : rows) {
    const bool processBefore = data.*row.process;
    const bool docBefore = (Doc()->*row.get)();
    EXPECT_EQ(row.set(nullptr, !processBefore), processBefore ? 1 : 0) << row.name;
    EXPECT_EQ(data.*row.process, !processBefore) << row.name;
    EXPECT_EQ((Doc()->*row.get)(), docBefore) << row.name << ": the existing control keeps its value";
    EXPECT_EQ(row.set(m_control, !docBefore), docBefore ? 1 : 0) << row.name;
    EXPECT_EQ((Doc()->*row.get)(), !docBefore) << row.name;
    EXPECT_EQ(row.set(m_control, 7), docBefore ? 0 : 1) << row.name << ": any non-zero is on";
    EXPECT_TRUE((Doc()->*row.get)()) << row.name;
    row.set(m_control, docBefore);
    data.*row.process = processBefore;
  }
}

TEST_F(SelectionApiTest, ProcessValuesGripKindsColoursAndBlinkSettings) {
  TarvoData& data = Tarvo52::Data();
  const std::set<std::int32_t> kinds = data.m_exGripSet;
  data.m_exGripSet.clear();
  EXPECT_TRUE(Tarvo::IsExGripEnabled(3) && Tarvo::IsExGripEnabled(40)) << "no kind named: all enabled";
  Tarvo::EnableExGrip(3);
  Tarvo::EnableExGrip(3);
  EXPECT_EQ(data.m_exGripSet.size(), 1u);
  EXPECT_TRUE(Tarvo::IsExGripEnabled(3));
  EXPECT_FALSE(Tarvo::IsExGripEnabled(40));
  data.m_exGripSet = kinds;

  const bool autoClear = data.m_autoClearSelect;
  EXPECT_EQ(Tarvo::AutoClearSelectStatus(!autoClear), autoClear);
  EXPECT_EQ(Tarvo::AutoClearSelectStatus(autoClear), !autoClear);

  Tarvo::SetGripColor(RGB(1, 2, 3));
  Tarvo::SetExGripColor(RGB(4, 5, 6));
  EXPECT_EQ(data.m_gripColor, RGB(1, 2, 3));
  EXPECT_EQ(data.m_exGripColor, RGB(4, 5, 6));
  Tarvo::SetGripColor(RGB(0, 63, 255));
  Tarvo::SetExGripColor(RGB(191, 96, 0));
  const COLORREF select = Kv::GetSelectColor();
  Tarvo::SetSelectColor(RGB(9, 8, 7));
  EXPECT_EQ(Kv::GetSelectColor(), RGB(9, 8, 7));
  Tarvo::SetSelectColor(select);
  const int grip = Kv::GripRectWdith();
  Tarvo::setGripWidth(9);
  EXPECT_EQ(Kv::GripRectWdith(), 9);
  Tarvo::setGripWidth(grip);

  const std::vector<unsigned long> colours = Kv::GetTwinkeColor();
  Tarvo::SetTwinkeColor({RGB(255, 0, 0), RGB(0, 0, 255)});
  EXPECT_EQ(Kv::GetTwinkeColor(), (std::vector<unsigned long>{RGB(255, 0, 0), RGB(0, 0, 255)}));
  Tarvo::SetTwinkeColor(colours);
  const std::int32_t period = data.m_twinkleTime;
  Tarvo::SetTwinkeTime(5);
  EXPECT_EQ(data.m_twinkleTime, period) << "below 10 ms is ignored";
  Tarvo::SetTwinkeTime(10);
  EXPECT_EQ(data.m_twinkleTime, 10);
  Tarvo::SetTwinkeTime(period);

  Tarvo::SetDisableSelectLayer(u"doors;Walls");
  EXPECT_TRUE(data.IsDisableSelectLayer(u"DOORS"));
  EXPECT_TRUE(data.IsDisableSelectLayer(u"walls"));
  Tarvo::SetDisableSelectLayer(u"windows");
  EXPECT_FALSE(data.IsDisableSelectLayer(u"doors")) << "the new list replaces the old";
  Tarvo::SetSelectLockLayer(false);
  EXPECT_FALSE(data.m_selectLockLayer);
  Tarvo::SetSelectLockLayer(true);
}

TEST_F(SelectionApiTest, AddingRemovingAndClearingTheSelection) {
  const KcDbObjectId a = Add(Shape::Line({10, 10}, {20, 10}));
  const KcDbObjectId b = Add(Shape::Line({10, 20}, {20, 20}));
  const KcDbObjectId erased = Add(Shape::Line({10, 30}, {20, 30}));
  {
    KcDbObjectPointer<KcDbEntity> entity(erased, KcDb::kForWrite);
    ASSERT_EQ(entity->erase(), Kcad::eOk);
  }
  Regen();
  KcArray<KcDbObjectId> ids;
  EXPECT_EQ(Tarvo::AddCurrentSelect(m_control, ids, 1, 1), 0) << "no ids";
  for (const KcDbObjectId& id : {a, erased, KcDbObjectId(), b}) {
    ids.append(id);
  }
  m_events.events.clear();
  EXPECT_EQ(Tarvo::AddCurrentSelect(nullptr, ids, 1, 1), 1) << "null: the active document's control";
  EXPECT_EQ(Current(), (Ids{a, b}));
  EXPECT_EQ(m_tool->Selected(), (Ids{a, b}));
  EXPECT_TRUE(Highlighted(a) && Highlighted(b));
  EXPECT_EQ(m_grips.owners, (Ids{a, b}));
  ASSERT_EQ(m_events.events.size(), 1u);
  EXPECT_EQ(m_events.events[0].changed, (Ids{a, b})) << "erased and missing ids are skipped";
  EXPECT_TRUE(m_events.events[0].added);

  KcArray<KcDbObjectId> one;
  one.append(a);
  EXPECT_EQ(Tarvo::RemoveCurrentSelect(m_control, KcArray<KcDbObjectId>(), 1), 0);
  EXPECT_EQ(Tarvo::RemoveCurrentSelect(m_control, one, 1), 1);
  EXPECT_EQ(Current(), Ids{b});
  EXPECT_FALSE(Highlighted(a));
  EXPECT_EQ(m_grips.owners, Ids{b});

  EXPECT_EQ(Tarvo::ClearCurrentSelect(m_control, 1), 1);
  EXPECT_TRUE(Current().empty());
  EXPECT_TRUE(m_tool->Selected().empty());
  EXPECT_FALSE(Highlighted(b));
  EXPECT_EQ(m_events.events.back().changed, Ids{b});
  EXPECT_FALSE(m_events.events.back().added);
}

// The kernel's request to take a document's selection down reaches that control's selection tool;
// without a document it is the current control's; a document of no control has nothing to clear.
TEST_F(SelectionApiTest, TheKernelClearsTheSelectionOfTheDocumentsControl) {
  const KcDbObjectId a = Add(Shape::Line({10, 10}, {20, 10}));
  Regen();
  KcArray<KcDbObjectId> ids;
  ids.append(a);
  KernelInterface kernel;
  for (KvDocBase* doc : {static_cast<KvDocBase*>(Doc()), static_cast<KvDocBase*>(nullptr)}) {
    ASSERT_EQ(Tarvo::AddCurrentSelect(m_control, ids, 1, 0), 1);
    ASSERT_EQ(Current(), Ids{a});
    EXPECT_EQ(kernel.ClearSelection(doc), 1);
    EXPECT_TRUE(Current().empty());
    EXPECT_TRUE(m_tool->Selected().empty());
    EXPECT_FALSE(Highlighted(a));
    EXPECT_TRUE(m_grips.owners.empty()) << "its grips go too";
  }
  ASSERT_EQ(Tarvo::AddCurrentSelect(m_control, ids, 1, 0), 1);
  KvDocArx stranger;
  EXPECT_EQ(kernel.ClearSelection(&stranger), 0);
  EXPECT_EQ(Current(), Ids{a}) << "the control's selection stays";
}

TEST_F(SelectionApiTest, FastCrossingKeepsEachEntityOnceAndOnlyTheExactClass) {
  const KcDbObjectId line = Add(Shape::Line({10, 10}, {30, 10}));
  const KcDbObjectId arc = Add(Shape::Arc({20, 20}, 5, 0, 3));
  const KcDbObjectId polyline = Add(Shape::Polyline({{10, 40}, {20, 45}, {30, 40}}, {0.5, 0, 0}));
  const KcDbObjectId outside = Add(Shape::Line({80, 60}, {90, 60}));
  Regen();
  KcArray<KcDbObjectId> out;
  EXPECT_TRUE(Tarvo::FastCrossingSelect(m_control, KcGePoint2d(5, 5), KcGePoint2d(40, 50), out, nullptr));
  Ids found;
  for (int i = 0; i < out.length(); ++i) {
    found.insert(out[i]);
  }
  EXPECT_EQ(found, (Ids{line, arc, polyline}));
  EXPECT_EQ(out.length(), 3) << "an entity drawn in several units comes once";
  (void)outside;

  KcArray<KcDbObjectId> lines;
  EXPECT_TRUE(Tarvo::FastCrossingSelect(m_control, KcGePoint2d(5, 5), KcGePoint2d(40, 50), lines, KcDbLine::desc()));
  ASSERT_EQ(lines.length(), 1);
  EXPECT_EQ(lines[0], line);
  KcArray<KcDbObjectId> curves;
  EXPECT_FALSE(Tarvo::FastCrossingSelect(m_control, KcGePoint2d(5, 5), KcGePoint2d(40, 50), curves, KcDbCurve::desc()))
      << "derived classes do not count";

  // A selected (highlighted) entity is still met.
  Click(20, 10);
  ASSERT_EQ(Current(), Ids{line});
  KcArray<KcDbObjectId> again;
  EXPECT_TRUE(Tarvo::FastCrossingSelect(m_control, KcGePoint2d(5, 5), KcGePoint2d(40, 15), again, nullptr));
  EXPECT_EQ(again.length(), 1);
}

TEST_F(SelectionApiTest, TheSelectionToolsSwitch) {
  const KcDbObjectId a = Add(Shape::Line({10, 10}, {20, 10}));
  Regen();
  Tarvo::EnableIntelliSelect(m_control, 0);
  EXPECT_EQ(m_tool->OnViewLButtonDown(0, Pixel(15, 10)), 0);
  EXPECT_FALSE(IntelliCmdDocData::Of(Doc())->IsEnabled(IntelliCmdDocData::kSelect));
  Tarvo::EnableIntelliSelect(m_control, 1);
  EXPECT_EQ(Click(15, 10), 1);
  EXPECT_EQ(Current(), Ids{a});

  const std::uint8_t before = Tarvo52::Data().m_intelliSelect;
  Tarvo::EnableIntelliSelect(nullptr, 0);
  EXPECT_EQ(Tarvo52::Data().m_intelliSelect, 0);
  EXPECT_TRUE(m_tool->IsEnabled()) << "the default is for new documents";
  COcxDlg* other = MakeControl();
  IntelliSelect* otherTool = IntelliSelect::Of(other->GetDocument());
  ASSERT_NE(otherTool, nullptr);
  EXPECT_FALSE(otherTool->IsEnabled());
  Tarvo52::Data().m_intelliSelect = before;
}

}  // namespace
