// Scoped guards of the library's process-wide switches.
#include "drawing/runtime/KvSwitchGuards.h"

#include "drawing/runtime/ArxData.h"

#include "base/KvOutTimeControl.h"

namespace {

// Changes process-wide switches of the current ArxData for the lifetime of a scope object. Some
// guards write 1 on entry and 0 on exit, so when two of the same kind are nested, the inner one's
// end clears the switch for both. Others save the value found on entry and put it back, which
// nests correctly as long as guards end in reverse order of creation.
ArxSwitches& switches() { return ArxData::current()->switches(); }

}  // namespace

KvSetFastReading::KvSetFastReading() { switches().m_nFastReading = 1; }
KvSetFastReading::~KvSetFastReading() { switches().m_nFastReading = 0; }

// One flag shared by all instances. It is cleared when a guard starts and ends, so the result must
// be read while the guard still exists.
bool CSetRegenTimeOut::s_isTimeOuReturn = false;

CSetRegenTimeOut::CSetRegenTimeOut(KvOutTimeControl* control) {
  // Only the pointer is stored, so the control must outlive the guard.
  switches().m_pRegenTimeOut = control;
  s_isTimeOuReturn = false;
}

CSetRegenTimeOut::~CSetRegenTimeOut() {
  switches().m_pRegenTimeOut = nullptr;
  s_isTimeOuReturn = false;
}

bool CSetRegenTimeOut::isTimeOut() {
  const KvOutTimeControl* control = switches().m_pRegenTimeOut;
  // Without a guard, or with a null control, there is no limit and the answer is false.
  return control && control->isOutTime();
}

void CSetRegenTimeOut::setTimeOutReturn() { s_isTimeOuReturn = true; }

bool CSetRegenTimeOut::isTimeOutReturn() const { return s_isTimeOuReturn; }

KvSetCallReadOpt::KvSetCallReadOpt() { switches().m_nCallReadOpt = 1; }
KvSetCallReadOpt::~KvSetCallReadOpt() { switches().m_nCallReadOpt = 0; }

KvSetDraging::KvSetDraging() { switches().m_nDraging = 1; }
KvSetDraging::~KvSetDraging() { switches().m_nDraging = 0; }

CKvFastIntersectWith::CKvFastIntersectWith() { switches().m_nFastIntersectWith = 1; }
CKvFastIntersectWith::~CKvFastIntersectWith() { switches().m_nFastIntersectWith = 0; }

CDisabledBrowseAssert_KcDbDimension_transformBy::CDisabledBrowseAssert_KcDbDimension_transformBy() {
  switches().m_nDimensionTransformBy = 1;
}
CDisabledBrowseAssert_KcDbDimension_transformBy::~CDisabledBrowseAssert_KcDbDimension_transformBy() {
  switches().m_nDimensionTransformBy = 0;
}

// Construction only records the value; whatever is written to the switch during the scope is
// undone at the end.
KvSetDisplayBlockOnClosedLayer::KvSetDisplayBlockOnClosedLayer() : m_bSaved(switches().m_bDisplayBlockOnClosedLayer) {}
KvSetDisplayBlockOnClosedLayer::~KvSetDisplayBlockOnClosedLayer() {
  switches().m_bDisplayBlockOnClosedLayer = m_bSaved;
}

KvSetWorddrawBlockAttrib::KvSetWorddrawBlockAttrib() : m_bSaved(switches().m_bWorddrawBlockAttrib) {}
KvSetWorddrawBlockAttrib::~KvSetWorddrawBlockAttrib() { switches().m_bWorddrawBlockAttrib = m_bSaved; }
// Writes the shared switch, not this object's saved value, so the destructor still restores the
// state found on entry.
void KvSetWorddrawBlockAttrib::set(bool on) { switches().m_bWorddrawBlockAttrib = on; }
bool KvSetWorddrawBlockAttrib::isOn() { return switches().m_bWorddrawBlockAttrib; }

CSetCommandStackAddNewObjectOption::CSetCommandStackAddNewObjectOption()
    : m_bSaved(switches().m_bCommandStackAddNewObject) {}
CSetCommandStackAddNewObjectOption::~CSetCommandStackAddNewObjectOption() {
  switches().m_bCommandStackAddNewObject = m_bSaved;
}
void CSetCommandStackAddNewObjectOption::set(bool on) { switches().m_bCommandStackAddNewObject = on; }
bool CSetCommandStackAddNewObjectOption::isOn() { return switches().m_bCommandStackAddNewObject; }

// Both old values are saved in the initialiser list, before the body overwrites them. A guard (1,
// 2) inside a guard (3, 4) therefore brings back 3 and 4 when it ends.
CSetDimDragStatus::CSetDimDragStatus(std::int32_t first, std::int32_t second)
    : m_nSaved1(switches().m_nDimDragStatus1), m_nSaved2(switches().m_nDimDragStatus2) {
  switches().m_nDimDragStatus1 = first;
  switches().m_nDimDragStatus2 = second;
}
CSetDimDragStatus::~CSetDimDragStatus() {
  switches().m_nDimDragStatus1 = m_nSaved1;
  switches().m_nDimDragStatus2 = m_nSaved2;
}
std::int32_t CSetDimDragStatus::first() { return switches().m_nDimDragStatus1; }
std::int32_t CSetDimDragStatus::second() { return switches().m_nDimDragStatus2; }

// Saves and switches on in one step. A nested guard saves true and restores true, so the switch
// stays on until the outer guard ends.
KvSetBlockintersectBlock::KvSetBlockintersectBlock() : m_bSaved(switches().m_bBlockintersectBlock) {
  switches().m_bBlockintersectBlock = true;
}
KvSetBlockintersectBlock::~KvSetBlockintersectBlock() { switches().m_bBlockintersectBlock = m_bSaved; }
bool KvSetBlockintersectBlock::isOn() { return switches().m_bBlockintersectBlock; }
