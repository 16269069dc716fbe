// The picture on Windows: a DIB section painted through GDI, written as PNG by GDI+.
#include "tools/host/HostPicture.h"

#include "tools/host/HostPaths.h"

#include "kernel/core/KvRender.h"

#include <windows.h>
// <gdiplus.h> needs PROPID and IStream from <objidl.h> under WIN32_LEAN_AND_MEAN, so the order stays.
#include <objidl.h>
// (after <objidl.h>)
#include <gdiplus.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

//! The class id of GDI+'s PNG encoder; false when GDI+ has none.
bool PngEncoder(CLSID& clsid) {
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
    if (std::wstring_view(codecs[i].MimeType) == L"image/png") {
      clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

//! GDI+ for the scope of one write.
class GdiplusScope {
 public:
  GdiplusScope() {
    Gdiplus::GdiplusStartupInput input;
    m_ok = Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
  }
  ~GdiplusScope() {
    if (m_ok) {
      Gdiplus::GdiplusShutdown(m_token);
    }
  }
  GdiplusScope(const GdiplusScope&) = delete;
  GdiplusScope& operator=(const GdiplusScope&) = delete;
  bool Ok() const { return m_ok; }

 private:
  ULONG_PTR m_token = 0;
  bool m_ok = false;
};

bool WritePng(const KvDIBSectionDC& dib, const CString& path) {
  GdiplusScope gdiplus;
  CLSID png;
  if (!gdiplus.Ok() || !PngEncoder(png)) {
    return false;
  }
  Gdiplus::Bitmap bitmap(dib.Width(), dib.Height(), dib.Width() * 4, PixelFormat32bppRGB, dib.Data());
  return bitmap.Save(HostPaths::FsPath(path).c_str(), &png, nullptr) == Gdiplus::Ok;
}

}  // namespace

namespace HostPicture {

bool PaintPng(int width, int height, const std::function<void(CDC*)>& paint, const CString& path, CString& error) {
  KvDIBSectionDC dib;
  if (!dib.Create(width, height)) {
    error.Format(u"a picture of %d x %d pixels cannot be made", width, height);
    return false;
  }
  paint(dib.GetDC());
  if (!WritePng(dib, path)) {
    error.Format(u"%s cannot be written", path.GetString());
    return false;
  }
  return true;
}

}  // namespace HostPicture
