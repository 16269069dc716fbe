// KcDbEntity: the checked members of every entity and the defaults of its operations.
#include "drawing/entities/KcDbEntity.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/document/KvIdStub.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/runtime/KcCmPalette.h"
#include "drawing/runtime/KcDbObjectPointer.h"
#include "drawing/runtime/KvStringBuffers.h"

#include "geometry/KcGeContext.h"

#include <cmath>

namespace {

// The write-check codes: a property change that keeps the cached graphics, one that drops them,
// and highlighting.
constexpr std::uint32_t kKeepGraphics = 5;
constexpr std::uint32_t kDropGraphics = 6;
constexpr std::uint32_t kHighlightCode = 8;

constexpr std::int16_t kInt32Code = 1071;
const XCHAR* const kShowLineWeightApp = u"_KvShowLineWeight";

}  // namespace

KcDbGridPointData::~KcDbGridPointData() = default;
bool KcDbGridPointData::IsPermanentGrid() const { return false; }
bool KcDbGridPointData::DragWhenXorDraw() const { return true; }

KCRX_DEFINE_MEMBERS(KcDbEntity, KcDbObject, KcRxFamily::create<KcDbEntity>)

KcDbEntity::KcDbEntity() : m_pEntityImp(new KcDbEntityImp(this)) {}

KcDbEntity::~KcDbEntity() { delete m_pEntityImp; }

void KcDbEntity::readCheck() const { GetImp()->readCheck(); }

void KcDbEntity::writeCheck(std::uint32_t code) { GetImp()->writeCheck(code); }

Kcad::ErrorStatus KcDbEntity::clear() {
  writeCheck(kDropGraphics);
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
  writeCheck(kDropGraphics);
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
  writeCheck(kKeepGraphics);
  return m_pEntityImp->setColor(color, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setColorIndex(std::uint16_t index, bool doSubents) {
  writeCheck(kKeepGraphics);
  return m_pEntityImp->setColorIndex(index, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setLayer(KcDbObjectId id, bool doSubents) {
  writeCheck(kKeepGraphics);
  return m_pEntityImp->setLayer(id, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setLayer(const XCHAR* name, bool doSubents) {
  writeCheck(kKeepGraphics);
  return m_pEntityImp->setLayer(name, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setLinetype(KcDbObjectId id, bool doSubents) {
  writeCheck(kDropGraphics);
  return m_pEntityImp->setLinetype(id, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setLinetypeScale(double scale, bool doSubents) {
  writeCheck(kDropGraphics);
  return m_pEntityImp->setLinetypeScale(scale, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setVisibility(KcDb::Visibility visibility, bool doSubents) {
  writeCheck(kKeepGraphics);
  return m_pEntityImp->setVisibility(visibility, doSubents);
}

Kcad::ErrorStatus KcDbEntity::setLineWeight(KcDb::LineWeight weight, bool doSubents) {
  writeCheck(kKeepGraphics);
  return m_pEntityImp->setLineWeight(weight, doSubents);
}

bool KcDbEntity::cloneMeForDragging() {
  readCheck();
  return true;
}

Kcad::ErrorStatus KcDbEntity::setNormal(const KcGeVector3d& normal) {
  writeCheck(kDropGraphics);
  m_pEntityImp->m_normal = normal;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntity::setXData(const resbuf* chain) {
  writeCheck(kDropGraphics);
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
  if (KvIdStub* stub = imp->stub()) {
    stub->m_nFlags |= KvIdStub::kHighlightChanged | KvIdStub::kHighlighted;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntity::unhighlight(const KcDbFullSubentPath&, bool) const {
  KcDbObjectImp* imp = GetImp();
  if (!imp->isNoAssert()) {
    imp->assertWriteEnabledImp(kHighlightCode);
  }
  if (KvIdStub* stub = imp->stub()) {
    stub->m_nFlags = (stub->m_nFlags | KvIdStub::kHighlightChanged) & ~static_cast<std::uint32_t>(KvIdStub::kHighlighted);
  }
  return Kcad::eOk;
}

bool KcDbEntity::isHightlight() const {
  const KvIdStub* stub = GetImp()->stub();
  return stub && stub->has(KvIdStub::kHighlighted);
}

Kcad::ErrorStatus KcDbEntity::transformBy(const KcGeMatrix3d&) {
  writeCheck(kDropGraphics);
  return Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbEntity::explode(KcArray<void*>&) const { return Kcad::eInvalidInput; }

Kcad::ErrorStatus KcDbEntity::getOsnapPoints(KcDb::OsnapMode, int, const KcGePoint3d&, const KcGePoint3d&,
                                             const KcGeMatrix3d&, KcArray<KcGePoint3d>&, KcArray<int>&) const {
  return Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbEntity::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  writeCheck(kDropGraphics);
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  return transformBy(KcGeMatrix3d::mirroring(p1, p2));
}

Kcad::ErrorStatus KcDbEntity::delXData(const XCHAR* application) {
  writeCheck(kDropGraphics);
  return m_pEntityImp->delXData(application);
}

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
  writeCheck(kDropGraphics);
  m_pEntityImp->m_nDrawOrder = order;
}

bool KcDbEntity::isOCS() const {
  readCheck();
  const KcGeVector3d& n = m_pEntityImp->m_normal;
  return std::fabs(n.z - 1.0) > 1e-6 || std::fabs(n.x) > 1e-6 || std::fabs(n.y) > 1e-6;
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

CString KcDbEntity::layerEx() const {
  XCHAR* name = layer();
  CString text(name ? name : u"");
  Kv::kcutDelString(name);
  return text;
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
  writeCheck(kDropGraphics);
  m_pEntityImp->m_dThickness = thickness;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntity::setTransparency(const KcCmTransparency& transparency, bool) {
  writeCheck(kDropGraphics);
  m_pEntityImp->m_nTransparency = transparency.serializeOut();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntity::setTextStyle(KcDbObjectId id) {
  writeCheck(kDropGraphics);
  m_pEntityImp->m_textStyleId = id;
  return Kcad::eOk;
}

bool KcDbEntity::isAlwaysShowLineWeight() const {
  readCheck();
  const resbuf* item = m_pEntityImp->firstXDataItem(kShowLineWeightApp);
  return item && item->restype == kInt32Code && item->resval.rlong != 0;
}

void KcDbEntity::setAlwaysShowLineWeight(bool on) {
  writeCheck(kDropGraphics);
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

Kcad::ErrorStatus KcDbEntity::setPropertiesFrom(const KcDbEntity* other, bool) { return copyFrom(other); }
