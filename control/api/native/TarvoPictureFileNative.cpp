// Picture files natively: PNG from the raster canvas behind the pixel buffer; no JPEG encoder here.
#include "control/api/TarvoPictureFile_p.h"

#include "kernel/core/KvRender.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxdc.h"
#include "afx/core/afxpath.h"
#include "afx/core/afxrastercanvas.h"

namespace TarvoPictureFile {

bool SaveEncoded(const KvDIBSectionDC& pixels, const CString& path, bool png) {
  CDC* dc = pixels.GetDC();
  const auto* canvas = dc != nullptr ? dynamic_cast<const KvRasterCanvas*>(dc->GetCanvas()) : nullptr;
  if (!png || canvas == nullptr) {
    return false;
  }
  return canvas->WritePng(afx::ToMulti(afx::ToNativePath(path), CP_UTF8).GetString());
}

bool CanEncode(bool png) { return png; }

bool SaveAndDeleteBitmap(CBitmap* /*bitmap*/, const CString& /*path*/) { return false; }

}  // namespace TarvoPictureFile
