// KcDbLayoutImp: model-layout names, the layout's viewport record and the layout's own items.
#include "drawing/database/KcDbLayoutImp.h"

#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/document/KvIdList.h"
#include "drawing/document/KvIdStub.h"
#include "drawing/document/KvUndo.h"

namespace {

//! Set while a layout makes its viewport record, so that a request arriving meanwhile gets what
//! there is instead of making a second one.
bool s_bCreatingViewport = false;

}  // namespace

KcDbLayoutImp::~KcDbLayoutImp() = default;

bool KcDbLayoutImp::IsModelSpaceName(const XCHAR* name) {
  const CString text(name ? name : u"");
  return text.CompareNoCase(u"Model") == 0 || text.Compare(u"模型") == 0;
}

KcDbObjectId KcDbLayoutImp::GeLayoutId() const { return m_pOwner->objectId(); }

KcDbObjectId KcDbLayoutImp::activeViewportId() {
  if (m_activeViewportId.isValid() || s_bCreatingViewport) {
    return m_activeViewportId;
  }
  return CreateDefOneViewport();
}

KcDbObjectId KcDbLayoutImp::CreateDefOneViewport() {
  m_activeViewportId.setNull();
  KcDbDatabase* database = m_pOwner->database();
  KcDbDatabaseImp* imp = database ? database->GetImp() : nullptr;
  if (!imp) {
    return m_activeViewportId;
  }
  s_bCreatingViewport = true;
  {
    CNoRecordUndoManager noUndo(imp->UndoController(), false);
    CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvents;
    auto* viewport = new KcDbViewportTableRecord;
    KcDbObjectId id;
    if (imp->addKcDbObject(id, viewport, imp->GetIdList(), nullptr, false) == Kcad::eOk) {
      viewport->close();
      m_activeViewportId = id;
    } else {
      delete viewport;
    }
  }
  s_bCreatingViewport = false;
  return m_activeViewportId;
}

KcDbObjectId KcDbLayoutImp::GetActiveViewportId(const KcDbObjectId& layoutId) {
  const KvIdStub* stub = KvIdStub::of(layoutId);
  KcDbLayout* layout = stub && stub->isLinked() ? KcDbLayout::cast(stub->m_pObject) : nullptr;
  return layout ? layout->GetLayoutImp()->activeViewportId() : KcDbObjectId::kNull;
}

void KcDbLayoutImp::dwgOutFields(KcDbDwgFiler* filer) const {
  filer->writeString(m_layoutName.GetString());
  filer->writeInt32(m_nTabOrder);
  filer->writeBool(m_bTabSelected);
  filer->writeBool(m_bAnnoAllVisible);
  filer->writePoint2d(m_limMin);
  filer->writePoint2d(m_limMax);
  filer->writePoint3d(m_extMin);
  filer->writePoint3d(m_extMax);
  filer->writePoint3d(m_insBase);
  filer->writeBool(m_bLimCheck);
  filer->writeBool(m_bPsLtScale);
}

void KcDbLayoutImp::dwgInFields(KcDbDwgFiler* filer) {
  const XCHAR* name = nullptr;
  filer->readString(name);
  if (name) {
    m_layoutName = name;
  }
  filer->readInt32(&m_nTabOrder);
  filer->readBool(&m_bTabSelected);
  filer->readBool(&m_bAnnoAllVisible);
  filer->readPoint2d(&m_limMin);
  filer->readPoint2d(&m_limMax);
  filer->readPoint3d(&m_extMin);
  filer->readPoint3d(&m_extMax);
  filer->readPoint3d(&m_insBase);
  filer->readBool(&m_bLimCheck);
  filer->readBool(&m_bPsLtScale);
}
