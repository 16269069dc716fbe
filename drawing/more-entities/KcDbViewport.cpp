// KcDbViewport: accessors, the record, the model window of the viewport and the paper-to-model
// mapping built on it, the entities a viewport shows, and its drawing.
#include "drawing/more-entities/KcDbViewport.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/more-entities/KcDbViewportImp.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvConstants.h"
#include "base/KvMath.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"
#include "kernel/core/SpaceData.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Width in view units of each temporary view. Paper lengths are scaled by this over the frame
// width, so a frame 200 wide gets 5 view units per paper unit. ModelWindow and both paper-to-model
// mappings must use the same value, or points land beside the window that was zoomed.
constexpr int kViewWidth = 1000;

// Turns p counter-clockwise for a positive angle in radians: (1, 0) by a quarter turn about the
// origin gives (0, 1).
KcGePoint2d rotated(const KcGePoint2d& p, double angle, const KcGePoint2d& about) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = p.x - about.x, dy = p.y - about.y;
  return KcGePoint2d(about.x + c * dx - s * dy, about.y + s * dx + c * dy);
}

//! A temporary off-screen display zoomed to the model window of a viewport: a view of 1000 by n
//! units with the viewport's aspect, showing viewHeight / height x width by viewHeight model units
//! around the model centre, turned by minus the twist. Released with the object.
class ModelWindow {
 public:
  // Width and height are divisors here, so callers test hasWindow() first. The view can still be
  // missing afterwards, which callers learn from a null view() or display().
  explicit ModelWindow(const KcDbViewportImp& vp) {
    // A frame 200 by 100 gives 100 / 200 * 1000 = 500 rows. The cap of 1e7 keeps the cast to int
    // in range for very tall frames, and a result that is not finite falls back to one row.
    const double rows = vp.m_height / vp.m_width * kViewWidth;
    // A frame flatter than a thousandth (or a negative size) still gets a view one row high.
    m_rows = std::isfinite(rows) && rows >= 1.0 ? static_cast<int>(std::min(rows, 1e7)) : 1;
    m_display = KvDisplay::InitDisplay(nullptr, KvDisplay::kOffScreen);
    m_view = m_display ? KvDisplay::GetViewData(m_display) : nullptr;
    if (!m_view) {
      return;
    }
    m_view->SetViewSize(kViewWidth, m_rows, true);
    // The model width follows from the frame's aspect: a view height of 50 on a frame 200 by 100
    // shows 50 / 100 * 200 = 100 model units across.
    const double w = vp.m_viewHeight / vp.m_height * vp.m_width;
    double turn = -vp.m_twistAngle;
    const KcGePoint2d origin(0.0, 0.0);
    // The view centre is given in the twisted axes relative to the target, so it is turned back to
    // model axes before the target is added. With a twist of a quarter turn, centre (10, 0)
    // becomes (0, -10), and a target of (5, 5) puts the model centre at (5, -5).
    KcGePoint2d centre = rotated(vp.m_viewCenter, turn, origin);
    centre.x += vp.m_viewTarget.x;
    centre.y += vp.m_viewTarget.y;
    KcGePoint2d c0(centre.x - w / 2, centre.y - vp.m_viewHeight / 2);
    KcGePoint2d c1(centre.x + w / 2, centre.y + vp.m_viewHeight / 2);
    // The corners were laid out upright and are now turned about the centre, so they are opposite
    // corners of a tilted window and need not be its lowest and highest points. Continuing the
    // example with a 100 by 50 window, c0 goes from (-45, -30) to (-20, 45). ZoomW needs the angle
    // as well to make sense of them.
    if (turn != 0.0) {
      c0 = rotated(c0, turn, centre);
      c1 = rotated(c1, turn, centre);
    }
    m_view->ZoomW(c0.x, c0.y, c1.x, c1.y, &turn);
    m_view->ReCalcData(-1.0, -1.0, 4.0, true);
  }
  ~ModelWindow() { KvDisplay::Release(m_display); }
  // Copying is barred because two objects would release the same display.
  ModelWindow(const ModelWindow&) = delete;
  ModelWindow& operator=(const ModelWindow&) = delete;

  // The view is obtained from the display and must not be used after this object is gone.
  KvViewData* view() const { return m_view; }
  KvDisplay* display() const { return m_display; }
  int rows() const { return m_rows; }

 private:
  KvDisplay* m_display = nullptr;
  KvViewData* m_view = nullptr;
  int m_rows = 1;
};

// Takes tiny values of either sign as zero; a clearly negative size is not zero and passes the
// tests built on this.
bool isZero(double v) { return KvT::IsZero(v, KvBase::kDblEpsilon); }

//! The outline of a clip polyline: its vertices in order, each arc segment (non-zero bulge) followed
//! along its arc by chords of at most 1/64 of a turn, so that the clip follows what the polyline shows.
void appendPolylineOutline(const KcDbPolyline& pline, KcArray<KcGePoint3d>& out) {
  const unsigned int n = pline.numVerts();
  for (unsigned int i = 0; i < n; ++i) {
    KcGePoint2d s;
    pline.getPointAt(i, s);
    // Only the start of each segment is added, since its end is the start of the next one. A
    // closed polyline therefore does not repeat its first vertex at the end of the outline.
    out.append(KcGePoint3d(s.x, s.y, 0.0));
    double bulge = 0.0;
    // The last vertex of an open polyline starts no segment, so its bulge is ignored. The size
    // test is written as a negation so that a bulge that is not a number also counts as straight.
    if ((i + 1 == n && !pline.isClosed()) || pline.getBulgeAt(i, bulge) != Kcad::eOk ||
        !(std::fabs(bulge) > KvConst::kZeroTol) || !std::isfinite(bulge)) {
      continue;
    }
    KcGePoint2d e;
    // The modulo leads the closing segment back to vertex 0.
    pline.getPointAt((i + 1) % n, e);
    const double dx = e.x - s.x, dy = e.y - s.y, chord = std::hypot(dx, dy);
    // Coinciding ends give no direction for the centre, and the division by the chord below would
    // fail.
    if (!(chord > 0.0)) {
      continue;
    }
    // The centre lies off the chord's middle by chord / 2 / tan(sweep / 2), to the left for a
    // counter-clockwise arc under half a turn.
    const double sweep = 4.0 * std::atan(bulge);
    // From (0, 0) to (2, 0), a bulge of 1 is a half turn: h is practically 0 and the centre is (1,
    // 0). A quarter turn has h = 1 and the centre (1, 1). A negative bulge makes h negative and
    // moves the centre to the right of the chord, and so does a counter-clockwise arc over half a
    // turn.
    const double h = chord / 2 / std::tan(sweep / 2);
    const KcGePoint2d centre((s.x + e.x) / 2 - dy / chord * h, (s.y + e.y) / 2 + dx / chord * h);
    const double r = std::hypot(s.x - centre.x, s.y - centre.y);
    const double a0 = std::atan2(s.y - centre.y, s.x - centre.x);
    // A half turn takes 0.5 * 64 = 32 steps. The minimum of two gives even a very flat arc one
    // point between its ends.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / KvConst::kTwoPi * 64)));
    // Both ends are left out: the start is already in the outline and the end belongs to the next
    // vertex. The sign of the sweep carries the points round in the right direction.
    for (int k = 1; k < steps; ++k) {
      const double a = a0 + sweep * k / steps;
      out.append(KcGePoint3d(centre.x + r * std::cos(a), centre.y + r * std::sin(a), 0.0));
    }
  }
}

// One switch for the viewports of all drawings in the process. It is not part of any viewport's
// record, and worldDraw reads it anew at each drawing.
bool g_viewportsUseModelSpaceLinetypeScale = false;

}  // namespace

// The three sizes tested here are divisors or spans of the model window, so this test has to come
// before a ModelWindow is built. Being switched off does not matter here: an off viewport still
// has its window and its mapping.
bool KcDbViewportImp::hasWindow() const {
  return m_valid && !isZero(m_width) && !isZero(m_height) && !isZero(m_viewHeight);
}

// Gives the frame in paper coordinates at z 0: a centre of (100, 50) with size 200 by 100 gives
// (0, 0) and (200, 100). On false the two points are left as they were.
bool KcDbViewportImp::getFrameCorners(KcGePoint3d& lowerLeft, KcGePoint3d& upperRight) const {
  if (!hasWindow() || !m_pOwner || !m_pOwner->database()) {
    return false;
  }
  lowerLeft = KcGePoint3d(m_centerPoint.x - m_width / 2, m_centerPoint.y - m_height / 2, 0.0);
  upperRight = KcGePoint3d(m_centerPoint.x + m_width / 2, m_centerPoint.y + m_height / 2, 0.0);
  return true;
}

bool Kv::SetViewportsUseModelSpaceLinetypeScale(bool on) {
  g_viewportsUseModelSpaceLinetypeScale = on;
  // The result is true in every case and does not report the earlier setting.
  return true;
}

bool Kv::IsViewportsUseModelSpaceLinetypeScale() { return g_viewportsUseModelSpaceLinetypeScale; }

KCRX_DEFINE_MEMBERS(KcDbViewport, KcDbEntity, KcRxFamily::create<KcDbViewport>)

KcDbViewport::KcDbViewport() : m_pImp(new KcDbViewportImp(this)) {}

// The data object is made in the constructor and owned by this viewport alone.
KcDbViewport::~KcDbViewport() { delete m_pImp; }

double KcDbViewport::height() const {
  readCheck();
  return m_pImp->m_height;
}

Kcad::ErrorStatus KcDbViewport::setHeight(double value) {
  // The setters in this file take any value, zero and negative sizes included. Unusable sizes are
  // caught where they are used, by hasWindow() and getGeomExtents, so a viewport may pass through
  // unusable states while several values are being set.
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_height = value;
  return Kcad::eOk;
}

double KcDbViewport::width() const {
  readCheck();
  return m_pImp->m_width;
}

Kcad::ErrorStatus KcDbViewport::setWidth(double value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_width = value;
  return Kcad::eOk;
}

KcGePoint3d KcDbViewport::centerPoint() const {
  readCheck();
  return m_pImp->m_centerPoint;
}

Kcad::ErrorStatus KcDbViewport::setCenterPoint(const KcGePoint3d& value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_centerPoint = value;
  return Kcad::eOk;
}

// Only x and y of the target place the model window; z is stored and filed.
KcGePoint3d KcDbViewport::viewTarget() const {
  readCheck();
  return m_pImp->m_viewTarget;
}

Kcad::ErrorStatus KcDbViewport::setViewTarget(const KcGePoint3d& value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_viewTarget = value;
  return Kcad::eOk;
}

// The direction is kept and filed but has no part in ModelWindow, which sees the model in plan.
KcGeVector3d KcDbViewport::viewDirection() const {
  readCheck();
  return m_pImp->m_viewDirection;
}

Kcad::ErrorStatus KcDbViewport::setViewDirection(const KcGeVector3d& value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_viewDirection = value;
  return Kcad::eOk;
}

double KcDbViewport::viewHeight() const {
  readCheck();
  return m_pImp->m_viewHeight;
}

Kcad::ErrorStatus KcDbViewport::setViewHeight(double value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_viewHeight = value;
  return Kcad::eOk;
}

// Measured from the target in the twisted axes, so it is not a model point unless both target and
// twist are zero.
KcGePoint2d KcDbViewport::viewCenter() const {
  readCheck();
  return m_pImp->m_viewCenter;
}

Kcad::ErrorStatus KcDbViewport::setViewCenter(const KcGePoint2d& value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_viewCenter = value;
  return Kcad::eOk;
}

// In radians; the model window is turned by the negative of it.
double KcDbViewport::twistAngle() const {
  readCheck();
  return m_pImp->m_twistAngle;
}

Kcad::ErrorStatus KcDbViewport::setTwistAngle(double value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_twistAngle = value;
  return Kcad::eOk;
}

bool KcDbViewport::isNonRectClipOn() const {
  readCheck();
  return m_pImp->m_nonRectClipOn;
}

Kcad::ErrorStatus KcDbViewport::setNonRectClipOn() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_nonRectClipOn = true;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbViewport::setNonRectClipOff() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_nonRectClipOn = false;
  return Kcad::eOk;
}

KcGePoint2d KcDbViewport::snapBasePoint() const {
  readCheck();
  return m_pImp->m_snapBasePoint;
}

void KcDbViewport::setSnapBasePoint(const KcGePoint2d& value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_snapBasePoint = value;
}

KcGeVector2d KcDbViewport::snapIncrement() const {
  readCheck();
  return m_pImp->m_snapIncrement;
}

void KcDbViewport::setSnapIncrement(const KcGeVector2d& value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_snapIncrement = value;
}

KcGeVector2d KcDbViewport::gridIncrement() const {
  readCheck();
  return m_pImp->m_gridIncrement;
}

void KcDbViewport::setGridIncrement(const KcGeVector2d& value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_gridIncrement = value;
}

double KcDbViewport::lensLength() const {
  readCheck();
  return m_pImp->m_lensLength;
}

void KcDbViewport::setLensLength(double value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_lensLength = value;
}

bool KcDbViewport::isFrontClipOn() const {
  readCheck();
  return m_pImp->m_frontClipOn;
}

void KcDbViewport::setFrontClipOn() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_frontClipOn = true;
}

void KcDbViewport::setFrontClipOff() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_frontClipOn = false;
}

bool KcDbViewport::isBackClipOn() const {
  readCheck();
  return m_pImp->m_backClipOn;
}

void KcDbViewport::setBackClipOn() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_backClipOn = true;
}

void KcDbViewport::setBackClipOff() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_backClipOn = false;
}

bool KcDbViewport::isFrontClipAtEyeOn() const {
  readCheck();
  return m_pImp->m_frontClipAtEyeOn;
}

void KcDbViewport::setFrontClipAtEyeOn() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_frontClipAtEyeOn = true;
}

void KcDbViewport::setFrontClipAtEyeOff() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_frontClipAtEyeOn = false;
}

double KcDbViewport::frontClipDistance() const {
  readCheck();
  return m_pImp->m_frontClipDistance;
}

void KcDbViewport::setFrontClipDistance(double value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_frontClipDistance = value;
}

double KcDbViewport::backClipDistance() const {
  readCheck();
  return m_pImp->m_backClipDistance;
}

void KcDbViewport::setBackClipDistance(double value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_backClipDistance = value;
}

bool KcDbViewport::isPerspectiveOn() const {
  readCheck();
  return m_pImp->m_perspectiveOn;
}

void KcDbViewport::setPerspectiveOn() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_perspectiveOn = true;
}

void KcDbViewport::setPerspectiveOff() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_perspectiveOn = false;
}

bool KcDbViewport::isUcsFollowModeOn() const {
  readCheck();
  return m_pImp->m_ucsFollowModeOn;
}

void KcDbViewport::setUcsFollowModeOn() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_ucsFollowModeOn = true;
}

void KcDbViewport::setUcsFollowModeOff() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_ucsFollowModeOn = false;
}

bool KcDbViewport::isUcsIconVisible() const {
  readCheck();
  return m_pImp->m_ucsIconVisible;
}

void KcDbViewport::setUcsIconVisible() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_ucsIconVisible = true;
}

void KcDbViewport::setUcsIconInvisible() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_ucsIconVisible = false;
}

bool KcDbViewport::isUcsIconAtOrigin() const {
  readCheck();
  return m_pImp->m_ucsIconAtOrigin;
}

void KcDbViewport::setUcsIconAtOrigin() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_ucsIconAtOrigin = true;
}

// Corner and origin are the two states of one flag, so this is the way to switch the origin
// setting off.
void KcDbViewport::setUcsIconAtCorner() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_ucsIconAtOrigin = false;
}

bool KcDbViewport::isFastZoomOn() const {
  readCheck();
  return m_pImp->m_fastZoomOn;
}

void KcDbViewport::setFastZoomOn() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_fastZoomOn = true;
}

void KcDbViewport::setFastZoomOff() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_fastZoomOn = false;
}

int KcDbViewport::circleSides() const {
  readCheck();
  return m_pImp->m_circleSides;
}

void KcDbViewport::setCircleSides(int value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_circleSides = value;
}

bool KcDbViewport::isSnapOn() const {
  readCheck();
  return m_pImp->m_snapOn;
}

void KcDbViewport::setSnapOn() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_snapOn = true;
}

void KcDbViewport::setSnapOff() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_snapOn = false;
}

bool KcDbViewport::isSnapIsometric() const {
  readCheck();
  return m_pImp->m_snapIsometric;
}

void KcDbViewport::setSnapIsometric() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_snapIsometric = true;
}

void KcDbViewport::setSnapStandard() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_snapIsometric = false;
}

double KcDbViewport::snapAngle() const {
  readCheck();
  return m_pImp->m_snapAngle;
}

void KcDbViewport::setSnapAngle(double value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_snapAngle = value;
}

bool KcDbViewport::isGridOn() const {
  readCheck();
  return m_pImp->m_gridOn;
}

void KcDbViewport::setGridOn() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_gridOn = true;
}

void KcDbViewport::setGridOff() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_gridOn = false;
}

bool KcDbViewport::hiddenLinesRemoved() const {
  readCheck();
  return m_pImp->m_hiddenLinesRemoved;
}

void KcDbViewport::removeHiddenLines() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_hiddenLinesRemoved = true;
}

void KcDbViewport::showHiddenLines() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_hiddenLinesRemoved = false;
}

bool KcDbViewport::isLocked() const {
  readCheck();
  return m_pImp->m_locked;
}

void KcDbViewport::setLocked() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_locked = true;
}

void KcDbViewport::setUnlocked() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_locked = false;
}

bool KcDbViewport::isOn() const {
  readCheck();
  return m_pImp->m_on;
}

void KcDbViewport::setOn() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_on = true;
}

void KcDbViewport::setOff() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_on = false;
}

KcDbViewport::RenderMode KcDbViewport::renderMode() const {
  readCheck();
  // The mode is held as a plain integer, so a number read from a record is kept and written again
  // even when the enumeration has no name for it.
  return static_cast<RenderMode>(m_pImp->m_renderMode);
}

void KcDbViewport::setRenderMode(RenderMode value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_renderMode = static_cast<std::int32_t>(value);
}

double KcDbViewport::brightness() const {
  readCheck();
  return m_pImp->m_brightness;
}

void KcDbViewport::setBrightness(double value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_brightness = value;
}

double KcDbViewport::contrast() const {
  readCheck();
  return m_pImp->m_contrast;
}

void KcDbViewport::setContrast(double value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_contrast = value;
}

// With this flag off, hasWindow() fails: nothing is drawn, no entities are listed, the layout
// matrix is the identity, and getGeomExtents reports invalid input.
bool KcDbViewport::isValid() const {
  readCheck();
  return m_pImp->m_valid;
}

void KcDbViewport::setIsValid(bool value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_valid = value;
}

double KcDbViewport::customScale() const {
  readCheck();
  return m_pImp->m_customScale;
}

// Storing the scale does not touch the view height, so the model window stays as it is. Only the
// factor worked out in worldDraw changes.
void KcDbViewport::setCustomScale(double value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_customScale = value;
}

KcDbViewport::StandardScaleType KcDbViewport::standardScale() const {
  readCheck();
  return static_cast<StandardScaleType>(m_pImp->m_standardScale);
}

// Independent of the custom scale: setting one does not update the other.
void KcDbViewport::setStandardScale(StandardScaleType value) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_standardScale = static_cast<std::int32_t>(value);
}

KcDbObjectId KcDbViewport::nonRectClipEntityId() const {
  readCheck();
  return m_pImp->m_nonRectClipEntityId;
}
Kcad::ErrorStatus KcDbViewport::setNonRectClipEntityId(const KcDbObjectId& id) {
  writeCheck(KvWrite::kUndoRedraw);
  // The id is stored without opening the entity. At drawing time worldDraw accepts a polyline or
  // another curve, and anything else leaves the clip at the frame.
  m_pImp->m_nonRectClipEntityId = id;
  return Kcad::eOk;
}
void KcDbViewport::getUcs(KcGePoint3d& origin, KcGeVector3d& xAxis, KcGeVector3d& yAxis) const {
  readCheck();
  origin = m_pImp->m_ucsOrigin;
  xAxis = m_pImp->m_ucsXAxis;
  yAxis = m_pImp->m_ucsYAxis;
}
// The axes are stored exactly as passed, neither made unit length nor squared to each other.
void KcDbViewport::setUcs(const KcGePoint3d& origin, const KcGeVector3d& xAxis, const KcGeVector3d& yAxis) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_ucsOrigin = origin;
  m_pImp->m_ucsXAxis = xAxis;
  m_pImp->m_ucsYAxis = yAxis;
}
const XCHAR* KcDbViewport::plotStyleSheet() const {
  readCheck();
  // Points into the stored string, so it holds only until the sheet name is changed or read again.
  return m_pImp->m_plotStyleSheet.GetString();
}
void KcDbViewport::setPlotStyleSheet(const XCHAR* name) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_plotStyleSheet = name ? name : u"";
}

// These are the extents of the frame on the paper, not of the model shown in it, and a clip entity
// does not narrow them. An invalid viewport and one with a zero size give different errors, and in
// both cases `extents` is left alone.
Kcad::ErrorStatus KcDbViewport::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  const KcDbViewportImp& vp = *m_pImp;
  if (!vp.m_valid) {
    return Kcad::eInvalidInput;
  }
  if (isZero(vp.m_width) || isZero(vp.m_height) || isZero(vp.m_viewHeight)) {
    return Kcad::eNothingDone;
  }
  extents.set(KcGePoint3d(vp.m_centerPoint.x - vp.m_width / 2, vp.m_centerPoint.y - vp.m_height / 2, 0.0),
              KcGePoint3d(vp.m_centerPoint.x + vp.m_width / 2, vp.m_centerPoint.y + vp.m_height / 2, 0.0));
  return Kcad::eOk;
}

// Gives the identity when there is no usable window or no view, so callers cannot tell a failure
// from a real identity by the result.
KcGeMatrix3d KcDbViewport::getLayoutToModelCoordMatrix() const {
  readCheck();
  const KcDbViewportImp& vp = *m_pImp;
  if (!vp.hasWindow()) {
    return KcGeMatrix3d();
  }
  const ModelWindow window(vp);
  if (!window.view()) {
    return KcGeMatrix3d();
  }
  KcGeMatrix3d toMiddle, fromCentre, scale;
  toMiddle.setToTranslation(KcGeVector3d(kViewWidth / 2.0, window.rows() / 2.0, 0.0));
  fromCentre.setToTranslation(KcGePoint3d::kOrigin - vp.m_centerPoint);
  // Scaling is done about the frame's centre, so the centre itself stays put and fromCentre can
  // then move it to the origin.
  scale.setToScaling(kViewWidth / vp.m_width, vp.m_centerPoint);
  // Read from right to left. With a 200 by 100 frame centred on (100, 50), paper point (150, 75)
  // is scaled by 5 about the centre to (350, 175), moved to (250, 125), then to (750, 375) in a
  // view of 1000 by 500, and from there into the model. Changing the order of the factors breaks
  // the mapping.
  return window.view()->getVToDMatrix() * toMiddle * fromCentre * scale;
}

// The same mapping for a single point, through the view's own coordinate calls. On success z is 0;
// without a window or view the point comes back unchanged, z included.
KcGePoint3d KcDbViewport::LayoutToModelCoord(KcGePoint3d point) const {
  readCheck();
  const KcDbViewportImp& vp = *m_pImp;
  if (!vp.hasWindow()) {
    return point;
  }
  const ModelWindow window(vp);
  if (!window.view()) {
    return point;
  }
  const double f = kViewWidth / vp.m_width;
  const double x = (point.x - vp.m_centerPoint.x) * f + kViewWidth / 2.0;
  // View rows are counted downward, so y is flipped here, unlike in the matrix version. For paper
  // point (150, 75) of a 200 by 100 frame centred on (100, 50), this gives 500 - (125 + 250) =
  // 125.
  const double y = window.rows() - ((point.y - vp.m_centerPoint.y) * f + window.rows() / 2.0);
  // Both view coordinates go into each call, because in a twisted view model x and model y each
  // depend on both.
  return KcGePoint3d(window.view()->VxToDx(x, y), window.view()->VyToDy(x, y), 0.0);
}

namespace {

//! The layer records named by the viewport's frozen-layer list (a missing name gives a null id).
std::set<KcDbObjectId> frozenLayers(const KcDbViewport& vp) {
  std::set<KcDbObjectId> ids;
  resbuf* chain = vp.xData(u"ACAD");
  KcDbDatabase* db = vp.database();
  KcDbSymbolTable* layers = nullptr;
  if (chain && db && db->getLayerTable(layers, KcDb::kForRead) == Kcad::eOk && layers) {
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
      // Code 1003 marks a layer name in extended data; other items in the chain are passed over.
      if (rb->restype == 1003) {
        KcDbObjectId id;
        if (layers->getAt(rb->resval.rstring, id) != Kcad::eOk) {
          id = KcDbObjectId();
        }
        ids.insert(id);
      }
    }
    layers->close();
  }
  // The chain from xData belongs to the caller and is released on every path, also when the layer
  // table did not open.
  Kv::kcutRelRb(chain);
  return ids;
}

}  // namespace

// Ids are appended to what the array already holds, and the result tells whether it holds anything
// at the end, so pass an empty array. With `crossing` an entity need only touch the frame; without
// it the entity must lie wholly inside.
bool KcDbViewport::getEntitys(KcArray<KcDbObjectId>& ids, bool crossing) const {
  readCheck();
  const KcDbViewportImp& vp = *m_pImp;
  KcDbDatabase* db = database();
  // A viewport that itself lies in model space lists nothing, as it would be showing the space it
  // belongs to.
  if (!vp.hasWindow() || !db || ownerId() == db->modelSpace()) {
    return false;
  }
  const std::set<KcDbObjectId> frozen = frozenLayers(*this);
  // Entities are compared with the frame on the paper, so the paper-to-model matrix is inverted
  // once, ahead of the loop.
  const KcGeMatrix3d toPaper = getLayoutToModelCoordMatrix().inverse();
  const double fx0 = vp.m_centerPoint.x - vp.m_width / 2, fx1 = vp.m_centerPoint.x + vp.m_width / 2;
  const double fy0 = vp.m_centerPoint.y - vp.m_height / 2, fy1 = vp.m_centerPoint.y + vp.m_height / 2;
  KcDbBlockTableRecord* space = nullptr;
  if (kcdbOpenObject(space, db->modelSpace(), KcDb::kForRead) == Kcad::eOk && space) {
    KcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) == Kcad::eOk && it) {
      for (; !it->done(); it->step()) {
        KcDbObjectId id;
        it->getEntityId(id);
        KcDbEntity* entity = nullptr;
        // An entity that does not open is skipped, and the loop header still steps the iterator.
        if (kcdbOpenObject(entity, id, KcDb::kForRead) != Kcad::eOk || !entity) {
          continue;
        }
        bool take = frozen.count(entity->layerId()) == 0;
        KcDbExtents box;
        // An entity that can give no extents skips the frame test and is taken on its layer alone.
        if (take && entity->getGeomExtents(box) == Kcad::eOk) {
          // The box of all four corners on the paper: a twisted view turns the model box.
          const KcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
          // Starts inside out, so the first corner sets all four limits.
          double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
          for (const KcGePoint3d& corner : {lo, KcGePoint3d(hi.x, lo.y, 0.0), KcGePoint3d(lo.x, hi.y, 0.0), hi}) {
            const KcGePoint3d p = toPaper * KcGePoint3d(corner.x, corner.y, 0.0);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
          }
          // Take a frame from x = 0 to 200. A box from 190 to 210 passes the crossing test but is
          // not inside. One from 0 to 50 also fails the inside test, because there a shared edge
          // does not count.
          take = crossing ? (fx1 >= x0 && fy1 >= y0 && fx0 <= x1 && fy0 <= y1)
                          : (fx0 < x0 && fy0 < y0 && fx1 > x1 && fy1 > y1);
        }
        entity->close();
        if (take) {
          ids.append(id);
        }
      }
      // The iterator was handed over by newIterator and is deleted here, before the block it walks
      // is closed.
      delete it;
    }
    space->close();
  }
  // An off viewport shows no entities, so the array is emptied, including ids the caller had put
  // in.
  if (!vp.m_on) {
    ids.setLogicalLength(0);
  }
  return !ids.isEmpty();
}

bool KcDbViewport::worldDraw(KcGiWorldDraw* worldDraw) {
  // ViewProt exists on this kind of geometry, so the check also makes the cast below valid. For
  // another kind nothing is drawn.
  if (!worldDraw || !worldDraw->geometry().isKindOf(KcGiWorldGeometryImp::desc())) {
    return true;
  }
  auto& sink = static_cast<KcGiWorldGeometryImp&>(worldDraw->geometry());
  const KcDbViewportImp& vp = *m_pImp;
  KcDbDatabase* db = database();
  if (!vp.hasWindow() || !db || ownerId() == db->modelSpace()) {
    return true;
  }
  const KcGePoint3d lowerLeft(vp.m_centerPoint.x - vp.m_width / 2, vp.m_centerPoint.y - vp.m_height / 2, 0.0);
  const KcGePoint3d upperRight(vp.m_centerPoint.x + vp.m_width / 2, vp.m_centerPoint.y + vp.m_height / 2, 0.0);
  // The clip outline: a polyline's vertices, or another curve sampled within the view's tolerance.
  KcArray<KcGePoint3d> boundary;
  // An outline left empty means that the contents are cut at the rectangular frame.
  if (!vp.m_nonRectClipEntityId.isNull()) {
    KcDbEntity* clip = nullptr;
    if (kcdbOpenObject(clip, vp.m_nonRectClipEntityId, KcDb::kForRead) == Kcad::eOk && clip) {
      // Polylines are tried first so that their arcs get the fixed chord division; other curves
      // are sampled to a precision that depends on their size.
      if (const KcDbPolyline* pline = KcDbPolyline::cast(clip)) {
        appendPolylineOutline(*pline, boundary);
      } else if (const KcDbCurve* curve = KcDbCurve::cast(clip)) {
        KcDbExtents box;
        if (curve->getGeomExtents(box) == Kcad::eOk) {
          // Half the diagonal of the curve's box serves as its radius when asking the sink for a
          // precision.
          const double r = box.minPoint().distanceTo(box.maxPoint()) / 2;
          constexpr double kSmallestClip = 1e-7;  // a clip curve of a smaller radius clips nothing
          if (r >= kSmallestClip) {
            KcArray<double> params;
            curve->InnerGetSamplePoints(sink.getSamplePointsApproxPrecision(r), boundary, params);
            // Fewer than three points enclose no area, as with a straight line, so the clip falls
            // back to the frame.
            if (boundary.length() < 3) {
              boundary.setLogicalLength(0);
            }
          }
        }
      }
      clip->close();
    }
  }
  double factor = 1.0;
  // An unlocked viewport with a custom scale of 0.5 gets the factor 2. A locked one, or a scale of
  // 0.01 or less, keeps 1, which also keeps zero out of the division.
  if (!vp.m_locked && vp.m_customScale > 0.01) {
    factor = 1.0 / vp.m_customScale;
  }
  // A layout regeneration that gives the traits a viewport linetype scale, or the process-wide
  // switch, leaves the linetypes at the model's own scale.
  if ((sink.traits() && sink.traits()->viewportLinetypeScale() > 0.0) || Kv::IsViewportsUseModelSpaceLinetypeScale()) {
    factor = 1.0;
  }
  // The layer's plottable flag counts only for this regeneration type, and not when the traits
  // plot every layer. The visibility has to be set before ViewProt is called below, for off
  // viewports too. A layer that does not open changes nothing.
  if (worldDraw->regenType() == 8 && !(sink.traits() && sink.traits()->plotsEveryLayer())) {
    KcDbLayerTableRecord* layer = nullptr;
    if (kcdbOpenObject(layer, layerId(), KcDb::kForRead) == Kcad::eOk && layer) {
      if (!layer->isPlottable()) {
        worldDraw->subEntityTraits().setVisibility(1);
      }
      layer->close();
    }
  }
  // Returning here also spares an off viewport the cost of a temporary display.
  if (!vp.m_on) {
    // An off viewport shows its frame alone.
    sink.ViewProt(lowerLeft, upperRight, boundary, nullptr, factor);
    return true;
  }
  double linetypeScale = -1.0;
  if (sink.traits() && sink.traits()->viewportLinetypeScale() > 0.0) {
    // With a view height of 50 on a frame 100 high and a drawing linetype scale of 1, the result
    // is 0.5.
    linetypeScale = vp.m_viewHeight / vp.m_height * db->ltscale();
  }
  // Comes after the traits' scale because the process-wide switch overrides it.
  if (Kv::IsViewportsUseModelSpaceLinetypeScale()) {
    linetypeScale = -1.0;
  }
  // The model window is regenerated into a temporary display that the viewport unit holds; the kernel
  // paints its units mapped onto the frame and cut at the clip outline or the frame.
  const ModelWindow window(vp);
  // If no display could be made, ViewProt still runs below with a null display, just as for an off
  // viewport.
  if (window.display()) {
    KvDisplay* display = window.display();
    // The temporary view takes over the drawing quality of the document's own model view. If the
    // database has no document, or no model view, it keeps the settings it was created with.
    if (KvDocArx* doc = KvDocArx::FromDatabase(db)) {
      if (KvLayoutViewportComponent* model = doc->GetModelSpaceViewprotComponent()) {
        if (KvViewData* modelView = KvDisplay::GetViewData(model->DisplayHandle())) {
          double density = 0.0;
          bool highQuality = false;
          modelView->GetViewSettings(density, highQuality);
          window.view()->SetViewSettings(density, highQuality);
          window.view()->SetDlongToLlongDoubleForViewPortLineType(1.0 / modelView->GetVscale());
        }
      }
    }
    // The display's own coordinate icon and origin mark are switched off so that they do not
    // appear among the viewport's contents.
    if (TarvoCoordObject* icon = KvDisplay::GetCoordObject(display)) {
      icon->SetIsDrawCoord(false);
      icon->SetIsDrawOriginPoint(false);
    }
    KvDisplay::SetBkColor(display, 0xFFFFFF);
    // The entities must be in the display before it is handed to ViewProt. `window` has to live
    // past that call, since its destructor releases the display.
    drawContents(display, factor, linetypeScale);
  }
  sink.ViewProt(lowerLeft, upperRight, boundary, window.display(), factor);
  return true;
}

void KcDbViewport::drawContents(KvDisplay* display, double factor, double linetypeScale) const {
  KcArray<KcDbObjectId> shown;
  // Asks for crossing entities, because one partly outside the frame is still partly visible and
  // is cut later. When nothing is shown the display stays empty.
  if (!getEntitys(shown, true)) {
    return;
  }
  // The regeneration takes a vector, so the ids are copied; the array is known to hold at least
  // one here.
  std::vector<KcDbObjectId> ids(shown.asArrayPtr(), shown.asArrayPtr() + shown.length());
  KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(ids, display, nullptr, database(), 2000, -1000.0, factor, false,
                                                     linetypeScale, 0);
}

Kcad::ErrorStatus KcDbViewport::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  const KcDbViewportImp& vp = *m_pImp;
  // The record has no field names: order and type are the format, and dwgInFields reads the same
  // sequence. New fields may only go at the end behind a version test, as with the scales below.
  filer->writeDouble(vp.m_height);
  filer->writeDouble(vp.m_width);
  filer->writePoint3d(vp.m_centerPoint);
  filer->writePoint3d(vp.m_viewTarget);
  filer->writeVector3d(vp.m_viewDirection);
  filer->writeDouble(vp.m_viewHeight);
  filer->writePoint2d(vp.m_viewCenter);
  filer->writeDouble(vp.m_twistAngle);
  filer->writeBoolean(vp.m_nonRectClipOn);
  filer->writeSoftOwnershipId(vp.m_nonRectClipEntityId);
  filer->writePoint3d(vp.m_ucsOrigin);
  filer->writeVector3d(vp.m_ucsXAxis);
  filer->writeVector3d(vp.m_ucsYAxis);
  filer->writePoint2d(vp.m_snapBasePoint);
  filer->writeVector2d(vp.m_snapIncrement);
  filer->writeVector2d(vp.m_gridIncrement);
  filer->writeDouble(vp.m_lensLength);
  filer->writeBoolean(vp.m_frontClipOn);
  filer->writeBoolean(vp.m_backClipOn);
  filer->writeBoolean(vp.m_frontClipAtEyeOn);
  filer->writeDouble(vp.m_frontClipDistance);
  filer->writeDouble(vp.m_backClipDistance);
  filer->writeBoolean(vp.m_perspectiveOn);
  filer->writeBoolean(vp.m_ucsFollowModeOn);
  filer->writeBoolean(vp.m_ucsIconVisible);
  filer->writeBoolean(vp.m_ucsIconAtOrigin);
  filer->writeBoolean(vp.m_fastZoomOn);
  filer->writeInt(vp.m_circleSides);
  filer->writeBoolean(vp.m_snapOn);
  filer->writeBoolean(vp.m_snapIsometric);
  filer->writeDouble(vp.m_snapAngle);
  filer->writeBoolean(vp.m_gridOn);
  filer->writeBoolean(vp.m_hiddenLinesRemoved);
  filer->writeBoolean(vp.m_locked);
  filer->writeBoolean(vp.m_on);
  filer->writeString(vp.m_plotStyleSheet.GetString());
  filer->writeInt(vp.m_renderMode);
  filer->writeDouble(vp.m_brightness);
  filer->writeDouble(vp.m_contrast);
  filer->writeBoolean(vp.m_valid);
  // The two scales exist from entity version 2 on; an earlier record ends with the valid flag.
  if (filer->getEntityVersion() >= 2) {
    filer->writeDouble(vp.m_customScale);
    filer->writeInt(vp.m_standardScale);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbViewport::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  KcDbViewportImp& vp = *m_pImp;
  // Clears the flag before reading, so a read that delivers nothing leaves false and not the value
  // from before.
  auto flag = [filer](bool& value) {
    value = false;
    filer->readBoolean(&value);
  };
  filer->readDouble(&vp.m_height);
  filer->readDouble(&vp.m_width);
  filer->readPoint3d(&vp.m_centerPoint);
  filer->readPoint3d(&vp.m_viewTarget);
  filer->readVector3d(&vp.m_viewDirection);
  filer->readDouble(&vp.m_viewHeight);
  filer->readPoint2d(&vp.m_viewCenter);
  filer->readDouble(&vp.m_twistAngle);
  flag(vp.m_nonRectClipOn);
  filer->readSoftOwnershipId(&vp.m_nonRectClipEntityId);
  filer->readPoint3d(&vp.m_ucsOrigin);
  filer->readVector3d(&vp.m_ucsXAxis);
  filer->readVector3d(&vp.m_ucsYAxis);
  filer->readPoint2d(&vp.m_snapBasePoint);
  filer->readVector2d(&vp.m_snapIncrement);
  filer->readVector2d(&vp.m_gridIncrement);
  filer->readDouble(&vp.m_lensLength);
  flag(vp.m_frontClipOn);
  flag(vp.m_backClipOn);
  flag(vp.m_frontClipAtEyeOn);
  filer->readDouble(&vp.m_frontClipDistance);
  filer->readDouble(&vp.m_backClipDistance);
  flag(vp.m_perspectiveOn);
  flag(vp.m_ucsFollowModeOn);
  flag(vp.m_ucsIconVisible);
  flag(vp.m_ucsIconAtOrigin);
  flag(vp.m_fastZoomOn);
  int value = 0;
  filer->readInt(&value);
  vp.m_circleSides = value;
  flag(vp.m_snapOn);
  flag(vp.m_snapIsometric);
  filer->readDouble(&vp.m_snapAngle);
  flag(vp.m_gridOn);
  flag(vp.m_hiddenLinesRemoved);
  flag(vp.m_locked);
  flag(vp.m_on);
  const XCHAR* sheet = nullptr;
  filer->readString(sheet);
  // A missing string keeps the present sheet name, while an empty string replaces it.
  if (sheet) {
    vp.m_plotStyleSheet = sheet;
  }
  // Reset so that the number of circle sides read earlier cannot end up as the render mode.
  value = 0;
  filer->readInt(&value);
  vp.m_renderMode = value;
  filer->readDouble(&vp.m_brightness);
  filer->readDouble(&vp.m_contrast);
  flag(vp.m_valid);
  // The same condition as the writer's test for version 2 or later. For an older record both
  // scales keep the values they had before the read.
  if (filer->getEntityVersion() > 1) {
    filer->readDouble(&vp.m_customScale);
    // Starts from the present scale and not from zero, so a read that delivers nothing changes
    // nothing.
    value = vp.m_standardScale;
    filer->readInt(&value);
    vp.m_standardScale = value;
  }
  return Kcad::eOk;
}
