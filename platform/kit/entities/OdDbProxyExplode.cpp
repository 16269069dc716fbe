// Explode of proxy entities: the graphics are replayed into a world draw that makes an entity of each
// primitive (in model coordinates, then moved by the model transform in force).
#include "kit/OdDbCircle.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbText.h"
#include "kit/OdFaultPoint.h"
#include "kit/OdGiProxyGraphicsReader.h"
#include "kit/entities/OdDbEntityGeom_p.h"

#include <cmath>
#include <vector>

using namespace kitent;

namespace {

//! Traits the explode keeps nothing of: every part takes the proxy's own properties.
class ExplodeTraits : public OdGiSubEntityTraits {
 public:
  // The setters drop their argument and the getters answer with fixed defaults, so a value set
  // during the replay cannot be read back. Colours or layers in the graphics therefore have no
  // effect on the parts, which get the proxy's properties at the end of explode.
  void setColor(OdUInt16) override {}
  OdUInt16 color() const override { return OdCmEntityColor::kACIbyLayer; }
  void setTrueColor(const OdCmEntityColor&) override {}
  OdCmEntityColor trueColor() const override { return OdCmEntityColor(OdCmEntityColor::kByLayer); }
  void setLayer(OdDbObjectId) override {}
  OdDbObjectId layerId() const override { return OdDbObjectId(); }
  void setLineType(OdDbObjectId) override {}
  OdDbObjectId lineTypeId() const override { return OdDbObjectId(); }
  void setLineTypeScale(double) override {}
  double lineTypeScale() const override { return 1.0; }
  void setSelectionMarker(OdGsMarker) override {}
  void setFillType(OdGiFillType) override {}
  OdGiFillType fillType() const override { return kOdGiFillNever; }
  void setFillPlane(const OdGeVector3d* = nullptr) override {}
  void setLineWeight(OdDb::LineWeight) override {}
  OdDb::LineWeight lineWeight() const override { return OdDb::kLnWtByLayer; }
  void setThickness(double) override {}
  double thickness() const override { return 0.0; }
  void setPlotStyleName(OdDb::PlotStyleNameType, OdDbObjectId = OdDbObjectId()) override {}
  void setMaterial(OdDbObjectId) override {}
  OdDbObjectId materialId() const override { return OdDbObjectId(); }
  void setMapper(const OdGiMapper*) override {}
  const OdGiMapper* mapper() const override { return nullptr; }
  void setVisualStyle(OdDbObjectId) override {}
  OdDbObjectId visualStyle() const override { return OdDbObjectId(); }
  void setTransparency(const OdCmTransparency&) override {}
  OdCmTransparency transparency() const override { return OdCmTransparency(); }
  void setDrawFlags(OdUInt32) override {}
  OdUInt32 drawFlags() const override { return 0; }
  void setSelectionGeom(bool) override {}
  bool selectionGeom() const override { return false; }
  void setShadowFlags(ShadowFlags) override {}
  ShadowFlags shadowFlags() const override { return kShadowsCastAndReceive; }
  // The traits are a member of ExplodeDraw, which explode creates on the stack. Counting is a
  // no-op because a release that deleted the object would free memory that was not allocated on
  // its own.
  void addRef() override {}
  void release() override {}
  int numRefs() const override { return 1; }
};

//! Points whose sides' squared cross product is at most this share of the product of their squared
//! lengths are collinear (a sine of 1e-10).
constexpr double kCollinearShare = 1e-20;

//! The centre of the circle through three points and the normal that makes p1 → p2 → p3 counter-
//! clockwise; false for coincident or collinear points.
bool circleThrough(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3, OdGePoint3d& center,
                   OdGeVector3d& normal) {
  // Both sides start at p3, so their cross product is perpendicular to the circle's plane and
  // points to the side from which p1, p2, p3 run counter-clockwise.
  const OdGeVector3d a = p1 - p3;
  const OdGeVector3d b = p2 - p3;
  normal = a.crossProduct(b);
  const double n2 = normal.dotProduct(normal);
  // The limit grows with the side lengths, so the verdict depends on the triangle's shape and not
  // on the drawing's scale. Coincident points give 0 > 0 and fail, and the negated comparison
  // rejects NaN as well. On failure `normal` has already been overwritten, so callers must not use
  // it.
  if (!(n2 > kCollinearShare * a.dotProduct(a) * b.dotProduct(b)) || !std::isfinite(n2)) return false;
  // For (1,0,0), (0,1,0), (-1,0,0): a = (2,0,0), b = (1,1,0), normal = (0,0,2) and n2 = 4. Then
  // b·4 − a·2 = (0,4,0), crossed with the normal (8,0,0), divided by 8 (1,0,0), and added to p3
  // this gives the centre (0,0,0).
  center = p3 + (b * a.dotProduct(a) - a * b.dotProduct(b)).crossProduct(normal) / (2.0 * n2);
  // Normalized last, because the centre formula relies on the raw length that n2 was computed
  // from.
  normal.normalize();
  return true;
}

//! Makes the entities; geometry it has no entity for is left out.
class ExplodeGeometry : public OdGiWorldGeometry {
 public:
  // Keeps a reference, so the vector must outlive this object and receives the parts in the order
  // they were drawn.
  explicit ExplodeGeometry(std::vector<OdDbEntityPtr>& made) : m_made(made) {}

  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(center);
    circle->setRadius(radius);
    circle->setNormal(repairNormal(normal));
    add(circle);
  }
  void circle(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3) override {
    OdGePoint3d center;
    OdGeVector3d normal;
    // Three points without a circle through them produce no entity. The radius is measured back
    // from the computed centre to p1.
    if (circleThrough(p1, p2, p3, center, normal)) circle(center, center.distanceTo(p1), normal);
  }
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweepAngle, OdGiArcType = kOdGiArcSimple) override {
    const OdGeVector3d n = repairNormal(normal);
    // The stored arc runs counter-clockwise, so a negative sweep is turned round by starting at
    // its far end: a start at 90° with a sweep of −60° becomes an arc from 30° to 90°.
    const double start = ocsAngle(n, startVector) + (sweepAngle < 0.0 ? sweepAngle : 0.0);
    arc(center, radius, n, start, start + std::fabs(sweepAngle));
  }
  void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                   OdGiArcType = kOdGiArcSimple) override {
    OdGePoint3d center;
    OdGeVector3d normal;
    if (!circleThrough(start, point, end, center, normal)) return;
    // The normal from circleThrough makes start, point, end counter-clockwise, so going from the
    // start angle to the end angle passes through the middle point and no direction test is
    // needed.
    arc(center, center.distanceTo(start), normal, ocsAngle(normal, start - center), ocsAngle(normal, end - center));
  }
  void polyline(OdInt32 numVertices, const OdGePoint3d* vertices, const OdGeVector3d* normal = nullptr,
                OdGsMarker = -1) override {
    // Without a normal the world Z axis defines the plane.
    lwpolyline(numVertices, vertices, normal != nullptr ? repairNormal(*normal) : OdGeVector3d::kZAxis, false);
  }
  void polygon(OdInt32 numVertices, const OdGePoint3d* vertices) override {
    lwpolyline(numVertices, vertices, OdGeVector3d::kZAxis, true);
  }
  void pline(const OdGiPolyline&, OdUInt32 = 0, OdUInt32 = 0) override {}
  void shell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* = nullptr, const OdGiFaceData* = nullptr, const OdGiVertexData* = nullptr) override {
    // The list is a run of groups, a count followed by that many vertex indexes. In
    // {3,0,1,2,-3,3,4,5} the first group makes a face and moves `at` to 4; the group with the
    // negative count is stepped over by its magnitude, which moves `at` to 8 and ends the loop.
    for (OdInt32 at = 0; at < faceListSize;) {
      const OdInt32 count = faceList[at];
      const OdInt32 size = count < 0 ? -count : count;
      // A group that claims more indexes than the list still holds is skipped, so fan reads within
      // the list. Counts below 3, including negative ones, make no face.
      if (count > 2 && size <= faceListSize - at - 1) fan(vertices, numVertices, faceList + at + 1, size);
      at += size + 1;
    }
  }
  void mesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertices, const OdGiEdgeData* = nullptr,
            const OdGiFaceData* = nullptr, const OdGiVertexData* = nullptr) override {
    for (OdInt32 row = 0; row + 1 < numRows; ++row) {
      for (OdInt32 column = 0; column + 1 < numColumns; ++column) {
        // The vertices lie row by row, so the neighbour in the next row is numColumns further on.
        // A grid of 3 rows and 4 columns gives 2 · 3 = 6 faces, and fewer than two rows or columns
        // give none.
        const OdInt32 at = row * numColumns + column;
        // The corners go round the cell; taking them in storage order would cross the sides.
        face(vertices[at], vertices[at + 1], vertices[at + numColumns + 1], vertices[at + numColumns]);
      }
    }
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg) override {
    const OdGeVector3d n = repairNormal(normal);
    OdDbTextPtr text = OdDbText::createObject();
    text->setNormal(n);
    text->setPosition(position);
    // The angle is measured in the OCS of the same repaired normal that the text was given,
    // otherwise the text would be turned.
    text->setRotation(ocsAngle(n, direction));
    text->setHeight(height);
    // A width factor of zero or less is not passed on, and the new text keeps the one it was
    // created with.
    if (width > 0.0) text->setWidthFactor(width);
    text->setOblique(oblique);
    text->setTextString(msg);
    add(text);
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool, const OdGiTextStyle* style) override {
    // A negative length means that msg is terminated by a null character; otherwise exactly
    // `length` characters are taken.
    const OdString string = length < 0 ? OdString(msg) : OdString(msg, length);
    // Without a style the text gets height 1, width factor 1 and no obliquing.
    const double height = style != nullptr ? style->textSize() : 1.0;
    const double width = style != nullptr ? style->xScale() : 1.0;
    text(position, normal, direction, height, width, style != nullptr ? style->obliquingAngle() : 0.0, string);
  }
  void nurbs(const OdGeNurbCurve3d&) override {}
  void ellipArc(const OdGeEllipArc3d&, const OdGePoint3d* = nullptr, OdGiArcType = kOdGiArcSimple) override {}
  void worldLine(const OdGePoint3d[2]) override {}
  void polypoint(OdInt32, const OdGePoint3d*, const OdCmEntityColor* = nullptr, const OdGeVector3d* = nullptr,
                 const OdGsMarker* = nullptr) override {}
  void rowOfDots(OdInt32, const OdGePoint3d&, const OdGeVector3d&) override {}
  void image(const OdGiImageBGRA32&, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&) override {}
  void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override {
    OdDbXlinePtr xline = OdDbXline::createObject();
    line(xline, firstPoint, secondPoint);
  }
  void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override {
    OdDbRayPtr ray = OdDbRay::createObject();
    line(ray, basePoint, throughPoint);
  }
  void draw(const OdGiDrawable*) override {}
  void pushClipBoundary(OdGiClipBoundary*) override {}
  void popClipBoundary() override {}
  void edge(const OdArray<const OdGeCurve2d*>&) override {}
  // Stores the product with the transforms already in force, so the top entry alone leads from the
  // innermost model space to world. The new matrix stands on the right and is applied to the
  // points first.
  void pushModelTransform(const OdGeMatrix3d& xMat) override { m_stack.push_back(current() * xMat); }
  void pushModelTransform(const OdGeVector3d& normal) override {
    pushModelTransform(OdGeMatrix3d::planeToWorld(normal));
  }
  void popModelTransform() override {
    // A pop without a matching push is ignored, since pop_back on an empty vector is undefined.
    if (!m_stack.empty()) m_stack.pop_back();
  }
  OdGeMatrix3d getModelToWorldTransform() const override { return current(); }
  OdGeMatrix3d getWorldToModelTransform() const override { return current().inverse(); }
  void setExtents(const OdGePoint3d*) override {}
  void addRef() override {}
  void release() override {}
  int numRefs() const override { return 1; }

 private:
  OdGeMatrix3d current() const { return m_stack.empty() ? OdGeMatrix3d::kIdentity : m_stack.back(); }

  //! Moves the part into world coordinates; a part the transform cannot carry (a circle under a
  //! non-uniform scale) is left out.
  void add(const OdDbEntityPtr& part) {
    // The part arrives in model coordinates and is moved here once, so the drawing methods must
    // not apply the transform themselves. With an empty stack it is kept as made.
    if (!m_stack.empty() && part->transformBy(m_stack.back()) != eOk) return;
    m_made.push_back(part);
  }
  void arc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, double start, double end) {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(center);
    arc->setRadius(radius);
    arc->setNormal(normal);
    arc->setStartAngle(start);
    arc->setEndAngle(end);
    add(arc);
  }
  void lwpolyline(OdInt32 count, const OdGePoint3d* vertices, const OdGeVector3d& normal, bool closed) {
    // Also guards the read of vertices[0] below.
    if (count < 2) return;
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setNormal(normal);
    // The polyline has a single elevation, taken from the first vertex; from the others just x and
    // y in the OCS are used.
    polyline->setElevation(wcsToOcs(normal, vertices[0]).z);
    for (OdInt32 i = 0; i < count; ++i) {
      const OdGePoint3d p = wcsToOcs(normal, vertices[i]);
      // The index equals the present vertex count, so this appends.
      polyline->addVertexAt(static_cast<unsigned int>(i), OdGePoint2d(p.x, p.y));
    }
    polyline->setClosed(closed);
    add(polyline);
  }
  //! A face of three or four vertices as one face, a larger one as a fan of triangles.
  void fan(const OdGePoint3d* vertices, OdInt32 numVertices, const OdInt32* indexes, OdInt32 count) {
    // The indexes of the group are checked before the first face is made, so one bad index drops
    // the whole face and leaves no partial fan.
    for (OdInt32 i = 0; i < count; ++i) {
      if (indexes[i] < 0 || indexes[i] >= numVertices) return;
    }
    if (count == 3 || count == 4) {
      // For three vertices count - 1 is 2, so the last corner repeats the third and the face is a
      // triangle. For four it is the fourth corner.
      face(vertices[indexes[0]], vertices[indexes[1]], vertices[indexes[2]], vertices[indexes[count - 1]]);
      return;
    }
    // Five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4, each with its last corner repeated.
    for (OdInt32 i = 1; i + 1 < count; ++i) {
      face(vertices[indexes[0]], vertices[indexes[i]], vertices[indexes[i + 1]], vertices[indexes[i + 1]]);
    }
  }
  void face(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGePoint3d& d) {
    OdDbFacePtr face = OdDbFace::createObject();
    face->setVertexAt(0, a);
    face->setVertexAt(1, b);
    face->setVertexAt(2, c);
    face->setVertexAt(3, d);
    add(face);
  }
  void line(const OdDbXlinePtr& xline, const OdGePoint3d& base, const OdGePoint3d& through) {
    const OdGeVector3d direction = through - base;
    // Coinciding points give no direction to normalize, so nothing is made; the negated test
    // catches NaN too.
    if (!(direction.length() > 0.0)) return;
    xline->setBasePoint(base);
    xline->setUnitDir(direction.normal());
    add(xline);
  }

  std::vector<OdDbEntityPtr>& m_made;
  std::vector<OdGeMatrix3d> m_stack;
};

class ExplodeDraw : public OdGiWorldDraw {
 public:
  explicit ExplodeDraw(std::vector<OdDbEntityPtr>& made) : m_geometry(made) {}
  OdGiRegenType regenType() const override { return kOdGiForExplode; }
  bool regenAbort() const override { return false; }
  bool isDragging() const override { return false; }
  OdGiSubEntityTraits& subEntityTraits() const override { return m_traits; }
  OdGiGeometry& rawGeometry() const override { return m_geometry; }
  OdGiWorldGeometry& geometry() const override { return m_geometry; }
  double deviation(OdGiDeviationType, const OdGePoint3d&) const override { return 0.0; }
  OdUInt32 numberOfIsolines() const override { return 1; }
  OdGiContext* context() const override { return nullptr; }
  void addRef() override {}
  void release() override {}
  int numRefs() const override { return 1; }

 private:
  // Mutable because the const accessors above hand out non-const references to both members.
  mutable ExplodeTraits m_traits;
  mutable ExplodeGeometry m_geometry;
};

}  // namespace

// Replays the stored graphics into a list and then appends that list to `parts`, whose existing
// entries stay. The result is eOk even if no primitive led to an entity.
OdResult OdDbProxyEntity::explode(OdRxObjectPtrArray& parts) const {
  KIT_FAULT_POINT("OdDbEntity::explode");
  // Declared before `draw`, which holds a reference to it, so it is destroyed after it.
  std::vector<OdDbEntityPtr> made;
  ExplodeDraw draw(made);
  OdGiProxyGraphicsReader reader(m_graphics.asArrayPtr(), m_graphics.size(), database());
  reader.replay(draw);
  for (const OdDbEntityPtr& part : made) {
    // The traits were ignored during the replay, so this is where the parts get their properties.
    part->copyPropertiesFrom(*this);
    parts.append(OdRxObjectPtr(part));
  }
  return eOk;
}
