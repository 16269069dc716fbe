// MakeDimensions: one build of a dimension's block. The builder reads the variables (style, the
// dimension's overrides), resolves the text style, copies the dimension's points into the geometry
// record, runs the geometry of the dimension's kind (which adds the entities to the block) and,
// for a dimension outside a drawing, writes back what the geometry decided. Afterwards the block
// record is closed, with the dimension's lineweight forced onto every entity when the dimension
// always shows its lineweight.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensions_p.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDb3PointAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbArcDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/dimensions/KcDbOrdinateDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRadialDimensionLarge.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/Resbuf.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

using KvDimShared::kTwoPi;

// Kinds beyond the DXF types that this builder also shows (they have no DXF type of their own).
constexpr int kKindArcLength = 100;
constexpr int kKindJoggedRadial = 101;

using KvDimShared::kTurnTol;
using KvDimShared::toXchar;

std::wstring toWide(const XCHAR* text) {
  std::wstring out;
  for (; text != nullptr && *text != 0; ++text) {
    out += static_cast<wchar_t>(*text);
  }
  return out;
}

//! The class or one of its parents is `cls`.
bool isOf(const KcDbDimension* dimension, const KcRxClass* cls) { return dimension->isKindOf(cls); }

}  // namespace

std::unique_ptr<KvDimBlockBuilder> MakeDimensions::makeBuilder(int mode) {
  return std::make_unique<MakeDimensions>(static_cast<std::int16_t>(mode));
}

void MakeDimensions::install() {
  if (ArxData::current()->switches().m_pfnDimBlockBuilder == nullptr) {
    KvDimBlockBuilder::setFactory(&MakeDimensions::makeBuilder);
  }
}

Kcad::ErrorStatus MakeDimensions::makeDimBlock(KcDbDatabase* database, KcDbDimension* dimension,
                                               const KcDbObjectId& blockId) {
  KcDbObjectId resultId;
  makeDimBlock(resultId, database, dimension, blockId);
  return Kcad::eOk;
}

void MakeDimensions::makeDimBlock(KcDbObjectId& resultId, KcDbDatabase* database, KcDbDimension* dimension,
                                  KcDbObjectId blockId) {
  m_database = database;
  m_dimension = dimension;
  m_blockId = blockId;
  build();
  m_dimData.reset();
  m_varIndex.clear();
  if (m_blockRecord != nullptr) {
    if (dimension != nullptr && dimension->isAlwaysShowLineWeight()) {
      KcDbBlockTableRecordIterator* raw = nullptr;
      if (m_blockRecord->newIterator(raw, true, true) == Kcad::eOk && raw != nullptr) {
        std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
        for (; !it->done(); it->step(true, true)) {
          KcDbObjectId id;
          if (it->getEntityId(id) != Kcad::eOk) {
            continue;
          }
          KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
          if (entity.openStatus() == Kcad::eOk) {
            entity->setAlwaysShowLineWeight(true);
            entity->setLineWeight(dimension->lineWeight(), true);
          }
        }
      }
    }
    m_blockRecord->close();
    m_blockRecord = nullptr;
  }
  m_dimension = nullptr;
  resultId = m_blockId;
}

void MakeDimensions::initDimVarTable(DimVarTable& table) {
  m_varTable = &table;
  m_dimData = std::make_unique<DimData>();
  table.initNames();
  m_varIndex = table.makeIndex();
}

namespace {

//! The text style of the build: DIMTXSTY when it names a style of the drawing, else the
//! dimension's own, else the drawing's current one.
void resolveTextStyle(DimVarRecord& style, const KcDbDimension* dimension, KcDbDatabase* database) {
  bool named = false;
  if (!style.textValue.empty() && database != nullptr) {
    KcDbTextStyleTable* styles = nullptr;
    if (database->getSymbolTable(styles, KcDb::kForRead) == Kcad::eOk && styles != nullptr) {
      KcDbObjectId id;
      named = styles->getAt(toXchar(style.textValue).c_str(), id) == Kcad::eOk;
      styles->close();
    }
  }
  if (!named) {
    KcDbObjectId id = dimension->textStyle();
    if (id.isNull() && database != nullptr) {
      id = database->textstyle();
    }
    style.textValue = MakeDimensions::textStyleNameOfId(id);
    style.objectId = id;
  } else if (style.objectId.isNull() || MakeDimensions::textStyleNameOfId(style.objectId) != style.textValue) {
    style.objectId = KcDbObjectId();
  }
}

//! A linear dimension outside a drawing takes back its text, points and rotations; `horizontal`
//! is the horizontal rotation a rotated dimension's rotation was turned by (0 when not).
void writeBackLinear(KcDbDimension* dimension, const DimData& data, double horizontal) {
  dimension->setDimensionText(toXchar(data.dimText).c_str());
  dimension->setTextPosition(data.textPoint);
  if (auto* aligned = KcDbAlignedDimension::cast(dimension)) {
    aligned->setDimLinePoint(data.defPoint);
    aligned->setXLine1Point(data.point13);
    aligned->setXLine2Point(data.point14);
    aligned->setOblique(data.oblique);
  } else if (auto* rotated = KcDbRotatedDimension::cast(dimension)) {
    const double rotation = horizontal != 0.0 ? data.rotation - horizontal + kTwoPi : data.rotation;
    rotated->setDimLinePoint(data.defPoint);
    rotated->setXLine1Point(data.point13);
    rotated->setXLine2Point(data.point14);
    rotated->setOblique(data.oblique);
    rotated->setRotation(std::fmod(rotation, kTwoPi));
  }
  dimension->setHorizontalRotation(data.horizontalRotation);
  dimension->setTextRotation(data.textRotation);
}

//! An angular dimension outside a drawing takes back its text, text position and rotations.
void writeBackAngular(KcDbDimension* dimension, const DimData& data) {
  dimension->setDimensionText(toXchar(data.dimText).c_str());
  dimension->setTextPosition(data.textPoint);
  dimension->setHorizontalRotation(data.horizontalRotation);
  dimension->setTextRotation(data.textRotation);
}

// The geometry of each kind of `dimension` and, outside a drawing, the write-back of what it
// decided: 5100, or the kind's failure status.

int buildLinearKind(MakeDimensions& builder, KcDbDimension* dimension, DimData& data, DimVarTable& table, int kind,
                    bool outside) {
  data.dragWord = 1;
  const double horizontal = data.horizontalRotation;
  const bool adjusted = kind == 0 && std::fabs(horizontal) > kTurnTol;
  if (builder.buildLinearDimension(data, table) == 0) {
    return KvRb::kRtError;
  }
  if (outside) {
    writeBackLinear(dimension, data, adjusted ? horizontal : 0.0);
  }
  return KvRb::kRtNorm;
}

int buildAngularKind(MakeDimensions& builder, KcDbDimension* dimension, DimData& data, DimVarTable& table,
                     bool outside) {
  data.dragWord = 1;
  if (builder.buildAngularDimension(data, table) == 0) {
    return 0;
  }
  data.defaultTextFlag = 0;
  if (outside) {
    writeBackAngular(dimension, data);
  }
  return KvRb::kRtNorm;
}

int buildRadialKind(MakeDimensions& builder, KcDbDimension* dimension, DimData& data, DimVarTable& table,
                    bool outside) {
  if (builder.buildRadialDimension(data, table) == 0) {
    return 0;
  }
  data.defaultTextFlag = 0;
  if (auto* radial = KcDbRadialDimension::cast(dimension)) {
    if (outside) {
      radial->setCenter(data.defPoint);
      radial->setLeaderLength(data.leaderLength);
    }
    MakeDimensions::writeBackChordPoint(*radial, data.point15);
  }
  return KvRb::kRtNorm;
}

}  // namespace

int MakeDimensions::build() {
  if (m_dimension == nullptr) {
    return KvRb::kRtError;
  }
  auto table = std::make_unique<DimVarTable>();
  initDimVarTable(*table);
  loadDimVars(m_dimension, *table, m_varIndex, m_database);
  resolveTextStyle(table->records[kDIMTXSTY], m_dimension, m_database);
  DimData& data = *m_dimData;
  const int kind = loadDimData(data, *table);
  m_dragStatus = ArxData::current()->switches().m_nDimDragStatus1;
  const bool outside = m_dimension->objectId().isNull();
  int result = KvRb::kRtError;
  switch (kind >= kKindArcLength ? kind : kind & ~0x40) {
    case 0:
    case 1:
      result = buildLinearKind(*this, m_dimension, data, *table, kind, outside);
      break;
    case 2:
    case 5:
      result = buildAngularKind(*this, m_dimension, data, *table, outside);
      break;
    case 3:
    case 4:
      result = buildRadialKind(*this, m_dimension, data, *table, outside);
      break;
    case 6:
      result = buildOrdinateDimension(data, *table) != 0 ? KvRb::kRtNorm : 0;
      break;
    case kKindArcLength:
      result = buildArcLengthDimension(data, *table) != 0 ? KvRb::kRtNorm : 0;
      break;
    case kKindJoggedRadial:
      result = buildJoggedRadialDimension(data, *table) != 0 ? KvRb::kRtNorm : 0;
      break;
    default:
      break;
  }
  m_varTable = nullptr;
  m_varIndex.clear();
  return result;
}

void MakeDimensions::writeBackChordPoint(KcDbRadialDimension& radial, const KcGePoint3d& chordPoint) {
  // The chord point follows the text's direction. A dimension open for read is upgraded to write
  // for it (and stays so until its caller closes it). Only a point that moved is written, so that a
  // rebuild that changes nothing leaves the dimension unmodified.
  if (radial.chordPoint().isEqualTo(chordPoint)) {
    return;
  }
  if (!radial.isWriteEnabled() && radial.upgradeOpen() != Kcad::eOk) {
    return;
  }
  radial.setChordPoint(chordPoint);
}

namespace {

// The points of each class of dimension in the geometry record; each gives the kind (the DXF type,
// or a kind of this builder's own), or -1 when the dimension is of none of its classes.

int loadLinearPoints(KcDbDimension* d, DimData& data, double& rotation, double& oblique) {
  if (isOf(d, KcDbAlignedDimension::desc())) {
    auto* aligned = static_cast<KcDbAlignedDimension*>(d);
    data.defPoint = aligned->dimLinePoint();
    data.point13 = aligned->xLine1Point();
    data.point14 = aligned->xLine2Point();
    oblique = aligned->oblique();
    return 1;
  }
  if (isOf(d, KcDbRotatedDimension::desc())) {
    auto* rotated = static_cast<KcDbRotatedDimension*>(d);
    data.defPoint = rotated->dimLinePoint();
    data.point13 = rotated->xLine1Point();
    data.point14 = rotated->xLine2Point();
    rotation = rotated->rotation();
    oblique = rotated->oblique();
    return 0;
  }
  return -1;
}

int loadAngularPoints(KcDbDimension* d, DimData& data) {
  if (isOf(d, KcDb3PointAngularDimension::desc())) {
    auto* angular = static_cast<KcDb3PointAngularDimension*>(d);
    data.defPoint = angular->arcPoint();
    data.point13 = angular->xLine1Point();
    data.point14 = angular->xLine2Point();
    data.point15 = angular->centerPoint();
    return 5;
  }
  if (isOf(d, KcDb2LineAngularDimension::desc())) {
    auto* angular = static_cast<KcDb2LineAngularDimension*>(d);
    data.defPoint = angular->xLine2End();
    data.point13 = angular->xLine1Start();
    data.point14 = angular->xLine1End();
    data.point15 = angular->xLine2Start();
    data.point16 = angular->arcPoint();
    data.angLine1Start = angular->xLine1Start();
    data.angLine1End = angular->xLine1End();
    data.angLine2Start = angular->xLine2Start();
    data.angLine2End = angular->xLine2End();
    return 2;
  }
  return -1;
}

int loadDiametricOrOrdinatePoints(KcDbDimension* d, DimData& data, int& flags) {
  if (isOf(d, KcDbDiametricDimension::desc())) {
    auto* diametric = static_cast<KcDbDiametricDimension*>(d);
    const KcGePoint3d chord = diametric->chordPoint();
    const KcGePoint3d farPoint = diametric->farChordPoint();
    data.defPoint = farPoint;
    data.point13 = KcGePoint3d((chord.x + farPoint.x) / 2, (chord.y + farPoint.y) / 2, (chord.z + farPoint.z) / 2);
    data.point14 = d->textPosition();
    data.point15 = chord;
    data.radius = MakeDimensions::distance3d(&chord, &farPoint) / 2;
    data.arcStartAngle = diametric->extArcStartAngle();
    data.arcEndAngle = diametric->extArcEndAngle();
    return 3;
  }
  if (isOf(d, KcDbOrdinateDimension::desc())) {
    auto* ordinate = static_cast<KcDbOrdinateDimension*>(d);
    data.defPoint = ordinate->origin();
    data.point13 = ordinate->definingPoint();
    data.point14 = ordinate->leaderEndPoint();
    if (ordinate->isUsingXAxis()) {
      flags |= 0x40;
    }
    return 6;
  }
  return -1;
}

int loadRadialPoints(KcDbDimension* d, DimData& data) {
  if (!isOf(d, KcDbRadialDimension::desc())) {
    return -1;
  }
  auto* radial = static_cast<KcDbRadialDimension*>(d);
  data.defPoint = radial->center();
  data.point13 = radial->center();
  data.point14 = d->textPosition();
  data.point15 = radial->chordPoint();
  const KcGePoint3d centre = radial->center();
  const KcGePoint3d chord = radial->chordPoint();
  data.radius = MakeDimensions::distance3d(&centre, &chord);
  data.arcStartAngle = radial->extArcStartAngle();
  data.arcEndAngle = radial->extArcEndAngle();
  return 4;
}

// The arc-length and jogged radius kinds have no DXF type: shown by their own geometry.
int loadOwnKindPoints(KcDbDimension* d, DimData& data) {
  if (isOf(d, KcDbArcDimension::desc())) {
    auto* arc = static_cast<KcDbArcDimension*>(d);
    data.defPoint = arc->arcPoint();
    data.point13 = arc->xLine1Point();
    data.point14 = arc->xLine2Point();
    data.point15 = arc->centerPoint();
    return kKindArcLength;
  }
  if (isOf(d, KcDbRadialDimensionLarge::desc())) {
    auto* jogged = static_cast<KcDbRadialDimensionLarge*>(d);
    data.defPoint = jogged->center();
    data.point13 = jogged->center();
    data.point14 = jogged->overrideCenter();
    data.point15 = jogged->chordPoint();
    data.point16 = jogged->jogPoint();
    data.auxValue = jogged->jogAngle();
    const KcGePoint3d centre = jogged->center();
    const KcGePoint3d chord = jogged->chordPoint();
    data.radius = MakeDimensions::distance3d(&centre, &chord);
    data.arcStartAngle = jogged->extArcStartAngle();
    data.arcEndAngle = jogged->extArcEndAngle();
    return kKindJoggedRadial;
  }
  return -1;
}

}  // namespace

int MakeDimensions::loadDimData(DimData& data, const DimVarTable& table) const {
  KcDbDimension* d = m_dimension;
  data.normal = d->normal();
  data.horizontalRotation = d->horizontalRotation();
  int flags = d->isUsingDefaultTextPosition() ? 0 : 0x80;
  double rotation = 0.0;
  double oblique = 0.0;
  // The classes in the order in which they are asked (a class answers for its derived classes).
  int kind = loadLinearPoints(d, data, rotation, oblique);
  if (kind < 0) kind = loadAngularPoints(d, data);
  if (kind < 0) kind = loadDiametricOrOrdinatePoints(d, data, flags);
  if (kind < 0) kind = loadRadialPoints(d, data);
  if (kind < 0) kind = loadOwnKindPoints(d, data);
  if (kind < 0) {
    return KvRb::kRtError;
  }
  data.flags = ((kind >= 100 ? 0 : kind) | flags) | 0x20;
  data.lineWeight = static_cast<std::int32_t>(d->lineWeight());
  data.dimText = toWide(d->dimensionText());
  data.textPoint = d->textPosition();
  data.blockPoint = d->dimBlockPosition();
  data.leaderLength = 0.0;
  data.rotation = rotation;
  if (kind == 0 && std::fabs(data.horizontalRotation) > kTurnTol) {
    data.rotation = rotation + data.horizontalRotation - kTwoPi;
  }
  data.oblique = oblique;
  data.textRotation = d->textRotation();
  data.textRotationSet = (kind != 0 && std::fabs(data.textRotation) > KvConst::kZeroTol) ? 1 : 0;
  data.textHeightOverride = 0.0;
  data.tolTextHeight = table.real(kDIMTXT) * table.real(kDIMSCALE) * table.real(kDIMTFAC);
  if (kind >= 100) {
    return kind;
  }
  return kind | (flags & 0x40);
}
