// KcDbLayoutBackground and KcDbCustomBackground: the paper sheet and the reactor-drawn background of
// a layout.
#include "drawing/database/KcDbLayoutBackground.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KcDbExtents.h"

#include "base/KvMath.h"

#include <cmath>
#include <vector>

namespace {

//! The shadow's thickness as a part of the sheet's larger side.
constexpr double kShadowPart = 0.0057;
//! The shadow starts this many thicknesses in from the sheet's corner; also the dash and the gap
//! of the printable area's outline.
constexpr double kShadowInset = 2.1;

// Takes red from the lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF. The fourth
// byte is ignored.
KcCmColor rgbColor(std::uint32_t rgb) {
  KcCmColor color;
  color.setRGB(static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
               static_cast<std::uint8_t>(rgb >> 16));
  return color;
}

// Passes the corners in order round the box, starting at (x0, y0), all at the same height z.
bool fillBox(KcGiWorldGeometry& geometry, double x0, double y0, double x1, double y1, double z) {
  return geometry.Solid(KcGePoint3d(x0, y0, z), KcGePoint3d(x1, y0, z), KcGePoint3d(x1, y1, z), KcGePoint3d(x0, y1, z));
}

// Repeats the first corner at the end, so that the five points describe a closed outline.
std::vector<KcGePoint2d> ring(double x0, double y0, double x1, double y1) {
  return {KcGePoint2d(x0, y0), KcGePoint2d(x1, y0), KcGePoint2d(x1, y1), KcGePoint2d(x0, y1), KcGePoint2d(x0, y0)};
}

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbLayoutBackground, KcDbEntity, KcRxFamily::create<KcDbLayoutBackground>)

KcDbLayoutBackground::KcDbLayoutBackground() = default;

KcDbLayoutBackground::~KcDbLayoutBackground() = default;

KcGePoint3d KcDbLayoutBackground::origin() const {
  readCheck();
  return m_origin;
}

double KcDbLayoutBackground::width() const {
  readCheck();
  return m_dWidth;
}

double KcDbLayoutBackground::height() const {
  readCheck();
  return m_dHeight;
}

double KcDbLayoutBackground::leftMargin() const {
  readCheck();
  return m_dLeft;
}

double KcDbLayoutBackground::rightMargin() const {
  readCheck();
  return m_dRight;
}

double KcDbLayoutBackground::topMargin() const {
  readCheck();
  return m_dTop;
}

double KcDbLayoutBackground::bottomMargin() const {
  readCheck();
  return m_dBottom;
}

std::uint32_t KcDbLayoutBackground::paperColor() const {
  readCheck();
  return m_nPaperColor;
}

void KcDbLayoutBackground::setOrigin(const KcGePoint3d& origin) {
  writeCheck(KvWrite::kUndoRedraw);
  m_origin = origin;
}

void KcDbLayoutBackground::setSize(double width, double height) {
  writeCheck(KvWrite::kUndoRedraw);
  m_dWidth = width;
  m_dHeight = height;
}

void KcDbLayoutBackground::setMargins(double left, double right, double top, double bottom) {
  writeCheck(KvWrite::kUndoRedraw);
  m_dLeft = left;
  m_dRight = right;
  m_dTop = top;
  m_dBottom = bottom;
}

void KcDbLayoutBackground::setPaperColor(std::uint32_t rgb) {
  writeCheck(KvWrite::kUndoRedraw);
  // Drops the fourth byte, so paperColor returns just the three colour bytes: 0xFF0000FF is kept
  // as 0x000000FF, pure red.
  m_nPaperColor = rgb & 0x00FFFFFFu;
}

// The write check comes before the tests, so it also runs when the sheet is then left as it is.
// Example with the default sheet: its printable area is 269 x 174. A window of 538 x 174 gives the
// ratios 0.5 and 1.0; the smaller one is used, and dividing by 0.5 makes the sheet 594 x 420 with
// a printable area of 538 x 348. That meets the window in width and covers it in height.
void KcDbLayoutBackground::fitToWindow(double x0, double y0, double x1, double y1) {
  writeCheck(KvWrite::kUndoRedraw);
  const double windowWidth = x1 - x0;
  const double windowHeight = y1 - y0;
  const double kEpsilon = KvBase::kDblEpsilon;
  if (std::fabs(windowWidth) < kEpsilon && std::fabs(windowHeight) < kEpsilon) {
    return;
  }
  const double printableWidth = m_dWidth - m_dLeft - m_dRight;
  const double printableHeight = m_dHeight - m_dTop - m_dBottom;
  // Zero stands for "no ratio in this direction", which avoids dividing by a window side of no
  // length. A window that is only a line is then fitted by its other side.
  const double ratioX = std::fabs(windowWidth) < kEpsilon ? 0.0 : printableWidth / windowWidth;
  const double ratioY = std::fabs(windowHeight) < kEpsilon ? 0.0 : printableHeight / windowHeight;
  double factor = ratioX;
  // The smaller ratio enlarges the sheet more, so the printable area covers the window in both
  // directions; the larger one would leave part of the window outside.
  if (ratioX == 0.0 || (ratioY != 0.0 && ratioY < ratioX)) {
    factor = ratioY;
  }
  // A sheet without printable area cannot be fitted: dividing by zero would leave it infinite.
  if (!(factor > 0.0) || !std::isfinite(factor)) {
    return;
  }
  m_dWidth /= factor;
  m_dHeight /= factor;
  m_dLeft /= factor;
  m_dRight /= factor;
  m_dTop /= factor;
  m_dBottom /= factor;
  // Uses the width and height already divided by the factor, so these two lines must stay below
  // the scaling. The centre is that of the whole sheet, so unequal margins put the printable area
  // off the window's centre.
  m_origin.x = x0 + windowWidth / 2.0 - m_dWidth / 2.0;
  m_origin.y = y0 + windowHeight / 2.0 - m_dHeight / 2.0;
}

// Later shapes lie over earlier ones at the same z, so the paper is drawn first and the lines
// last.
bool KcDbLayoutBackground::worldDraw(KcGiWorldDraw* worldDraw) {
  if (!worldDraw) {
    return true;
  }
  readCheck();
  KcGiWorldGeometry& geometry = worldDraw->geometry();
  KcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  const double x0 = m_origin.x;
  const double y0 = m_origin.y;
  const double z = m_origin.z;
  const double x1 = x0 + m_dWidth;
  const double y1 = y0 + m_dHeight;
  // Tied to the sheet's size, so the shadow looks the same at every scale: 297 x 210 gives a
  // thickness of about 1.69 and an inset of about 3.56.
  const double t = kShadowPart * std::fmax(m_dWidth, m_dHeight);

  traits.setTrueColor(rgbColor(m_nPaperColor));
  fillBox(geometry, x0, y0, x1, y1, z);
  traits.setTrueColor(rgbColor(0));
  // The shadow is two strips, below and to the right of the sheet, which overlap in the lower
  // right corner.
  fillBox(geometry, x0 + kShadowInset * t, y0 - t, x1 + t, y0, z);
  fillBox(geometry, x1, y0 - t, x1 + t, y1 - kShadowInset * t, z);
  // The outline and the printable area stay black, so they show on any paper colour.
  geometry.lines(ring(x0, y0, x1, y1), {});
  const double dash = kShadowInset * t;
  // The pattern is a dash followed by a gap of the same length, the gap being the negative entry.
  geometry.lines(ring(x0 + m_dLeft, y0 + m_dBottom, x1 - m_dRight, y1 - m_dTop), {dash, -dash});
  return true;
}

// The tenth on each side leaves room for the shadow, which lies outside the sheet. A 297 x 210
// sheet at the origin reports (-29.7, -21) to (326.7, 231).
Kcad::ErrorStatus KcDbLayoutBackground::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  extents.set(KcGePoint3d(m_origin.x - 0.1 * m_dWidth, m_origin.y - 0.1 * m_dHeight, m_origin.z),
              KcGePoint3d(m_origin.x + 1.1 * m_dWidth, m_origin.y + 1.1 * m_dHeight, m_origin.z));
  return Kcad::eOk;
}

KCRX_DEFINE_MEMBERS(KcDbCustomBackground, KcDbEntity, KcRxFamily::create<KcDbCustomBackground>)

KcDbCustomBackground::KcDbCustomBackground() = default;

KcDbCustomBackground::KcDbCustomBackground(const KcDbObjectId& layoutId) : m_layoutId(layoutId) {}

KcDbCustomBackground::~KcDbCustomBackground() = default;

KcDbObjectId KcDbCustomBackground::layoutId() const {
  readCheck();
  return m_layoutId;
}

// Draws nothing itself; without a database there are no reactors to ask and the call does nothing.
bool KcDbCustomBackground::worldDraw(KcGiWorldDraw* worldDraw) {
  KcDbDatabase* db = database();
  if (db && db->GetImp()) {
    db->GetImp()->FireWordDrawBackGround(worldDraw, m_layoutId);
  }
  return true;
}
