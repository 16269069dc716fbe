// The property editor's palette commands on a real control window: start-up loads the property-editor
// plug-in from the control's folder, and "Kv_Properties" and "Kv_ShowProperties", sent as command
// strings, hide and show the control's property panel (its host window on the screen) while the panel
// is enabled, and leave it alone while it is not.
#include "control/window/CPropManager.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/window/win/WindowPixels.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvShellPanels.h"

#include "drawing/document/KcApDocManager.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KvArxServices.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

class PropertyEditorCommandsWindowTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_enabled = Tarvo52::Data().m_propertyEditWindow;
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(m_host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 800, 600), nullptr, 0));
    m_control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 700, 500), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
    ASSERT_NE(m_control, nullptr);
    Kv::SetActiveDoc(m_control->GetDocument());
    kvtest::Pump(50);
  }
  void TearDown() override {
    Tarvo::EnablePropertyEditWindow(m_enabled);
    if (m_control != nullptr) {
      Tarvo::FreeTarvoMem(m_control);
    }
    TarvoTestFixture::TearDown();
    m_host.DestroyWindow();
  }
  //! Sends the command string to the control's document and lets it run.
  void Run(PCXSTR command) {
    Kv::kcDocManager()->sendStringToExecute(m_control->GetOcxDoc()->KcApDoc(), command, true, false, false, nullptr);
    kvtest::Pump(100);
  }
  //! What the screen shows: the property panel's host window visible.
  bool PanelOnScreen() const {
    const CPropManager* panel = KvShellPanels::Of(m_control).properties;
    return panel != nullptr && ::IsWindowVisible(panel->GetHostDialog()) != FALSE;
  }

  CWnd m_host;
  COcxDlg* m_control = nullptr;
  bool m_enabled = false;
};

TEST_F(PropertyEditorCommandsWindowTest, TheCommandsToggleAndShowThePanelOnlyWhileItIsEnabled) {
  ASSERT_NE(Kv::kcedRegCmds()->lookupGlobalCmd(u"Kv_Properties"), nullptr) << "start-up loaded the plug-in";
  ASSERT_NE(KvShellPanels::Of(m_control).properties, nullptr);
  ASSERT_NE(KvShellPanels::Of(m_control).properties->GetHostDialog(), nullptr);
  Tarvo::EnablePropertyEditWindow(true);
  ASSERT_TRUE(Tarvo::IsEnablePropertyEditWindow()) << "the plug-in's property-editor object is registered";
  Tarvo::ShowPropertyEditWindow(m_control, 0);
  ASSERT_FALSE(PanelOnScreen());

  // Toggle: shown, then hidden again (the first state).
  Run(u"Kv_Properties");
  EXPECT_TRUE(Tarvo::IsShowPropertyEditWindow(m_control));
  EXPECT_TRUE(PanelOnScreen());
  Run(u"Kv_Properties");
  EXPECT_FALSE(Tarvo::IsShowPropertyEditWindow(m_control));
  EXPECT_FALSE(PanelOnScreen());
  // Show: shown, and shown it stays.
  for (int run = 0; run < 2; ++run) {
    Run(u"Kv_ShowProperties");
    EXPECT_TRUE(PanelOnScreen()) << run;
  }

  // Disabled, neither command changes what the screen shows.
  Tarvo::ShowPropertyEditWindow(m_control, 0);
  Tarvo::EnablePropertyEditWindow(false);
  Run(u"Kv_Properties");
  Run(u"Kv_ShowProperties");
  EXPECT_FALSE(PanelOnScreen());
  Tarvo::EnablePropertyEditWindow(true);
  ASSERT_TRUE(Tarvo::IsEnablePropertyEditWindow());
  EXPECT_FALSE(Tarvo::IsShowPropertyEditWindow(m_control));
}

}  // namespace
