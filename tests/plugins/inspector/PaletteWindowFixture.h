// The fixture of the palette's tests in a real control window under Wine: a host window with a
// control whose palette start-up loaded, the palette found under the control core's property panel,
// its grid and type combo read back, a click at a drawing point as the mouse sends it.
#pragma once

#if defined(_WIN32)

#  include "control/api/COcxDlg.h"
#  include "control/api/TarvoDataFields.h"
#  include "control/api/TarvoEvents.h"
#  include "control/view/ViewTools.h"
#  include "control/window/COcxDoc.h"
#  include "control/window/CPropManager.h"
#  include "control/window/KvShellPanels.h"
#  include "tests/control/api/TarvoTestKit.h"
#  include "tests/control/window/win/WindowPixels.h"
#  include "tests/drawing/EntityTestKit.h"
#  include "tests/plugins/inspector/HostEventSink.h"

#  include "drawing/database/KcDbObjectPointer.h"
#  include "drawing/document/KcApDocManager.h"
#  include "drawing/document/KvResbuf.h"
#  include "drawing/document/KvViewArx.h"
#  include "drawing/document/KvViewHelpers.h"
#  include "drawing/editor/KcEdCommandStack.h"
#  include "drawing/runtime/KcRxDynamicLinker.h"
#  include "drawing/runtime/KvArxServices.h"
#  include "drawing/runtime/KvResultList.h"

#  include "kernel/core/KvDisplay.h"
#  include "kernel/core/KvViewData.h"

#  include "afx/propgrid/afxpropertygridctrl.h"
#  include "afx/test/win/PropertyGridDriver.h"
#  include "afx/win/afxwin.h"

#  include <gtest/gtest.h>

#  include <windows.h>

#  include <cmath>
#  include <string>
#  include <utility>
#  include <vector>

namespace palettetest {

inline constexpr int kGrid = 6474, kClose = 2004, kSeparator = 2016, kTypes = 2001;

inline std::string Utf8(const CString& text) { return text.ToUtf8().GetString(); }

using EventSink = inspectortest::HostEventSink;

class PaletteWindowFixture : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    ViewTools::Install();
    m_enabled = Tarvo52::Data().m_propertyEditWindow;
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(m_host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 900, 600), nullptr, 0));
    m_control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 800, 500), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
    ASSERT_NE(m_control, nullptr);
    Kv::SetActiveDoc(m_control->GetDocument());
    Tarvo::EnablePropertyEditWindow(true);
    ASSERT_TRUE(Tarvo::IsEnablePropertyEditWindow());
    kvtest::Pump(50);
  }
  void TearDown() override {
    Tarvo::EnablePropertyEditWindow(m_enabled);
    if (m_control != nullptr) {
      Tarvo::FreeTarvoMem(m_control);
    }
    TarvoTestFixture::TearDown();
    m_host.DestroyWindow();
    // The library keeps a module loaded over a shut-down; the next tests load it themselves.
    KcRxDynamicLinker* linker = Kv::kcedDynamicLinker();
    if (linker != nullptr && linker->isModuleLoaded(u"Inspector")) {
      EXPECT_TRUE(linker->unloadModule(u"Inspector", false));
    }
  }
  void Run(PCXSTR command) {
    Kv::kcDocManager()->sendStringToExecute(m_control->GetOcxDoc()->KcApDoc(), command, true, false, false, nullptr);
    kvtest::Pump(100);
  }
  //! The palette: the child of the panel's host that holds the type combo.
  HWND Palette() const {
    const CPropManager* panel = KvShellPanels::Of(m_control).properties;
    HWND host = panel != nullptr ? panel->GetHostDialog() : nullptr;
    for (HWND child = host != nullptr ? ::GetWindow(host, GW_CHILD) : nullptr; child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
      if (::GetDlgItem(child, kTypes) != nullptr && ::GetDlgItem(child, kGrid) != nullptr) {
        return child;
      }
    }
    return nullptr;
  }
  CMFCPropertyGridCtrl* Grid() const {
    HWND palette = Palette();
    return palette != nullptr
               ? static_cast<CMFCPropertyGridCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(palette, kGrid)))
               : nullptr;
  }
  //! The combo's entries in list order and the selected one.
  std::pair<std::vector<std::string>, std::string> Types() const {
    HWND combo = ::GetDlgItem(Palette(), kTypes);
    std::vector<std::string> entries;
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    auto textAt = [combo](int i) {
      wchar_t text[128] = {};
      ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      return Utf8(CString(reinterpret_cast<const XCHAR*>(text)));
    };
    for (int i = 0; i < count; ++i) {
      entries.push_back(textAt(i));
    }
    const int selected = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    return {entries, selected >= 0 ? textAt(selected) : std::string()};
  }
  //! The grid's groups, each as its name and its items' "name=value".
  std::vector<std::pair<std::string, std::vector<std::string>>> Rows() const {
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
    CMFCPropertyGridCtrl* grid = Grid();
    for (int i = 0; grid != nullptr && i < grid->GetPropertyCount(); ++i) {
      CMFCPropertyGridProperty* group = grid->GetProperty(i);
      std::vector<std::string> items;
      for (int j = 0; j < group->GetSubItemsCount(); ++j) {
        CMFCPropertyGridProperty* item = group->GetSubItem(j);
        items.push_back(Utf8(CString(item->GetName())) + "=" + Utf8(afx::test::PropertyGridDriver::valueText(*item)));
      }
      rows.emplace_back(Utf8(CString(group->GetName())), items);
    }
    return rows;
  }
  //! The grid item named `name`; null when there is none.
  CMFCPropertyGridProperty* Item(PCXSTR name) const {
    CMFCPropertyGridCtrl* grid = Grid();
    for (int i = 0; grid != nullptr && i < grid->GetPropertyCount(); ++i) {
      CMFCPropertyGridProperty* group = grid->GetProperty(i);
      for (int j = 0; j < group->GetSubItemsCount(); ++j) {
        if (CString(group->GetSubItem(j)->GetName()) == CString(name)) {
          return group->GetSubItem(j);
        }
      }
    }
    return nullptr;
  }
  //! A click at a drawing point, as the mouse sends it to the view window.
  void Click(double x, double y) {
    COcxDoc* doc = m_control->GetOcxDoc();
    const KcGePoint2d pixel = KvDisplay::GetViewData(doc->DisplayHandle())->DpointToVpoint(KcGePoint2d(x, y));
    const LPARAM at = MAKELPARAM(static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)));
    HWND view = doc->ViewArx()->GetSafeHwnd();
    ::SendMessageW(view, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(view, WM_LBUTTONUP, 0, at);
  }
  static RECT ChildRect(HWND parent, int id) {
    RECT rect{};
    HWND child = ::GetDlgItem(parent, id);
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  CWnd m_host;
  COcxDlg* m_control = nullptr;
  bool m_enabled = false;
};

}  // namespace palettetest

#endif
