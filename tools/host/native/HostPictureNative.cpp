// The picture natively: the class layer's raster canvas, written as PNG by cairo.
#include "tools/host/HostPicture.h"

#include "tools/host/HostPaths.h"

#include "afx/core/afxdc.h"
#include "afx/core/afxrastercanvas.h"

namespace HostPicture {

bool PaintPng(int width, int height, const std::function<void(CDC*)>& paint, const CString& path, CString& error) {
  KvRasterCanvas canvas(width, height);
  if (!canvas.IsValid()) {
    error.Format(u"a picture of %d x %d pixels cannot be made", width, height);
    return false;
  }
  CDC dc(&canvas);
  paint(&dc);
  if (!canvas.WritePng(HostPaths::FsPath(path).string())) {
    error.Format(u"%s cannot be written", path.GetString());
    return false;
  }
  return true;
}

}  // namespace HostPicture
