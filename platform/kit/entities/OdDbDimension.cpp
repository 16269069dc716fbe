// Dimensions: common data, overrides in the "ACAD" "DSTYLE" extended-data group, the nine kinds.
#include "kit/OdDbDimension.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbLeader.h"
#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"

#include <algorithm>

using namespace kitent;

// Keeps the stored data of dimension entities and resolves their style variables. A getter looks
// for a code/value pair in the entity's own extended data and falls back to the dimension style
// record; a setter edits or inserts that pair and hands the chain to setXData(). Template helpers
// translate between a variable's C++ type and the node that carries it, so the generated accessors
// differ just in name, type and code. Concrete kinds contribute their points through
// definingPoints(), and the shared transformBy() moves them together. Frames and leaders read
// their overrides from the same kind of pairs.
KIT_RX_DEFINE_MEMBERS(OdDbDimension, OdDbEntity)
KIT_DB_DEFINE_CREATE(OdDbAlignedDimension, OdDbDimension, u"DIMENSION")
KIT_DB_DEFINE_CREATE(OdDbRotatedDimension, OdDbDimension, u"DIMENSION")
KIT_DB_DEFINE_CREATE(OdDb3PointAngularDimension, OdDbDimension, u"DIMENSION")
KIT_DB_DEFINE_CREATE(OdDb2LineAngularDimension, OdDbDimension, u"DIMENSION")
KIT_DB_DEFINE_CREATE(OdDbDiametricDimension, OdDbDimension, u"DIMENSION")
KIT_DB_DEFINE_CREATE(OdDbRadialDimension, OdDbDimension, u"DIMENSION")
KIT_DB_DEFINE_CREATE(OdDbOrdinateDimension, OdDbDimension, u"DIMENSION")
KIT_DB_DEFINE_CREATE(OdDbArcDimension, OdDbDimension, u"ARC_DIMENSION")
KIT_DB_DEFINE_CREATE(OdDbRadialDimensionLarge, OdDbDimension, u"LARGE_RADIAL_DIMENSION")

namespace {

// Value kinds of the override pairs and how each C++ type is written and read.
enum class Kind { Int, Real, Text, Id };

// The range is wider than what valueNode() writes: an integer held in a 1071 node is matched too,
// although new ones use 1070.
bool isIntCode(int c) { return c >= 1060 && c <= 1071; }
bool isRealCode(int c) { return c >= 1038 && c <= 1059; }
// 1004 is left out because that extended-data code carries binary data. The handle code 1005
// counts as text.
bool isTextCode(int c) { return (c >= 1000 && c <= 1003) || (c >= 1005 && c <= 1009); }
// Text and Id accept the same codes, since a handle is stored as a string. Which of the two a node
// means is decided by the type the caller asks for.
bool matches(Kind kind, int c) {
  switch (kind) {
    case Kind::Int:
      return isIntCode(c);
    case Kind::Real:
      return isRealCode(c);
    case Kind::Text:
    case Kind::Id:
      return isTextCode(c);
  }
  return false;
}

// Whatever is not a double, string or object id falls to Int, including bool and OdCmColor. A new
// type with another representation needs a branch here as well as in store() and load().
template <class T>
constexpr Kind kindOf() {
  if constexpr (std::is_same_v<T, double>) {
    return Kind::Real;
  } else if constexpr (std::is_same_v<T, OdString>) {
    return Kind::Text;
  } else if constexpr (std::is_same_v<T, OdDbObjectId>) {
    return Kind::Id;
  } else {
    return Kind::Int;
  }
}

// A colour is reduced to its index, so nothing else an OdCmColor holds reaches the override. Other
// types are narrowed to the 16 bits of a 1070 value.
template <class T>
OdInt16 toInt(const T& v) {
  if constexpr (std::is_same_v<T, OdCmColor>) {
    return OdInt16(v.colorIndex());
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? 1 : 0;
  } else {
    return OdInt16(v);
  }
}

template <class T>
T fromInt(OdInt16 v) {
  if constexpr (std::is_same_v<T, OdCmColor>) {
    OdCmColor color;
    // An index outside 0 to 257 leaves the colour default-constructed: 7 gives index 7, while -1
    // or 300 gives a plain OdCmColor().
    if (v >= 0 && v <= 257) {
      color.setColorIndex(OdUInt16(v));
    }
    return color;
  } else if constexpr (std::is_same_v<T, bool>) {
    // A stored 2 therefore reads as false, not true.
    return v == 1;
  } else {
    return T(v);
  }
}

// The codes must lie inside the ranges matches() tests for the same kind, otherwise a setter would
// write a pair that findPair() cannot return afterwards.
OdResBufPtr valueNode(Kind kind) {
  switch (kind) {
    case Kind::Int:
      return OdResBuf::newRb(1070);
    case Kind::Real:
      return OdResBuf::newRb(1040);
    case Kind::Text:
      return OdResBuf::newRb(1000);
    case Kind::Id:
      return OdResBuf::newRb(1005);
  }
  return OdResBuf::newRb(1000);
}

template <class T>
void store(OdResBuf& node, const T& v) {
  if constexpr (kindOf<T>() == Kind::Real) {
    node.setDouble(v);
  } else if constexpr (kindOf<T>() == Kind::Text) {
    node.setString(v);
  } else if constexpr (kindOf<T>() == Kind::Id) {
    // Extended data refers to objects by handle text, so the id is written that way, with "0"
    // standing for null.
    node.setString(v.isNull() ? OdString(u"0") : v.getHandle().ascii());
  } else {
    node.setInt16(toInt(v));
  }
}

template <class T>
T load(const OdResBuf& node, OdDbDatabase* db) {
  if constexpr (kindOf<T>() == Kind::Real) {
    return node.getDouble();
  } else if constexpr (kindOf<T>() == Kind::Text) {
    return node.getString();
  } else if constexpr (kindOf<T>() == Kind::Id) {
    // A handle means something only within a database, so an entity without one reads a null id
    // even when the override is present.
    return db ? db->getOdDbObjectId(OdDbHandle(node.getString())) : OdDbObjectId();
  } else {
    // The low 16 bits are taken as a signed number: a node holding 65535 reads as -1, while 7
    // stays 7.
    return fromInt<T>(OdInt16(node.getInt32() & 0xFFFF));
  }
}

// The "{" node of the DSTYLE group in an "ACAD" chain, or null.
OdResBufPtr openingBrace(const OdResBufPtr& chain) {
  // Three scans follow one another: to the 1001 application name, to the 1000 string DSTYLE in
  // either letter case, then to the next 1002 node. Each later scan starts behind the node found
  // before it. When one runs off the end, node is null and the rest do nothing, so a null chain
  // also gives null.
  OdResBufPtr node = chain;
  while (node && node->restype() != 1001) {
    node = node->next();
  }
  for (node = node ? node->next() : node; node; node = node->next()) {
    if (node->restype() == 1000 && node->getString().iCompare(u"DSTYLE") == 0) {
      break;
    }
  }
  for (node = node ? node->next() : node; node; node = node->next()) {
    if (node->restype() == 1002) {
      return node;
    }
  }
  return OdResBufPtr();
}

// The value node of the first pair with `code` whose value is of `kind`; `anyPair` tells whether a
// pair with the code exists at all.
OdResBufPtr findPair(const OdResBufPtr& brace, int code, Kind kind, bool& anyPair) {
  // The walk takes two nodes at a time, code then value, until a 1002 node ends the group. With {
  // 1070 40, 1040 2.5 }, asking for 40 as Real returns the 1040 node; asking for 40 as Int returns
  // null but leaves anyPair true. The result is a node of the chain itself, so store() on it edits
  // the pair in place.
  anyPair = false;
  OdResBufPtr node = brace ? brace->next() : OdResBufPtr();
  while (node && !(node->restype() == 1002)) {
    OdResBufPtr value = node->next();
    if (!value) {
      break;
    }
    if (isIntCode(node->restype()) && node->getInt16() == code) {
      anyPair = true;
      // A value of the wrong kind does not end the search, because a later pair with the same code
      // may still fit.
      if (matches(kind, value->restype())) {
        return value;
      }
    }
    // Stepping over the value keeps an integer value that happens to equal the wanted code from
    // being taken for a code.
    node = value->next();
  }
  return OdResBufPtr();
}

// The style record's value of the variable, or the zero value.
template <class T>
T styleValue(OdDbObjectId style, T (OdDbDimStyleTableRecord::*getter)() const) {
  // The true argument lets an erased style still answer. If the id yields no dimension style
  // record, the result is T(), for example 0.0, false or a null id.
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(style.openObject(OdDb::kForRead, true));
  return record ? ((*record).*getter)() : T();
}

// One flag for the whole program, changed by the scope object CEnableRecomputeDimBlockModule.
bool g_recomputeEnabled = true;

}  // namespace

OdDbDimension::OdDbDimension() = default;
OdDbDimension::~OdDbDimension() = default;

void OdDbDimension::setDimBlockId(OdDbObjectId id, bool) noexcept { m_blockId = id; }
void OdDbDimension::setDimBlockPosition(const OdGePoint3d& position) { m_blockPosition = finitePoint(position); }
void OdDbDimension::setDimBlockRotation(double rotation) { m_blockRotation = finiteOr0(rotation); }
void OdDbDimension::setDimBlockScale(const OdGeScale3d& scale) {
  // A zero factor would flatten the block, so zero, infinite and NaN factors each become 1: (0, 2,
  // NaN) is stored as (1, 2, 1). Negative factors are kept and mirror the block.
  auto safe = [](double v) { return std::isfinite(v) && v != 0.0 ? v : 1.0; };
  m_blockScale = OdGeScale3d(safe(scale.sx), safe(scale.sy), safe(scale.sz));
}
void OdDbDimension::setTextPosition(const OdGePoint3d& position) {
  m_textPosition = finitePoint(position);
  // An explicit position ends the default placement, so the flag has to change together with the
  // point.
  m_defaultTextPosition = false;
}
void OdDbDimension::setElevation(double elevation) { m_elevation = finiteOr0(elevation); }
void OdDbDimension::setTextRotation(double rotation) { m_textRotation = finiteOr0(rotation); }
void OdDbDimension::setTextLineSpacingFactor(double factor) {
  // Finite factors are held between 0.25 and 4: 10 becomes 4, and 0 becomes 0.25. The finite test
  // comes first because std::clamp cannot bring NaN into range; infinity therefore gives 1, not 4.
  m_spacingFactor = std::isfinite(factor) ? std::clamp(factor, 0.25, 4.0) : 1.0;
}
void OdDbDimension::setHorizontalRotation(double rotation) { m_horizontalRotation = finiteOr0(rotation); }
void OdDbDimension::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }

#define KIT_DIMENSION_OVERRIDE(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  T OdDbDimension::lower() const {                                                                       \
    bool anyPair = false;                                                                                \
    if (OdResBufPtr value = findPair(openingBrace(xData(u"ACAD")), recordCode, kindOf<T>(), anyPair)) {  \
      return load<T>(*value, database());                                                                \
    }                                                                                                    \
    return styleValue<T>(m_style, &OdDbDimStyleTableRecord::lower);                                      \
  }                                                                                                      \
  void OdDbDimension::set##Camel(const T& value) {                                                       \
    OdDbDimStyleTableRecordPtr probe = OdDbDimStyleTableRecord::createObject();                          \
    probe->set##Camel(value);                                                                            \
    OdResBufPtr chain = xData(u"ACAD");                                                                  \
    if (!chain) {                                                                                        \
      chain = OdResBuf::newRb(1001, u"ACAD");                                                            \
    }                                                                                                    \
    OdResBufPtr brace = openingBrace(chain);                                                             \
    if (!brace) {                                                                                        \
      OdResBufPtr tail = chain->last();                                                                  \
      tail = tail->setNext(OdResBuf::newRb(1000, u"DSTYLE").get());                                      \
      brace = tail->setNext(OdResBuf::newRb(1002, u"{").get());                                          \
      brace->setNext(OdResBuf::newRb(1002, u"}").get());                                                 \
    }                                                                                                    \
    bool anyPair = false;                                                                                \
    if (OdResBufPtr node = findPair(brace, recordCode, kindOf<T>(), anyPair)) {                          \
      store(*node, value);                                                                               \
    } else if (anyPair) {                                                                                \
      return;                                                                                            \
    } else {                                                                                             \
      OdResBufPtr codeNode = OdResBuf::newRb(1070);                                                      \
      codeNode->setInt16(OdInt16(recordCode));                                                           \
      OdResBufPtr valueNodePtr = valueNode(kindOf<T>());                                                 \
      store(*valueNodePtr, value);                                                                       \
      valueNodePtr->setNext(brace->next().get());                                                        \
      codeNode->setNext(valueNodePtr.get());                                                             \
      brace->setNext(codeNode.get());                                                                    \
    }                                                                                                    \
    setXData(chain.get());                                                                               \
  }
// Each row's lower name must be a getter of OdDbDimStyleTableRecord and its Camel name a setter
// there, because the generated code calls both.
KIT_DIM_VARS(KIT_DIMENSION_OVERRIDE)
KIT_DIM_RECORD_VARS(KIT_DIMENSION_OVERRIDE)
#undef KIT_DIMENSION_OVERRIDE

void OdDbDimension::definingPoints(std::vector<OdGePoint3d*>&) {}

// The box comes from the entities in the dimension's block, not from its defining points. Entities
// that report no extents are skipped. If the block cannot be opened or no entity reports a box,
// extents stays as the caller passed it.
OdResult OdDbDimension::getGeomExtents(OdGeExtents3d& extents) const {
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_blockId.openObject(OdDb::kForRead, true));
  if (!block) {
    return eNotApplicable;
  }
  OdGeExtents3d inBlock;
  bool any = false;
  for (const OdDbObjectId& id : block->entityIds()) {
    OdDbObjectPtr object = id.openObject(OdDb::kForRead, false);
    OdGeExtents3d part;
    // An id that does not open gives null, and the class test has to precede the static_cast.
    if (object && object->isKindOf(OdDbEntity::desc()) &&
        static_cast<OdDbEntity&>(*object).getGeomExtents(part) == eOk) {
      inBlock.addExt(part);
      any = true;
    }
  }
  if (!any) {
    return eNotApplicable;
  }
  // Read from right to left: scale, rotate about the normal, then move. With scale 2, a quarter
  // turn about Z and position (10,0,0), the block point (1,0,0) becomes (2,0,0), then (0,2,0),
  // then (10,2,0).
  const OdGeMatrix3d placement = OdGeMatrix3d::translation(m_blockPosition.asVector()) *
                                 OdGeMatrix3d::rotation(m_blockRotation, m_normal) *
                                 OdGeMatrix3d::scaling(m_blockScale);
  extents = inBlock.transformBy(placement);
  return eOk;
}

// New points are computed into a separate vector and written back after the last check, so a
// refused matrix leaves the dimension exactly as it was. The derived kind supplies its points
// through definingPoints(), and the text position joins them here.
OdResult OdDbDimension::transformBy(const OdGeMatrix3d& matrix) {
  std::vector<OdGePoint3d*> points;
  definingPoints(points);
  points.push_back(&m_textPosition);
  std::vector<OdGePoint3d> moved;
  for (OdGePoint3d* p : points) {
    moved.push_back(matrix * *p);
    // One image that is infinite or NaN rejects the whole transformation.
    if (!isFinite(moved.back())) {
      return eNotApplicable;
    }
  }
  const PlanarImage image = planarImage(matrix, m_normal, ocsDirection(m_normal, 0.0));
  if (!image.valid) {
    return eNotApplicable;
  }
  // points and moved run in parallel, so index i pairs a member with its image. The pointers lead
  // into this object and serve for this call alone.
  for (std::size_t i = 0; i < points.size(); ++i) {
    *points[i] = moved[i];
  }
  m_normal = image.normal;
  // The block follows as a block placed at the matrix's image (the program rebuilds it anyway).
  m_blockPosition = matrix * m_blockPosition;
  return eOk;
}

#define KIT_DIM_KIND_COMMON(ClassName) \
  ClassName::ClassName() = default;    \
  ClassName::~ClassName() = default;
// A generated setter changes its one member and does not touch the dimension's block, so
// getGeomExtents() keeps answering from the old block contents until that block is rebuilt.
#define KIT_DIM_POINT_SETTER(ClassName, Name, member) \
  void ClassName::set##Name(const OdGePoint3d& point) { member = finitePoint(point); }
#define KIT_DIM_VALUE_SETTER(ClassName, Name, member) \
  void ClassName::set##Name(double value) { member = finiteOr0(value); }

KIT_DIM_KIND_COMMON(OdDbAlignedDimension)
KIT_DIM_POINT_SETTER(OdDbAlignedDimension, XLine1Point, m_xLine1Point)
KIT_DIM_POINT_SETTER(OdDbAlignedDimension, XLine2Point, m_xLine2Point)
KIT_DIM_POINT_SETTER(OdDbAlignedDimension, DimLinePoint, m_dimLinePoint)
KIT_DIM_VALUE_SETTER(OdDbAlignedDimension, Oblique, m_oblique)
void OdDbAlignedDimension::definingPoints(std::vector<OdGePoint3d*>& p) {
  // transformBy() moves just the points listed here and the text position; a point left out would
  // stay behind. The order is free, since each pointer is paired with its own image.
  p.insert(p.end(), {&m_xLine1Point, &m_xLine2Point, &m_dimLinePoint});
}

KIT_DIM_KIND_COMMON(OdDbRotatedDimension)
KIT_DIM_POINT_SETTER(OdDbRotatedDimension, XLine1Point, m_xLine1Point)
KIT_DIM_POINT_SETTER(OdDbRotatedDimension, XLine2Point, m_xLine2Point)
KIT_DIM_POINT_SETTER(OdDbRotatedDimension, DimLinePoint, m_dimLinePoint)
KIT_DIM_VALUE_SETTER(OdDbRotatedDimension, Oblique, m_oblique)
KIT_DIM_VALUE_SETTER(OdDbRotatedDimension, Rotation, m_rotation)
void OdDbRotatedDimension::definingPoints(std::vector<OdGePoint3d*>& p) {
  // This kind derives directly from OdDbDimension, not from the aligned one, so it needs its own
  // list although the point names are the same.
  p.insert(p.end(), {&m_xLine1Point, &m_xLine2Point, &m_dimLinePoint});
}

KIT_DIM_KIND_COMMON(OdDb3PointAngularDimension)
KIT_DIM_POINT_SETTER(OdDb3PointAngularDimension, ArcPoint, m_arcPoint)
KIT_DIM_POINT_SETTER(OdDb3PointAngularDimension, CenterPoint, m_centerPoint)
KIT_DIM_POINT_SETTER(OdDb3PointAngularDimension, XLine1Point, m_xLine1Point)
KIT_DIM_POINT_SETTER(OdDb3PointAngularDimension, XLine2Point, m_xLine2Point)
void OdDb3PointAngularDimension::definingPoints(std::vector<OdGePoint3d*>& p) {
  // The vertex of the angle is stored as a point of its own, so it has to move along with the arc
  // and line points.
  p.insert(p.end(), {&m_arcPoint, &m_centerPoint, &m_xLine1Point, &m_xLine2Point});
}

KIT_DIM_KIND_COMMON(OdDb2LineAngularDimension)
KIT_DIM_POINT_SETTER(OdDb2LineAngularDimension, XLine1Start, m_xLine1Start)
KIT_DIM_POINT_SETTER(OdDb2LineAngularDimension, XLine1End, m_xLine1End)
KIT_DIM_POINT_SETTER(OdDb2LineAngularDimension, XLine2Start, m_xLine2Start)
KIT_DIM_POINT_SETTER(OdDb2LineAngularDimension, XLine2End, m_xLine2End)
KIT_DIM_POINT_SETTER(OdDb2LineAngularDimension, ArcPoint, m_arcPoint)
void OdDb2LineAngularDimension::definingPoints(std::vector<OdGePoint3d*>& p) {
  // No vertex is listed for this kind: it follows from where the two lines meet, so both ends of
  // both lines have to move.
  p.insert(p.end(), {&m_xLine1Start, &m_xLine1End, &m_xLine2Start, &m_xLine2End, &m_arcPoint});
}

KIT_DIM_KIND_COMMON(OdDbDiametricDimension)
KIT_DIM_POINT_SETTER(OdDbDiametricDimension, ChordPoint, m_chordPoint)
KIT_DIM_POINT_SETTER(OdDbDiametricDimension, FarChordPoint, m_farChordPoint)
KIT_DIM_VALUE_SETTER(OdDbDiametricDimension, LeaderLength, m_leaderLength)
void OdDbDiametricDimension::definingPoints(std::vector<OdGePoint3d*>& p) {
  // There is no centre in the list, because the two ends of the diameter imply it.
  p.insert(p.end(), {&m_chordPoint, &m_farChordPoint});
}

KIT_DIM_KIND_COMMON(OdDbRadialDimension)
KIT_DIM_POINT_SETTER(OdDbRadialDimension, Center, m_center)
KIT_DIM_POINT_SETTER(OdDbRadialDimension, ChordPoint, m_chordPoint)
KIT_DIM_VALUE_SETTER(OdDbRadialDimension, LeaderLength, m_leaderLength)
void OdDbRadialDimension::definingPoints(std::vector<OdGePoint3d*>& p) {
  p.insert(p.end(), {&m_center, &m_chordPoint});
}

KIT_DIM_KIND_COMMON(OdDbOrdinateDimension)
KIT_DIM_POINT_SETTER(OdDbOrdinateDimension, Origin, m_origin)
KIT_DIM_POINT_SETTER(OdDbOrdinateDimension, DefiningPoint, m_definingPoint)
KIT_DIM_POINT_SETTER(OdDbOrdinateDimension, LeaderEndPoint, m_leaderEndPoint)
void OdDbOrdinateDimension::definingPoints(std::vector<OdGePoint3d*>& p) {
  // The origin moves with the measured point, so a plain translation leaves the offset between
  // them unchanged.
  p.insert(p.end(), {&m_origin, &m_definingPoint, &m_leaderEndPoint});
}

KIT_DIM_KIND_COMMON(OdDbArcDimension)
KIT_DIM_POINT_SETTER(OdDbArcDimension, ArcPoint, m_arcPoint)
KIT_DIM_POINT_SETTER(OdDbArcDimension, XLine1Point, m_xLine1Point)
KIT_DIM_POINT_SETTER(OdDbArcDimension, XLine2Point, m_xLine2Point)
KIT_DIM_POINT_SETTER(OdDbArcDimension, CenterPoint, m_centerPoint)
KIT_DIM_POINT_SETTER(OdDbArcDimension, Leader1Point, m_leader1Point)
KIT_DIM_POINT_SETTER(OdDbArcDimension, Leader2Point, m_leader2Point)
KIT_DIM_VALUE_SETTER(OdDbArcDimension, ArcStartParam, m_arcStartParam)
KIT_DIM_VALUE_SETTER(OdDbArcDimension, ArcEndParam, m_arcEndParam)
void OdDbArcDimension::definingPoints(std::vector<OdGePoint3d*>& p) {
  // Both leader points are moved without asking whether a leader is in use.
  p.insert(p.end(), {&m_arcPoint, &m_xLine1Point, &m_xLine2Point, &m_centerPoint, &m_leader1Point, &m_leader2Point});
}

KIT_DIM_KIND_COMMON(OdDbRadialDimensionLarge)
KIT_DIM_POINT_SETTER(OdDbRadialDimensionLarge, Center, m_center)
KIT_DIM_POINT_SETTER(OdDbRadialDimensionLarge, ChordPoint, m_chordPoint)
KIT_DIM_POINT_SETTER(OdDbRadialDimensionLarge, OverrideCenter, m_overrideCenter)
KIT_DIM_POINT_SETTER(OdDbRadialDimensionLarge, JogPoint, m_jogPoint)
KIT_DIM_VALUE_SETTER(OdDbRadialDimensionLarge, JogAngle, m_jogAngle)
void OdDbRadialDimensionLarge::definingPoints(std::vector<OdGePoint3d*>& p) {
  // Both centres and the jog point move together; moving one alone would change the shape of the
  // jogged line.
  p.insert(p.end(), {&m_center, &m_chordPoint, &m_overrideCenter, &m_jogPoint});
}

// The earlier setting is saved before the flag changes and the destructor puts it back, so scopes
// can nest: an inner disable inside an outer one leaves the flag off until the outer object ends.
// Objects must end in reverse order of creation, or an older value would overwrite a newer one.
CEnableRecomputeDimBlockModule::CEnableRecomputeDimBlockModule(bool enable) : m_previous(g_recomputeEnabled) {
  g_recomputeEnabled = enable;
}
CEnableRecomputeDimBlockModule::~CEnableRecomputeDimBlockModule() { g_recomputeEnabled = m_previous; }
bool CEnableRecomputeDimBlockModule::isEnabled() noexcept { return g_recomputeEnabled; }

// The frame's text colour shares the dimension override storage.
OdCmColor OdDbFcf::dimclrt() const {
  // 178 is the code of the text colour. Without an override the frame's own style answers, or a
  // default OdCmColor if that style cannot be opened. The drawing's current style is not tried
  // here, unlike in the getters built on frameStyle().
  bool anyPair = false;
  if (OdResBufPtr value = findPair(openingBrace(xData(u"ACAD")), 178, Kind::Int, anyPair)) {
    return load<OdCmColor>(*value, database());
  }
  return styleValue<OdCmColor>(m_style, &OdDbDimStyleTableRecord::dimclrt);
}

namespace {

// The record the sizes of a frame or leader come from: its own dimension style, else the drawing's current one, else
// a record with the default (English) values.
OdDbDimStyleTableRecordPtr frameStyle(OdDbObjectId style, OdDbDatabase* db) {
  // The final step creates a record so that the generated getters can dereference the result
  // directly. The middle step needs a database, since the current style is a setting of the
  // drawing.
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(style.openObject(OdDb::kForRead, true));
  if (!record && db != nullptr) {
    record = OdDbDimStyleTableRecord::cast(db->getDIMSTYLE().openObject(OdDb::kForRead, true));
  }
  return record ? record : OdDbDimStyleTableRecord::createObject();
}

}  // namespace

// Reads overrides the way the dimension getters do but falls back through frameStyle(). A pair
// whose value is of another kind is passed over: code 40 followed by a string does not set
// dimscale, and the style answers instead.
#define KIT_ANNOTATION_VAR(Class, lower, T, recordCode)                                                 \
  T Class::lower() const {                                                                              \
    bool anyPair = false;                                                                               \
    if (OdResBufPtr value = findPair(openingBrace(xData(u"ACAD")), recordCode, kindOf<T>(), anyPair)) { \
      return load<T>(*value, database());                                                               \
    }                                                                                                   \
    return frameStyle(m_style, database())->lower();                                                    \
  }
// The numbers are the group codes that dimension style records use for the same variables, such as
// 140 for dimtxt and 40 for dimscale. They must agree with the codes in the stored pairs, or an
// override goes unnoticed.
KIT_ANNOTATION_VAR(OdDbFcf, dimtxt, double, 140)
KIT_ANNOTATION_VAR(OdDbFcf, dimscale, double, 40)
KIT_ANNOTATION_VAR(OdDbFcf, dimgap, double, 147)
KIT_ANNOTATION_VAR(OdDbFcf, dimtxsty, OdDbObjectId, 340)
KIT_ANNOTATION_VAR(OdDbLeader, dimasz, double, 41)
KIT_ANNOTATION_VAR(OdDbLeader, dimscale, double, 40)
KIT_ANNOTATION_VAR(OdDbLeader, dimldrblk, OdDbObjectId, 341)
#undef KIT_ANNOTATION_VAR
