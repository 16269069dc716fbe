// The dimension-style preview entity.
#include "plugins/edit/KvDimStylePreviewEntity.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/runtime/KcDbExtents.h"

#include "geometry/KcGeMatrix3d.h"

#include <numbers>

namespace {

// The bulge belongs to the segment that starts at this vertex, as in a polyline: 0 is a straight
// edge, and a negative value is an arc that turns clockwise.
struct OutlineVertex {
  double x, y, bulge;
};

//! The outline at unit size: a closed polyline whose lower left corner is rounded by two arcs.
constexpr OutlineVertex kOutline[] = {
    {-4.4993, 6.7093, 0},  {1.1407, 6.7093, 0},        {1.1407, 5.2535, 0},        {6.4267, 5.2535, 0},
    {12.1038, -4.4307, 0}, {0.1007, -4.4307, -0.1989}, {-3.152, -3.0834, -0.1989}, {-4.4993, 0.1693, 0},
};
constexpr double kCircleRadius = 2.7246;
//! How far the dimension lines stand off their edges, and the extents reach beyond the outline, in
//! units of the style's text height.
constexpr double kOffset = 1.2;
constexpr double kExtentsReach = 2.5;
// Below this size DIMTXT or DIMSCALE counts as zero and is replaced by 1.
constexpr double kZeroFactor = 1e-10;

KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

KcGePoint3d midpoint(const KcGePoint3d& a, const KcGePoint3d& b) {
  return KcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

}  // namespace

// Vertices keep the order of the table, and makeDimensions addresses them by these indices, so
// reordering the table would move the dimensions to other edges. Closing the polyline adds the
// edge from vertex 7 back to vertex 0, which the vertical dimension measures.
CDimStylePrvviewEntity::CDimStylePrvviewEntity(KcDbDatabase* database)
    : m_circle(KcGePoint3d::kOrigin, KcGeVector3d::kZAxis, kCircleRadius), m_database(database) {
  unsigned int index = 0;
  for (const OutlineVertex& v : kOutline) {
    m_outline.addVertexAt(index++, KcGePoint2d(v.x, v.y), v.bulge, -1.0, -1.0);
  }
  m_outline.setClosed(true);
}

CDimStylePrvviewEntity::~CDimStylePrvviewEntity() = default;

// Scaling is applied to the geometry as it stands, not to the unit outline, so factors multiply: a
// text height of 2.5 and a scale of 2 enlarge by 5, and a second call would enlarge that result
// again. It has to run before makeDimensions, which takes the style and both factors from the
// fields.
void CDimStylePrvviewEntity::setPreviewStyle(const KcDbObjectId& style) {
  m_style = style;
  double t = 1.0, s = 1.0;
  {
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(style, KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      t = record->dimtxt();
      s = record->dimscale();
    }
  }
  // A factor of zero would collapse the outline and the circle into the origin, so 1 stands in.
  // The corrected values are also the ones stored for the offsets.
  t = Tarvo::IsZero(t, kZeroFactor) ? 1.0 : t;
  s = Tarvo::IsZero(s, kZeroFactor) ? 1.0 : s;
  const KcGeMatrix3d scaling = KcGeMatrix3d::scaling(t * s);
  m_outline.transformBy(scaling);
  m_circle.transformBy(scaling);
  m_textHeight = t;
  m_scale = s;
}

KcGePoint3d CDimStylePrvviewEntity::vertex(unsigned int index) const {
  KcGePoint3d point;
  m_outline.getPointAt(index, point);
  return point;
}

// Turning the unit direction a quarter turn anticlockwise gives the left side, so the order of the
// indices picks the side. Edge 0 to 1 runs to the right, hence left is up: at unit size its
// midpoint (-1.6793, 6.7093) moved by 1.2 becomes (-1.6793, 7.9093). The two vertices must differ,
// or there is no direction to follow.
KcGePoint3d CDimStylePrvviewEntity::offsetPoint(unsigned int a, unsigned int b, double distance) const {
  const KcGePoint3d from = vertex(a), to = vertex(b);
  KcGeVector3d along = to - from;
  along.normalize();
  const KcGeVector3d left(-along.y, along.x, 0.0);
  return midpoint(from, to) + left * distance;
}

// The caller owns the dimensions. The offset grows with the same product as the outline, so the
// proportions of the picture stay the same: height 2.5 and scale 1 give an offset of 3, against
// 1.2 at unit size.
std::vector<std::unique_ptr<KcDbDimension>> CDimStylePrvviewEntity::makeDimensions(const KcDbObjectId& layer) const {
  const double k = kOffset * m_textHeight * m_scale;
  std::vector<std::unique_ptr<KcDbDimension>> dimensions;
  dimensions.push_back(
      std::make_unique<KcDbRotatedDimension>(0.0, vertex(0), vertex(1), offsetPoint(0, 1, k), nullptr, m_style));
  // Taken from 7 to 0, that is upwards, so that the left side lies outside the outline. The
  // rotation of half pi makes it measure vertically.
  dimensions.push_back(std::make_unique<KcDbRotatedDimension>(std::numbers::pi / 2, vertex(7), vertex(0),
                                                              offsetPoint(7, 0, k), nullptr, m_style));
  dimensions.push_back(
      std::make_unique<KcDbAlignedDimension>(vertex(3), vertex(4), offsetPoint(3, 4, k), nullptr, m_style));

  // Vertex 6 is where the two arcs of the rounded corner meet. The direction from the circle's
  // centre through it carries the text a further offset outwards.
  const KcGePoint3d centre = m_circle.center(), chord = vertex(6);
  KcGeVector3d outwards = chord - centre;
  outwards.normalize();
  auto radius = std::make_unique<KcDbRadialDimension>(centre, chord, k, nullptr, m_style);
  radius->setTextPosition(chord + outwards * k);
  radius->setExtArcStartAngle(0.0);
  radius->setExtArcEndAngle(2 * std::numbers::pi);
  dimensions.push_back(std::move(radius));

  // Averaging the middles of edges 3-4 and 4-5 gives a point between the two arms, so the arc lies
  // inside the angle at vertex 4. That vertex is passed twice below because it ends one line and
  // starts the other.
  const KcGePoint3d arcPoint = midpoint(midpoint(vertex(3), vertex(4)), midpoint(vertex(4), vertex(5)));
  dimensions.push_back(std::make_unique<KcDb2LineAngularDimension>(vertex(3), vertex(4), vertex(4), vertex(5), arcPoint,
                                                                   nullptr, m_style));
  for (const auto& dimension : dimensions) {
    dimension->setLayer(layer);
  }
  return dimensions;
}

bool CDimStylePrvviewEntity::worldDraw(KcGiWorldDraw* worldDraw) {
  m_outline.worldDraw(worldDraw);
  m_circle.worldDraw(worldDraw);
  KcDbDatabase* working = WorkingDatabase();
  // The layer is the working database's current one, or a null id when there is no working
  // database. The returned vector lives until the loop ends and then destroys the dimensions.
  for (const auto& dimension : makeDimensions(working != nullptr ? working->clayer() : KcDbObjectId())) {
    dimension->worldDrawEx(worldDraw, m_database);
  }
  return true;
}

Kcad::ErrorStatus CDimStylePrvviewEntity::getGeomExtents(KcDbExtents& extents) const {
  KcDbExtents circle;
  m_outline.getGeomExtents(extents);
  m_circle.getGeomExtents(circle);
  extents.addExt(circle);
  const KcGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  KcGeVector3d diagonal = high - low;
  diagonal.normalize();
  // The reach is a length along the diagonal, so it is shared between the axes. For extents 6 wide
  // and 8 high at factor 1 the diagonal is 10, and each corner moves by 1.5 in x and 2 in y.
  const KcGeVector3d reach = diagonal * (kExtentsReach * m_textHeight * m_scale);
  extents.set(low - reach, high + reach);
  return Kcad::eOk;
}
