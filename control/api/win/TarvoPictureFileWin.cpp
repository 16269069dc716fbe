// Picture files on Windows: PNG and JPEG through GDI+'s encoders.
#include "control/api/TarvoPictureFile_p.h"

#include "kernel/core/KvRender.h"

#include "afx/core/afx.h"
#include "afx/win/afxgdi.h"

#include <windows.h>
// <gdiplus.h> needs PROPID and IStream from <objidl.h> under WIN32_LEAN_AND_MEAN, so the order stays.
#include <objidl.h>
// (after <objidl.h>)
#include <gdiplus.h>

#include <memory>
#include <string_view>
#include <vector>

namespace {

bool encoderFor(const wchar_t* mimeType, CLSID& clsid) {
  UINT count = 0, bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) {
    return false;
  }
  std::vector<unsigned char> buffer(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) {
    return false;
  }
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring_view(codecs[i].MimeType) == mimeType) {
      clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

namespace TarvoPictureFile {

bool SaveEncoded(const KvDIBSectionDC& pixels, const CString& path, bool png) {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (pixels.Data() == nullptr || Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
    return false;
  }
  bool saved = false;
  CLSID encoder;
  if (encoderFor(png ? L"image/png" : L"image/jpeg", encoder)) {
    Gdiplus::Bitmap bitmap(pixels.Width(), pixels.Height(), pixels.Width() * 4, PixelFormat32bppRGB, pixels.Data());
    saved = bitmap.Save(afx::W(path.GetString()), &encoder, nullptr) == Gdiplus::Ok;
  }
  Gdiplus::GdiplusShutdown(token);
  return saved;
}

bool CanEncode(bool /*png*/) { return true; }

int EncoderIndex(const CString& mime) {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
    return -1;
  }
  int index = -1;
  UINT count = 0, bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) == Gdiplus::Ok && bytes != 0) {
    std::vector<unsigned char> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) == Gdiplus::Ok) {
      for (UINT i = 0; i < count && index < 0; ++i) {
        if (std::wstring_view(codecs[i].MimeType) == afx::W(mime.GetString())) {
          index = static_cast<int>(i);
        }
      }
    }
  }
  Gdiplus::GdiplusShutdown(token);
  return index;
}

bool SaveAndDeleteBitmap(CBitmap* bitmap, const CString& path) {
  const std::unique_ptr<CBitmap> owned(bitmap);
  BITMAP info{};
  if (bitmap == nullptr || bitmap->GetSafeHandle() == nullptr || bitmap->GetBitmap(&info) == 0) {
    return false;
  }
  KvDIBSectionDC pixels;
  HDC source = ::CreateCompatibleDC(nullptr);
  if (source == nullptr) {
    return false;
  }
  const HGDIOBJ before = ::SelectObject(source, bitmap->GetSafeHandle());
  const bool copied =
      pixels.Create(info.bmWidth, info.bmHeight) &&
      ::BitBlt(pixels.GetDC()->GetSafeHdc(), 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY) != 0;
  ::SelectObject(source, before);
  ::DeleteDC(source);
  return copied && SaveBmp(pixels, path);
}

}  // namespace TarvoPictureFile
