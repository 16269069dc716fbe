// KcEdJig forwards to its KcEdImpJig; KcDbJigPromptTransaction queues a jig's prompt texts.
#include "drawing/editor/KcEdJig.h"

#include "drawing/editor/KcEdImpJig.h"
#include "drawing/editor/KcEdImpJigCyc.h"

// Hands the jig operations to the KcEdImpJig created with each jig. Both drag methods set
// s_pCurrentJig around dragImp, so the static upCurrentDisplay can reach the running jig without
// being given it. KcDbJigPromptTransaction works on the same implementation object: it switches
// automatic prompts off, remembers the earlier setting and puts it back in Stop or at its end.
KcEdJig* KcEdJig::s_pCurrentJig = nullptr;

// The derived jig is not built yet at this point, so the KcEdImpJig constructor may keep the
// pointer but must not call the pure virtual sampler, ApplySample or DragEntity through it.
KcEdJig::KcEdJig() : m_pImp(new KcEdImpJig(this)) {}

KcEdJig::~KcEdJig() {
  // Keeps upCurrentDisplay from following a pointer to a destroyed jig; the comparison leaves
  // another jig's entry alone.
  if (s_pCurrentJig == this) {
    s_pCurrentJig = nullptr;
  }
  delete m_pImp;
}

KcEdJig::DragStatus KcEdJig::drag(const std::vector<KcGeVector3d>* snapOffsets,
                                  const KcArray<KcDbObjectId>* excludedIds, int xorDrag, DynamicInputType type,
                                  int useLButtonUp, int useTouch, int doubleClickEnds, KcGePoint3d* basePoint) {
  // Must come before dragImp, which returns only when the drag is over; upCurrentDisplay calls
  // made during the drag depend on it.
  s_pCurrentJig = this;
  // The int switches are reduced to on or off: an xorDrag of 5 arrives as 1.
  const DragStatus status = m_pImp->dragImp(snapOffsets, excludedIds, xorDrag != 0 ? 1 : 0, type, basePoint,
                                            useLButtonUp != 0, useTouch != 0, true, doubleClickEnds != 0, 0);
  s_pCurrentJig = nullptr;
  return status;
}

KcEdJig::DragStatus KcEdJig::dragTouch(int xorDrag) {
  s_pCurrentJig = this;
  // Runs without snap offsets, excluded entities or a base point, and passes xorDrag on as given,
  // unlike drag.
  const DragStatus status = m_pImp->dragImp(nullptr, nullptr, xorDrag, 0, nullptr, false, true, false, false, 0);
  s_pCurrentJig = nullptr;
  return status;
}

void KcEdJig::upCurrentDisplay() {
  if (s_pCurrentJig != nullptr) {
    s_pCurrentJig->m_pImp->UpDisplay(false);
  }
}

void KcEdJig::upDisplay() { m_pImp->UpDisplay(false); }

KcEdJig::DragStatus KcEdJig::acquirePoint(KcGePoint3d& point, UserInputEventType* event, int mode) {
  return m_pImp->acquirePoint(point, event, mode);
}

KcEdJig::DragStatus KcEdJig::acquireDist(double& dist, UserInputEventType* event) {
  return m_pImp->acquireDist(dist, event);
}

KcEdJig::DragStatus KcEdJig::acquireDist(double& dist, const KcGePoint3d& base, UserInputEventType* event,
                                         bool* typed) {
  return m_pImp->acquireDist(dist, base, event, typed);
}

KcEdJig::DragStatus KcEdJig::acquireAngle(double& angle, UserInputEventType* event) {
  return m_pImp->acquireAngle(angle, event);
}

KcEdJig::DragStatus KcEdJig::acquireAngle(double& angle, const KcGePoint3d& base, UserInputEventType* event,
                                          KcGeVector3d* reference) {
  return m_pImp->acquireAngle(angle, base, event, reference);
}

KcEdJig::DragStatus KcEdJig::acquireInt(int& value, UserInputEventType* event) {
  return m_pImp->acquireInt(value, event);
}

KcEdJig::DragStatus KcEdJig::acquireString(XCHAR* buffer, UserInputEventType* event) {
  return m_pImp->acquireString(buffer, event);
}

KcEdJig::DragStatus KcEdJig::acquireKeyword(UserInputEventType* event) { return m_pImp->acquireKeyword(event); }

KcEdJig::UserInputControls KcEdJig::userInputControls() const { return m_pImp->userInputControls(); }

void KcEdJig::setUserInputControls(UserInputControls controls) { m_pImp->setUserInputControls(controls); }

KcEdJig::CursorType KcEdJig::specialCursorType() const { return m_pImp->specialCursorType(); }

void KcEdJig::setSpecialCursorType(CursorType type) { m_pImp->setSpecialCursorType(type); }

const XCHAR* KcEdJig::keywordList() const { return m_pImp->keywordList(); }

void KcEdJig::setKeywordList(const XCHAR* list) { m_pImp->setKeywordList(list); }

CString KcEdJig::getInputKeyword(int number) const { return m_pImp->getInputKeyword(number); }

CString KcEdJig::getInputAnyKeyWord() const { return m_pImp->getInputAnyKeyWord(); }

KcEdJig::ExitStatus KcEdJig::getExitStatus() const { return m_pImp->getExitStatus(); }

void KcEdJig::setUseDashPen(bool on) { m_pImp->setUseDashPen(on); }

bool KcEdJig::isUseDashPen() const { return m_pImp->isUseDashPen(); }

void KcEdJig::tempOSmodeSettings(long mode) { m_pImp->tempOSmodeSettings(mode); }

KcDbJigPromptTransaction::KcDbJigPromptTransaction(KcEdJig* jig) : m_pJig(jig) {
  if (m_pJig != nullptr) {
    // The value returned is kept for the restore, which lets transactions nest: if the switch was
    // 1, the outer one saves 1 and the inner one 0, so the inner end leaves texts queued and the
    // outer end restores 1.
    m_nSaved = m_pJig->GetImp()->SetIsAutoErrorPrompt(0);
    // Drops texts queued earlier, so Print gives only those of this transaction.
    m_pJig->GetImp()->ClearWaitPrompt();
  }
}

KcDbJigPromptTransaction::~KcDbJigPromptTransaction() {
  if (m_pJig == nullptr) {
    return;
  }
  // After Stop the switch is already restored and may have been set anew since, so it is not
  // written again.
  if (m_nStopped == 0) {
    m_pJig->GetImp()->SetIsAutoErrorPrompt(m_nSaved);
  }
  m_pJig->GetImp()->ClearWaitPrompt();
}

// Leaves the queue alone: texts already held back still wait for Print, and are dropped by Clear
// or the destructor.
void KcDbJigPromptTransaction::Stop() {
  if (m_pJig != nullptr) {
    m_pJig->GetImp()->SetIsAutoErrorPrompt(m_nSaved);
  }
  m_nStopped = 1;
}

// The switch stays as it is, so without a Stop later texts are queued again and need another
// Print.
void KcDbJigPromptTransaction::Print() {
  if (m_pJig != nullptr) {
    m_pJig->GetImp()->PrintWaitPrompt();
  }
}

void KcDbJigPromptTransaction::Clear() {
  if (m_pJig != nullptr) {
    m_pJig->GetImp()->ClearWaitPrompt();
  }
}
