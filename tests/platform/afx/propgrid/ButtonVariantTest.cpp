// COleVariant as the property grid uses it, CMFCButton (creation by class name, the picture centred in
// the visual manager's face, ownership of the bitmaps) and the shared look (visual manager instance,
// afxGlobalData), under Wine.
#include "afx/propgrid/afxbutton.h"
#include "afx/propgrid/afxvariant.h"
#include "afx/propgrid/afxvisualmanager.h"

#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

// The picking button of the control core: a CMFCButton made by its class name.
class KcUiPickButton : public CMFCButton {
  DECLARE_DYNCREATE(KcUiPickButton)
};
IMPLEMENT_DYNCREATE(KcUiPickButton, CMFCButton)

namespace {

TEST(OleVariant, ConstructorsGiveTheTypesTheGridStores) {
  struct Case {
    COleVariant value;
    VARTYPE type;
    const char16_t* text;
  };
  const Case cases[] = {
      {COleVariant(u"图层"), VT_BSTR, u"图层"},
      {COleVariant(static_cast<PCXSTR>(nullptr)), VT_BSTR, u""},
      {COleVariant(CString(u"a\0b", 3)), VT_BSTR, nullptr},
      {COleVariant(-7L), VT_I4, u"-7"},
      {COleVariant(12), VT_I4, u"12"},
      {COleVariant(2.5), VT_R8, u"2.5"},
      {COleVariant(true), VT_BOOL, nullptr},
      {COleVariant(1L, VT_BOOL), VT_BOOL, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.vt, c.type);
    if (c.text) {
      EXPECT_EQ(static_cast<CString>(c.value), CString(c.text));
    }
  }
  EXPECT_EQ(static_cast<CString>(cases[2].value).GetLength(), 3) << "embedded NULs kept";
  EXPECT_EQ(cases[6].value.boolVal, VARIANT_TRUE);
  EXPECT_TRUE(cases[6].value == cases[7].value);
}

TEST(OleVariant, ComparisonCopiesAndConversion) {
  const COleVariant a(u"abc");
  COleVariant copy(a);
  EXPECT_TRUE(copy == a);
  EXPECT_NE(copy.bstrVal, a.bstrVal) << "a copy owns its own text";
  copy = COleVariant(u"abd");
  EXPECT_TRUE(copy != a);
  EXPECT_EQ(static_cast<CString>(a), CString(u"abc"));
  EXPECT_TRUE(COleVariant(u"ab") != COleVariant(u"abc")) << "a prefix is not equal";
  EXPECT_TRUE(COleVariant(1L) != COleVariant(1.0)) << "types differ";
  EXPECT_TRUE(COleVariant(1.0) == COleVariant(1.0));

  COleVariant number(u"42");
  EXPECT_TRUE(number.ChangeType(VT_I4));
  EXPECT_EQ(number.vt, VT_I4);
  EXPECT_EQ(number.lVal, 42);
  COleVariant bad(u"x1");
  EXPECT_FALSE(bad.ChangeType(VT_I4));
  EXPECT_EQ(bad.vt, VT_BSTR) << "a failed conversion keeps the value";
  EXPECT_EQ(static_cast<CString>(bad), CString(u"x1"));
  COleVariant text;
  COleVariant source(12L);
  EXPECT_TRUE(text.ChangeType(VT_BSTR, &source));
  EXPECT_EQ(static_cast<CString>(text), CString(u"12"));
  EXPECT_EQ(source.vt, VT_I4);
}

HBITMAP SolidBitmap(int w, int h, COLORREF color) {
  HDC screen = ::GetDC(nullptr);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
  HDC dc = ::CreateCompatibleDC(screen);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  RECT r{0, 0, w, h};
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  return bitmap;
}

COLORREF PixelOf(const CDibDC& dc, int x, int y) {
  const BYTE* px = dc.Bits() + (static_cast<size_t>(y) * static_cast<size_t>(dc.Width()) + x) * 4;
  return RGB(px[2], px[1], px[0]);
}

TEST(MfcButton, CreatedByClassName) {
  for (PCXSTR name : {u"CMFCButton", u"KcUiPickButton"}) {
    CObject* object = CRuntimeClass::CreateObject(name);
    ASSERT_NE(object, nullptr) << CString(name).ToUtf8().GetString();
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CMFCButton)));
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CButton)));
    delete object;
  }
}

TEST(MfcButton, DrawsItsPictureCentredAndOwnsItWhenTold) {
  afx::test::UiFixture ui;
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, ui.host().m_hWnd, nullptr));
  KcUiPickButton button;
  ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 40, 30), &parent, 100));
  EXPECT_EQ(button.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW));
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  HBITMAP picture = SolidBitmap(8, 8, red), disabled = SolidBitmap(8, 8, blue);
  button.SetImage(picture, FALSE, nullptr, FALSE, disabled);

  const auto render = [&] {
    CDibDC dc;
    EXPECT_TRUE(dc.Create(40, 30));
    button.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT);
    ::GdiFlush();
    // The picture covers x 16..23, y 11..18: its corners are in, the pixels beside them are face.
    return std::vector<COLORREF>{PixelOf(dc, 16, 11), PixelOf(dc, 23, 18), PixelOf(dc, 15, 15),
                                 PixelOf(dc, 24, 15), PixelOf(dc, 20, 10), PixelOf(dc, 20, 19)};
  };
  const COLORREF face = afxGlobalData.clrBtnFace;
  EXPECT_EQ(render(), (std::vector<COLORREF>{red, red, face, face, face, face}));
  button.EnableWindow(FALSE);
  EXPECT_EQ(render()[0], blue) << "the disabled picture";

  button.DestroyWindow();
  BITMAP info{};
  EXPECT_NE(::GetObjectW(picture, sizeof(info), &info), 0) << "not the button's to delete";
  ::DeleteObject(picture);
  ::DeleteObject(disabled);

  auto* owned = new CMFCButton;
  HBITMAP ownedPicture = SolidBitmap(4, 4, red);
  owned->SetImage(ownedPicture);
  delete owned;
  EXPECT_EQ(::GetObjectW(ownedPicture, sizeof(info), &info), 0) << "deleted with the button";
}

TEST(MfcButton, ADialogsButtonSubclassedLaterDrawsThePicture) {
  // As a dialog binds the button through DDX_Control: the window exists first as a plain push button.
  afx::test::UiFixture ui;
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, ui.host().m_hWnd, nullptr));
  HWND plain = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 30, 30, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(4011), nullptr, nullptr);
  ASSERT_NE(plain, nullptr);
  KcUiPickButton button;
  ASSERT_TRUE(button.SubclassDlgItem(4011, &parent));
  EXPECT_EQ(button.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW));
  const COLORREF green = RGB(0, 255, 0);
  HBITMAP picture = SolidBitmap(16, 16, green);
  button.SetImage(picture, FALSE, nullptr, FALSE, nullptr);
  CDibDC dc;
  ASSERT_TRUE(dc.Create(30, 30));
  button.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT);
  ::GdiFlush();
  EXPECT_EQ(PixelOf(dc, 7, 7), green) << "a 16 x 16 picture from (7, 7) to (22, 22)";
  EXPECT_EQ(PixelOf(dc, 22, 22), green);
  EXPECT_NE(PixelOf(dc, 6, 15), green);
  EXPECT_NE(PixelOf(dc, 23, 15), green);
  button.DestroyWindow();
  ::DeleteObject(picture);
}

TEST(VisualManager, OneInstanceUntilDestroyedAndSharedLook) {
  CMFCVisualManager* manager = CMFCVisualManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(CMFCVisualManager::GetInstance(), manager);
  CMFCVisualManager::DestroyInstance(TRUE);
  CMFCVisualManager* fresh = CMFCVisualManager::GetInstance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->IsKindOf(RUNTIME_CLASS(CMFCVisualManager)));

  LOGFONTW regular{}, bold{};
  ASSERT_GT(afxGlobalData.fontRegular.GetLogFont(&regular), 0);
  ASSERT_GT(afxGlobalData.fontBold.GetLogFont(&bold), 0);
  EXPECT_EQ(bold.lfWeight, FW_BOLD);
  EXPECT_EQ(CString(bold.lfFaceName), CString(regular.lfFaceName));
  afxGlobalData.UpdateSysColors();
  EXPECT_EQ(afxGlobalData.clrBtnFace, ::GetSysColor(COLOR_BTNFACE));
  LOGBRUSH brush{};
  ASSERT_GT(afxGlobalData.brBtnFace.GetLogBrush(&brush), 0);
  EXPECT_EQ(brush.lbColor, afxGlobalData.clrBtnFace);
}

}  // namespace
