// The view's custom functions of the group "Tarvo", called by name as scripts call them: the
// drawing-settings dialog and its page, the pan flags, the string cipher, and hiding everything of
// model space outside the selection.
#include "control/view/KvViewCustomFunctions.h"
#include "tests/control/view/ViewToolsTestKit.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoViewHooks.h"
#include "control/dialogs/KvDialogs.h"

#include "drawing/database/KcDbLayout.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/entities/KcDbLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DialogCall {
  KvDocArx* doc;
  COcxDlg* control;
  int page;
};
std::vector<DialogCall> g_dialogs;

class ViewCustomFunctionsTest : public viewtest::ViewToolsFixture {
 protected:
  void SetUp() override {
    ViewToolsFixture::SetUp();
    Kv::RemoveCustomFunction(u"Tarvo");
    ASSERT_NE(TarvoViewHooks::Installed().registerCustomFunctions, nullptr) << "start-up registers through the view";
    TarvoViewHooks::Installed().registerCustomFunctions();
    g_dialogs.clear();
    m_product = KvViewCustomFunctions::SetDrawSetDialog([](KvDocArx* doc, COcxDlg* control, int page) {
      g_dialogs.push_back({doc, control, page});
    });
    m_panRunning = Tarvo52::Data().m_panRunning;
    m_panExitNotify = Tarvo52::Data().m_panExitNotify;
  }
  void TearDown() override {
    KvViewCustomFunctions::SetDrawSetDialog(m_product);
    Tarvo52::Data().m_panRunning = m_panRunning;
    Tarvo52::Data().m_panExitNotify = m_panExitNotify;
    ViewToolsFixture::TearDown();
  }
  static bool Call(const XCHAR* name, KvResbuf& arguments, KvResbuf& result) {
    return Kv::CallCustomFunction(name, &arguments, &result);
  }
  static bool Visible(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity.openStatus() == Kcad::eOk && entity->visibility() == KcDb::kVisible;
  }

  bool m_panRunning = false;
  bool m_panExitNotify = false;
  KvViewCustomFunctions::DrawSetDialog m_product = nullptr;
};

// Both dialog functions show the dialog for the active document and its control: the first page,
// or the page of a long argument (a string counts as none); without an active document, false.
TEST_F(ViewCustomFunctionsTest, TheDialogOpensOnTheAskedPageForTheActiveDocument) {
  struct Case {
    const XCHAR* name;
    bool withLong;
    bool withString;
    int page;
  };
  for (const Case& c :
       {Case{u"Kv_ShowOsmodeDialog", false, false, 0}, Case{u"Kv_ShowDrawSetDialog", true, false, 2},
        Case{u"Kv_ShowDrawSetDialog", false, true, 0}, Case{u"Kv_ShowDrawSetDialog", false, false, 0}}) {
    SCOPED_TRACE(c.page);
    g_dialogs.clear();
    KvResbuf arguments, result;
    if (c.withLong) {
      arguments.AddLong(2);
    }
    if (c.withString) {
      arguments.AddString(u"2");
    }
    EXPECT_TRUE(Call(c.name, arguments, result));
    ASSERT_EQ(g_dialogs.size(), 1u);
    EXPECT_EQ(g_dialogs[0].doc, Doc());
    EXPECT_EQ(g_dialogs[0].control, m_control);
    EXPECT_EQ(g_dialogs[0].page, c.page);
    EXPECT_EQ(result.GetCount(), 0);
  }
  EXPECT_EQ(m_product, &KvShowDrawSetDialog) << "the view installs the control's own dialog";
  g_dialogs.clear();
  Kv::SetActiveDoc(nullptr);
  KvResbuf arguments, result;
  EXPECT_FALSE(Call(u"Kv_ShowOsmodeDialog", arguments, result));
  EXPECT_FALSE(Call(u"Kv_ShowDrawSetDialog", arguments, result));
  EXPECT_TRUE(g_dialogs.empty());
}

// The pan-running flag comes back as one long; the pan-exit notification is on without an argument
// and follows a long argument otherwise.
TEST_F(ViewCustomFunctionsTest, PanFlagsAreReadAndSet) {
  for (bool running : {false, true}) {
    Tarvo52::Data().m_panRunning = running;
    KvResbuf arguments, result;
    EXPECT_TRUE(Call(u"Kv_GetPanRunning", arguments, result));
    ASSERT_EQ(result.GetCount(), 1);
    bool found = false;
    EXPECT_EQ(result.AtLong(0, &found), running ? 1 : 0);
    EXPECT_TRUE(found);
  }
  struct Case {
    bool hasArgument;
    std::int32_t value;
    bool on;
  };
  for (const Case& c : {Case{true, 0, false}, Case{false, 0, true}, Case{true, 0, false}, Case{true, 7, true}}) {
    KvResbuf arguments, result;
    if (c.hasArgument) {
      arguments.AddLong(c.value);
    }
    EXPECT_TRUE(Call(u"Kv_SetPanExitNofity", arguments, result));
    EXPECT_EQ(Tarvo52::Data().m_panExitNotify, c.on) << c.hasArgument << " " << c.value;
  }
}

// The cipher is registered with the view's functions: a text gives a non-empty result, an empty one
// false and nothing.
TEST_F(ViewCustomFunctionsTest, TheCipherIsRegisteredWithThem) {
  KvResbuf text, result;
  text.AddString(u"plan.dwg");
  EXPECT_TRUE(Call(u"Kv_EncryptString", text, result));
  EXPECT_EQ(result.GetCount(), 1);
  KvResbuf empty, nothing;
  empty.AddString(u"");
  EXPECT_FALSE(Call(u"Kv_EncryptString", empty, nothing));
  EXPECT_EQ(nothing.GetCount(), 0);
}

// Hiding keeps the selection and paper space: with a selection, every other model-space entity is
// made invisible; with none, all of them.
TEST_F(ViewCustomFunctionsTest, HidingLeavesTheSelectionAndPaperSpace) {
  const KcDbObjectId kept = Add(viewtest::Shape::Line(KcGePoint2d(10, 10), KcGePoint2d(30, 10)));
  const KcDbObjectId a = Add(viewtest::Shape::Line(KcGePoint2d(10, 50), KcGePoint2d(30, 50)));
  const KcDbObjectId b = Add(viewtest::Shape::Line(KcGePoint2d(60, 50), KcGePoint2d(90, 50)));
  KcDbObjectId paperSpace;
  {
    KcDbObjectPointer<KcDbLayout> sheet(Tarvo::CreateLayout(m_control, u"Sheet"), KcDb::kForRead);
    ASSERT_EQ(sheet.openStatus(), Kcad::eOk);
    paperSpace = sheet->getBlockTableRecordId();
  }
  const KcDbObjectId paper = kvtest::appendEntity(paperSpace, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0)));
  Click(20, 10);
  ASSERT_EQ(Current(), (std::set<KcDbObjectId>{kept}));

  KvResbuf arguments, result;
  EXPECT_TRUE(Call(u"Showcase_HideEntitys", arguments, result));
  EXPECT_TRUE(Visible(kept));
  EXPECT_FALSE(Visible(a));
  EXPECT_FALSE(Visible(b));
  EXPECT_TRUE(Visible(paper));

  Key(0x1B);  // Escape clears the selection
  ASSERT_TRUE(Current().empty());
  EXPECT_TRUE(Call(u"Showcase_HideEntitys", arguments, result));
  EXPECT_FALSE(Visible(kept));
  EXPECT_TRUE(Visible(paper));
}

}  // namespace
