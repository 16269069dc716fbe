// KcDbComment: the boundary shapes and clouds, the label, explode, drawing, grips, extents,
// transform and record.
#include "drawing/complex/KcDbComment.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KvCustomEntityClass_p.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KvRecordLists_p.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/graphics/KcGiWorldDraw.h"

#include "base/KvConstants.h"
#include "geometry/KcGeContext.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Derives a comment's visible geometry on demand from a base point, a text position, bounding
// points and a few settings. getTmpBoundingBox builds the boundary curve and GetDimText the label;
// explode joins them with a leader, a landing line and an arrow as newly allocated entities.
// worldDraw and getGeomExtents both go through explode and delete the parts, so a change there
// alters drawing and extents together. The grip methods share an index order, and the two record
// methods share a field order, that must be changed in pairs.
constexpr int kRecordVersion = 2;
using KvConst::kPi;

KcGePoint3d midpoint(const KcGePoint3d& a, const KcGePoint3d& b) {
  return KcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

// Polyline vertices are 2D, so the z of the point is dropped.
void addVertex(KcDbPolyline* pline, const KcGePoint3d& p, double bulge) {
  pline->addVertexAt(pline->numVerts(), KcGePoint2d(p.x, p.y), bulge, -1.0, -1.0);
}

KcDbExtents pointsBox(const KcArray<KcGePoint3d>& points) {
  KcDbExtents box;
  for (int i = 0; i < points.length(); ++i) {
    box.addPoint(points[i]);
  }
  return box;
}

}  // namespace

KV_DEFINE_CUSTOM_ENTITY_MEMBERS(KcDbComment, KcDbEntity, u"KvComment", u"Tarvo KcDbComment Custom Entity")

KcDbComment::KcDbComment() = default;

KcDbComment::~KcDbComment() = default;

// Generates a getter and setter for one field. The setter calls writeCheck before it assigns, so
// the entity is told of the change while the old value is still in place.
#define KV_COMMENT_FIELD(GETTER, SETTER, TYPE, FIELD) \
  TYPE KcDbComment::GETTER() const {                  \
    readCheck();                                      \
    return FIELD;                                     \
  }                                                   \
  void KcDbComment::SETTER(TYPE value) {              \
    writeCheck(KvWrite::kUndoRedraw);                 \
    FIELD = value;                                    \
  }

KV_COMMENT_FIELD(GetBasePoint, SetBasePoint, KcGePoint3d, m_basePoint)
KV_COMMENT_FIELD(GetPosition, SetPosition, KcGePoint3d, m_position)
KV_COMMENT_FIELD(GetTextHeight, SetTextHeight, double, m_textHeight)
KV_COMMENT_FIELD(EdgeNumber, SetEdgeNumber, int, m_edgeNumber)
KV_COMMENT_FIELD(ShapRadius, SetShapRadius, double, m_shapeRadius)

#undef KV_COMMENT_FIELD

CString KcDbComment::GetText() const {
  readCheck();
  return m_text;
}

void KcDbComment::SetText(const CString& text) {
  writeCheck(KvWrite::kUndoRedraw);
  m_text = text;
}

KcDbComment::ArrowType KcDbComment::GetArrowType() const {
  readCheck();
  return static_cast<ArrowType>(m_arrowType);
}

void KcDbComment::SetArrowType(ArrowType type) {
  writeCheck(KvWrite::kUndoRedraw);
  m_arrowType = type;
}

KcDbComment::BoundingBoxType KcDbComment::GetBoundingBoxType() const {
  readCheck();
  return static_cast<BoundingBoxType>(m_boxType);
}

void KcDbComment::SetBoundingBoxType(BoundingBoxType type) {
  writeCheck(KvWrite::kUndoRedraw);
  m_boxType = type;
}

const KcArray<KcGePoint3d>& KcDbComment::getBounding() const {
  readCheck();
  return m_bounding;
}

void KcDbComment::setBounding(const KcArray<KcGePoint3d>& points) {
  writeCheck(KvWrite::kUndoRedraw);
  m_bounding = points;
}

// --- Boundaries.

void KcDbComment::createCloudLine(const KcGePoint3d& start, const KcGePoint3d& end, double step,
                                  KcDbPolyline* pline) const {
  const double length = start.distanceTo(end);
  // A bulge is the tangent of a quarter of the arc's angle, so -0.5 gives clockwise arcs of about
  // 106 degrees.
  addVertex(pline, start, -0.5);
  if (step > 0.0 && length > 0.0) {
    const KcGeVector3d unit = (end - start) / length;
    // A step too small for the segment would make millions of arcs; past that the cloud is a line.
    const double count = length / step;
    if (count < 100000.0) {
      // Length 10 with step 3 sets vertices at 3, 6 and 9, so the last arc spans the remaining 1.
      for (double d = step; d < length; d += step) {
        addVertex(pline, start + unit * d, -0.5);
      }
    }
  }
  addVertex(pline, end, -0.5);
}

KcDbCurve* KcDbComment::createCloudeLineForPoints(KcArray<KcGePoint3d> points) const {
  if (points.length() < 3) {
    return nullptr;
  }
  const KcDbExtents box = pointsBox(points);
  // A twentieth of the box diagonal keeps the arcs in proportion to the shape: a 30 by 40 box has
  // diagonal 50 and step 2.5.
  const double step = box.minPoint().distanceTo(box.maxPoint()) / 20.0;
  auto* pline = new KcDbPolyline(KcDbPolyline::kPolylineTypeDefault);
  for (int i = 0; i < points.length(); ++i) {
    // The modulo joins the last point back to the first.
    createCloudLine(points[i], points[(i + 1) % points.length()], step, pline);
  }
  pline->setClosed(true);
  return pline;
}

// Returns a new curve that the caller must delete, or null when the box type has no shape or the
// points do not suffice for it.
KcDbCurve* KcDbComment::getTmpBoundingBox() const {
  KcArray<KcGePoint3d> points = m_bounding;
  if (points.length() == 0) {
    const double length = m_basePoint.distanceTo(m_position);
    // Too short a leader gives no usable direction, and a zero length would be divided by in the
    // next step.
    if (length < 0.01) {
      return nullptr;
    }
    const KcGeVector3d u = (m_position - m_basePoint) / length;
    // Without bounding points, a pair is laid along the leader on both sides of the base point. A
    // leader of length 10 puts them 7 away each way, which makes a circle of radius 7.
    points.append(m_basePoint - u * (0.7 * length));
    points.append(m_basePoint + u * (0.7 * length));
  }
  const int n = points.length();
  // Coincident points would give a circle of radius 0 or a rectangle without area.
  const bool twoDistinct = n >= 2 && !points[0].isEqualTo(points[1], KcGeContext::gTol);
  switch (m_boxType) {
    case kCircleBox:
      if (!twoDistinct) {
        return nullptr;
      }
      return new KcDbCircle(midpoint(points[0], points[1]), KcGeVector3d::kZAxis,
                            points[0].distanceTo(points[1]) / 2.0);
    case kRectBox: {
      if (!twoDistinct) {
        return nullptr;
      }
      const KcGePoint3d& p0 = points[0];
      const KcGePoint3d& p1 = points[1];
      auto* pline = new KcDbPolyline(KcDbPolyline::kPolylineTypeDefault);
      // The two points are opposite corners, and the vertices go around in order: (0,0) and (4,3)
      // give (0,0), (0,3), (4,3), (4,0).
      for (const KcGePoint3d& p : {p0, KcGePoint3d(p0.x, p1.y, 0), p1, KcGePoint3d(p1.x, p0.y, 0)}) {
        addVertex(pline, p, 0.0);
      }
      pline->setClosed(true);
      return pline;
    }
    case kPolygonBox: {
      if (n < 3) {
        return nullptr;
      }
      auto* pline = new KcDbPolyline(KcDbPolyline::kPolylineTypeDefault);
      for (int i = 0; i < n; ++i) {
        addVertex(pline, points[i], 0.0);
      }
      pline->setClosed(true);
      return pline;
    }
    case kCloudBox:
    case kCornerCloudBox: {
      // Three or more points make a cloud along their polygon for kCloudBox only; two points make
      // a cloud along a rectangle for both types, and kCornerCloudBox accepts nothing but two.
      if (m_boxType == kCloudBox && n >= 3) {
        return createCloudeLineForPoints(points);
      }
      if (n != 2 || !twoDistinct) {
        return nullptr;
      }
      const KcGePoint3d& p0 = points[0];
      const KcGePoint3d& p1 = points[1];
      const KcGePoint3d a(p0.x, p1.y, 0), b(p1.x, p0.y, 0);
      const double step = p0.distanceTo(p1) / 20.0;
      auto* pline = new KcDbPolyline(KcDbPolyline::kPolylineTypeDefault);
      createCloudLine(p0, a, step, pline);
      createCloudLine(a, p1, step, pline);
      createCloudLine(p1, b, step, pline);
      createCloudLine(b, p0, step, pline);
      pline->setClosed(true);
      return pline;
    }
    case kCloudCircleBox: {
      if (!twoDistinct) {
        return nullptr;
      }
      const KcGePoint3d c = midpoint(points[0], points[1]);
      const double r = points[0].distanceTo(points[1]) / 2.0;
      KcArray<KcGePoint3d> ring;
      // Gives 36 points. Counting down runs the ring clockwise, the direction in which arcs of
      // bulge -0.5 swell outward; counting up would turn them inward.
      for (int degrees = 360; degrees >= 10; degrees -= 10) {
        const double a = degrees * kPi / 180.0;
        ring.append(KcGePoint3d(c.x + r * std::cos(a), c.y + r * std::sin(a), c.z));
      }
      return createCloudeLineForPoints(ring);
    }
    // Covers kNoBox and any number from a record that has no shape here.
    default:
      return nullptr;
  }
}

// --- Label and explode.

KcDbMText* KcDbComment::GetDimText() const {
  const double h = m_textHeight;
  // Text straight above or below the base point counts as right.
  const bool right = (m_position - m_basePoint).x >= 0.0;
  auto* label = new KcDbMText();
  label->setContents(m_text.GetString());
  // The label starts half a text height beyond the position and a quarter above it, clear of the
  // landing line. The attachment chosen below makes the text run away from the leader.
  label->setLocation(m_position + KcGeVector3d(right ? 0.5 * h : -0.5 * h, 0.25 * h, 0.0));
  label->setTextHeight(h);
  label->setColor(color(), true);
  label->setAttachment(right ? KcDbMText::kBottomLeft : KcDbMText::kBottomRight);
  label->setRotation(0.0);
  label->setTextStyle(textStyle());
  label->reCompute();
  return label;
}

KcDbMText* KcDbComment::createDimText() const {
  readCheck();
  return GetDimText();
}

void KcDbComment::copyPropFromMText(const KcDbMText* mtext) {
  writeCheck(KvWrite::kUndoRedraw);
  if (!mtext) {
    return;
  }
  m_text = mtext->contents();
  m_textHeight = mtext->textHeight();
  setColor(mtext->color(), true);
  // A null style in the source keeps the present one.
  if (!mtext->textStyle().isNull()) {
    setTextStyle(mtext->textStyle());
  }
}

// Appends new entities that the caller owns and must delete. The order is boundary, leader, label,
// landing line, then arrow, and parts that do not apply are left out.
Kcad::ErrorStatus KcDbComment::explode(KcArray<void*>& entities) const {
  readCheck();
  KcGePoint3d start = m_basePoint;
  if (m_boxType == kCornerCloudBox) {
    // The leader of a corner cloud starts at the second bounding point, so without exactly two
    // points nothing is produced.
    if (m_bounding.length() != 2) {
      return Kcad::eOk;
    }
    start = m_bounding[1];
  }
  auto leader = std::make_unique<KcDbLine>(start, m_position);
  if (std::unique_ptr<KcDbCurve> boundary{getTmpBoundingBox()}) {
    KcArray<KcGePoint3d> hits;
    boundary->intersectWith(leader.get(), KcDb::kExtendArg, hits, 0, 0, 15);
    if (hits.length() > 0) {
      // A line through a closed shape can meet it on both sides. Starting from the hit nearest the
      // text keeps the leader from running across the shape.
      int nearest = 0;
      for (int i = 1; i < hits.length(); ++i) {
        if (hits[i].distanceTo(m_position) < hits[nearest].distanceTo(m_position)) {
          nearest = i;
        }
      }
      start = hits[nearest];
      leader = std::make_unique<KcDbLine>(start, m_position);
    }
    entities.append(boundary.release());
  }
  // Without text only the boundary is given out; the leader is still held by its smart pointer and
  // is freed on return.
  if (m_text.IsEmpty()) {
    return Kcad::eOk;
  }
  entities.append(leader.release());

  const double h = m_textHeight;
  KcDbMText* label = GetDimText();
  KcDbExtents labelBox;
  const bool measured = label->getGeomExtents(labelBox) == Kcad::eOk;
  entities.append(label);
  // A label that cannot be measured counts as width 0, which leaves a landing one text height
  // long.
  const double w = measured && labelBox.IsValid() ? labelBox.maxPoint().x - labelBox.minPoint().x : 0.0;
  const double landing = (m_position - start).x >= 0.0 ? w + h : -(w + h);
  entities.append(new KcDbLine(m_position, m_position + KcGeVector3d(landing, 0.0, 0.0)));

  // A radius of 0.001 or less falls back to twice the text height, so height 2.5 gives size 5.
  const double size = m_shapeRadius > 0.001 ? m_shapeRadius : 2.0 * h;
  if (m_arrowType == kShapeArrow && m_edgeNumber >= 3) {
    KcDbCircle circle(start, KcGeVector3d::kZAxis, size);
    double end = 0.0;
    circle.getEndParam(end);
    // The floor of 0.01 limits the number of vertices when the edge number is very large.
    const double step = std::max(end / m_edgeNumber, 0.01);
    auto* polygon = new KcDbPolyline(KcDbPolyline::kPolylineTypeDefault);
    // The margin of 0.001 keeps rounding in the repeated addition from dropping the vertex at the
    // end parameter.
    for (double t = 0.0; t <= end + 0.001; t += step) {
      KcGePoint3d p;
      circle.getPointAtParam(t, p);
      addVertex(polygon, p, 0.0);
    }
    polygon->setClosed(true);
    entities.append(polygon);
  } else if (m_arrowType == kShapeArrow && m_edgeNumber == 2) {
    // Two edges stand for a full circle instead of a polygon.
    entities.append(new KcDbCircle(start, KcGeVector3d::kZAxis, size));
  } else if (m_arrowType == kLineArrow) {
    KcGeVector3d v = m_position - start;
    // Turning 15 degrees one way and then 30 back puts the two barbs 15 degrees to either side of
    // the leader.
    v.rotateBy(15.0 * kPi / 180.0, KcGeVector3d::kZAxis);
    const double length = v.length();
    // A leader of length 0 gives barbs of length 0 instead of a division by zero.
    v = length > 0.0 ? v * (m_shapeRadius / length) : KcGeVector3d(0, 0, 0);
    const KcGePoint3d a = start + v;
    v.rotateBy(30.0 * kPi / 180.0, -KcGeVector3d::kZAxis);
    const KcGePoint3d b = start + v;
    entities.append(new KcDbLine(a, start));
    entities.append(new KcDbLine(b, start));
  }
  return Kcad::eOk;
}

bool KcDbComment::worldDraw(KcGiWorldDraw* worldDraw) {
  KcArray<void*> parts;
  explode(parts);
  for (int i = 0; i < parts.length(); ++i) {
    auto* part = static_cast<KcDbEntity*>(parts[i]);
    part->worldDraw(worldDraw);
    // The parts belong to this call once explode has returned, so each is freed after it is drawn.
    delete part;
  }
  return true;
}

Kcad::ErrorStatus KcDbComment::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  KcDbExtents box;
  // The stored points go in first, so the box has content even when explode yields no parts.
  box.addPoint(m_position);
  box.addPoint(m_basePoint);
  box.addExt(pointsBox(m_bounding));
  KcArray<void*> parts;
  explode(parts);
  for (int i = 0; i < parts.length(); ++i) {
    auto* part = static_cast<KcDbEntity*>(parts[i]);
    KcDbExtents one;
    if (part->getGeomExtents(one) == Kcad::eOk) {
      box.addExt(one);
    }
    delete part;
  }
  extents = box;
  return Kcad::eOk;
}

// --- Grips, snaps, transform.

Kcad::ErrorStatus KcDbComment::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  const int n = m_bounding.length();
  // The order of grips here is a contract with moveGripPointsAt, which receives only indices. A
  // corner cloud has its two bounding points and then the text position.
  if (m_boxType == kCornerCloudBox) {
    if (n == 2) {
      points.append(m_bounding[0]);
      points.append(m_bounding[1]);
      points.append(m_position);
    }
    return Kcad::eOk;
  }
  // In full the order is base point, position, box centre, first corner, second corner. Without
  // text the first two are left out and the others move down by two.
  if (!m_text.IsEmpty()) {
    points.append(m_basePoint);
    points.append(m_position);
  }
  if (n >= 2) {
    const KcDbExtents box = pointsBox(m_bounding);
    points.append(midpoint(box.minPoint(), box.maxPoint()));
  }
  if (n == 2) {
    points.append(m_bounding[0]);
    points.append(m_bounding[1]);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbComment::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  writeCheck(KvWrite::kUndoRedraw);
  if (indices.length() == 0) {
    return Kcad::eOk;
  }
  const int n = m_bounding.length();
  // Only the first index is acted on.
  const int index = indices[0];
  if (m_boxType == kCornerCloudBox) {
    if (index == 0 && n == 2) {
      m_bounding[0] += offset;
    } else if (index == 1 && n == 2) {
      m_bounding[1] += offset;
    } else if (index == 2) {
      m_position += offset;
    }
    return Kcad::eOk;
  }
  // Undoes the shift made by getGripPoints: without text, grip 0 is the box centre, and 0 + 2
  // selects case 2.
  const int k = index + (m_text.IsEmpty() ? 2 : 0);
  switch (k) {
    case 0:
      m_basePoint += offset;
      break;
    case 1:
      m_position += offset;
      break;
    case 2:
      if (n >= 2) {
        for (int i = 0; i < n; ++i) {
          m_bounding[i] += offset;
        }
        // After the whole boundary has moved, the base point is reset to the boundary point
        // nearest the text. When no boundary can be built it stays where it was.
        if (std::unique_ptr<KcDbCurve> boundary{getTmpBoundingBox()}) {
          KcGePoint3d closest;
          if (boundary->getClosestPointTo(m_position, closest, false) == Kcad::eOk) {
            m_basePoint = closest;
          }
        }
      }
      break;
    case 3:
      if (n == 2) m_bounding[0] += offset;
      break;
    case 4:
      if (n == 2) m_bounding[1] += offset;
      break;
    default:
      break;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbComment::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d&, const KcGePoint3d&,
                                              const KcGeMatrix3d&, KcArray<KcGePoint3d>& points, KcArray<int>&) const {
  readCheck();
  if (mode == KcDb::kOsModeEnd) {
    points.append(m_basePoint);
    points.append(m_position);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbComment::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  m_basePoint.transformBy(matrix);
  m_position.transformBy(matrix);
  for (int i = 0; i < m_bounding.length(); ++i) {
    m_bounding[i].transformBy(matrix);
  }
  // Text height and shape radius are plain lengths that the point transforms do not reach. A scale
  // of 2 turns height 2.5 into 5, and a pure move leaves it alone.
  const double factor = matrix.scale();
  m_textHeight *= factor;
  m_shapeRadius *= factor;
  return Kcad::eOk;
}

// --- Record.

Kcad::ErrorStatus KcDbComment::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  // A custom entity filer gets only the fields below, without the base class part. dwgInFields
  // makes the same test, and the two must agree or each later field is read from the wrong place.
  if (filer->filerType() != KcDb::kCustomEntityFiler) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  // Written first because it tells the reader whether the arrow type, box type and bounding points
  // follow the shape radius.
  filer->writeInt(kRecordVersion);
  filer->writePoint3d(m_basePoint);
  filer->writePoint3d(m_position);
  filer->writeHardPointerId(KcDbHardPointerId(textStyle()));
  filer->writeDouble(m_textHeight);
  filer->writeString(m_text.GetString());
  filer->writeInt(m_edgeNumber);
  filer->writeDouble(m_shapeRadius);
  filer->writeInt(m_arrowType);
  filer->writeInt(m_boxType);
  // A count past 32,766 takes the escape form instead of being cut to 16 bits.
  const std::size_t n = KvRecordLists::writtenCount(static_cast<std::size_t>(m_bounding.length()));
  KvRecordLists::writeCount(filer, n);
  // Bounded by the same n that was written as the count, so the reader finds as many points as
  // were announced.
  for (std::size_t i = 0; i < n; ++i) {
    filer->writePoint3d(m_bounding[static_cast<int>(i)]);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbComment::dwgInFields(KcDbDwgFiler* filer) {
  writeCheck(KvWrite::kUndoRedraw);
  if (filer->filerType() != KcDb::kCustomEntityFiler) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  // Reset before reading, because a record below version 2 ends before these fields and the points
  // are appended. Without this, an entity read a second time would keep its old box and points.
  m_bounding.setLogicalLength(0);
  m_arrowType = kShapeArrow;
  m_boxType = kNoBox;
  int version = 0;
  filer->readInt(&version);
  filer->readPoint3d(&m_basePoint);
  filer->readPoint3d(&m_position);
  KcDbHardPointerId style;
  filer->readHardPointerId(&style);
  setTextStyle(style);
  filer->readDouble(&m_textHeight);
  const XCHAR* text = nullptr;
  filer->readString(text);
  // A null string leaves the current text in place.
  if (text) {
    m_text = text;
  }
  int value = 0;
  filer->readInt(&value);
  m_edgeNumber = value;
  filer->readDouble(&m_shapeRadius);
  if (version < 2) {
    return Kcad::eOk;
  }
  // The variable still holds the edge number, so it is set to the default before being reused for
  // another field.
  value = kShapeArrow;
  filer->readInt(&value);
  m_arrowType = value;
  value = kNoBox;
  filer->readInt(&value);
  m_boxType = value;
  KvRecordLists::Progress progress(filer);
  // The loop ends at n or as soon as progress.next() refuses, so fewer points than announced may
  // be stored. Code that uses m_bounding therefore tests its length.
  for (std::int32_t i = 0, n = KvRecordLists::readCount(filer); i < n && progress.next(); ++i) {
    KcGePoint3d p;
    filer->readPoint3d(&p);
    m_bounding.append(p);
  }
  return Kcad::eOk;
}
