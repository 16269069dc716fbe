// KcGiGeometry::DrawImageEx: a picture file or a kept picture placed by its centre, rotation and pixel
// scale, its outline, or its name when it does not load; KcGiPicture, the kept picture.
#include "drawing/graphics/KcGiWorldDraw.h"

#include "drawing/graphics/KcGiPicture.h"

#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/graphics/KvRasterImageLoad_p.h"

#include "afx/core/afxfile.h"

#include <cmath>

namespace {

//! The display does not load TIFF pictures; the name's case does not matter.
bool isTiffName(const CString& name) {
  CString tail = name.Right(4);
  tail.MakeLower();
  return tail == u".tif";
}

//! The picture of `name`, or null when there is no such file or it does not load. `noPixels` is set
//! when it loaded with no pixels.
Gdiplus::Image* loadPicture(const CString& name, unsigned& width, unsigned& height, bool& noPixels) {
  noPixels = false;
  if (name.IsEmpty() || !afx::waccess(name.GetString(), 0) || isTiffName(name)) {
    return nullptr;
  }
  return KvLoadRasterImage(name, width, height, &noPixels);
}

KcGePoint2d flat(const KcGePoint3d& p) { return KcGePoint2d(p.x, p.y); }

//! The picture (or its outline) on `geometry`; the display takes `image` (null for an outline only).
bool placeImage(KcGiGeometry& geometry, const KcGePoint3d& centre, double rotation, double scale, Gdiplus::Image* image,
                unsigned width, unsigned height, const std::vector<KcGePoint2d>& clip, bool frameOnly) {
  // Half the picture's width along the turned X axis, half its height along the turned Y axis.
  const double halfW = width * scale / 2.0, halfH = height * scale / 2.0;
  const KcGeVector3d u(std::cos(rotation) * halfW, std::sin(rotation) * halfW, 0.0);
  const KcGeVector3d v(-std::sin(rotation) * halfH, std::cos(rotation) * halfH, 0.0);
  const KcGePoint3d ll = centre - u - v, ul = centre - u + v, ur = centre + u + v, lr = centre + u - v;
  if (frameOnly) {
    geometry.line(flat(ll), flat(ul));
    geometry.line(flat(ul), flat(ur));
    geometry.line(flat(ur), flat(lr));
    geometry.line(flat(lr), flat(ll));
    if (image) {
      KvFreeRasterImage(image);
    }
    return true;
  }
  geometry.SelectLine(ll, ur);
  geometry.SelectLine(ul, lr);
  const bool drawn = geometry.DrawImage(flat(ll), flat(ul), flat(ur), flat(lr), image, clip);
  if (image) {  // not taken by the display
    KvFreeRasterImage(image);
  }
  return drawn;
}

}  // namespace

std::shared_ptr<const KcGiPicture> KcGiPicture::load(const CString& fileName) {
  unsigned width = 0, height = 0;
  bool noPixels = false;
  Gdiplus::Image* image = loadPicture(fileName, width, height, noPixels);
  if (image == nullptr) {
    return nullptr;
  }
  return std::shared_ptr<const KcGiPicture>(new KcGiPicture(image, width, height));
}

KcGiPicture::KcGiPicture(Gdiplus::Image* image, unsigned width, unsigned height)
    : m_image(image), m_width(width), m_height(height) {}

KcGiPicture::~KcGiPicture() { KvFreeRasterImage(m_image); }

Gdiplus::Image* KcGiPicture::copy() const { return KvCopyRasterImage(m_image); }

bool KcGiGeometry::DrawImageEx(const KcGePoint3d& centre, double rotation, double scale, const CString& fileName,
                               const std::vector<KcGePoint2d>& clip, bool showNameWhenMissing, double nameHeight,
                               bool frameOnly) {
  if (!isKindOf(KcGiWorldGeometryImp::desc())) {
    return true;
  }
  unsigned width = 0, height = 0;
  bool noPixels = false;
  Gdiplus::Image* image = loadPicture(fileName, width, height, noPixels);
  if (noPixels) {
    return true;
  }
  if (!image) {
    if (showNameWhenMissing) {
      const CString shown = fileName.IsEmpty() ? CString(u"Empty FileName") : fileName;
      text(centre, KcGeVector3d(0, 0, 1), rotation, nameHeight, 1.0, 0.0, shown.GetString(), 1, 2);
    }
    return true;
  }
  return placeImage(*this, centre, rotation, scale, image, width, height, clip, frameOnly);
}

bool KcGiGeometry::DrawImageEx(const KcGePoint3d& centre, double rotation, double scale, const KcGiPicture& picture,
                               const std::vector<KcGePoint2d>& clip, bool frameOnly) {
  if (!isKindOf(KcGiWorldGeometryImp::desc())) {
    return true;
  }
  if (frameOnly) {
    return placeImage(*this, centre, rotation, scale, nullptr, picture.width(), picture.height(), clip, true);
  }
  Gdiplus::Image* image = picture.copy();
  return image != nullptr &&
         placeImage(*this, centre, rotation, scale, image, picture.width(), picture.height(), clip, false);
}
