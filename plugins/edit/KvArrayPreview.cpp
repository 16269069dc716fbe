// The array preview entity. All sizes are in the picture's own units: the picture is fitted to the
// entity's fixed extents, so the real offsets only decide the grid's directions.
#include "plugins/edit/KvArrayPreview.h"

#include "base/KvConstants.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KcDbExtents.h"

#include <algorithm>
#include <cmath>

namespace {

using KvConst::kPi;
// Half the side of the square picture. The axes and the extents both use it, so the picture and
// its reported box change together.
constexpr double kHalfSide = 100.0;
constexpr double kCellWidth = 10.0, kCellHeight = 7.0;
// Steps exceed the cell size by 8 both ways (18 against 10, 15 against 7), so neighbouring cells
// never touch.
constexpr double kColumnStep = 18.0, kRowStep = 15.0;
constexpr double kRingRadius = 50.0;
constexpr double kItemWidth = 16.0, kItemHeight = 9.0;
constexpr std::uint16_t kFirstColour = 7, kOtherColour = 254;
//! A cell farther from the origin than this lies outside the picture however the grid is turned.
constexpr double kFarthestCell = 107.0;
//! Whole-degree steps repeat after a full turn.
constexpr std::int32_t kMostRingItems = 360;

double Radians(double degrees) { return degrees * kPi / 180.0; }

// Gives the null id when there is no database, the table does not open or the name is missing.
// Once open, the table is closed on both the found and the not-found path.
KcDbObjectId LinetypeId(KcDbDatabase* database, const char16_t* name) {
  KcDbObjectId id;
  if (database == nullptr) {
    return id;
  }
  KcDbSymbolTable* table = nullptr;
  if (database->getLinetypeTable(table, KcDb::kForRead) != Kcad::eOk || table == nullptr) {
    return id;
  }
  if (table->getAt(name, id) != Kcad::eOk) {
    id = KcDbObjectId();
  }
  table->close();
  return id;
}

//! A closed rectangle of the given size centred at `centre`, turned by `turn` radians about it.
std::array<KcGePoint3d, 5> Rectangle(const KcGePoint3d& centre, double width, double height, double turn) {
  const double w = width / 2, h = height / 2;
  std::array<KcGePoint3d, 5> corners = {
      KcGePoint3d(centre.x - w, centre.y - h, 0), KcGePoint3d(centre.x + w, centre.y - h, 0),
      KcGePoint3d(centre.x + w, centre.y + h, 0), KcGePoint3d(centre.x - w, centre.y + h, 0), KcGePoint3d()};
  // Only the four real corners turn. The fifth is copied from the first afterwards, so the outline
  // closes exactly, without a rounding gap.
  for (int k = 0; k < 4; ++k) {
    corners[k].rotateBy(turn, KcGeVector3d::kZAxis, centre);
  }
  corners[4] = corners[0];
  return corners;
}

}  // namespace

CArrayPrvviewEntity::CArrayPrvviewEntity(const KvArrayPreviewValues& values, KcDbDatabase* database)
    : m_values(values), m_hidden(LinetypeId(database, u"HIDDEN")), m_continuous(LinetypeId(database, u"Continuous")) {}

CArrayPrvviewEntity::~CArrayPrvviewEntity() = default;

std::vector<CArrayPrvviewEntity::Item> CArrayPrvviewEntity::gridItems() const {
  std::vector<Item> out;
  // Only the sign of an offset counts: a column offset of -250 gives a step of -18, while 0 gives
  // +18 like any positive value.
  const double sx = m_values.columnOffset < 0 ? -kColumnStep : kColumnStep;
  const double sy = m_values.rowOffset < 0 ? -kRowStep : kRowStep;
  const double turn = Radians(m_values.angle);
  // Bounds the loops before they start: 107 / 15 gives 7, so at most 8 rows, and 107 / 18 gives 5,
  // so at most 6 columns. Zero or negative counts give an empty grid.
  const auto rows = std::min<std::int32_t>(m_values.rows, static_cast<std::int32_t>(kFarthestCell / kRowStep) + 1);
  const auto columns =
      std::min<std::int32_t>(m_values.columns, static_cast<std::int32_t>(kFarthestCell / kColumnStep) + 1);
  for (std::int32_t i = 0; i < rows; ++i) {
    for (std::int32_t j = 0; j < columns; ++j) {
      // Cuts the far corner of the bounded grid: row 7, column 1 lies at about 106.5 and stays,
      // row 7, column 2 at 111 goes. The unsigned steps suffice because a sign does not change the
      // distance.
      if (std::hypot(j * kColumnStep, i * kRowStep) > kFarthestCell) {
        continue;
      }
      // The centre turns about the origin and the cell by the same angle about its centre, so the
      // grid turns as one rigid figure.
      KcGePoint3d centre(j * sx, i * sy, 0);
      centre.rotateBy(turn, KcGeVector3d::kZAxis, KcGePoint3d::kOrigin);
      out.push_back({Rectangle(centre, kCellWidth, kCellHeight, turn), kFirstColour});
    }
  }
  return out;
}

std::vector<CArrayPrvviewEntity::Item> CArrayPrvviewEntity::ringItems() const {
  std::vector<Item> out;
  const std::int32_t count = std::min(m_values.count, kMostRingItems);
  const KcGePoint3d first = KcGePoint3d::kOrigin + m_values.direction * kRingRadius;
  for (std::int32_t i = 0; i < count; ++i) {
    // Negative because a positive turn about +Z runs counter-clockwise: with an item angle of 90
    // and the first item at (50, 0), the second lands at (0, -50).
    const double turn = -Radians(static_cast<double>(i) * m_values.itemAngle);
    KcGePoint3d centre = first;
    centre.rotateBy(turn, KcGeVector3d::kZAxis, KcGePoint3d::kOrigin);
    out.push_back({Rectangle(centre, kItemWidth, kItemHeight, m_values.rotateItems ? turn : 0.0),
                   i == 0 ? kFirstColour : kOtherColour});
  }
  return out;
}

std::vector<CArrayPrvviewEntity::Item> CArrayPrvviewEntity::items() const {
  // Any type other than 1 draws the grid.
  return m_values.type == 1 ? ringItems() : gridItems();
}

bool CArrayPrvviewEntity::worldDraw(KcGiWorldDraw* worldDraw) {
  if (worldDraw == nullptr) {
    return false;
  }
  KcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  // Traits stay in force until changed, so both axes share this linetype and colour. The
  // continuous linetype must be set before the items, or they would be dashed too.
  traits.setLineType(m_hidden);
  traits.setColor(kOtherColour);
  worldDraw->geometry().line(KcGePoint3d(-kHalfSide, 0, 0), KcGePoint3d(kHalfSide, 0, 0));
  worldDraw->geometry().line(KcGePoint3d(0, -kHalfSide, 0), KcGePoint3d(0, kHalfSide, 0));
  traits.setLineType(m_continuous);
  for (const Item& item : items()) {
    traits.setColor(item.colour);
    worldDraw->geometry().polyline(static_cast<std::int32_t>(item.outline.size()), item.outline.data(), nullptr);
  }
  return true;
}

// Does not depend on the items, so the picture keeps its scale while the values change.
Kcad::ErrorStatus CArrayPrvviewEntity::getGeomExtents(KcDbExtents& extents) const {
  extents = KcDbExtents(KcGePoint3d(-kHalfSide, -kHalfSide, 0), KcGePoint3d(kHalfSide, kHalfSide, 0));
  return Kcad::eOk;
}
