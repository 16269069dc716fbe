// KcDbLayerTableRecord: the checked members of a layer and its record.
#include "drawing/database/KcDbLayerTableRecord.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayerTableRecordImp.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvDisplayDataControl.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvStringBuffers.h"

#include "kernel/core/KvDisplay.h"

// The members are spelled out rather than made by KCRX_DEFINE_MEMBERS: registration also sets the
// descriptor's flag byte, which the class tree reads for layers.
KcRxClass* KcDbLayerTableRecord::gpDesc = nullptr;

KcRxClass* KcDbLayerTableRecord::desc() {
  return gpDesc ? gpDesc : KcRxFamily::lookupDesc(gpDesc, u"KcDbLayerTableRecord");
}

KcRxClass* KcDbLayerTableRecord::isA() const { return desc(); }

KcDbLayerTableRecord* KcDbLayerTableRecord::cast(const KcRxObject* inPtr) {
  return inPtr && KcRxFamily::isDerivedInline(inPtr, desc())
             ? static_cast<KcDbLayerTableRecord*>(const_cast<KcRxObject*>(inPtr))
             : nullptr;
}

void KcDbLayerTableRecord::rxInit(PCXSTR dxfName, std::int16_t fileId, PCXSTR appName) {
  KcRxFamily::registerBuiltIn(gpDesc, u"KcDbLayerTableRecord", u"KcDbSymbolTableRecord",
                              KcRxFamily::create<KcDbLayerTableRecord>, dxfName, fileId, appName);
  if (KcRxClass* cls = desc()) {
    cls->setUpgrade(true);
  }
}

namespace {

XCHAR* newCopy(const CString& text) {
  XCHAR* copy = nullptr;
  Kv::kcutNewString(text.GetString(), copy);
  return copy;
}

//! A 16-bit flag item: 1 or 0.
int flagItem(bool on) { return on ? 1 : 0; }

bool readFlagItem(KcDbDwgFiler* filer) {
  int value = 0;
  filer->readInt(&value);
  return value == 1;
}

//! A string item; a missing item gives the empty string.
CString readStringItem(KcDbDwgFiler* filer) {
  const XCHAR* text = nullptr;
  filer->readString(text);
  return CString(text ? text : u"");
}

}  // namespace

KcDbLayerTableRecord::KcDbLayerTableRecord() : m_pLayerImp(new KcDbLayerTableRecordImp(this)) {}

KcDbLayerTableRecord::~KcDbLayerTableRecord() { delete m_pLayerImp; }

bool KcDbLayerTableRecord::isFrozen() const {
  assertReadEnabled();
  return m_pLayerImp->isFrozen();
}

Kcad::ErrorStatus KcDbLayerTableRecord::setIsFrozen(bool frozen) {
  assertWriteEnabled();
  m_pLayerImp->setIsFrozen(frozen);
  return Kcad::eOk;
}

bool KcDbLayerTableRecord::isOff() const {
  assertReadEnabled();
  return m_pLayerImp->isOff();
}

void KcDbLayerTableRecord::setIsOff(bool off) {
  assertWriteEnabled();
  m_pLayerImp->setIsOff(off);
}

bool KcDbLayerTableRecord::isLocked() const {
  assertReadEnabled();
  return m_pLayerImp->isLocked();
}

void KcDbLayerTableRecord::setIsLocked(bool locked) {
  assertWriteEnabled();
  m_pLayerImp->setIsLocked(locked);
}

KcCmColor KcDbLayerTableRecord::color() const {
  assertReadEnabled();
  return m_pLayerImp->color();
}

void KcDbLayerTableRecord::setColor(const KcCmColor& color) {
  assertWriteEnabled();
  m_pLayerImp->setColor(color);
}

std::int32_t KcDbLayerTableRecord::lineWeight() const {
  assertReadEnabled();
  return m_pLayerImp->lineWeight();
}

Kcad::ErrorStatus KcDbLayerTableRecord::setLineWeight(std::int32_t weight) {
  assertWriteEnabled();
  m_pLayerImp->setLineWeight(weight);
  return Kcad::eOk;
}

KcDbObjectId KcDbLayerTableRecord::linetypeObjectId() const {
  assertReadEnabled();
  return m_pLayerImp->linetype();
}

void KcDbLayerTableRecord::setLinetypeObjectId(const KcDbObjectId& id) {
  assertWriteEnabled();
  m_pLayerImp->setLinetype(id);
}

std::uint8_t KcDbLayerTableRecord::bright() const {
  assertReadEnabled();
  return m_pLayerImp->bright();
}

void KcDbLayerTableRecord::setBright(std::uint8_t bright) {
  // Brightness records undo and drops graphics but does not mark the drawing modified.
  assertWriteEnabled(true, true, false);
  m_pLayerImp->setBright(bright);
}

bool KcDbLayerTableRecord::VPDFLT() const {
  assertReadEnabled();
  return m_pLayerImp->VPDFLT();
}

void KcDbLayerTableRecord::setVPDFLT(bool on) {
  assertWriteEnabled();
  m_pLayerImp->setVPDFLT(on);
}

bool KcDbLayerTableRecord::isPlottable() const {
  assertReadEnabled();
  return m_pLayerImp->isPlottable();
}

Kcad::ErrorStatus KcDbLayerTableRecord::setIsPlottable(bool on) {
  assertWriteEnabled();
  m_pLayerImp->setIsPlottable(on);
  return Kcad::eOk;
}

XCHAR* KcDbLayerTableRecord::plotStyleName() const {
  assertReadEnabled();
  return newCopy(m_pLayerImp->plotStyleName());
}

const XCHAR* KcDbLayerTableRecord::plotStyleNameConst() const {
  assertReadEnabled();
  return m_pLayerImp->plotStyleName().GetString();
}

void KcDbLayerTableRecord::setPlotStyleName(const XCHAR* name) {
  assertWriteEnabled();
  m_pLayerImp->setPlotStyleName(name);
}

XCHAR* KcDbLayerTableRecord::description() const {
  assertReadEnabled();
  return newCopy(m_pLayerImp->description());
}

const XCHAR* KcDbLayerTableRecord::descriptionConst() const {
  assertReadEnabled();
  return m_pLayerImp->description().GetString();
}

void KcDbLayerTableRecord::setDescription(const XCHAR* text) {
  assertWriteEnabled();
  m_pLayerImp->setDescription(text);
}

bool KcDbLayerTableRecord::isHidden() const {
  assertReadEnabled();
  return m_pLayerImp->isHidden();
}

Kcad::ErrorStatus KcDbLayerTableRecord::setIsHidden(bool on) {
  assertWriteEnabled();
  m_pLayerImp->setIsHidden(on);
  return Kcad::eOk;
}

bool KcDbLayerTableRecord::isReconciled() const {
  assertReadEnabled();
  return m_pLayerImp->isReconciled();
}

Kcad::ErrorStatus KcDbLayerTableRecord::setIsReconciled(bool on) {
  assertWriteEnabled();
  m_pLayerImp->setIsReconciled(on);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLayerTableRecord::setXData(const resbuf* chain) {
  assertWriteEnabled();
  return m_pLayerImp->setXData(chain);
}

resbuf* KcDbLayerTableRecord::xData(const XCHAR* appName) const {
  assertReadEnabled();
  return m_pLayerImp->xData(appName);
}

void KcDbLayerTableRecord::objectClose(const KcDbObject* dbObj) {
  KcDbSymbolTableRecord::objectClose(dbObj);
  // A frozen, off, colour or lineweight change invalidates the display of the document showing the
  // database, so that its next paint shows the layer's new look; the mark is spent either way, and
  // while automatic graphics update is off or a drawing file is being read nothing is redrawn.
  const bool marked = m_pLayerImp->needsRedisplay();
  m_pLayerImp->clearRedisplay();
  KcDbDatabase* db = database();
  if (!marked || !db || !db->GetImp()->IsAutoUpdateGraphics()) {
    return;
  }
  const ArxSwitches& switches = ArxData::current()->switches();
  if (switches.m_nFastReading != 0 || switches.m_nCallReadOpt != 0) {
    return;
  }
  KvDocumentDisplay doc;
  if (KvDisplayDataControl::FindDocumentDisplay(db, doc)) {
    KvDisplay::InvalidateAllBufer(doc.display);
  }
}

Kcad::ErrorStatus KcDbLayerTableRecord::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbSymbolTableRecord::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  ArxSwitches& switches = ArxData::current()->switches();
  const KcDb::FilerType type = filer->filerType();
  if (type == KcDb::kUndoFiler) {
    switches.m_bLayerUndoFiled = true;
    if (switches.m_bDisableLayerUndo) {
      return Kcad::eOk;
    }
  }
  const KcDbLayerTableRecordImp& imp = *m_pLayerImp;
  filer->writeLong(static_cast<std::int32_t>(imp.flags()));
  filer->writeLong(static_cast<std::int32_t>(imp.color().color()));
  filer->writeLong(imp.lineWeight());
  if (type != KcDb::kFileFiler) {
    filer->writeHardPointerId(imp.linetype());
  }
  filer->writeInt(flagItem(imp.VPDFLT()));
  filer->writeInt(flagItem(imp.isPlottable()));
  filer->writeString(imp.plotStyleName().GetString());
  filer->writeString(imp.description().GetString());
  filer->writeInt(flagItem(imp.isHidden()));
  filer->writeInt(flagItem(imp.isReconciled()));
  filer->writeInt(imp.bright());
  if (type != KcDb::kFileFiler) {
    if (switches.m_bSupportLayerxData) {
      filer->imp()->writeXData(m_pLayerImp->xDataStore());
    }
  } else if (filer->getEntityVersion() > 7) {
    filer->writeXdataTempToFile(m_pLayerImp->xDataStore());
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLayerTableRecord::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbSymbolTableRecord::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  ArxSwitches& switches = ArxData::current()->switches();
  const KcDb::FilerType type = filer->filerType();
  if (type == KcDb::kUndoFiler) {
    switches.m_bLayerUndoFiled = true;
    if (switches.m_bDisableLayerUndo) {
      return Kcad::eOk;
    }
  }
  KcDbLayerTableRecordImp& imp = *m_pLayerImp;
  std::int32_t flags = 0;
  filer->readLong(&flags);
  const auto bits = static_cast<std::uint32_t>(flags);
  imp.setIsFrozen((bits & KcDbLayerTableRecordImp::kFrozen) != 0);
  imp.setIsOff((bits & KcDbLayerTableRecordImp::kOff) != 0);
  imp.setIsLocked((bits & KcDbLayerTableRecordImp::kLocked) != 0);
  std::int32_t word = 0;
  filer->readLong(&word);
  KcCmColor color;
  color.setColor(static_cast<std::uint32_t>(word));
  imp.setColor(color);
  std::int32_t weight = 0;
  filer->readLong(&weight);
  imp.setLineWeight(weight);
  if (type != KcDb::kFileFiler) {
    KcDbHardPointerId linetype;
    filer->readHardPointerId(&linetype);
    imp.setLinetype(linetype);
  }
  imp.setVPDFLT(readFlagItem(filer));
  imp.setIsPlottable(readFlagItem(filer));
  imp.setPlotStyleName(readStringItem(filer));
  imp.setDescription(readStringItem(filer));
  imp.setIsHidden(readFlagItem(filer));
  imp.setIsReconciled(readFlagItem(filer));
  int bright = 0;
  filer->readInt(&bright);
  imp.setBright(static_cast<std::uint8_t>(bright < 0 ? 0 : (bright > 255 ? 255 : bright)));
  imp.clearXData();
  if (type != KcDb::kFileFiler) {
    if (switches.m_bSupportLayerxData) {
      filer->imp()->readXData(imp.xDataStore());
    }
  } else if (filer->getEntityVersion() > 7) {
    filer->readXdataTempToFile(imp.xDataStore());
  }
  return Kcad::eOk;
}
