// Raster images and wipeouts: frame mapping between pixel space and WCS, clip boundaries, wipeout
// boundaries.
#include "kit/OdDbRasterImage.h"

#include "kit/OdDbRasterImageDef.h"
#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"
#include "kit/ge/OdGeTolerances_p.h"

#include <algorithm>

using namespace kitent;

// Places a picture by an origin and two edge vectors u and v in WCS, while clip boundaries are
// kept in pixel coordinates. getVertices joins the two through frameSize, and the extents are
// built from its outline. A transform therefore has to change the origin and the vectors alone. A
// wipeout uses the same frame: setBoundary fits a box round its polygon, treats that box as an
// image of one pixel and stores the polygon as the clip.
KIT_DB_DEFINE_CREATE(OdDbRasterImage, OdDbEntity, u"IMAGE")
KIT_DB_DEFINE_CREATE(OdDbWipeout, OdDbRasterImage, u"WIPEOUT")

OdDbRasterImage::OdDbRasterImage() = default;
OdDbRasterImage::~OdDbRasterImage() = default;

void OdDbRasterImage::getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const {
  origin = m_origin;
  u = m_u;
  v = m_v;
}

bool OdDbRasterImage::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v) {
  // Checked before anything is stored, so on false the old frame stays; transformBy relies on
  // this.
  if (!isFinite(origin) || !isFinite(u) || !isFinite(v) || u.isZeroLength() || v.isZeroLength()) {
    return false;
  }
  m_origin = origin;
  m_u = u;
  m_v = v;
  return true;
}

// Bound to a definition, the image shows the definition's pixels: its size, after loading the file
// when the caller does not settle for the cached value and the definition is not loaded yet. A
// definition that cannot give a size (no file, unreadable header, never set) gives (0, 0). Without a
// definition the size set by setImageSize counts.
OdGeVector2d OdDbRasterImage::imageSize(bool cachedValue) const {
  if (m_imageDef.isNull()) {
    return m_size;
  }
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(m_imageDef.openObject(OdDb::kForRead));
  if (!def) {
    return OdGeVector2d();
  }
  if (!cachedValue && !def->isLoaded()) {
    // The definition was opened for reading, and loading changes it, so write access is obtained
    // first.
    def->upgradeOpen();
    def->load();
  }
  const OdGeVector2d size = def->size();
  return size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y) ? size : OdGeVector2d();
}

// The size the frame maps: the definition's (as last known, no file access) when bound and known,
// else the stored one.
OdGeVector2d OdDbRasterImage::frameSize() const {
  // Asks for the cached size, so working out the frame does not load the image file.
  const OdGeVector2d bound = m_imageDef.isNull() ? OdGeVector2d() : imageSize(true);
  return bound.x > 0 && bound.y > 0 ? bound : m_size;
}

void OdDbRasterImage::setImageSize(const OdGeVector2d& size) {
  auto safe = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
  m_size = OdGeVector2d(safe(size.x), safe(size.y));
}

void OdDbRasterImage::getVertices(OdGePoint3dArray& vertices) const {
  vertices.resize(0);
  // Unclipped, the outline is the full frame, with the origin repeated to close it. The length
  // test also protects the reads of m_clip[0] and m_clip[1] below.
  if (m_clipType == kInvalid || m_clip.length() < 2) {
    for (const OdGePoint3d& p : {m_origin, m_origin + m_u, m_origin + m_u + m_v, m_origin + m_v, m_origin}) {
      vertices.append(p);
    }
    return;
  }
  // Pixel (px, py), y running down from the top row: WCS = origin + u·(px + 0.5)/w + v·(h − py − 0.5)/h.
  const OdGeVector2d size = frameSize();
  // An unknown size counts as 1, which avoids a division by zero.
  const double w = size.x > 0 ? size.x : 1.0;
  const double h = size.y > 0 ? size.y : 1.0;
  // For 4 × 2 pixels, (-0.5, -0.5) gives u·0 and v·1, the top left corner, and (3.5, 1.5) gives
  // u·1 and v·0, the bottom right.
  auto map = [&](const OdGePoint2d& p) { return m_origin + m_u * ((p.x + 0.5) / w) + m_v * ((h - p.y - 0.5) / h); };
  if (m_clipType == kRect) {
    const OdGePoint2d a = m_clip[0];
    const OdGePoint2d b = m_clip[1];
    for (const OdGePoint2d& p : {a, OdGePoint2d(b.x, a.y), b, OdGePoint2d(a.x, b.y), a}) {
      vertices.append(map(p));
    }
    return;
  }
  for (const OdGePoint2d& p : m_clip) {
    vertices.append(map(p));
  }
  // A boundary that already ends at its first point is not closed a second time.
  if (!m_clip.first().isEqualTo(m_clip.last())) {
    vertices.append(map(m_clip.first()));
  }
}

void OdDbRasterImage::setClipBoundary(ClipBoundaryType type, const OdGePoint2dArray& boundary) {
  if (type == kInvalid || boundary.isEmpty()) {
    m_clipType = kInvalid;
    m_clip.resize(0);
    return;
  }
  for (const OdGePoint2d& p : boundary) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      throw OdError(eInvalidInput);
    }
  }
  // A rectangle is two opposite corners and a polygon has at least three points. The old boundary
  // is replaced only after the new one has passed.
  if ((type == kRect && boundary.length() != 2) || (type == kPoly && boundary.length() < 3) ||
      (type != kRect && type != kPoly)) {
    throw OdError(eInvalidInput);
  }
  m_clipType = type;
  m_clip = boundary;
}

void OdDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool value) noexcept {
  // The options are bits of one number: switching off 4 in 5 leaves 1.
  m_display = value ? (m_display | option) : (m_display & ~int(option));
}

namespace {

// Limits to 0..100, so -5 becomes 0 and 120 becomes 100; the setters below return true in either
// case.
OdInt8 percent(OdInt8 v) { return OdInt8(std::clamp<int>(v, 0, 100)); }

}  // namespace

bool OdDbRasterImage::setBrightness(OdInt8 value) noexcept {
  m_brightness = percent(value);
  return true;
}
bool OdDbRasterImage::setContrast(OdInt8 value) noexcept {
  m_contrast = percent(value);
  return true;
}
bool OdDbRasterImage::setFade(OdInt8 value) noexcept {
  m_fade = percent(value);
  return true;
}

OdResult OdDbRasterImage::getGeomExtents(OdGeExtents3d& extents) const {
  OdGePoint3dArray vertices;
  getVertices(vertices);
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : vertices) {
    extents.addPoint(p);
  }
  return eOk;
}

OdResult OdDbRasterImage::transformBy(const OdGeMatrix3d& matrix) {
  const OdGePoint3d origin = matrix * m_origin;
  const OdGeVector3d u = matrix * m_u;
  const OdGeVector3d v = matrix * m_v;
  return setOrientation(origin, u, v) ? eOk : eNotApplicable;
}

OdDbWipeout::OdDbWipeout() = default;
OdDbWipeout::~OdDbWipeout() = default;

void OdDbWipeout::setBoundary(const OdGePoint3dArray& boundary) {
  std::vector<OdGePoint3d> distinct;
  for (const OdGePoint3d& p : boundary) {
    if (!isFinite(p)) {
      throw OdError(eInvalidInput);
    }
    // Repeated points, such as a closing one, are dropped here so that the count below shows
    // whether there are three different corners.
    if (std::none_of(distinct.begin(), distinct.end(), [&](const OdGePoint3d& q) { return q.isEqualTo(p); })) {
      distinct.push_back(p);
    }
  }
  if (distinct.size() < 3) {
    throw OdError(eInvalidInput);
  }
  // The plane of the polygon (Newell's normal), then the box of the points in its OCS.
  OdGeVector3d normal;
  for (std::size_t i = 0, n = distinct.size(); i < n; ++i) {
    const OdGePoint3d& a = distinct[i];
    const OdGePoint3d& b = distinct[(i + 1) % n];
    // The sum is perpendicular to the polygon, with twice its area as length: the unit square in
    // XY gives (0, 0, 2). Collinear points give nearly zero and are refused below, before the
    // division by the length.
    normal += OdGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  if (normal.length() < OdGeTolerances::kDivisible) {
    throw OdError(eInvalidInput);
  }
  normal = normal.normal();
  // Picks one of the two opposite normals, so the same outline gets the same plane whether drawn
  // clockwise or counter-clockwise.
  if (normal.z < 0 || (normal.z == 0 && (normal.y < 0 || (normal.y == 0 && normal.x < 0)))) {
    normal = -normal;
  }
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300, z = 0.0;
  std::vector<OdGePoint3d> local;
  // Uses the boundary as given, not the distinct points, so the clip follows the caller's
  // sequence.
  for (const OdGePoint3d& p : boundary) {
    local.push_back(toPlane * p);
  }
  for (const OdGePoint3d& p : local) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
    z = p.z;
  }
  const double w = maxX - minX;
  const double h = maxY - minY;
  // Both sides are divisors below and become u and v, which must not have zero length.
  if (!(w > OdGeTolerances::kNoLength) || !(h > OdGeTolerances::kNoLength)) {
    throw OdError(eInvalidInput);
  }
  OdGePoint2dArray clip;
  for (const OdGePoint3d& p : local) {
    // The inverse of the mapping in getVertices for a size of 1 × 1. With minX = 2 and w = 4, x =
    // 3 is stored as -0.25, and (-0.25 + 0.5) · 4 + 2 leads back to 3. The y value is reversed
    // because pixel rows run downwards.
    clip.append(OdGePoint2d((p.x - minX) / w - 0.5, 0.5 - (p.y - minY) / h));
  }
  if (!clip.first().isEqualTo(clip.last())) {
    clip.append(clip.first());
  }
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
  // The clip values above hold for this size alone. The checks that throw are behind us, so a
  // refused boundary leaves the wipeout as it was.
  setImageSize(OdGeVector2d(1.0, 1.0));
  setOrientation(toWorld * OdGePoint3d(minX, minY, z), toWorld * OdGeVector3d(w, 0, 0),
                 toWorld * OdGeVector3d(0, h, 0));
  setClipBoundary(kPoly, clip);
  setDisplayOpt(kClip, true);
}
