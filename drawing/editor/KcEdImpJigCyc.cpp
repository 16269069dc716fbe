// KcEdImpJigCyc: the jig's message cycle. Each view event or Enter/Escape becomes one sample; the
// typed coordinates and ortho are in KcEdImpJigCoords.cpp.
#include "drawing/editor/KcEdImpJigCyc.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KcEdImpJig.h"
#include "drawing/editor/KvDynamicTrace.h"
#include "drawing/editor/KvEditorPlatform_p.h"
#include "drawing/editor/KvGridTrace.h"
#include "drawing/editor/KvOsmodeObject.h"
#include "drawing/editor/KvPolarAxisTrace.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewData.h"

KcEdImpJigOrtho::~KcEdImpJigOrtho() = default;

KcEdImpJigCyc::KcEdImpJigCyc(IKcEdImpJigNotify* jig)
    : KvCmdMessageCycle(nullptr),
      m_pJig(jig),
      m_pOsnap(new KcEdImpJigOsnap(this)),
      m_pOrtho(new KcEdImpJigOrtho(this)),
      m_pDynamicTrace(new KvDynamicTrace),
      m_pPolarTrace(new KvPolarAxisTrace),
      m_pGridTrace(new KvGridTrace) {}

KcEdImpJigCyc::~KcEdImpJigCyc() {
  delete m_pOsnap;
  delete m_pOrtho;
  delete m_pDynamicTrace;
  delete m_pPolarTrace;
  delete m_pGridTrace;
  m_excluded.clear();
}

KcDbDatabase* KcEdImpJigCyc::Database() const {
  KvDocBase* doc = GetDoc();
  if (doc == nullptr || !KvDocBase::IsLiveDoc(doc) || !doc->IsKindOf(&KvDocArx::classKvDocArx)) {
    return nullptr;
  }
  return static_cast<KvDocArx*>(doc)->DataBase();
}

KvViewData* KcEdImpJigCyc::ViewData() const {
  KvDocBase* doc = GetDoc();
  return doc != nullptr && KvDocBase::IsLiveDoc(doc) ? KvDisplay::GetViewData(doc->DisplayHandle()) : nullptr;
}

void KcEdImpJigCyc::InitExSnapPos(const std::vector<KcGeVector3d>* offsets, const KcArray<KcDbObjectId>* ids) {
  m_pSnapOffsets = offsets;
  if (ids == nullptr) {
    return;
  }
  for (int i = 0; i < ids->length(); ++i) {
    m_excluded.insert(ids->at(i));
  }
}

KcEdJig::DragStatus KcEdImpJigCyc::Sample() {
  bool accepted = false;
  const KcEdJig::DragStatus status = m_pJig->sampler(accepted);
  m_acquire.kind = 0;
  m_acquire.view = true;
  if (accepted) {
    m_nEndFlag = 1;
    m_pJig->setExitStatus(m_nExitStatus);
  }
  return status;
}

bool KcEdImpJigCyc::RefusesDevice() {
  if (m_bUseTouch) {
    if (!m_bUseMouse) {
      return true;
    }
    if (m_nInputDevice == 0) {
      m_nInputDevice = 1;
    }
    return m_nInputDevice != 1;
  }
  return !m_bUseMouse;
}

long KcEdImpJigCyc::OnViewLButtonDown(unsigned, KcGePoint2d point) {
  if (RefusesDevice()) {
    return 1;
  }
  return DoOnViewLButton(point);
}

long KcEdImpJigCyc::OnViewLButtonUp(unsigned, KcGePoint2d point) {
  if (RefusesDevice()) {
    return 1;
  }
  return m_bUseLButtonUp ? DoOnViewLButton(point) : 0;
}

long KcEdImpJigCyc::OnViewRButtonDown(unsigned flags, KcGePoint2d point) {
  if (RefusesDevice()) {
    return 1;
  }
  if (const long answer = m_pJig->OnViewRButtonDown(flags, point)) {
    return answer;
  }
  return KvCmdMessageCycle::OnViewRButtonDown(flags, point);
}

long KcEdImpJigCyc::OnViewMouseMove(unsigned flags, KcGePoint2d point) {
  if (!m_bUseMouse || (m_bUseTouch && m_nInputDevice == 2)) {
    return 0;
  }
  return OnViewMouseMoveImp(flags, point, true);
}

long KcEdImpJigCyc::OnViewLButtonDblClk(unsigned, KcGePoint2d) {
  if (m_bDblClkExit) {
    OnCancel();
  }
  return 0;
}

long KcEdImpJigCyc::CmdEditMsg(MSG* msg) {
  if (msg == nullptr) {
    return 0;
  }
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
    return OnPrvMsg(msg);
  }
  if (const long answer = m_pJig->CmdEditMsg(msg)) {
    return answer;
  }
  return IMessage::CmdEditMsg(msg);
}

long KcEdImpJigCyc::DoOnViewLButton(KcGePoint2d point) {
  KcGePoint2d at = point;
  if (!m_pOsnap->GetClickPoint(at)) {
    if (m_pDynamicTrace->IsFound()) {
      at.set(m_pDynamicTrace->GetTracePoint().x, m_pDynamicTrace->GetTracePoint().y);
    } else if (m_pPolarTrace->IsFound()) {
      at.set(m_pPolarTrace->GetPolarPoint().x, m_pPolarTrace->GetPolarPoint().y);
    } else if (m_pGridTrace->IsFound()) {
      at.set(m_pGridTrace->GetGridPoint().x, m_pGridTrace->GetGridPoint().y);
    } else if (m_pOrtho->IsActive()) {
      at = m_pOrtho->GetPoint();
    }
  }
  m_acquire.point.set(at.x, at.y, 0.0);
  if (KvDocBase* doc = GetDoc(); doc != nullptr && KvDocBase::IsLiveDoc(doc)) {
    if (KvCursorDrawManager* cursor = KvDisplay::GetCursorDrawManager(doc->DisplayHandle())) {
      cursor->SetCursorPos(static_cast<int>(at.x), static_cast<int>(at.y));
    }
  }
  m_acquire.kind = 2;
  m_acquire.view = true;
  Sample();
  return 1;
}

long KcEdImpJigCyc::OnViewMouseMoveImp(unsigned, KcGePoint2d point, bool updateLastMove) {
  // The snap point is not applied to the cursor: the marker shows it and a click takes it.
  KcEdImpJigOsnap::Result snap;
  m_pOsnap->FindSnapPoint(point, m_pSnapOffsets, m_excluded, snap);
  m_pDynamicTrace->UpdateHover(snap.id, KcGePoint3d(snap.point.x, snap.point.y, 0.0), snap.kind);
  KcGePoint2d cursor = point;
  m_pOrtho->Update(point.x, point.y, KvEditorPlatform::IsShiftDown());
  if (m_pOrtho->IsActive()) {
    cursor = m_pOrtho->GetPoint();
  }
  Track(cursor, snap.id.isNull());
  m_acquire.point.set(cursor.x, cursor.y, 0.0);
  m_acquire.kind = 1;
  m_acquire.view = true;
  KcDbDatabase* db = Database();
  KvViewData* view = ViewData();
  if (updateLastMove && db != nullptr && db->GetImp() != nullptr && view != nullptr) {
    KvDabebaseSystemVariable* vars = db->GetImp()->SysVar();
    const KcGePoint2d drawing = view->VpointToDpoint(cursor);
    vars->SetSysVar(u"LASTMOVEPOINT", KcGePoint3d(drawing.x, drawing.y, 0.0), false);
    std::int32_t status = 0;
    vars->GetSysVar(u"GETPOINTESTATUS", status);
    vars->SetSysVar(u"GETPOINTESTATUS", status & ~KvJigPointStatus::kNoLastMovePoint, false);
  }
  Sample();
  return 0;
}

void KcEdImpJigCyc::Track(KcGePoint2d& cursor, bool noSnap) {
  KvViewData* view = ViewData();
  const KcGePoint2d drawing = view != nullptr ? view->VpointToDpoint(cursor) : cursor;
  const KcGePoint3d at(drawing.x, drawing.y, 0.0);
  m_pDynamicTrace->ClearLines();
  if (KvDocBase* doc = GetDoc(); doc != nullptr && KvDocBase::IsLiveDoc(doc) && doc->DisplayHandle() != nullptr) {
    KvDisplay::GetTempDisplayObjectControl(doc->DisplayHandle())->Del(&KvTraceOsmodeObject::classKvTraceOsmodeObject);
  }
  m_pDynamicTrace->SetFound(false);
  if (noSnap && view != nullptr) {
    m_pDynamicTrace->OnMouseMove(at);
    if (m_pDynamicTrace->IsFound()) {
      cursor.set(m_pDynamicTrace->GetTracePoint().x, m_pDynamicTrace->GetTracePoint().y);
    }
  }
  m_pGridTrace->ClearLines();
  m_pGridTrace->SetFound(false);
  if (!m_pDynamicTrace->IsFound() && view != nullptr) {
    m_pGridTrace->OnMouseMove(at);
    if (m_pGridTrace->IsFound()) {
      cursor.set(m_pGridTrace->GetGridPoint().x, m_pGridTrace->GetGridPoint().y);
    }
  }
  m_pPolarTrace->ClearLines();
  m_pPolarTrace->SetFound(false);
  if (!m_pDynamicTrace->IsFound() && !m_pGridTrace->IsFound() && view != nullptr) {
    m_pPolarTrace->OnMouseMove(at);
    if (m_pPolarTrace->IsFound()) {
      cursor.set(m_pPolarTrace->GetPolarPoint().x, m_pPolarTrace->GetPolarPoint().y);
    }
  }
}

void KcEdImpJigCyc::SetExitStatus(int status) {
  m_nExitStatus = status;
  m_pJig->setExitStatus(status);
}

void KcEdImpJigCyc::UpDisplay(bool) { m_pJig->CallUpDisplay(); }

int KcEdImpJigCyc::BeginMsgCyc() {
  m_acquire.kind = 0;
  m_acquire.view = true;
  m_bCancel = false;
  m_bEnter = false;
  m_pDynamicTrace->BeginMsgCyc(GetDoc());
  m_pPolarTrace->BeginMsgCyc(GetDoc());
  m_pGridTrace->BeginMsgCyc(GetDoc());
  return 1;
}

void KcEdImpJigCyc::ClearTraceMarks() {
  KvDocBase* doc = m_pDynamicTrace->GetDoc();
  if (doc == nullptr) {
    return;
  }
  if (KvDocBase::IsLiveDoc(doc) && doc->DisplayHandle() != nullptr) {
    KvDisplay::GetTempDisplayObjectControl(doc->DisplayHandle())->Del(&KvDynamicTraceObject::classKvDynamicTraceObject);
  }
  m_pDynamicTrace->ClearLines();
  if (KvDocBase::IsLiveDoc(doc) && doc->DisplayHandle() != nullptr) {
    KvDisplay::GetTempDisplayObjectControl(doc->DisplayHandle())->Del(&KvTraceOsmodeObject::classKvTraceOsmodeObject);
  }
}

int KcEdImpJigCyc::EndMsgCyc() {
  m_pOsnap->RemoveMarks();
  ClearTraceMarks();
  if (m_pPolarTrace->GetDoc() != nullptr) {
    m_pPolarTrace->ClearLines();
  }
  if (m_pGridTrace->GetDoc() != nullptr) {
    m_pGridTrace->ClearLines();
  }
  return 1;
}

void KcEdImpJigCyc::IntelliRealZoomedEvent() {
  ClearTraceMarks();
  if (m_pPolarTrace->GetDoc() != nullptr) {
    m_pPolarTrace->ClearLines();
  }
  m_pOsnap->RemoveHints();
  if (m_pGridTrace->GetDoc() != nullptr) {
    m_pGridTrace->ClearLines();
  }
}

void KcEdImpJigCyc::DynTraceTime() { m_pDynamicTrace->ShowTraceObject(); }

int KcEdImpJigCyc::OnEnter(int value) {
  m_pJig->OnEnter(value);
  m_bEnter = true;
  m_nExitStatus = value;
  const KcEdJig::DragStatus status = Sample();
  m_bEnter = false;
  return status != KcEdJig::kNoChange ? 1 : 0;
}

int KcEdImpJigCyc::OnCancel() {
  m_bCancel = true;
  KvDocArx* doc = m_pJig->Doc();
  m_nExitStatus = doc != nullptr && doc->IsCmdCancelledForSendString() ? 5 : 1;
  const KcEdJig::DragStatus status = Sample();
  m_bCancel = false;
  return status != KcEdJig::kNoChange ? 1 : 0;
}
