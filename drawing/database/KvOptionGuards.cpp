// The definitions of what KvOptionGuards.h declares (described there).
#include "drawing/database/KvOptionGuards.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvAnimationLink_p.h"
#include "drawing/runtime/ArxData.h"

#include "base/KvBaseDll.h"

namespace {

// Fetched anew on each use, so a guard's destructor writes to whatever ArxData::current() gives at
// that moment; the guards of these switches keep only bools.
ArxSwitches& switches() { return ArxData::current()->switches(); }

}  // namespace

// Without a database or its imp nothing is written, and m_bSaved keeps its default of false.
CNoAutoUpdateGraphicsManager::CNoAutoUpdateGraphicsManager(KcDbDatabase* database) : m_pDatabase(database) {
  if (KcDbDatabaseImp* imp = m_pDatabase ? m_pDatabase->GetImp() : nullptr) {
    m_bSaved = imp->IsAutoUpdateGraphics();
    imp->SetAutoUpdateGraphics(false);
  }
}
// Asks the database for its imp again instead of keeping the constructor's, so a non-null database
// has to outlive the guard.
CNoAutoUpdateGraphicsManager::~CNoAutoUpdateGraphicsManager() {
  if (KcDbDatabaseImp* imp = m_pDatabase ? m_pDatabase->GetImp() : nullptr) {
    imp->SetAutoUpdateGraphics(m_bSaved);
  }
}

// The initializer reads the switch before the body clears it; the guards below that save in their
// initializer rely on the same order. When nested, the outer guard saves true and the inner one
// false; the inner end writes false, the outer end true. Guards of one switch therefore have to
// end in reverse order of construction.
CDisableAssertWrite::CDisableAssertWrite() : m_bSaved(switches().m_bAssertWrite) { switches().m_bAssertWrite = false; }
CDisableAssertWrite::~CDisableAssertWrite() { switches().m_bAssertWrite = m_bSaved; }

CDisableAssertRead::CDisableAssertRead() : m_bSaved(switches().m_bAssertRead) { switches().m_bAssertRead = false; }
CDisableAssertRead::~CDisableAssertRead() { switches().m_bAssertRead = m_bSaved; }

CDisablOpenNotify::CDisablOpenNotify() : m_bSaved(switches().m_bOpenNotify) { switches().m_bOpenNotify = false; }
CDisablOpenNotify::~CDisablOpenNotify() { switches().m_bOpenNotify = m_bSaved; }

CDisableCommandStackAddNewObjectOption::CDisableCommandStackAddNewObjectOption()
    : m_bSaved(switches().m_bCommandStackAddNewObject) {
  switches().m_bCommandStackAddNewObject = false;
}
CDisableCommandStackAddNewObjectOption::~CDisableCommandStackAddNewObjectOption() {
  switches().m_bCommandStackAddNewObject = m_bSaved;
}

CDisableCloseOption::CDisableCloseOption() {
  if (!KvAnimationLink::isNotRunning()) {
    return;
  }
  m_bSaved = switches().m_bCloseOption;
  m_bChanged = true;
  switches().m_bCloseOption = false;
}
CDisableCloseOption::~CDisableCloseOption() {
  // Tests what the constructor did rather than isNotRunning() again, because animation may have
  // started or stopped meanwhile and m_bSaved holds a value read from the switch only when
  // m_bChanged is set.
  if (m_bChanged) {
    switches().m_bCloseOption = m_bSaved;
  }
}

CDisableOpenProtect::CDisableOpenProtect() : m_bSaved(switches().m_bOpenProtectOff) {
  switches().m_bOpenProtectOff = true;
}
CDisableOpenProtect::~CDisableOpenProtect() { switches().m_bOpenProtectOff = m_bSaved; }

CEnableServeMode::CEnableServeMode() : m_bSaved(switches().m_bServerMode) {
  switches().m_bServerMode = true;
  Kv::setServerMode(true);
}
CEnableServeMode::~CEnableServeMode() {
  switches().m_bServerMode = m_bSaved;
  // An inner nested guard has saved true, so the base library stays in server mode until the
  // outermost guard ends.
  Kv::setServerMode(m_bSaved);
}
bool CEnableServeMode::isServerMode() { return switches().m_bServerMode; }

CDesableNodifyObjectModify::CDesableNodifyObjectModify() : m_bSaved(switches().m_bNodifyObjectModifyOff) {
  switches().m_bNodifyObjectModifyOff = true;
}
CDesableNodifyObjectModify::~CDesableNodifyObjectModify() { switches().m_bNodifyObjectModifyOff = m_bSaved; }

CDesablenvisibleToSpace::CDesablenvisibleToSpace() : m_bSaved(switches().m_bInvisibleToSpace) {
  switches().m_bInvisibleToSpace = false;
}
CDesablenvisibleToSpace::~CDesablenvisibleToSpace() { switches().m_bInvisibleToSpace = m_bSaved; }

CDisableSetDefValForAddObject::CDisableSetDefValForAddObject() : m_bSaved(switches().m_bSetDefValForAddObject) {
  switches().m_bSetDefValForAddObject = false;
}
CDisableSetDefValForAddObject::~CDisableSetDefValForAddObject() { switches().m_bSetDefValForAddObject = m_bSaved; }
