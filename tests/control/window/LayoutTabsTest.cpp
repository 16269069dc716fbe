// The layout tabs: one tab for the model space and one per paper layout, labels translated unless
// names of both forms would make them repeat; a click queues the switch through the command runner,
// which makes the layout current and tells the host; a layout made current elsewhere selects its tab.
#include "control/window/CLayoutControl.h"
#include "tests/control/window/PanelTestKit.h"

#include "control/api/TarvoEvents.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/core/KvViewData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Puts a layout-tab control on a document and follows a layout change in both directions. A click
// stores the wanted layout and queues a command by name; the command registered here then calls
// back into the control, which switches the layout and tells the event sink. The tests therefore
// pump messages between a click and its checks. In the other direction the control listens to the
// database as a reactor, so a layout made current through the manager selects its tab without a
// command.
std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }

// The command is a plain function without arguments, so it finds the control under test through
// this pointer. SetUp sets it and TearDown clears it.
CLayoutControl* g_layouts = nullptr;
int g_switches = 0;

void SwitchCommand() {
  ++g_switches;
  // A command that runs while no control is set is still counted but switches nothing.
  if (g_layouts != nullptr) {
    g_layouts->SwitchToPendingLayout();
  }
}

// Records each event as its name, a space and the first parameter, so one string comparison checks
// both.
class EventSink : public ITarvoCustomEventBase {
 public:
  bool CallCustomEvent(COcxDlg*, const wchar_t* name, KvResbuf* params, CString&) override {
    std::string line;
    for (const wchar_t* c = name; *c != 0; ++c) {
      // Keeps only the low byte of each character, which is enough for ASCII event names.
      line += static_cast<char>(*c);
    }
    events.push_back(line + " " + Narrow(params->AtString(0)));
    return true;
  }
  std::vector<std::string> events;
};

class LayoutTabsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The name has to be the one the control queues on a click, otherwise the click would never
    // reach SwitchCommand.
    Kv::kcedRegCmds()->addCommand(u"LAYOUTTABSTEST", u"KvLayoutTablSelChange", u"KvLayoutTablSelChange", 0,
                                  &SwitchCommand);
    m_tabs = std::make_unique<CLayoutControl>(m_doc.get());
    g_layouts = m_tabs.get();
    g_switches = 0;
    m_doc->DataBase()->addReactor(m_tabs.get());
#if defined(_WIN32)
    // A tab control reports a new selection to its parent window. The host is that parent here, so
    // it passes the notification on. The handler is in place before the tabs are created.
    m_host.onNotify = [this](const NMHDR& header) {
      if (header.idFrom == CLayoutControl::kTabId && static_cast<int>(header.code) == CLayoutControl::kSelChange) {
        m_tabs->OnTabSelChange();
      }
    };
#endif
    ASSERT_TRUE(m_tabs->CreateTabs(RECT{0, 500, 800, 530}, m_host.Parent(), true));
    m_tabs->SetShown(4);
  }
  void TearDown() override {
    // The database was given the bare address of the control, so the reactor is removed before the
    // control is destroyed.
    m_doc->DataBase()->removeReactor(m_tabs.get());
    g_layouts = nullptr;
    m_tabs.reset();
    Kv::kcedRegCmds()->removeGroup(u"LAYOUTTABSTEST");
    PanelTest::TearDown();
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (int i = 0; i < m_tabs->GetTabCount(); ++i) {
      labels.push_back(Narrow(m_tabs->GetTabLabel(i)));
    }
    return labels;
  }
  CString CurrentLayout() {
    KcDbLayoutManager* manager = m_doc->Services()->layoutManager();
    KcDbObjectPointer<KcDbLayout> layout(manager->currentLayoutId(), KcDb::kForRead);
    const XCHAR* name = nullptr;
    // The name is copied into a CString before the layout object closes. If the layout cannot be
    // opened or gives no name, the result is an empty string.
    return layout.openStatus() == Kcad::eOk && layout->getLayoutName(name) == Kcad::eOk ? CString(name) : CString();
  }

  std::unique_ptr<CLayoutControl> m_tabs;
};

}  // namespace

TEST_F(LayoutTabsTest, DisplayNamesOfLayouts) {
  // "Model" is translated in any case. "Layout" is translated only with something behind it, which
  // is kept: "LAYOUTA" becomes "布局A", while plain "layout" and the shorter "Layou" stay as they
  // are.
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"Model", "模型"},    {u"MODEL", "模型"},  {u"Layout1", "布局1"}, {u"LAYOUTA", "布局A"},
      {u"layout", "layout"}, {u"Layou", "Layou"}, {u"Sheet", "Sheet"}};
  for (const auto& [name, shown] : cases) {
    EXPECT_EQ(Narrow(CLayoutControl::LayoutDisplayName(name)), shown) << Narrow(name);
  }
}

TEST_F(LayoutTabsTest, TabsListTheLayoutsAndTranslateOnlyWithoutClashes) {
  KcDbDatabase& db = *m_doc->DataBase();
  AddLayout(db, u"Layout1");
  AddLayout(db, u"Layout2");
  m_tabs->ReloadLayoutTabs();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"模型", "布局1", "布局2"}));
  // The stored text stays the layout's real name, whatever the label shows.
  EXPECT_EQ(Narrow(m_tabs->GetTabStoredText(1)), "Layout1");
  EXPECT_EQ(m_tabs->GetCurTab(), 0) << "the model space is current";

  // No label would repeat yet, but names of both forms now exist side by side. That alone turns
  // the translation off for "Layout1" and "Layout2"; the model tab keeps its translated label.
  AddLayout(db, u"布局3");
  m_tabs->ReloadLayoutTabs();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"模型", "Layout1", "Layout2", "布局3"}));
}

TEST_F(LayoutTabsTest, AClickSwitchesTheDocumentsLayoutThroughTheCommandRunner) {
  EventSink sink;
  // The sink is a local object behind a process-wide pointer, so the pointer is cleared at the end
  // of the test.
  Tarvo52::Data().m_customEvent = &sink;
  AddLayout(*m_doc->DataBase(), u"Layout1");
  AddLayout(*m_doc->DataBase(), u"Sheet");
  m_tabs->ReloadLayoutTabs();
  ASSERT_EQ(m_tabs->GetTabCount(), 3);

  m_tabs->ClickTab(2);
  // The click has only queued the command; it runs during this pump.
  PumpPanels(20);
  EXPECT_EQ(g_switches, 1);
  EXPECT_EQ(Narrow(CurrentLayout()), "Sheet");
  EXPECT_EQ(m_tabs->GetCurTab(), 2);
  // The stored name has been used up, so a later run of the command finds nothing left over.
  EXPECT_TRUE(m_tabs->GetPendingLayoutName().IsEmpty());
  EXPECT_EQ(sink.events, std::vector<std::string>{"Kv_LayoutTablSelChange Sheet"});
  CString ctab;
  m_doc->DataBase()->GetImp()->SysVar()->GetSysVar(u"CTAB", ctab);
  EXPECT_EQ(Narrow(ctab), "Sheet");

  // Made current elsewhere: the tab follows, and no switch is queued for it.
  ASSERT_EQ(m_doc->Services()->layoutManager()->setCurrentLayout(u"Layout1"), Kcad::eOk);
  EXPECT_EQ(m_tabs->GetCurTab(), 1);
  // Selecting the tab from the program must not look like a click, or each change would queue
  // another switch.
  EXPECT_EQ(g_switches, 1);

  m_tabs->ClickTab(0);
  PumpPanels(20);
  EXPECT_EQ(g_switches, 2);
  // The switch uses the real name and not the translated label.
  EXPECT_EQ(Narrow(CurrentLayout()), "Model");
  Tarvo52::Data().m_customEvent = nullptr;
}

TEST_F(LayoutTabsTest, ALayoutShownInAViewOfAnotherSizeKeepsItsCentreAndScale) {
  AddLayout(*m_doc->DataBase(), u"Sheet");
  KcDbLayoutManager* manager = m_doc->Services()->layoutManager();
  ASSERT_EQ(manager->setCurrentLayout(u"Sheet"), Kcad::eOk);
  KvDisplay* display = m_doc->GetViewprotComponent()->DisplayHandle();
  ASSERT_NE(display, nullptr);
  KvViewData* data = KvDisplay::GetViewData(display);
  // The sheet was last shown in a view of 1000 by 700 pixels; the window is now 800 by 600.
  data->SetViewSize(1000, 700, true);
  // These are the corners of an 800 x 600 window centred in the 1000 x 700 view: (1000 - 800) / 2
  // = 100 and (700 - 600) / 2 = 50, with the far corner at 900 and 650.
  const KcGePoint2d topLeft = data->VpointToDpoint(KcGePoint2d(100, 50));
  const KcGePoint2d bottomRight = data->VpointToDpoint(KcGePoint2d(900, 650));
  const double unitsPerPixel = data->GetUnitsPerPixel();
  m_doc->GetView()->onWindowSize(800, 600);
  // Leaving the sheet and coming back makes it be shown again, which is when its view takes the
  // window's new size.
  ASSERT_EQ(manager->setCurrentLayout(u"Model"), Kcad::eOk);
  ASSERT_EQ(manager->setCurrentLayout(u"Sheet"), Kcad::eOk);

  // The sheet must come back with the same display, since the view data read below was taken from
  // it earlier.
  ASSERT_EQ(m_doc->DisplayHandle(), display);
  EXPECT_EQ(data->GetVxlong(), 800);
  EXPECT_EQ(data->GetVylong(), 600);
  // Grows with the size of the coordinates, because rounding errors do too.
  const double tolerance = 1e-6 * (1.0 + std::fabs(topLeft.x) + std::fabs(topLeft.y));
  EXPECT_NEAR(data->VpointToDpoint(KcGePoint2d(0, 0)).x, topLeft.x, tolerance);
  EXPECT_NEAR(data->VpointToDpoint(KcGePoint2d(0, 0)).y, topLeft.y, tolerance);
  // The new far corner must show the point that was at (900, 650) before. Together with the near
  // corner this fixes both centre and scale.
  EXPECT_NEAR(data->VpointToDpoint(KcGePoint2d(800, 600)).x, bottomRight.x, tolerance);
  EXPECT_NEAR(data->VpointToDpoint(KcGePoint2d(800, 600)).y, bottomRight.y, tolerance);
  EXPECT_NEAR(data->GetUnitsPerPixel(), unitsPerPixel, 1e-9 * unitsPerPixel) << "same scale";
  EXPECT_NE(Narrow(m_doc->GetCmdFace()->GetCmdDisplay()).find("重新生成图形完成"), std::string::npos);
}
