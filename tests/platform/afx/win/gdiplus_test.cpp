// The GDI+ calls the system makes, under Wine: encoders found by MIME type save a bitmap made from a GDI
// bitmap as PNG and JPEG that read back with their size and colours; blending through an ARGB brush and
// a colour matrix, transforms and text drawing on a memory DC, checked by pixels.
#include "afx/win/afxgdi.h"

#include <windows.h>
// <gdiplus.h> needs PROPID and IStream from <objidl.h> under WIN32_LEAN_AND_MEAN, so the order stays.
#include <objidl.h>
// (after <objidl.h>)
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct GdiplusSession {
  ULONG_PTR token = 0;
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback
    EXPECT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
  }
  ~GdiplusSession() { Gdiplus::GdiplusShutdown(token); }
};

//! The index of the encoder for `mime` and its class id; -1 when there is none.
int FindEncoder(const wchar_t* mime, CLSID* clsid) {
  UINT count = 0, bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return -1;
  std::vector<BYTE> buffer(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return -1;
  for (UINT i = 0; i < count; ++i) {
    if (wcscmp(codecs[i].MimeType, mime) == 0) {
      *clsid = codecs[i].Clsid;
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::wstring TempFile(const wchar_t* name) {
  wchar_t dir[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, dir);
  return std::wstring(dir) + L"kvgdip_" + std::to_wstring(::GetCurrentProcessId()) + L"_" + name;
}

std::vector<unsigned char> Bytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr COLORREF kLeft = RGB(200, 30, 40), kRight = RGB(20, 90, 230);

// A 17 x 9 bitmap: left half one colour, right half another.
void Paint(CDibDC& dc) {
  dc.FillSolidRect(0, 0, 8, 9, kLeft);
  dc.FillSolidRect(8, 0, 9, 9, kRight);
}

bool Near(Gdiplus::Color c, COLORREF want, int tolerance) {
  return std::abs(c.GetR() - GetRValue(want)) <= tolerance && std::abs(c.GetG() - GetGValue(want)) <= tolerance &&
         std::abs(c.GetB() - GetBValue(want)) <= tolerance;
}

TEST(GdiPlus, PngAndJpegEncodersFoundByMimeTypeSaveReadableFiles) {
  GdiplusSession session;
  CLSID png{}, jpeg{}, none{};
  ASSERT_GE(FindEncoder(L"image/png", &png), 0);
  ASSERT_GE(FindEncoder(L"image/jpeg", &jpeg), 0);
  EXPECT_NE(memcmp(&png, &jpeg, sizeof(CLSID)), 0);
  EXPECT_EQ(FindEncoder(L"image/x-none", &none), -1);

  CDibDC dc;
  ASSERT_TRUE(dc.Create(17, 9));
  Paint(dc);
  ::GdiFlush();
  // The bitmap the DC draws into, as a caller holding a CBitmap has it.
  HBITMAP bitmap = static_cast<HBITMAP>(::GetCurrentObject(dc.m_hDC, OBJ_BITMAP));
  struct Case {
    const wchar_t* name;
    const CLSID* clsid;
    int tolerance;  // JPEG is lossy
  } cases[] = {{L"a.png", &png, 0}, {L"a.jpg", &jpeg, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
    const std::wstring path = TempFile(c.name);
    {
      Gdiplus::Bitmap image(bitmap, nullptr);
      ASSERT_EQ(image.GetLastStatus(), Gdiplus::Ok);
      ASSERT_EQ(image.Save(path.c_str(), c.clsid, nullptr), Gdiplus::Ok);
    }
    const std::vector<unsigned char> bytes = Bytes(path);
    ASSERT_GT(bytes.size(), 24u);
    if (c.tolerance == 0) {
      // The PNG header read by hand: signature, then IHDR's big-endian width and height.
      EXPECT_EQ(bytes[0], 0x89);
      EXPECT_EQ(bytes[1], 'P');
      EXPECT_EQ((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19], 17);
      EXPECT_EQ((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23], 9);
    } else {
      EXPECT_EQ(bytes[0], 0xFF);
      EXPECT_EQ(bytes[1], 0xD8);  // start of image
    }
    {
      Gdiplus::Bitmap back(path.c_str());
      ASSERT_EQ(back.GetLastStatus(), Gdiplus::Ok);
      EXPECT_EQ(back.GetWidth(), 17u);
      EXPECT_EQ(back.GetHeight(), 9u);
      Gdiplus::Color left, right;
      back.GetPixel(2, 4, &left);
      back.GetPixel(14, 4, &right);
      EXPECT_TRUE(Near(left, kLeft, c.tolerance))
          << int(left.GetR()) << "," << int(left.GetG()) << "," << int(left.GetB());
      EXPECT_TRUE(Near(right, kRight, c.tolerance));
    }
    // The flat calls give the same size.
    Gdiplus::GpImage* flat = nullptr;
    ASSERT_EQ(Gdiplus::DllExports::GdipLoadImageFromFile(path.c_str(), &flat), Gdiplus::Ok);
    UINT w = 0, h = 0;
    EXPECT_EQ(Gdiplus::DllExports::GdipGetImageWidth(flat, &w), Gdiplus::Ok);
    EXPECT_EQ(Gdiplus::DllExports::GdipGetImageHeight(flat, &h), Gdiplus::Ok);
    EXPECT_EQ(w, 17u);
    EXPECT_EQ(h, 9u);
    Gdiplus::DllExports::GdipDisposeImage(flat);
    ::DeleteFileW(path.c_str());
  }
}

TEST(GdiPlus, BlendingTransformsAndTextOnAMemoryDc) {
  GdiplusSession session;
  CDibDC dc;
  ASSERT_TRUE(dc.Create(60, 40));
  dc.FillSolidRect(0, 0, 60, 40, RGB(255, 255, 255));
  {
    Gdiplus::Graphics g(dc.m_hDC);
    const Gdiplus::GraphicsState state = g.Save();
    g.SetPageUnit(Gdiplus::UnitPixel);  // 2
    // Half-transparent red over white: (255, 128, 128) within rounding.
    Gdiplus::SolidBrush half(Gdiplus::Color(128, 255, 0, 0));
    EXPECT_EQ(g.FillRectangle(&half, 0, 0, 10, 10), Gdiplus::Ok);
    // An opaque blue square drawn through a colour matrix that sets its alpha to a quarter.
    Gdiplus::Bitmap square(4, 4, PixelFormat32bppARGB);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) square.SetPixel(x, y, Gdiplus::Color(255, 0, 0, 255));
    }
    Gdiplus::ColorMatrix matrix = {
        {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0.25f, 0}, {0, 0, 0, 0, 1}}};
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    EXPECT_EQ(g.DrawImage(&square, Gdiplus::Rect(20, 0, 8, 8), 0, 0, 4, 4, Gdiplus::UnitPixel, &attributes),
              Gdiplus::Ok);
    // A translated, rotated (180 degrees) pen rectangle lands left-up of the origin it was moved to.
    g.TranslateTransform(50, 30);
    g.RotateTransform(180);
    Gdiplus::SolidBrush green(Gdiplus::Color(255, 0, 160, 0));
    Gdiplus::Pen pen(&green, 3);
    EXPECT_EQ(g.DrawRectangle(&pen, 2, 2, 6, 6), Gdiplus::Ok);
    g.Restore(state);
    // Text through a font made from a GDI font, with a string format of flags 0x4000.
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, u"宋体"));
    Gdiplus::Font text(dc.m_hDC, static_cast<HFONT>(font.m_hObject));
    EXPECT_EQ(text.GetLastStatus(), Gdiplus::Ok);
    Gdiplus::StringFormat format(0x4000);
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    EXPECT_EQ(g.DrawString(L"图", -1, &text, Gdiplus::RectF(0, 20, 30, 20), &format, &black), Gdiplus::Ok);
  }
  ::GdiFlush();
  auto isNear = [](COLORREF got, COLORREF want) {
    return std::abs(GetRValue(got) - GetRValue(want)) <= 3 && std::abs(GetGValue(got) - GetGValue(want)) <= 3 &&
           std::abs(GetBValue(got) - GetBValue(want)) <= 3;
  };
  EXPECT_TRUE(isNear(dc.GetPixel(5, 5), RGB(255, 127, 127))) << std::hex << dc.GetPixel(5, 5);
  EXPECT_TRUE(isNear(dc.GetPixel(24, 4), RGB(191, 191, 255))) << std::hex << dc.GetPixel(24, 4);
  EXPECT_EQ(dc.GetPixel(15, 5), RGB(255, 255, 255));
  // The rectangle from (48, 28) to (42, 22) after the transform: its border, not its inside.
  EXPECT_EQ(GetGValue(dc.GetPixel(48, 25)), 160) << std::hex << dc.GetPixel(48, 25);
  EXPECT_EQ(dc.GetPixel(45, 25), RGB(255, 255, 255));
  int dark = 0;
  for (int y = 20; y < 40; ++y) {
    for (int x = 0; x < 30; ++x) dark += GetRValue(dc.GetPixel(x, y)) < 128;
  }
  EXPECT_GT(dark, 5) << "the character left dark pixels";
}

}  // namespace
