// KcDbEntity: the checked members of every entity and the defaults of its operations.
#include "drawing/entities/KcDbEntity.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbFilerType.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvIdAccess.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/entities/KcDbFastIntersect.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcCmPalette.h"
#include "drawing/runtime/KvStringBuffers.h"

#include "base/KvConstants.h"
#include "geometry/KcGeContext.h"

#include <cmath>
#include <new>

namespace {

// The write-check codes: a property change that keeps the cached graphics, one that drops them,
// and highlighting.
constexpr std::uint32_t kHighlightCode = 8;

constexpr std::int16_t kInt32Code = 1071;
const XCHAR* const kShowLineWeightApp = u"_KvShowLineWeight";

}  // namespace

KcDbGridPointData::~KcDbGridPointData() = default;
bool KcDbGridPointData::IsPermanentGrid() const { return false; }
bool KcDbGridPointData::DragWhenXorDraw() const { return true; }

KCRX_DEFINE_MEMBERS(KcDbEntity, KcDbObject, KcRxFamily::create<KcDbEntity>)

KcDbEntity::KcDbEntity() : m_pEntityImp(::new (static_cast<void*>(m_entityImpSpace)) KcDbEntityImp(this)) {}

KcDbEntity::~KcDbEntity() { m_pEntityImp->~KcDbEntityImp(); }

void KcDbEntity::readCheck() const { GetImp()->readCheck(); }

void KcDbEntity::writeCheck(std::uint32_t code) { GetImp()->writeCheck(code); }

Kcad::ErrorStatus KcDbEntity::clear() {
  writeCheck(KvWrite::kUndoRedraw);
  return m_pEntityImp->clear();
}

Kcad::ErrorStatus KcDbEntity::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbObject::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return m_pEntityImp->dwgInFields(filer);
}

Kcad::ErrorStatus KcDbEntity::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbObject::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return m_pEntityImp->dwgOutFields(filer);
}

Kcad::ErrorStatus KcDbEntity::getGripPoints(KcArray<KcGePoint3d>&, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntity::moveGripPointsAt(const KcArray<int>&, const KcGeVector3d&) {
  writeCheck(KvWrite::kUndoRedraw);
  return Kcad::eOk;
}

KcDbGridPointData* KcDbEntity::getGripPointData(int) const {
  readCheck();
  return nullptr;
}

Kcad::ErrorStatus KcDbEntity::getGripPointExSnap(int, KcArray<KcGeVector3d>&) const {
  readCheck();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntity::getGeomExtents(KcDbExtents&) const {
  readCheck();
  return Kcad::eNoOwnExtents;
}

Kcad::ErrorStatus KcDbEntity::setColor(const KcCmColor& color, bool doSubents) {
  writeCheck(KvWrite::kUndoRefresh);
  return m_pEntityImp->setColor(color, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setColorIndex(std::uint16_t index, bool doSubents) {
  writeCheck(KvWrite::kUndoRefresh);
  return m_pEntityImp->setColorIndex(index, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setLayer(KcDbObjectId id, bool doSubents) {
  writeCheck(KvWrite::kUndoRefresh);
  return m_pEntityImp->setLayer(id, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setLayer(const XCHAR* name, bool doSubents) {
  writeCheck(KvWrite::kUndoRefresh);
  return m_pEntityImp->setLayer(name, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setLinetype(KcDbObjectId id, bool doSubents) {
  writeCheck(KvWrite::kUndoRedraw);
  return m_pEntityImp->setLinetype(id, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setLinetypeScale(double scale, bool doSubents) {
  writeCheck(KvWrite::kUndoRedraw);
  return m_pEntityImp->setLinetypeScale(scale, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setVisibility(KcDb::Visibility visibility, bool doSubents) {
  // While invisible entities are kept in the display, hiding one is a graphics change.
  writeCheck(ArxData::current()->switches().m_bInvisibleToSpace ? KvWrite::kUndoRefresh : KvWrite::kUndoRedraw);
  return m_pEntityImp->setVisibility(visibility, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setLineWeight(KcDb::LineWeight weight, bool doSubents) {
  writeCheck(KvWrite::kUndoRefresh);
  return m_pEntityImp->setLineWeight(weight, doSubents);
}

bool KcDbEntity::cloneMeForDragging() {
  readCheck();
  return true;
}

Kcad::ErrorStatus KcDbEntity::setNormal(const KcGeVector3d& normal) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pEntityImp->m_normal = normal;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntity::setXData(const resbuf* chain) {
  writeCheck(KvWrite::kUndoRedraw);
  return m_pEntityImp->setXData(chain);
}

resbuf* KcDbEntity::xData(const XCHAR* application) const {
  readCheck();
  return m_pEntityImp->xData(application);
}

Kcad::ErrorStatus KcDbEntity::highlight(const KcDbFullSubentPath&, bool) const {
  KcDbObjectImp* imp = GetImp();
  if (!imp->isNoAssert()) {
    imp->assertWriteEnabledImp(kHighlightCode);
  }
  imp->setHighlightMark(true);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntity::unhighlight(const KcDbFullSubentPath&, bool) const {
  KcDbObjectImp* imp = GetImp();
  if (!imp->isNoAssert()) {
    imp->assertWriteEnabledImp(kHighlightCode);
  }
  imp->setHighlightMark(false);
  return Kcad::eOk;
}

bool KcDbEntity::isHightlight() const { return GetImp()->highlightMark(); }

Kcad::ErrorStatus KcDbEntity::intersectWith(const KcDbEntity* other, KcDb::Intersect mode, const KcGePlane&,
                                            KcArray<KcGePoint3d>& points, int thisMarker, int otherMarker,
                                            int extendFlags) const {
  return intersectWith(other, mode, points, thisMarker, otherMarker, extendFlags);
}

Kcad::ErrorStatus KcDbEntity::intersectWith(const KcDbEntity* other, KcDb::Intersect mode, KcArray<KcGePoint3d>& points,
                                            int thisMarker, int otherMarker, int extendFlags) const {
  readCheck();
  return kcdbFastIntersectWith(this, other, mode, points, thisMarker, otherMarker, extendFlags);
}

Kcad::ErrorStatus KcDbEntity::transformBy(const KcGeMatrix3d&) {
  writeCheck(KvWrite::kUndoRedraw);
  return Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbEntity::explode(KcArray<void*>&) const { return Kcad::eInvalidInput; }

Kcad::ErrorStatus KcDbEntity::getOsnapPoints(KcDb::OsnapMode, int, const KcGePoint3d&, const KcGePoint3d&,
                                             const KcGeMatrix3d&, KcArray<KcGePoint3d>&, KcArray<int>&) const {
  return Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbEntity::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  writeCheck(KvWrite::kUndoRedraw);
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  return transformBy(KcGeMatrix3d::mirroring(p1, p2));
}

Kcad::ErrorStatus KcDbEntity::delXData(const XCHAR* application) {
  writeCheck(KvWrite::kUndoRedraw);
  return m_pEntityImp->delXData(application);
}

void KcDbEntity::saveAs(KcGiWorldDraw*, KcDb::SaveType) {}

bool KcDbEntity::isSelect(const KcGePoint3d&) const { return false; }

Kcad::ErrorStatus KcDbEntity::getGeomExtentsFast(KcDbExtents& extents, bool) const { return getGeomExtents(extents); }

KcGeVector3d KcDbEntity::normal() const {
  readCheck();
  return m_pEntityImp->m_normal;
}

std::int32_t KcDbEntity::getDrawOrder() const {
  readCheck();
  return m_pEntityImp->m_nDrawOrder;
}

void KcDbEntity::setDrawOrder(std::int32_t order) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pEntityImp->m_nDrawOrder = order;
}

bool KcDbEntity::isOCS() const {
  readCheck();
  const KcGeVector3d& n = m_pEntityImp->m_normal;
  return std::fabs(n.z - 1.0) > KvConst::kNormalTol || std::fabs(n.x) > KvConst::kNormalTol ||
         std::fabs(n.y) > KvConst::kNormalTol;
}

KcCmColor KcDbEntity::color() const {
  readCheck();
  return m_pEntityImp->m_color;
}

std::uint16_t KcDbEntity::colorIndex() const {
  readCheck();
  const KcCmColor& c = m_pEntityImp->m_color;
  if (c.isByLayer()) {
    return 256;
  }
  if (c.isByBlock()) {
    return 0;
  }
  const std::int32_t index = KcCmPalette::indexOf(c.red(), c.green(), c.blue(), true);
  return static_cast<std::uint16_t>(index < 0 ? 7 : index);
}

KcDbObjectId KcDbEntity::layerId() const {
  readCheck();
  return m_pEntityImp->m_layerId;
}

KcDbObjectId KcDbEntity::linetypeId() const {
  readCheck();
  return m_pEntityImp->m_linetypeId;
}

KcDbObjectId KcDbEntity::textStyle() const {
  readCheck();
  return m_pEntityImp->m_textStyleId;
}

XCHAR* KcDbEntity::layer() const {
  readCheck();
  KcDbLayerTableRecord* record = nullptr;
  if (kcdbOpenObject(record, m_pEntityImp->m_layerId, KcDb::kForRead, true) != Kcad::eOk || !record) {
    return nullptr;
  }
  CString name;
  record->getNameEx(name);
  record->close();
  XCHAR* copy = nullptr;
  Kv::kcutNewString(name.GetString(), copy);
  return copy;
}

double KcDbEntity::linetypeScale() const {
  readCheck();
  return m_pEntityImp->m_dLinetypeScale;
}

KcDb::Visibility KcDbEntity::visibility() const {
  readCheck();
  return static_cast<KcDb::Visibility>(m_pEntityImp->m_nVisibility);
}

KcDb::LineWeight KcDbEntity::lineWeight() const {
  readCheck();
  return static_cast<KcDb::LineWeight>(m_pEntityImp->m_nLineWeight);
}

double KcDbEntity::thickness() const {
  readCheck();
  return m_pEntityImp->m_dThickness;
}

KcCmTransparency KcDbEntity::transparency() const {
  readCheck();
  KcCmTransparency value;
  value.serializeIn(m_pEntityImp->m_nTransparency);
  return value;
}

Kcad::ErrorStatus KcDbEntity::setThickness(double thickness) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pEntityImp->m_dThickness = thickness;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntity::setTransparency(const KcCmTransparency& transparency, bool) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pEntityImp->m_nTransparency = transparency.serializeOut();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntity::setTextStyle(KcDbObjectId id) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pEntityImp->m_textStyleId = id;
  return Kcad::eOk;
}

bool KcDbEntity::isAlwaysShowLineWeight() const {
  readCheck();
  const resbuf* item = m_pEntityImp->firstXDataItem(kShowLineWeightApp);
  return item && item->restype == kInt32Code && item->resval.rlong != 0;
}

void KcDbEntity::setAlwaysShowLineWeight(bool on) {
  writeCheck(KvWrite::kUndoRedraw);
  if (on) {
    resbuf value;
    value.restype = kInt32Code;
    value.resval.rlong = 1;
    value.rbnext = nullptr;
    resbuf name;
    name.restype = 1001;
    name.resval.rstring = const_cast<XCHAR*>(kShowLineWeightApp);
    name.rbnext = &value;
    m_pEntityImp->setXData(&name);
  } else {
    m_pEntityImp->delXData(kShowLineWeightApp);
  }
}

XCHAR* KcDbEntity::linetype() const {
  readCheck();
  KcDbSymbolTableRecord* record = nullptr;
  if (kcdbOpenObject(record, m_pEntityImp->m_linetypeId, KcDb::kForRead, true) != Kcad::eOk || !record) {
    return nullptr;
  }
  XCHAR* copy = nullptr;
  if (!KcDbLinetypeTableRecord::cast(record)) {
    record->close();
    return nullptr;
  }
  CString name;
  record->getNameEx(name);
  record->close();
  Kv::kcutNewString(name.GetString(), copy);
  return copy;
}

namespace {

//! The name of a resident record, read without opening it; empty when it is not resident.
CString residentName(const KcDbObjectId& id) {
  KcDbSymbolTableRecord* record = KcDbSymbolTableRecord::cast(KvIdAccess::residentObject(id));
  CString name;
  if (record) {
    record->getNameEx(name);
  }
  return name;
}

}  // namespace

CString KcDbEntity::layerEx() const {
  readCheck();
  return residentName(m_pEntityImp->m_layerId);
}

CString KcDbEntity::linetypeEx() const {
  readCheck();
  return residentName(m_pEntityImp->m_linetypeId);
}

CString KcDbEntity::textStyleEx() const {
  readCheck();
  return residentName(m_pEntityImp->m_textStyleId);
}

Kcad::ErrorStatus KcDbEntity::setLinetype(const XCHAR* name, bool doSubents) {
  writeCheck(KvWrite::kUndoRedraw);
  return m_pEntityImp->setLinetype(name, doSubents);
}

namespace {

//! A chain of the application's name and one item (not owned: lives on the caller's stack).
struct TwoItems {
  resbuf name;
  resbuf value;
  TwoItems(const XCHAR* app) {
    name.restype = 1001;
    name.resval.rstring = const_cast<XCHAR*>(app);
    name.rbnext = &value;
    value.rbnext = nullptr;
  }
};

const XCHAR* const kSelectLineApp = u"_KvIsDrawSelectLine";
const XCHAR* const kHyperlinkApp = u"KVCAD_ENEITY_HYPERLINKS";

}  // namespace

bool KcDbEntity::isDrawSelectLine() const {
  readCheck();
  const resbuf* item = m_pEntityImp->firstXDataItem(kSelectLineApp);
  return item && item->restype == kInt32Code && item->resval.rlong != 0;
}

void KcDbEntity::setDrawSelectLine(bool on) {
  if (on) {
    TwoItems chain(kSelectLineApp);
    chain.value.restype = kInt32Code;
    chain.value.resval.rlong = 1;
    setXData(&chain.name);
  } else if (isDrawSelectLine()) {
    delXData(kSelectLineApp);
  }
}

bool KcDbEntity::isAnnotativeByXdata() const {
  readCheck();
  const resbuf* item = m_pEntityImp->firstXDataItem(u"AcadAnnotative");
  if (!item) {
    item = m_pEntityImp->firstXDataItem(u"AcadAnnotativeDecomposition");
  }
  // The first item after the name is the second of the chain: the fourth is two further on.
  for (int i = 0; item && i < 2; ++i) {
    item = item->rbnext;
  }
  return item && item->restype == 1070 && item->resval.rint == 1;
}

CString KcDbEntity::GetHyperlinks() const {
  readCheck();
  const resbuf* item = m_pEntityImp->firstXDataItem(kHyperlinkApp);
  return item && item->restype == 1000 && item->resval.rstring ? CString(item->resval.rstring) : CString();
}

void KcDbEntity::SetHyperlinks(const CString& text) {
  writeCheck(KvWrite::kUndoRedraw);
  if (text.IsEmpty()) {
    m_pEntityImp->delXData(kHyperlinkApp);
    return;
  }
  TwoItems chain(kHyperlinkApp);
  chain.value.restype = 1000;
  chain.value.resval.rstring = const_cast<XCHAR*>(text.GetString());
  m_pEntityImp->setXData(&chain.name);
}

void* KcDbEntity::GetInnerExData() { return &m_pEntityImp->xDataStore(); }

void KcDbEntity::SetInnerExData(void* map) {
  KcDbXDataMap& own = m_pEntityImp->xDataStore();
  m_pEntityImp->clearXData();
  if (!map || map == &own) {
    return;
  }
  for (const auto& entry : *static_cast<KcDbXDataMap*>(map)) {
    own[entry.first] = entry.second;
  }
}

Kcad::ErrorStatus KcDbEntity::getTransformedCopy(const KcGeMatrix3d& matrix, KcDbEntity*& copy) const {
  copy = KcDbEntity::cast(clone());
  if (!copy) {
    return Kcad::eInvalidInput;
  }
  return copy->transformBy(matrix);
}

Kcad::ErrorStatus KcDbEntity::draw() { return static_cast<Kcad::ErrorStatus>(1); }

bool KcDbEntity::worldDrawForExDrawingEntity(KcGiWorldDraw*) { return false; }

KcDbObjectId KcDbEntity::dimensionStyle() const { return KcDbObjectId(); }
bool KcDbEntity::isDimension() const { return false; }
Kcad::ErrorStatus KcDbEntity::setDimensionStyle(KcDbObjectId) { return Kcad::eInvalidInput; }
KcDbObjectId KcDbEntity::GetInnerId() const { return KcDbObjectId(); }
void KcDbEntity::SetInnerId(KcDbObjectId) {}
void* KcDbEntity::GetInnerListId() const { return nullptr; }
void KcDbEntity::SetInnerListId(void*) {}
void KcDbEntity::recordGraphicsModified(bool) {}

void KcDbEntity::internalSetOpenGLData(void* data) {
  delete m_pEntityImp->m_pExDrawingData;
  m_pEntityImp->m_pExDrawingData = static_cast<ExDrawingData*>(data);
}

void KcDbEntity::internalClearOpenGLData() { internalSetOpenGLData(nullptr); }

const ExDrawingData* KcDbEntity::exDrawingData() const { return m_pEntityImp->m_pExDrawingData; }

Kcad::ErrorStatus KcDbEntity::dwgOutFieldsForExDrawingEntity(KcDbDwgFiler* filer, int minVersion) const {
  if (filer->filerType() != KcDb::kFileFiler || filer->getEntityVersion() < minVersion) {
    return Kcad::eOk;
  }
  const ExDrawingData* data = m_pEntityImp->m_pExDrawingData;
  filer->writeUInt16(static_cast<std::uint16_t>(data ? data->parts.size() : 0));
  if (!data) {
    return Kcad::eOk;
  }
  for (const ExDrawingDataPart& part : data->parts) {
    filer->writeUInt16(static_cast<std::uint16_t>(part.points.size()));
    filer->writeUInt16(static_cast<std::uint16_t>(part.values.size()));
    filer->writeUInt16(static_cast<std::uint16_t>(part.points2.size()));
    for (const KcGePoint3d& p : part.points) {
      filer->writeDouble(p.x);
      filer->writeDouble(p.y);
      filer->writeDouble(p.z);
    }
    for (const std::uint16_t v : part.values) {
      filer->writeUInt16(v);
    }
    for (const KcGePoint3d& p : part.points2) {
      filer->writeDouble(p.x);
      filer->writeDouble(p.y);
      filer->writeDouble(p.z);
    }
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntity::dwgInFieldsForExDrawingEntity(KcDbDwgFiler* filer, int minVersion) {
  internalClearOpenGLData();
  if (filer->filerType() != KcDb::kFileFiler || filer->getEntityVersion() < minVersion) {
    return Kcad::eOk;
  }
  std::uint16_t count = 0;
  filer->readUInt16(&count);
  if (count == 0) {
    return Kcad::eOk;
  }
  auto readPoint = [filer]() {
    KcGePoint3d p;
    filer->readDouble(&p.x);
    filer->readDouble(&p.y);
    filer->readDouble(&p.z);
    return p;
  };
  auto* data = new ExDrawingData;
  data->parts.resize(count);
  for (ExDrawingDataPart& part : data->parts) {
    std::uint16_t n1 = 0, n2 = 0, n3 = 0;
    filer->readUInt16(&n1);
    filer->readUInt16(&n2);
    filer->readUInt16(&n3);
    // Counts are trusted only as far as the record has items left: a damaged count stops at the
    // record's end, where reads give zeros.
    for (std::uint16_t i = 0; i < n1 && filer->imp()->peekItem(); ++i) {
      part.points.push_back(readPoint());
    }
    for (std::uint16_t i = 0; i < n2 && filer->imp()->peekItem(); ++i) {
      std::uint16_t v = 0;
      filer->readUInt16(&v);
      part.values.push_back(v);
    }
    for (std::uint16_t i = 0; i < n3 && filer->imp()->peekItem(); ++i) {
      part.points2.push_back(readPoint());
    }
  }
  m_pEntityImp->m_pExDrawingData = data;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntity::setPropertiesFrom(const KcDbEntity* other, bool) { return copyFrom(other); }
