// The facade's picture members: sizes and areas worked out here, the painting done by the drawing
// library (entities into a device context) and the kernel (an area of a display), the files written
// from a pixel buffer.
#include "control/api/TarvoImageApi.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoDocumentFiles_p.h"
#include "control/api/TarvoPictureFile_p.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvWebFiles.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvDrawToDc.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbExtents.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvRender.h"

#include "base/KvBase64.h"
#include "base/KvProcessFiles.h"

#include "afx/core/afxdc.h"
#include "afx/core/afxfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>

namespace {

constexpr int kDefaultAreaSize = 1000;
constexpr double kZero = 1e-10;
const char kDataPrefix[] = "data:image/jpg;base64,";

std::optional<std::uint32_t> colourOf(const unsigned long* background) {
  return background != nullptr ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*background)) : std::nullopt;
}

bool isExtension(const CString& path, const XCHAR* extension) {
  return TarvoDocumentFiles::ExtensionOf(path).CompareNoCase(extension) == 0;
}

// By the extension: "bmp" a BMP file, "png" PNG, anything else JPEG (BMP only when asked for).
bool savePicture(const KvDIBSectionDC& pixels, const CString& path, bool bmpByExtension) {
  if (bmpByExtension && isExtension(path, u"bmp")) {
    return TarvoPictureFile::SaveBmp(pixels, path);
  }
  return TarvoPictureFile::SaveEncoded(pixels, path, isExtension(path, u"png"));
}

// The pixel size of an area picture: -1 follows the area's proportions, each side at least 2.
void areaPixelSize(double x1, double y1, double x2, double y2, int& width, int& height) {
  double dx = std::fabs(x2 - x1), dy = std::fabs(y2 - y1);
  dx = dx < kZero ? 0.01 : dx;
  dy = dy < kZero ? 0.01 : dy;
  if (width == -1 && height == -1) {
    width = height = kDefaultAreaSize;
  } else if (width == -1) {
    width = static_cast<int>(dx / dy * height);
  } else if (height == -1) {
    height = static_cast<int>(dy / dx * width);
  }
  width = std::max(width, 2);
  height = std::max(height, 2);
}

std::string readAll(const CString& path) {
  std::string bytes;
  try {
    CFile file(path.GetString(), CFile::modeRead | CFile::typeBinary);
    bytes.resize(static_cast<size_t>(file.GetLength()));
    bytes.resize(bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
  } catch (const CException&) {
    bytes.clear();
  }
  return bytes;
}

void removeFile(const CString& path) {
  try {
    CFile::Remove(path.GetString());
  } catch (const CException&) {
  }
}

// A picture written into a temporary ".jpg" file by `write`, as a data text.
template <typename Write>
int base64Picture(std::string& text, Write write) {
  const CString file = KvWebFiles::MakeUniqueTmpFileName(u"jpg");
  const bool written = write(file) != 0;
  const std::string bytes = written ? readAll(file) : std::string();
  removeFile(file);
  if (bytes.empty()) {
    return 0;
  }
  text = kDataPrefix + KvBase64::base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                               static_cast<unsigned>(bytes.size()));
  return 1;
}

}  // namespace

// WriteBmp and WriteJpg go through the bitmap export (export/CDwg2BmpOpt.cpp).

int TarvoImageApi::DwgToJpg(const wchar_t* drawing, CString imagePath, int width, int height,
                            unsigned long* background) {
  KvDocBase* active = Kv::ActiveDoc();
  int written = 0;
  {
    COcxDlg hidden;
    COcxDoc doc(&hidden);
    hidden.SetDocument(&doc);
    if (Tarvo::ReadDwg(&hidden, drawing, true, TarvoDocumentFiles::kReadAll, nullptr, nullptr, 0, nullptr, false, 0) !=
        0) {
      written = WriteJpg(&hidden, imagePath, width, height, background);
    }
    hidden.SetDocument(nullptr);
  }
  Kv::SetActiveDoc(active);
  return written;
}

int TarvoImageApi::DrawToJpg(COcxDlg* control, CString path, double x1, double y1, double x2, double y2, int width,
                             int height, unsigned long* background) {
  if (path.IsEmpty()) {
    return 0;
  }
  areaPixelSize(x1, y1, x2, y2, width, height);
  KvDIBSectionDC pixels;
  if (!pixels.Create(width, height) || DrawToDc(TarvoApiDocs::ControlOrActive(control), pixels.GetDC(), 0, 0, width,
                                                height, x1, y1, x2, y2, background, 1, 1) == 0) {
    return 0;
  }
  return savePicture(pixels, path, true) ? 1 : 0;
}

int TarvoImageApi::DrawToJpgBase64(COcxDlg* control, std::string& text, double x1, double y1, double x2, double y2,
                                   int width, int height, unsigned long* background) {
  return base64Picture(
      text, [&](const CString& file) { return DrawToJpg(control, file, x1, y1, x2, y2, width, height, background); });
}

int TarvoImageApi::DrawEntityToJpg(KcDbEntity* entity, CString path, int width, int height, unsigned long* background,
                                   KcDbDatabase* database) {
  if (path.IsEmpty() || entity == nullptr) {
    return 0;
  }
  width = width < 1 ? kDefaultAreaSize : width;
  height = height < 1 ? kDefaultAreaSize : height;
  KvDIBSectionDC pixels;
  if (!pixels.Create(width, height) ||
      DrawEntityToDc(entity, width, height, pixels.GetDC(), background, database, -1.0) == 0) {
    return 0;
  }
  return savePicture(pixels, path, false) ? 1 : 0;
}

int TarvoImageApi::DrawEntityToJpgBase64(KcDbEntity* entity, std::string& text, int width, int height,
                                         unsigned long* background, KcDbDatabase* database) {
  return base64Picture(
      text, [&](const CString& file) { return DrawEntityToJpg(entity, file, width, height, background, database); });
}

int TarvoImageApi::DrawToDc(COcxDlg* control, CDC* dc, int x, int y, int width, int height, double x1, double y1,
                            double x2, double y2, unsigned long* background, int flag1, int flag2) {
  if (x1 > x2) {
    std::swap(x1, x2);
  }
  if (y1 > y2) {
    std::swap(y1, y2);
  }
  KvDocArx* doc = TarvoApiDocs::DocumentOf(control);
  if (dc == nullptr || doc == nullptr || doc->DisplayHandle() == nullptr || width == 0 || height == 0 ||
      x2 - x1 < kZero || y2 - y1 < kZero) {
    return 0;
  }
  KvDIBSectionDC pixels;
  const std::optional<std::uint32_t> colour = colourOf(background);
  const COLORREF back = colour ? static_cast<COLORREF>(*colour) : 0;
  if (!pixels.Create(width, height) ||
      !KvDisplay::CoustomViewParamForDisplay(doc->DisplayHandle(), width, height, x1, y1, x2, y2, pixels.GetDC(),
                                             colour ? &back : nullptr, flag1 != 0, flag2 != 0, nullptr, nullptr)) {
    return 0;
  }
  return pixels.CopyToDc(dc, x, y) ? 1 : 0;
}

int TarvoImageApi::DrawEntityToDc(KcDbEntity* entity, int width, int height, CDC* dc, unsigned long* background,
                                  KcDbDatabase* database, double margin) {
  KcDbExtents extents;
  if (entity == nullptr || entity->getGeomExtents(extents) != Kcad::eOk) {
    return 0;
  }
  database = database != nullptr ? database : entity->database();
  const KcGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  const double dx = high.x - low.x, dy = high.y - low.y;
  if (!(margin >= 0 && margin < std::min(dx, dy))) {
    margin = std::max(dx, dy) / 10;
    if (std::min(dx, dy) < margin) {
      margin = std::min(dx, dy) / 10;
    }
  }
  const std::optional<std::uint32_t> colour = colourOf(background);
  // The renderer itself: an entity not (yet) in a drawing is painted too.
  return Kv::DrawEntityToDcImp(entity, width, height, dc, database, colour ? &*colour : nullptr, low.x - margin,
                               low.y - margin, high.x + margin, high.y + margin)
             ? 1
             : 0;
}
