// KcDbAbstractViewTableRecordImp: the window and view parameters of a view record, their record,
// and the previous-view stack.
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/runtime/ArxData.h"

KcDbAbstractViewTableRecordImp::KcDbAbstractViewTableRecordImp(KcDbAbstractViewTableRecord* owner) : m_pOwner(owner) {
  m_ambientLightColor.setColorIndex(1);
}

KcDbAbstractViewTableRecordImp::KcDbAbstractViewTableRecordImp(const KcDbAbstractViewTableRecordImp& other)
    : m_pOwner(other.m_pOwner) {
  copyFields(other);
}

KcDbAbstractViewTableRecordImp& KcDbAbstractViewTableRecordImp::operator=(const KcDbAbstractViewTableRecordImp& other) {
  if (this != &other) {
    copyFields(other);
  }
  return *this;
}

KcDbAbstractViewTableRecordImp::~KcDbAbstractViewTableRecordImp() = default;

void KcDbAbstractViewTableRecordImp::copyFields(const KcDbAbstractViewTableRecordImp& other) {
  m_center = other.m_center;
  m_height = other.m_height;
  m_width = other.m_width;
  m_viewTwist = other.m_viewTwist;
  m_bUpDisplay = other.m_bUpDisplay;
  m_prvData = other.m_prvData;
  m_bSavePrvDataing = other.m_bSavePrvDataing;
  m_bRecordPrvData = other.m_bRecordPrvData;
  m_bAutoRegenWhenClose = other.m_bAutoRegenWhenClose;
  m_target = other.m_target;
  m_viewDirection = other.m_viewDirection;
  m_lensLength = other.m_lensLength;
  m_frontClipDistance = other.m_frontClipDistance;
  m_backClipDistance = other.m_backClipDistance;
  m_perspectiveEnabled = other.m_perspectiveEnabled;
  m_frontClipEnabled = other.m_frontClipEnabled;
  m_backClipEnabled = other.m_backClipEnabled;
  m_frontClipAtEye = other.m_frontClipAtEye;
  m_renderMode = other.m_renderMode;
  m_defaultLightingOn = other.m_defaultLightingOn;
  m_defaultLightingType = other.m_defaultLightingType;
  m_brightness = other.m_brightness;
  m_contrast = other.m_contrast;
  m_ambientLightColor = other.m_ambientLightColor;
  m_ucsOrigin = other.m_ucsOrigin;
  m_ucsXAxis = other.m_ucsXAxis;
  m_ucsYAxis = other.m_ucsYAxis;
  m_elevation = other.m_elevation;
  m_bCheckViewport = other.m_bCheckViewport;
  m_nRepeatCount = other.m_nRepeatCount;
  m_nLastRefusal = other.m_nLastRefusal;
}

void KcDbAbstractViewTableRecordImp::setCenterPoint(const KcGePoint2d& point) {
  m_center = point;
  m_bUpDisplay = true;
}

void KcDbAbstractViewTableRecordImp::setHeight(double value) {
  m_height = value;
  m_bUpDisplay = true;
}

void KcDbAbstractViewTableRecordImp::setWidth(double value) {
  m_width = value;
  m_bUpDisplay = true;
}

void KcDbAbstractViewTableRecordImp::setViewTwist(double value) {
  m_viewTwist = value;
  m_bUpDisplay = true;
}

void KcDbAbstractViewTableRecordImp::getUcs(KcGePoint3d& origin, KcGeVector3d& xAxis, KcGeVector3d& yAxis) const {
  origin = m_ucsOrigin;
  xAxis = m_ucsXAxis;
  yAxis = m_ucsYAxis;
}

void KcDbAbstractViewTableRecordImp::setUcs(const KcGePoint3d& origin, const KcGeVector3d& xAxis,
                                            const KcGeVector3d& yAxis) {
  m_ucsOrigin = origin;
  m_ucsXAxis = xAxis;
  m_ucsYAxis = yAxis;
}

bool KcDbAbstractViewTableRecordImp::PushData(PrvDisplayDataType kind, bool force) {
  if (!m_bRecordPrvData) {
    return false;
  }
  if (m_prvData.size() >= kMaxPrvDisplayData) {
    m_prvData.pop_front();
  }
  if (!force && !m_prvData.empty() && m_prvData.back().m_kind == kind) {
    return false;
  }
  m_prvData.push_back(KvPrvDisplayData{m_center, m_height, m_width, m_viewTwist, kind});
  return true;
}

bool KcDbAbstractViewTableRecordImp::PopData(KcGePoint2d& center, double& width, double& height, double& twist) {
  if (m_prvData.empty()) {
    return false;
  }
  const KvPrvDisplayData& newest = m_prvData.back();
  center = newest.m_center;
  width = newest.m_width;
  height = newest.m_height;
  twist = newest.m_viewTwist;
  m_prvData.pop_back();
  return true;
}

bool KcDbAbstractViewTableRecordImp::BeginSavePrvData(PrvDisplayDataType kind, bool force) {
  if (!m_bRecordPrvData || m_bSavePrvDataing) {
    return false;
  }
  const bool pushed = PushData(kind, force);
  m_bSavePrvDataing = true;
  return pushed;
}

KcDbAbstractViewTableRecordImp* KcDbAbstractViewTableRecordImp::LoadedImpOf(const KcDbObjectId& id) {
  if (!id.isValid()) {
    return nullptr;
  }
  KcDbAbstractViewTableRecord* record = KcDbAbstractViewTableRecord::cast(KvIdStub::of(id)->m_pObject);
  return record ? record->GetViewImp() : nullptr;
}

void KcDbAbstractViewTableRecordImp::SetData(const KcDbObjectId& id, double width, double height, KcGePoint2d& center,
                                             double* twist) {
  KcDbAbstractViewTableRecordImp* imp = LoadedImpOf(id);
  if (!imp) {
    return;
  }
  imp->m_center = center;
  imp->m_width = width;
  imp->m_height = height;
  if (twist) {
    imp->m_viewTwist = *twist;
  }
}

void KcDbAbstractViewTableRecordImp::PrvView(const KcDbObjectId& id) {
  KcDbAbstractViewTableRecordImp* imp = LoadedImpOf(id);
  KcGePoint2d center;
  double width = 0.0;
  double height = 0.0;
  double twist = 0.0;
  if (!imp || !imp->PopData(center, width, height, twist)) {
    return;
  }
  imp->m_bSavePrvDataing = true;
  {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(id, KcDb::kForWrite);
    if (record.openStatus() == Kcad::eOk) {
      record->setCenterPoint(center);
      record->setWidth(width);
      record->setHeight(height);
      record->setViewTwist(twist);
    }
  }
  // The record may have gone with the close; look it up again.
  if (KcDbAbstractViewTableRecordImp* after = LoadedImpOf(id)) {
    after->m_bSavePrvDataing = false;
  }
}

void KcDbAbstractViewTableRecordImp::RecordPrvViweData(const KcDbObjectId& id, bool on) {
  if (KcDbAbstractViewTableRecordImp* imp = LoadedImpOf(id)) {
    imp->m_bRecordPrvData = on;
  }
}

namespace {

//! True when the view data is to be filed: always, except through the undo filer while view undo
//! is off. A view record that meets the undo filer freezes the switch.
bool filesViewData(const KcDbDwgFiler* filer) {
  if (filer->filerType() != KcDb::kUndoFiler) {
    return true;
  }
  ArxSwitches& switches = ArxData::current()->switches();
  switches.m_bViewUndoFiled = true;
  return !switches.m_bDisableViewUndo;
}

}  // namespace

Kcad::ErrorStatus KcDbAbstractViewTableRecordImp::dwgOutFields(KcDbDwgFiler* filer) const {
  if (!filesViewData(filer)) {
    return Kcad::eOk;
  }
  filer->writeDouble(m_width);
  filer->writeDouble(m_height);
  filer->writePoint2d(m_center);
  filer->writeDouble(m_viewTwist);
  filer->writePoint3d(m_target);
  filer->writeVector3d(m_viewDirection);
  filer->writeDouble(m_lensLength);
  filer->writeDouble(m_frontClipDistance);
  filer->writeDouble(m_backClipDistance);
  filer->writeBoolean(m_perspectiveEnabled);
  filer->writeBoolean(m_frontClipEnabled);
  filer->writeBoolean(m_backClipEnabled);
  filer->writeBoolean(m_frontClipAtEye);
  filer->writeInt(m_renderMode);
  filer->writeBoolean(m_defaultLightingOn);
  filer->writeInt(m_defaultLightingType);
  filer->writeDouble(m_brightness);
  filer->writeDouble(m_contrast);
  filer->writeColor(m_ambientLightColor);
  filer->writePoint3d(m_ucsOrigin);
  filer->writeVector3d(m_ucsXAxis);
  filer->writeVector3d(m_ucsYAxis);
  filer->writeDouble(m_elevation);
  return Kcad::eOk;
}

namespace {

bool readFlag(KcDbDwgFiler* filer) {
  bool value = false;
  filer->readBoolean(&value);
  return value;
}

}  // namespace

Kcad::ErrorStatus KcDbAbstractViewTableRecordImp::dwgInFields(KcDbDwgFiler* filer) {
  if (!filesViewData(filer)) {
    return Kcad::eOk;
  }
  filer->readDouble(&m_width);
  filer->readDouble(&m_height);
  filer->readPoint2d(&m_center);
  filer->readDouble(&m_viewTwist);
  m_bUpDisplay = true;
  filer->readPoint3d(&m_target);
  filer->readVector3d(&m_viewDirection);
  filer->readDouble(&m_lensLength);
  filer->readDouble(&m_frontClipDistance);
  filer->readDouble(&m_backClipDistance);
  m_perspectiveEnabled = readFlag(filer);
  m_frontClipEnabled = readFlag(filer);
  m_backClipEnabled = readFlag(filer);
  m_frontClipAtEye = readFlag(filer);
  int value = m_renderMode;
  filer->readInt(&value);
  m_renderMode = value;
  m_defaultLightingOn = readFlag(filer);
  value = m_defaultLightingType;
  filer->readInt(&value);
  m_defaultLightingType = value;
  filer->readDouble(&m_brightness);
  filer->readDouble(&m_contrast);
  filer->readColor(&m_ambientLightColor);
  filer->readPoint3d(&m_ucsOrigin);
  filer->readVector3d(&m_ucsXAxis);
  filer->readVector3d(&m_ucsYAxis);
  filer->readDouble(&m_elevation);
  return Kcad::eOk;
}
