// The picture on Windows: a DIB section painted through GDI, written as PNG, BMP (24-bit) or JPEG by GDI+.
#include "tools/host/HostPicture.h"

#include "tools/host/HostPaths.h"
#include "tools/host/HostPictureFile.h"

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

//! The class id of GDI+'s encoder of `mime`; false when GDI+ has none.
bool EncoderOf(const wchar_t* mime, CLSID& clsid) {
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
    if (std::wstring_view(codecs[i].MimeType) == mime) {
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

bool WritePicture(const KvDIBSectionDC& dib, HostCommand::Output kind, const CString& path) {
  GdiplusScope gdiplus;
  const wchar_t* mime = kind == HostCommand::Output::kBmp    ? L"image/bmp"
                        : kind == HostCommand::Output::kJpeg ? L"image/jpeg"
                                                             : L"image/png";
  CLSID encoder;
  if (!gdiplus.Ok() || !EncoderOf(mime, encoder)) {
    return false;
  }
  Gdiplus::Bitmap bitmap(dib.Width(), dib.Height(), dib.Width() * 4, PixelFormat32bppRGB, dib.Data());
  // Pictures are written with 24 bits a pixel (a BMP of the 32-bit section would keep its unused byte).
  Gdiplus::Bitmap* rgb = bitmap.Clone(0, 0, dib.Width(), dib.Height(), PixelFormat24bppRGB);
  if (rgb == nullptr) {
    return false;
  }
  const bool saved = rgb->Save(HostPaths::FsPath(path).c_str(), &encoder, nullptr) == Gdiplus::Ok;
  delete rgb;
  return saved;
}

}  // namespace

namespace HostPicture {

bool Paint(int width, int height, HostCommand::Output kind, const std::function<void(CDC*)>& paint, const CString& path,
           CString& error) {
  KvDIBSectionDC dib;
  if (!dib.Create(width, height)) {
    error.Format(u"a picture of %d x %d pixels cannot be made", width, height);
    return false;
  }
  paint(dib.GetDC());
  return HostPictureFile::WriteWhole(
      path, [&](const CString& temporary) { return WritePicture(dib, kind, temporary); }, error);
}

}  // namespace HostPicture
