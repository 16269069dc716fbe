// Picture files natively: PNG from the raster canvas behind the pixel buffer, JPEG through the class
// layer's libjpeg writer at its default quality (75, the quality of the Windows encoder's default).
#include "control/api/TarvoPictureFile_p.h"

#include "kernel/core/KvRender.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxdc.h"
#include "afx/core/afxpath.h"
#include "afx/core/afxrastercanvas.h"

#include <string>

namespace {

//! The buffer's BGRX rows as an RGB JPEG file; false when it cannot be written (the file is removed).
bool WriteJpeg(const KvDIBSectionDC& pixels, const CString& path) {
  const CStringA file = afx::ToMulti(afx::ToNativePath(path), CP_UTF8);
  return afx::WriteJpegFile(pixels.Data(), pixels.Width(), pixels.Height(), pixels.Width() * 4,
                            std::string(file.GetString()));
}

}  // namespace

namespace TarvoPictureFile {

bool SaveEncoded(const KvDIBSectionDC& pixels, const CString& path, bool png) {
  if (!png) {
    return WriteJpeg(pixels, path);
  }
  CDC* dc = pixels.GetDC();
  const auto* canvas = dc != nullptr ? dynamic_cast<const KvRasterCanvas*>(dc->GetCanvas()) : nullptr;
  if (canvas == nullptr) {
    return false;
  }
  return canvas->WritePng(afx::ToMulti(afx::ToNativePath(path), CP_UTF8).GetString());
}

bool CanEncode(bool /*png*/) { return true; }

int EncoderIndex(const CString& mime) {
  const XCHAR* const encoders[] = {u"image/bmp", u"image/jpeg", u"image/png"};
  for (int i = 0; i < 3; ++i) {
    if (mime == encoders[i]) {
      return i;
    }
  }
  return -1;
}

bool SaveAndDeleteBitmap(CBitmap* /*bitmap*/, const CString& /*path*/) { return false; }

}  // namespace TarvoPictureFile
