// Shared pieces of the control panels' tests, which run natively (the panels' headless windows) and
// under Wine (real windows): a host window standing in for the control window, which hands the
// panels' notifications and commands to the test, and a document with the editor's strategies.
#pragma once

#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayout.h"

#include <functional>
#include <memory>

#if defined(_WIN32)
#  include "afx/win/afxwin.h"

#  include <chrono>

//! A top-level window of 800 × 600 pixels; WM_NOTIFY and WM_COMMAND go to the test's handlers.
class PanelHostWindow : public CWnd {
 public:
  PanelHostWindow() {
    PCXSTR className =
        AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    CreateEx(0, className, u"panels", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 800, 600),
             nullptr, 0);
  }
  ~PanelHostWindow() override {
    if (::IsWindow(m_hWnd)) {
      DestroyWindow();
    }
  }
  CWnd* Parent() { return this; }

  std::function<void(const NMHDR&)> onNotify;
  std::function<void(unsigned)> onCommand;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY && onNotify) {
      onNotify(*reinterpret_cast<const NMHDR*>(lParam));
    }
    if (message == WM_COMMAND && onCommand) {
      onCommand(LOWORD(wParam));
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

//! Runs the thread's messages (with the class layer's pre-translation) for `ms` milliseconds.
inline void PumpPanels(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
      }
    }
    ::Sleep(2);
  } while (std::chrono::steady_clock::now() < until);
}
#else
//! Natively the panels have headless windows: no host window is needed.
class PanelHostWindow {
 public:
  CWnd* Parent() { return nullptr; }
  std::function<void(int)> onNotify;
  std::function<void(unsigned)> onCommand;
};

inline void PumpPanels(int) {}
#endif

//! The control core started, and a control document without a control window.
class PanelTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_doc = std::make_unique<COcxDoc>(nullptr);
    Kv::SetActiveDoc(m_doc.get());
  }
  void TearDown() override {
    m_doc.reset();
    TarvoTestFixture::TearDown();
  }

  //! Adds a paper-space layout named `name` with a block record of its own.
  static void AddLayout(KcDbDatabase& db, const XCHAR* name) {
    CString sheetName;
    sheetName.Format(u"*Paper_Space%d", ++s_sheets);
    EXPECT_FALSE(kvtest::addLayout(db, name, sheetName.GetString()).isNull());
  }

  std::unique_ptr<COcxDoc> m_doc;
  PanelHostWindow m_host;
  static inline int s_sheets = 0;
};
