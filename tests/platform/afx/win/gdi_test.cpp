// GDI under Wine: drawing into a memory DC checked by pixel probes, masked image lists, menus with text
// replacement and a popup answered by the script.
#include "afx/win/afxgdi.h"
#include "afx/win/afxgdicanvas.h"
#include "afx/win/afximagelist.h"
#include "afx/win/afxmenu.h"
#include "afx/win/afxwin.h"

#include "afx/test/win/PopupMenuScript.h"
#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

namespace {

// The DIB's own bytes: a second route to every pixel, beside GetPixel.
COLORREF DibPixel(const CDibDC& dc, int x, int y) {
  // Rows run from the top down with four bytes per pixel, stored blue, green, red. In a DIB 40
  // wide, pixel (5, 2) starts at byte (2 * 40 + 5) * 4 = 340. GDI has to be flushed before the
  // bytes are read.
  const BYTE* p = dc.Bits() + (static_cast<size_t>(y) * dc.Width() + x) * 4;
  return RGB(p[2], p[1], p[0]);
}

// Flushes first, because GDI may still hold back drawing that the direct read of the bytes would
// miss. A difference between the two routes is reported with its position.
COLORREF Probe(CDibDC& dc, int x, int y) {
  ::GdiFlush();
  const COLORREF viaGdi = dc.GetPixel(x, y);
  EXPECT_EQ(viaGdi, DibPixel(dc, x, y)) << "at " << x << "," << y;
  return viaGdi;
}

constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0),
                   kMagenta = RGB(255, 0, 255);

TEST(Gdi, MemoryDcDrawingByPixels) {
  CDibDC dc;
  ASSERT_TRUE(dc.Create(40, 30));
  dc.FillSolidRect(0, 0, 40, 30, kWhite);
  CPen red(PS_SOLID, 1, kRed);
  CBrush blue(kBlue);
  // The previous objects are kept and selected again later, since the pens and the brush are
  // destroyed before the DC and must not be selected in it then.
  CPen* oldPen = dc.SelectObject(&red);
  ASSERT_NE(oldPen, nullptr);
  CBrush* oldBrush = dc.SelectObject(&blue);
  dc.MoveTo(5, 2);
  dc.LineTo(30, 2);
  dc.Rectangle(10, 10, 20, 20);
  struct Case {
    int x, y;
    COLORREF want;
    const char* what;
  } cases[] = {
      {5, 2, kRed, "line start"},
      {29, 2, kRed, "line before its end"},
      {30, 2, kWhite, "line end excluded"},
      {10, 10, kRed, "rectangle border"},
      {15, 15, kBlue, "rectangle inside"},
      {19, 19, kRed, "border at r-1"},
      {20, 20, kWhite, "right/bottom excluded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Probe(dc, c.x, c.y), c.want);
  }
  // The previous pen comes back as a wrapper that selects again.
  EXPECT_EQ(dc.SelectObject(oldPen)->m_hObject, red.m_hObject);
  dc.SelectObject(oldBrush);

  // XOR twice restores; Draw3dRect paints its two colours on the right edges.
  dc.SetROP2(R2_XORPEN);
  CPen green(PS_SOLID, 1, kGreen);
  dc.SelectObject(&green);
  dc.MoveTo(0, 25);
  dc.LineTo(40, 25);
  EXPECT_EQ(Probe(dc, 7, 25), RGB(255, 0, 255));  // white ^ green
  dc.MoveTo(0, 25);
  dc.LineTo(40, 25);
  EXPECT_EQ(Probe(dc, 7, 25), kWhite);
  dc.SetROP2(R2_COPYPEN);
  dc.SelectObject(oldPen);
  // The first colour paints the top and left edges, the second the bottom and right ones. The
  // right and bottom limits are excluded, so the last corner is (37, 17), and the inside stays
  // white.
  dc.Draw3dRect(CRect(30, 10, 38, 18), kBlue, kRed);
  EXPECT_EQ(Probe(dc, 30, 10), kBlue);
  EXPECT_EQ(Probe(dc, 37, 17), kRed);
  EXPECT_EQ(Probe(dc, 33, 13), kWhite);
}

TEST(Gdi, MaskedImageListDrawsTransparentPixels) {
  // A strip of two 16 x 16 cells, each with an 8 x 8 square at (4, 4) of its own cell; the second
  // starts at 16 + 4 = 20.
  CDibDC src;
  ASSERT_TRUE(src.Create(32, 16));
  src.FillSolidRect(0, 0, 32, 16, kMagenta);
  src.FillSolidRect(4, 4, 8, 8, kRed);
  src.FillSolidRect(20, 4, 8, 8, kGreen);
  CBitmap strip;
  {
    // The bitmap is made from the screen DC because one compatible with a fresh memory DC would be
    // monochrome and lose the colours.
    CClientDC screen(nullptr);
    ASSERT_TRUE(strip.CreateCompatibleBitmap(&screen, 32, 16));
  }
  {
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CBitmap* old = mem.SelectObject(&strip);
    mem.BitBlt(0, 0, 32, 16, &src, 0, 0, SRCCOPY);
    // The strip is taken out of the DC before the image list reads it, as a bitmap still selected
    // in a DC may not be usable elsewhere.
    mem.SelectObject(old);
  }
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 4));
  // Add returns the index of the first new image and cuts the strip by the list's width: 32 / 16
  // gives two images.
  EXPECT_EQ(images.Add(&strip, kMagenta), 0);
  EXPECT_EQ(images.GetImageCount(), 2);
  CDibDC target;
  ASSERT_TRUE(target.Create(32, 16));
  target.FillSolidRect(0, 0, 32, 16, kBlue);
  EXPECT_TRUE(images.Draw(&target, 0, CPoint(0, 0), ILD_TRANSPARENT));
  EXPECT_TRUE(images.Draw(&target, 1, CPoint(16, 0), ILD_TRANSPARENT));
  EXPECT_EQ(Probe(target, 1, 1), kBlue);  // the mask colour let the background through
  EXPECT_EQ(Probe(target, 6, 6), kRed);
  // The second image is drawn at x = 16, so (17, 1) is its pixel (1, 1) in the mask colour and
  // (22, 6) its pixel (6, 6) in the square.
  EXPECT_EQ(Probe(target, 17, 1), kBlue);
  EXPECT_EQ(Probe(target, 22, 6), kGreen);
  // The extracted icon belongs to the caller, who destroys it.
  HICON icon = images.ExtractIcon(1);
  EXPECT_NE(icon, nullptr);
  ::DestroyIcon(icon);
  EXPECT_TRUE(images.Remove(0));
  EXPECT_EQ(images.GetImageCount(), 1);
}

// The canvas interface over GDI draws what the same calls on the device context draw, byte for byte,
// and leaves the DC's own objects selected.
TEST(Gdi, GdiCanvasMatchesDirectDrawing) {
  CDibDC viaCanvas, direct;
  ASSERT_TRUE(viaCanvas.Create(60, 40));
  ASSERT_TRUE(direct.Create(60, 40));
  // Compared after the canvas block has ended, when the DC must hold its own pen again.
  const HGDIOBJ penBefore = ::GetCurrentObject(viaCanvas, OBJ_PEN);
  const POINT tri[3] = {{30, 2}, {58, 30}, {35, 38}};
  {
    KvGdiCanvas c(viaCanvas, 60, 40);
    c.FillRect(RECT{0, 0, 60, 40}, kWhite);
    // The canvas takes its pen, brush, position and modes from plain members, where the direct
    // half below selects objects and calls setters.
    c.m_pen = KvCanvasPen{PS_SOLID, 1, kRed};
    c.m_brush = KvCanvasBrush{BS_SOLID, kBlue};
    // Takes the place of MoveTo(2, 2).
    c.m_current = POINT{2, 2};
    c.LineTo(25, 20);
    c.Rectangle(RECT{5, 22, 20, 35});
    c.Polygon(tri, 3);
    c.m_pen = KvCanvasPen{PS_SOLID, 3, kGreen};
    c.m_rop2 = R2_XORPEN;
    // With no fill, only the ellipse's outline is combined by XOR with what lies beneath.
    c.m_brush.style = BS_NULL;
    c.Ellipse(RECT{20, 5, 50, 30});
    c.m_rop2 = R2_COPYPEN;
    c.m_bkMode = TRANSPARENT;
    c.TextOut(3, 3, u"Kv");
    EXPECT_GT(c.TextExtent(u"Kv").cx, 0);
  }
  {
    CDibDC& dc = direct;
    dc.FillSolidRect(0, 0, 60, 40, kWhite);
    CPen red(PS_SOLID, 1, kRed), green(PS_SOLID, 3, kGreen);
    CBrush blue(kBlue);
    CPen* oldPen = dc.SelectObject(&red);
    CBrush* oldBrush = dc.SelectObject(&blue);
    dc.MoveTo(2, 2);
    dc.LineTo(25, 20);
    dc.Rectangle(5, 22, 20, 35);
    dc.Polygon(tri, 3);
    dc.SelectObject(&green);
    dc.SelectStockObject(NULL_BRUSH);
    dc.SetROP2(R2_XORPEN);
    dc.Ellipse(20, 5, 50, 30);
    dc.SetROP2(R2_COPYPEN);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(3, 3, CString(u"Kv"));
    // Put back before the block ends and the local pens and brush are destroyed.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
  }
  ::GdiFlush();
  int differ = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) differ += DibPixel(viaCanvas, x, y) != DibPixel(direct, x, y);
  }
  EXPECT_EQ(differ, 0);
  // Inside the rectangle from (5, 22) to (20, 35) and clear of the other shapes, so the brush's
  // fill must show. Two empty bitmaps would also have no differences.
  EXPECT_EQ(DibPixel(viaCanvas, 10, 28), kBlue);  // something was drawn at all
  EXPECT_EQ(::GetCurrentObject(viaCanvas, OBJ_PEN), penBefore);
}

class CMenuOwner : public CWnd {
 public:
  afx_msg void OnPaste() { ++pasted; }
  int pasted = 0;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMenuOwner, CWnd)
ON_COMMAND(402, OnPaste)
END_MESSAGE_MAP()

TEST(Gdi, MenuTextReplacementAndScriptedPopup) {
  afx::test::UiFixture ui;
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 401, u"Copy");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | MF_GRAYED, 402, u"Paste");
  // Only the text changes: the item is found by command 401 and is given the same id again.
  EXPECT_TRUE(menu.ModifyMenu(401, MF_BYCOMMAND | MF_STRING, 401, u"复制"));
  CString text;
  menu.GetMenuString(401, text, MF_BYCOMMAND);
  EXPECT_EQ(text, CString(u"复制"));
  EXPECT_TRUE(menu.GetMenuState(402, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(menu.GetMenuItemCount(), 3u);
  // Positions count from 0 and include the separator, so Paste is at 2.
  EXPECT_EQ(menu.GetMenuItemID(2), 402u);

  CMenuOwner owner;
  ASSERT_TRUE(owner.Create(nullptr, u"o", WS_VISIBLE, CRect(0, 0, 10, 10), &ui.host(), 3));
  afx::test::PopupMenuScript script;
  // One answer for each of the three popups below, in order; 0 stands for closing the menu without
  // a choice.
  script.choose(402).choose(402).choose(0);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, 40, 50, &owner), 402);
  EXPECT_EQ(owner.pasted, 0);  // returned, not sent
  // Without TPM_RETURNCMD the result only reports success, and the choice reaches the owner as a
  // WM_COMMAND message, which the pump delivers before the count is checked.
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTBUTTON, 40, 50, &owner));
  ui.pump();
  EXPECT_EQ(owner.pasted, 1);  // sent to the owner as a command
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
  ASSERT_EQ(script.popups().size(), 3u);
  EXPECT_EQ(script.popups()[0].pt, CPoint(40, 50));
  // The recorded items include the separator, as an empty text.
  EXPECT_EQ(script.popups()[0].items, (std::vector<CString>{u"复制", u"", u"Paste"}));
}

}  // namespace
