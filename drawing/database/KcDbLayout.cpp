// KcDbLayout: the checked members of a layout.
#include "drawing/database/KcDbLayout.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbFilerType.h"
#include "drawing/database/KcDbLayoutImp.h"

// Gives callers checked access to the data of one sheet: the plain accessors check the open mode,
// then read or write the KcDbLayoutImp that the constructor makes and the destructor deletes. A
// new layout needs its name first, because addToLayoutDict uses the name as the dictionary key and
// refuses an empty one. Filing handles the page setup of the base class before the layout's own
// items. The active viewport and the paper sheet are left to KcDbLayoutImp, which may make the
// display component on the way.
KCRX_DEFINE_MEMBERS(KcDbLayout, KcDbPlotSettings, KcRxFamily::create<KcDbLayout>)

KcDbLayout::KcDbLayout() : m_pLayoutImp(new KcDbLayoutImp(this)) {}

// The display component goes with m_pLayoutImp, so a pointer taken from GetLayoutImp must not
// outlive the layout.
KcDbLayout::~KcDbLayout() { delete m_pLayoutImp; }

KcDbObjectId KcDbLayout::getBlockTableRecordId() const {
  assertReadEnabled();
  return m_pLayoutImp->m_blockTableRecordId;
}

Kcad::ErrorStatus KcDbLayout::setBlockTableRecordId(const KcDbObjectId& id) {
  assertWriteEnabled();
  m_pLayoutImp->m_blockTableRecordId = id;
  return Kcad::eOk;
}

// The layout must still be outside a database and already carry its name. Both checks come before
// the first change, so a refused call leaves the block record id as it was.
Kcad::ErrorStatus KcDbLayout::addToLayoutDict(KcDbDatabase* database, KcDbObjectId blockTableRecord) {
  if (objectId().isValid()) {
    return Kcad::eDuplicateKey;
  }
  if (m_pLayoutImp->m_layoutName.IsEmpty() || !database || !database->GetImp()) {
    return Kcad::eInvalidInput;
  }
  setBlockTableRecordId(blockTableRecord);
  KcDbDictionary* layouts = nullptr;
  if (database->GetImp()->getLayoutDictionary(layouts, KcDb::kForWrite) != Kcad::eOk || !layouts) {
    return Kcad::eInvalidInput;
  }
  KcDbObjectId id;
  const Kcad::ErrorStatus status = layouts->setAt(m_pLayoutImp->m_layoutName, this, id);
  // The dictionary was opened for write, so it is closed whatever setAt answered; the status is
  // kept in a local for that reason.
  layouts->close();
  return status;
}

// A null name is stored as an empty one, which addToLayoutDict then refuses.
Kcad::ErrorStatus KcDbLayout::setLayoutName(const XCHAR* name) {
  assertWriteEnabled();
  m_pLayoutImp->m_layoutName = name ? name : u"";
  return Kcad::eOk;
}

void KcDbLayout::setTabOrder(int order) {
  assertWriteEnabled();
  m_pLayoutImp->m_nTabOrder = order;
}

void KcDbLayout::setTabSelected(bool selected) {
  assertReadEnabled();
  m_pLayoutImp->m_bTabSelected = selected;
}

// The pointer refers to the layout's own string, not to a copy: it must not be used after the name
// changes or the layout is deleted.
Kcad::ErrorStatus KcDbLayout::getLayoutName(const XCHAR*& name) const {
  assertReadEnabled();
  name = m_pLayoutImp->m_layoutName.GetString();
  return Kcad::eOk;
}

const XCHAR* KcDbLayout::getLayoutConstName() const {
  assertReadEnabled();
  return m_pLayoutImp->m_layoutName.GetString();
}

int KcDbLayout::getTabOrder() const {
  assertReadEnabled();
  return m_pLayoutImp->m_nTabOrder;
}

bool KcDbLayout::getTabSelected() const {
  assertReadEnabled();
  return m_pLayoutImp->m_bTabSelected;
}

KcArray<KcDbObjectId> KcDbLayout::getViewportArray() const {
  assertReadEnabled();
  return KcArray<KcDbObjectId>();
}

bool KcDbLayout::annoAllVisible() const {
  assertReadEnabled();
  return m_pLayoutImp->m_bAnnoAllVisible;
}

Kcad::ErrorStatus KcDbLayout::setAnnoAllVisible(bool visible) {
  assertReadEnabled();
  m_pLayoutImp->m_bAnnoAllVisible = visible;
  return Kcad::eOk;
}

// The reference leads to the stored point itself, so a later setLIMMIN shows through it. Copy the
// point to keep the old value.
const KcGePoint2d& KcDbLayout::getLIMMIN() const {
  assertReadEnabled();
  return m_pLayoutImp->m_limMin;
}

const KcGePoint2d& KcDbLayout::getLIMMAX() const {
  assertReadEnabled();
  return m_pLayoutImp->m_limMax;
}

const KcGePoint3d& KcDbLayout::getEXTMIN() const {
  assertReadEnabled();
  return m_pLayoutImp->m_extMin;
}

const KcGePoint3d& KcDbLayout::getEXTMAX() const {
  assertReadEnabled();
  return m_pLayoutImp->m_extMax;
}

const KcGePoint3d& KcDbLayout::getINSBASE() const {
  assertReadEnabled();
  return m_pLayoutImp->m_insBase;
}

void KcDbLayout::setLIMMIN(const KcGePoint2d& point) {
  assertReadEnabled();
  m_pLayoutImp->m_limMin = point;
}

void KcDbLayout::setLIMMAX(const KcGePoint2d& point) {
  assertWriteEnabled();
  m_pLayoutImp->m_limMax = point;
}

void KcDbLayout::setEXTMIN(const KcGePoint3d& point) {
  assertWriteEnabled();
  m_pLayoutImp->m_extMin = point;
}

void KcDbLayout::setEXTMAX(const KcGePoint3d& point) {
  assertWriteEnabled();
  m_pLayoutImp->m_extMax = point;
}

void KcDbLayout::setINSBASE(const KcGePoint3d& point) {
  assertWriteEnabled();
  m_pLayoutImp->m_insBase = point;
}

bool KcDbLayout::getPSLTSCALE() const {
  assertReadEnabled();
  return m_pLayoutImp->m_bPsLtScale;
}

void KcDbLayout::setPSLTSCALE(bool on) {
  assertWriteEnabled();
  m_pLayoutImp->m_bPsLtScale = on;
}

bool KcDbLayout::getLIMCHECK() const {
  assertReadEnabled();
  return m_pLayoutImp->m_bLimCheck;
}

void KcDbLayout::setLIMCHECK(bool on) {
  assertWriteEnabled();
  m_pLayoutImp->m_bLimCheck = on;
}

bool KcDbLayout::IsModelSpace() const {
  assertReadEnabled();
  return m_pLayoutImp->IsModelSpace();
}

// Not const, because the first call may make the display component and add its records to the
// database.
KcDbObjectId KcDbLayout::activeViewportId() {
  assertReadEnabled();
  return m_pLayoutImp->activeViewportId();
}

void KcDbLayout::updatePlot() {
  if (!IsModelSpace()) {
    m_pLayoutImp->updatePlot();
  }
}

Kcad::ErrorStatus KcDbLayout::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbPlotSettings::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  // With another filer type only the page setup is read; name, tab order, limits and extents keep
  // their present values. The condition must match the one in dwgOutFields, or the reader would
  // look for items that were not written.
  if (filer->filerType() == KcDb::kFileFiler) {
    m_pLayoutImp->dwgInFields(filer);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLayout::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbPlotSettings::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  if (filer->filerType() == KcDb::kFileFiler) {
    m_pLayoutImp->dwgOutFields(filer);
  }
  return Kcad::eOk;
}
