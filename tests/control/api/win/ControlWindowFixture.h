// A control window as the Windows control tests use it: the control core started (with its view tools),
// a visible host window holding one control, the model bar and (unless asked) the status bar off, and the view zoomed
// to a drawing window. A test's fixture derives, says what differs (WindowFrame), adds its own steps before the control
// is made or before the zoom (BeforeControl, BeforeZoom), and calls SetUp and TearDown first and last. The bars'
// switches are put back and the control and host freed afterwards.
#pragma once

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoDataFields.h"
#include "control/view/ViewTools.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"

#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>

class ControlWindowFixture : public TarvoTestFixture {
 protected:
  //! What the tests' windows differ in.
  struct Frame {
    CRect host{0, 0, 500, 400};
    CRect control{0, 0, 400, 300};
    std::uint8_t statusBar = 0;  //!< the status bar's switch while the test runs (the model bar stays off)
    unsigned style = 0;          //!< the control's flags (COcxDlg::kShowCommandLine and the others)
    bool viewTools = true;       //!< the view's selection, grips, zoom and pan tools installed
    bool zoomed = true;          //!< the view zoomed to `zoom`; else left as the control made it
    std::array<double, 4> zoom{0, 0, 100, 75};  //!< the drawing window shown: low x, low y, high x, high y
  };
  virtual Frame WindowFrame() const { return {}; }
  //! Runs after the view tools are installed, before the control is made.
  virtual void BeforeControl() {}
  //! Runs once the control is made, before the view is zoomed.
  virtual void BeforeZoom() {}

  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    const Frame frame = WindowFrame();
    if (frame.viewTools) {
      ViewTools::Install();
    }
    BeforeControl();
    TarvoDataFields& fields = TarvoDataFields::Get();
    m_showStatusBar = std::exchange(fields.m_showStatusBar, frame.statusBar);
    m_showModelBar = std::exchange(fields.m_showModelBar, std::uint8_t{0});
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(
        m_host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, frame.host, nullptr, 0));
    m_control = Tarvo::CreateTarvo(&m_host, frame.control, frame.style, nullptr, nullptr, 0, 0);
    ASSERT_NE(m_control, nullptr);
    BeforeZoom();
    if (frame.zoomed) {
      ASSERT_TRUE(Kv::ZoomW(frame.zoom[0], frame.zoom[1], frame.zoom[2], frame.zoom[3], Doc()->KcApDoc()));
    }
    m_view = Doc()->ViewArx()->GetSafeHwnd();
    ASSERT_NE(m_view, nullptr);
  }
  void TearDown() override {
    if (m_control != nullptr) {
      Tarvo::FreeTarvoMem(m_control);
    }
    TarvoTestFixture::TearDown();
    m_host.DestroyWindow();
    TarvoDataFields::Get().m_showStatusBar = m_showStatusBar;
    TarvoDataFields::Get().m_showModelBar = m_showModelBar;
  }

  COcxDoc* Doc() const { return m_control->GetOcxDoc(); }
  KcDbDatabase* Db() const { return Doc()->DataBase(); }

  CWnd m_host;
  COcxDlg* m_control = nullptr;
  HWND m_view = nullptr;

 private:
  std::uint8_t m_showStatusBar = 1;
  std::uint8_t m_showModelBar = 1;
};
