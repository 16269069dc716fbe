// The converter base, the registry and its registration table.
#include "dwgbridge/convert/EntityCreator.h"

#include "dwgbridge/KvOptBlockTableRecordEntity.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/convert/CreatorComplex.h"
#include "dwgbridge/convert/CreatorDimension.h"
#include "dwgbridge/convert/CreatorFcf.h"
#include "dwgbridge/convert/CreatorOle.h"
#include "dwgbridge/convert/CreatorProxy.h"
#include "dwgbridge/convert/Creators.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbMline.h"
#include "drawing/complex/KcDbOle2Frame.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbShape.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/more-entities/KcDbWipeout.h"
#include "drawing/more-entities/KcDbXline.h"
#include "drawing/runtime/KcRxObject.h"

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbOle2Frame.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSpline.h"
#include "kit/OdDbText.h"
#include "kit/OdDbViewport.h"
#include "kit/OdStaticRxObject.h"

KIT_RX_DEFINE_MEMBERS(EntityCreator, OdRxObject)

EntityCreator::~EntityCreator() = default;

KcDbEntity* EntityCreator::GetKvEntity(OdDbEntity*, KcDbBlockTableRecord*) { return nullptr; }

OdDbEntityPtr EntityCreator::GetOdEntity(KcDbEntity*, OdDbBlockTableRecord*) { return OdDbEntityPtr(); }

void EntityCreator::Bind(KvOptBlockTableRecordEntity* blockTransfer) {
  m_pBlockTransfer = blockTransfer;
  m_pDatabase = blockTransfer ? blockTransfer->transfer() : nullptr;
  m_bAppended = false;
  m_pRegistry = nullptr;
}

void EntityCreator::ShareLinks(const EntityCreator& other) {
  m_pBlockTransfer = other.m_pBlockTransfer;
  m_pDatabase = other.m_pDatabase;
  m_pRegistry = other.m_pRegistry;
  m_bAppended = false;
}

ProtocolExtension::~ProtocolExtension() { delete m_pCreators; }

// ---- registration table ----------------------------------------------------------------------------

namespace {

//! One row: the kit class, the program class and the converter (one process-wide instance each).
struct Registration {
  OdRxClass* (*kitClass)();
  KcRxClass* (*programClass)();
  EntityCreator& (*creator)();
};

template <class T>
EntityCreator& instanceOf() {
  static OdStaticRxObject<T> instance;
  return instance;
}

// The converters that exist so far, in the order of the full table; a kit class without a row of its own
// is converted by its nearest registered ancestor (for OdDbEntity a proxy of what the entity draws).
const Registration kRegistrations[] = {
    {&OdDbEntity::desc, &KcDbEntity::desc, &instanceOf<CreatorOdDbOtherEntity>},
    {&OdDbLine::desc, &KcDbLine::desc, &instanceOf<CreatorLine>},
    {&OdDbXline::desc, &KcDbXline::desc, &instanceOf<CreatorXLine>},
    {&OdDbPolyline::desc, &KcDbPolyline::desc, &instanceOf<CreatorLWPLine>},
    {&OdDbCircle::desc, &KcDbCircle::desc, &instanceOf<CreatorOdDbCircle>},
    {&OdDbArc::desc, &KcDbArc::desc, &instanceOf<CreatorOdDbArc>},
    {&OdDbEllipse::desc, &KcDbEllipse::desc, &instanceOf<CreatorOdEllipse>},
    {&OdDb2dPolyline::desc, &KcDbPolyline::desc, &instanceOf<CreatorOdDb2dPolyline>},
    {&OdDb3dPolyline::desc, &KcDbPolyline::desc, &instanceOf<CreatorOdDb3dPolyline>},
    {&OdDbPoint::desc, &KcDbPoint::desc, &instanceOf<CreatorOdDbPoint>},
    {&OdDbSolid::desc, &KcDbSolid::desc, &instanceOf<CreatorOdDbSolid>},
    {&OdDbTrace::desc, &KcDbTrace::desc, &instanceOf<CreatorOdDbTrace>},
    {&OdDbRay::desc, &KcDbRay::desc, &instanceOf<CreatorRay>},
    {&OdDbShape::desc, &KcDbShape::desc, &instanceOf<CreatorOdDbShape>},
    {&OdDbText::desc, &KcDbText::desc, &instanceOf<CreatorText>},
    {&OdDbAttributeDefinition::desc, &KcDbAttributeDefinition::desc, &instanceOf<CreatorOdDbAttributeDefinition>},
    {&OdDbBlockReference::desc, &KcDbBlockReference::desc, &instanceOf<CreatorOdDbBlockReference>},
    {&OdDbHatch::desc, &KcDbHatch::desc, &instanceOf<CreatorOdDbHatch>},
    {&OdDbMText::desc, &KcDbMText::desc, &instanceOf<CreatorOdDbMText>},
    {&OdDbAlignedDimension::desc, &KcDbAlignedDimension::desc, &instanceOf<CreatorOdDbAlignedDimension>},
    {&OdDbRotatedDimension::desc, &KcDbRotatedDimension::desc, &instanceOf<CreatorOdDbRotatedDimension>},
    {&OdDb3PointAngularDimension::desc, &KcDb3PointAngularDimension::desc,
     &instanceOf<CreatorOdDb3PointAngularDimension>},
    {&OdDb2LineAngularDimension::desc, &KcDb2LineAngularDimension::desc, &instanceOf<CreatorOdDb2LineAngularDimension>},
    {&OdDbDiametricDimension::desc, &KcDbDiametricDimension::desc, &instanceOf<CreatorOdDbDiametricDimension>},
    {&OdDbOrdinateDimension::desc, &KcDbOrdinateDimension::desc, &instanceOf<CreatorOdDbOrdinateDimension>},
    {&OdDbRadialDimension::desc, &KcDbRadialDimension::desc, &instanceOf<CreatorOdDbRadialDimension>},
    {&OdDbArcDimension::desc, &KcDbArcDimension::desc, &instanceOf<CreatorOdDbArcDimension>},
    {&OdDbRadialDimensionLarge::desc, &KcDbRadialDimensionLarge::desc, &instanceOf<CreatorOdDbRadialDimensionLarge>},
    {&OdDbSpline::desc, &KcDbSpline::desc, &instanceOf<CreatorOdDbSpline>},
    {&OdDbRasterImage::desc, &KcDbRasterImage::desc, &instanceOf<CreatorOdDbRasterImage>},
    {&OdDbWipeout::desc, &KcDbWipeout::desc, &instanceOf<CreatorOdDbWipeout>},
    {&OdDbViewport::desc, &KcDbViewport::desc, &instanceOf<CreatorOdDbViewport>},
    {&OdDbProxyEntity::desc, &KcDbProxyEntity::desc, &instanceOf<CreatorOdDbProxyEntity>},
    {&OdDbPolyFaceMesh::desc, &KcDbProxyEntity::desc, &instanceOf<CreatorOdDbUnknownEntity>},
    {&OdDbMLeader::desc, &KcDbProxyEntity::desc, &instanceOf<CreatorOdDbUnknownEntity>},
    {&OdDbArcAlignedText::desc, &KcDbProxyEntity::desc, &instanceOf<CreatorOdDbUnknownEntity>},
    {&OdDbFace::desc, &KcDbProxyEntity::desc, &instanceOf<CreatorOdDbUnknownEntity>},
    {&OdDbFcf::desc, &KcDbProxyEntity::desc, &instanceOf<CreatorOdDbFcf>},
    {&OdDbLeader::desc, &KcDbProxyEntity::desc, &instanceOf<CreatorOdDbLeader>},
    {&OdDbRegion::desc, &KcDbProxyEntity::desc, &instanceOf<CreatorOdDbRegion>},
    {&OdDbMline::desc, &KcDbMline::desc, &instanceOf<CreatorOdDbMline>},
    {&OdDbOle2Frame::desc, &KcDbOle2Frame::desc, &instanceOf<CreatorOdDbOle2Frame>},
};

}  // namespace

// ---- registry --------------------------------------------------------------------------------------

CEntityCreators::~CEntityCreators() {
  m_programClasses.clear();
  m_kitClasses.clear();
}

bool CEntityCreators::reading() const { return m_pBlockTransfer && m_pBlockTransfer->reading(); }

void CEntityCreators::AddProtocolExtensions(KvOptBlockTableRecordEntity* blockTransfer) {
  m_pBlockTransfer = blockTransfer;
  for (const Registration& row : kRegistrations) {
    EntityCreator& creator = row.creator();
    creator.Bind(blockTransfer);
    Register(row.kitClass(), row.programClass(), &creator);
  }
  if (!reading()) {
    return;
  }
  for (const auto& [kitClass, creator] : m_kitClasses) {
    const_cast<OdRxClass*>(kitClass)->addX(EntityCreator::desc(), creator);
  }
}

void CEntityCreators::RemoveProtocolExtensions() {
  if (reading()) {
    for (const auto& entry : m_kitClasses) {
      const_cast<OdRxClass*>(entry.first)->delX(EntityCreator::desc());
    }
  }
  m_programClasses.clear();
  m_kitClasses.clear();
}

void CEntityCreators::Register(OdRxClass* kitClass, KcRxClass* programClass, EntityCreator* creator) {
  if (reading()) {
    if (kitClass) {
      m_kitClasses.emplace(kitClass, creator);
    }
  } else if (programClass) {
    m_programClasses.emplace(programClass, creator);
  }
}

EntityCreator* CEntityCreators::GetKcCreator(ProtocolExtension* holder, const KcRxObject* object) {
  if (!holder || !holder->creators() || !object) {
    return nullptr;
  }
  const auto& classes = holder->creators()->m_programClasses;
  const auto found = classes.find(object->isA());
  return found == classes.end() ? nullptr : found->second;
}
