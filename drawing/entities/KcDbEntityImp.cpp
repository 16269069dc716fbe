// KcDbEntityImp: the common entity data, its setters' checks, extended data and record.
#include "drawing/entities/KcDbEntityImp.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbFilerType.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvEntityDisplayDataControl.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvResultList.h"

namespace {

bool readingFile() { return ArxData::current()->switches().m_nCallReadOpt != 0; }

//! The id checked as a record of class T: 0 when it opens as one (or while a file is read).
template <class T>
Kcad::ErrorStatus checkRecordId(const KcDbObjectId& id) {
  if (readingFile()) {
    return Kcad::eOk;
  }
  T* record = nullptr;
  if (kcdbOpenObject(record, id, KcDb::kForRead) != Kcad::eOk || !record) {
    return Kcad::eInvalidInput;
  }
  record->close();
  return Kcad::eOk;
}

//! The id of the record named `name` in the owner's database's table of class Table.
template <class Table>
Kcad::ErrorStatus recordIdByName(KcDbEntity* owner, const XCHAR* name, KcDbObjectId& id) {
  KcDbDatabase* db = owner ? owner->database() : nullptr;
  if (!db || !name || !*name) {
    return Kcad::eInvalidInput;
  }
  Table* table = nullptr;
  if (db->getSymbolTable(table, KcDb::kForRead) != Kcad::eOk || !table) {
    return Kcad::eInvalidInput;
  }
  const Kcad::ErrorStatus status = table->getAt(name, id, false);
  table->close();
  return status == Kcad::eOk && id.isValid() ? Kcad::eOk : Kcad::eInvalidInput;
}

}  // namespace

KcDbEntityImp::KcDbEntityImp(KcDbEntity* owner) : m_pOwner(owner) {
  if (owner && owner->GetImp()) {
    owner->GetImp()->SetDisplayDataControl(new KvEntityDisplayDataControl(owner));
  }
}

void KcDbEntityImp::freeGraphUnits(KvEntityDisplayDataControl* control) {
  if (control) {
    control->freeGraphUnits();
  }
}

KcDbEntityImp::~KcDbEntityImp() {
  clearXData();
  delete m_pExDrawingData;
}

Kcad::ErrorStatus KcDbEntityImp::clear() {
  KcDbObject* object = m_pOwner;
  object->erase(true);
  KcDbDatabase* db = object->database();
  if (!object->objectId().isValid() || !db || !db->GetImp()) {
    return Kcad::eNotInDatabase;
  }
  if (db->GetImp()->IsEnableUndo()) {
    return Kcad::eInvalidInput;
  }
  KcDbHandle handle;
  object->getAcDbHandle(handle);
  db->GetImp()->EraseHandle(handle);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntityImp::setColor(const KcCmColor& color, bool) {
  if (&color != &m_color) {
    m_color = color;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntityImp::setColorIndex(std::uint16_t index, bool) {
  m_color.setColorIndex(index);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntityImp::setLayer(KcDbObjectId id, bool) {
  if (checkRecordId<KcDbLayerTableRecord>(id) != Kcad::eOk) {
    return Kcad::eInvalidInput;
  }
  m_layerId = id;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntityImp::setLayer(const XCHAR* name, bool) {
  KcDbObjectId id;
  if (recordIdByName<KcDbLayerTable>(m_pOwner, name, id) != Kcad::eOk) {
    return Kcad::eInvalidInput;
  }
  m_layerId = id;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntityImp::setLinetype(KcDbObjectId id, bool) {
  if (checkRecordId<KcDbLinetypeTableRecord>(id) != Kcad::eOk) {
    return Kcad::eInvalidInput;
  }
  m_linetypeId = id;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntityImp::setLinetype(const XCHAR* name, bool) {
  KcDbObjectId id;
  if (recordIdByName<KcDbLinetypeTable>(m_pOwner, name, id) != Kcad::eOk) {
    return Kcad::eInvalidInput;
  }
  m_linetypeId = id;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntityImp::setLinetypeScale(double scale, bool) {
  m_dLinetypeScale = scale;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntityImp::setVisibility(std::int32_t visibility, bool) {
  m_nVisibility = visibility;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntityImp::setLineWeight(std::int32_t weight, bool) {
  m_nLineWeight = weight;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntityImp::dwgOutFields(KcDbDwgFiler* filer) const {
  const KcDb::FilerType type = filer->filerType();
  if (type == KcDb::kCustomEntityFiler || type == KcDb::kFileFiler) {
    filer->writeColor(m_color);
    filer->writeDouble(m_dLinetypeScale);
    filer->writeLong(m_nVisibility);
    filer->writeLong(m_nLineWeight);
    filer->writeVector3d(m_normal);
    if (type == KcDb::kFileFiler) {
      filer->writeLong(m_nDrawOrder);
    }
    return Kcad::eOk;
  }
  filer->writeColor(m_color);
  filer->writeHardPointerId(KcDbHardPointerId(m_layerId));
  filer->writeHardPointerId(KcDbHardPointerId(m_linetypeId));
  filer->writeDouble(m_dLinetypeScale);
  filer->writeLong(m_nVisibility);
  filer->writeLong(m_nLineWeight);
  filer->writeVector3d(m_normal);
  filer->writeHardPointerId(KcDbHardPointerId(m_textStyleId));
  filer->imp()->writeXData(m_xdata);
  filer->writeUInt32(m_nTransparency);
  if (type == KcDb::kDeepCloneFiler) {
    filer->writeLong(m_nDrawOrder);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEntityImp::dwgInFields(KcDbDwgFiler* filer) {
  const KcDb::FilerType type = filer->filerType();
  std::int32_t visibility = 0;
  std::int32_t weight = 0;
  if (type == KcDb::kCustomEntityFiler || type == KcDb::kFileFiler) {
    filer->readColor(&m_color);
    filer->readDouble(&m_dLinetypeScale);
    filer->readLong(&visibility);
    filer->readLong(&weight);
    filer->readVector3d(&m_normal);
    m_nVisibility = visibility;
    m_nLineWeight = weight;
    if (type == KcDb::kFileFiler) {
      filer->readLong(&m_nDrawOrder);
    }
    return Kcad::eOk;
  }
  KcDbHardPointerId id;
  filer->readColor(&m_color);
  filer->readHardPointerId(&id);
  m_layerId = id;
  id = KcDbHardPointerId();
  filer->readHardPointerId(&id);
  m_linetypeId = id;
  filer->readDouble(&m_dLinetypeScale);
  filer->readLong(&visibility);
  filer->readLong(&weight);
  m_nVisibility = visibility;
  m_nLineWeight = weight;
  filer->readVector3d(&m_normal);
  id = KcDbHardPointerId();
  filer->readHardPointerId(&id);
  m_textStyleId = id;
  clearXData();
  filer->imp()->readXData(m_xdata);
  filer->readUInt32(&m_nTransparency);
  if (type == KcDb::kDeepCloneFiler) {
    filer->readLong(&m_nDrawOrder);
  }
  return Kcad::eOk;
}

void KcDbEntityImp::clearXData() { KvXData::clear(m_xdata); }

Kcad::ErrorStatus KcDbEntityImp::setXData(const resbuf* chain) { return KvXData::set(m_xdata, chain); }

resbuf* KcDbEntityImp::xData(const XCHAR* application) const { return KvXData::copyOf(m_xdata, application); }

Kcad::ErrorStatus KcDbEntityImp::delXData(const XCHAR* application) {
  const CString key = KvXData::appKey(application);
  if (key.IsEmpty()) {
    clearXData();
    return Kcad::eOk;
  }
  const auto found = m_xdata.find(key);
  if (found != m_xdata.end()) {
    Kv::kcutRelRb(found->second);
    m_xdata.erase(found);
  }
  return Kcad::eOk;
}

const resbuf* KcDbEntityImp::firstXDataItem(const XCHAR* application) const {
  if (m_xdata.empty()) {
    return nullptr;
  }
  const auto found = m_xdata.find(KvXData::appKey(application));
  return found == m_xdata.end() || !found->second ? nullptr : found->second->rbnext;
}

void KcDbEntityImp::copyFrom(const KcDbEntityImp& other) {
  if (&other == this) {
    return;
  }
  m_color = other.m_color;
  m_layerId = other.m_layerId;
  m_linetypeId = other.m_linetypeId;
  m_dLinetypeScale = other.m_dLinetypeScale;
  m_nLineWeight = other.m_nLineWeight;
  m_textStyleId = other.m_textStyleId;
  m_normal = other.m_normal;
  m_nDrawOrder = other.m_nDrawOrder;
  m_dThickness = other.m_dThickness;
  m_nTransparency = other.m_nTransparency;
  m_nVisibility = other.m_nVisibility;
  KvXData::assign(m_xdata, other.m_xdata);
}
