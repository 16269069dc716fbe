// KcEdImpJig: the drag, the sample step, the keyword list, the prompt texts and the messages that
// the message cycle passes on. The acquire operations are in KcEdImpJigAcquire.cpp, the redraw in
// KcEdImpJigDisplay.cpp.
#include "drawing/editor/KcEdImpJig.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/CCmdRunManager.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/editor/KcEdJigPopMenus.h"
#include "drawing/editor/KvEditorPlatform_p.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvSwitchGuards.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvCursorPosPrecisionMag.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvTempDisplayObject.h"
#include "kernel/core/KvViewData.h"

#include <algorithm>

namespace {

KcEdImpJig::DynInputFactory g_dynInputFactory = nullptr;

KvDocArx* ArxDocOf(KvDocBase* doc) {
  // The order of the tests matters: the pointer may outlive its document, so IsLiveDoc has to pass
  // before IsKindOf is called through it.
  return doc != nullptr && KvDocBase::IsLiveDoc(doc) && doc->IsKindOf(&KvDocArx::classKvDocArx)
             ? static_cast<KvDocArx*>(doc)
             : nullptr;
}

KvDabebaseSystemVariable* SysVarsOf(KvDocArx* doc) {
  // Each link of the chain may be missing, and callers take null as "no system variables here".
  KcDbDatabase* db = doc != nullptr ? doc->DataBase() : nullptr;
  return db != nullptr && db->GetImp() != nullptr ? db->GetImp()->SysVar() : nullptr;
}

KvViewArx* ViewArxOf(KvDocBase* doc) { return doc != nullptr ? dynamic_cast<KvViewArx*>(doc->GetView()) : nullptr; }

bool IsLayerShown(const KcDbObjectId& layer) {
  KcDbObjectPointer<KcDbLayerTableRecord> record(layer, KcDb::kForRead);
  // A layer that cannot be opened counts as not shown, and the record is read only once the open
  // has succeeded.
  return record.openStatus() == Kcad::eOk && !record->isFrozen() && !record->isOff();
}

}  // namespace

KcEdImpJig::KcEdImpJig(KcEdJig* owner)
    : m_pOwner(owner),
      m_pCyc(new KcEdImpJigCyc(this)),
      m_pCustomMenu(new KcEdJigPopMenuBarCustom(this, m_pCyc)),
      m_pOsmodeMenu(new KcEdJigRightKeyOsmodeSetPopMenu(m_pCyc)) {}

KcEdImpJig::~KcEdImpJig() {
  delete m_pCyc;
  delete m_pGraphData;
  delete m_pSpecialCursor;
  DestoryDynInput();
  delete m_pCustomMenu;
  delete m_pOsmodeMenu;
}

KcEdImpJig::DynInputFactory KcEdImpJig::SetDynInputFactory(DynInputFactory factory) {
  DynInputFactory before = g_dynInputFactory;
  g_dynInputFactory = factory;
  return before;
}

KvDocArx* KcEdImpJig::Doc() { return ArxDocOf(m_pDocument); }

KcEdJig::DragStatus KcEdImpJig::drag(const std::vector<KcGeVector3d>* snapOffsets,
                                     const KcArray<KcDbObjectId>* excludedIds, int xorDrag,
                                     KcEdJig::DynamicInputType type, KcGePoint3d* basePoint, bool useLButtonUp,
                                     bool useTouch, bool useMouse, bool doubleClickEnds, int tempOsmode) {
  KcEdJig::s_pCurrentJig = m_pOwner;
  const KcEdJig::DragStatus status = dragImp(snapOffsets, excludedIds, xorDrag, type, basePoint, useLButtonUp, useTouch,
                                             useMouse, doubleClickEnds, tempOsmode);
  KcEdJig::s_pCurrentJig = nullptr;
  return status;
}

KcEdJig::DragStatus KcEdImpJig::dragImp(const std::vector<KcGeVector3d>* snapOffsets,
                                        const KcArray<KcDbObjectId>* excludedIds, int xorDrag,
                                        KcEdJig::DynamicInputType type, KcGePoint3d* basePoint, bool useLButtonUp,
                                        bool useTouch, bool useMouse, bool doubleClickEnds, int tempOsmode) {
  m_nXor = xorDrag;
  // Preset so that a drag which ends before any sample has run reports a cancel.
  m_nLastStatus = KcEdJig::kCancel;
  KvDocBase* active = Kv::ActiveDoc();
  if (active == nullptr) {
    return KcEdJig::kCancel;
  }
  m_pDocument = active;
  m_anyText.Empty();
  // The base point is stored as LASTPOINT before the cycle and the dynamic input are set up, so
  // whatever reads the variable during the drag finds the new value.
  TakeBasePoint(basePoint);
  PrepareCycle(snapOffsets, excludedIds, tempOsmode, doubleClickEnds);
  m_pDisplay = active->DisplayHandle();
  m_pDragEntity = m_pOwner->DragEntity();
  // Leaving here needs no clean-up, because nothing has been registered with the document or the
  // display yet. Once BeginPicture has run, EndPicture has to run too: the document and the
  // display's list then hold pointers to this jig and its picture.
  if (m_pDragEntity == nullptr) {
    return KcEdJig::kNull;
  }
  TakeCurrentProperties(Doc());
  KvSetDraging dragging;
  InitDynInput(type, ViewData(), basePoint);
  BeginPicture();
  m_pSpecialCursor = new KvSpecialCursor(m_pDisplay, GetDrawCursorType());
  TakeFirstSample(useTouch, useMouse);
  // The cycle belongs to the jig and outlives this drag, so its setting is read before it is
  // replaced and is passed to EndPicture, which puts it back.
  const bool savedLButtonUp = m_pCyc->IsUseLButtonUp();
  m_pCyc->SetUseLButtonUp(useLButtonUp);
  m_pCyc->SetUseTouch(useTouch);
  m_pCyc->SetUseMouse(useMouse);
  if (KvViewArx* view = ViewArxOf(m_pDocument)) {
    view->BeginDrag(m_pCyc);
  }
  Interact();
  EndPicture(savedLButtonUp);
  return m_nLastStatus;
}

void KcEdImpJig::TakeBasePoint(const KcGePoint3d* basePoint) {
  KvDabebaseSystemVariable* vars = SysVarsOf(Doc());
  if (basePoint == nullptr || vars == nullptr) {
    return;
  }
  vars->SetSysVar(u"LASTPOINT", *basePoint, true);
  std::int32_t status = 0;
  vars->GetSysVar(u"GETPOINTESTATUS", status);
  // Only the "no last point" bit is cleared and the other status bits stay as read. InitDynInput
  // tests this bit before it trusts LASTPOINT.
  vars->SetSysVar(u"GETPOINTESTATUS", status & ~KvJigPointStatus::kNoLastPoint, true);
}

void KcEdImpJig::Interact() {
  IKvArx* arx = Kv::GetIKvArx();
  if (arx != nullptr) {
    arx->SetJigPopMenus(m_pDocument, m_pCustomMenu, m_pOsmodeMenu);
  }
  // A pending argument can finish the drag by itself. The cycle is then skipped, since it would
  // wait for input that is no longer wanted.
  const bool exit = FeedPendingArguments();
  bool hidden = false;
  if (arx != nullptr && arx->IsJigHideCursor(m_pDocument)) {
    hidden = arx->HideViewCursor(m_pDocument);
  }
  if (!exit) {
    RunCycle();
  }
  // The cycle runs modally, and the document may have been closed in the meantime, so it is
  // checked again before its cursor is touched.
  if (hidden && arx != nullptr && KvDocBase::IsLiveDoc(m_pDocument) && arx->IsJigHideCursor(m_pDocument)) {
    arx->SetViewCursor(m_pDocument, nullptr);
  }
}

void KcEdImpJig::PrepareCycle(const std::vector<KcGeVector3d>* snapOffsets, const KcArray<KcDbObjectId>* excludedIds,
                              int tempOsmode, bool doubleClickEnds) {
  m_pCyc->SetDoc(m_pDocument);
  m_pCyc->InitExSnapPos(snapOffsets, excludedIds);
  m_pCyc->getJigOsnap()->SetTempOsmode(tempOsmode);
  if ((m_nControls & KcEdJig::kKernelInputOption) != 0) {
    m_pCyc->m_nInputOption = 1;
  }
  m_pCyc->SetLButtonDblClkExit(doubleClickEnds);
}

void KcEdImpJig::TakeCurrentProperties(KvDocArx* doc) {
  KcDbDatabase* db = doc != nullptr ? doc->DataBase() : nullptr;
  if (db == nullptr) {
    return;
  }
  const KcDbObjectId layer = db->clayer();
  // With the current layer frozen, off or unreadable, the drag entity keeps the layer it has,
  // because on a hidden layer it could not be seen while dragging. The other properties are
  // applied either way.
  if (IsLayerShown(layer)) {
    m_pDragEntity->setLayer(layer, true);
  }
  m_pDragEntity->setLinetype(db->celtype(), true);
  m_pDragEntity->setLinetypeScale(db->celtscale(), true);
  m_pDragEntity->setColor(db->cecolor(), true);
  m_pDragEntity->setTextStyle(db->textstyle());
}

void KcEdImpJig::BeginPicture() {
  delete m_pGraphData;
  m_pGraphData = new KcEdJigGraphData(m_pDisplay, m_nXor);
  m_pGraphData->SetUseDashPen(m_nDashPen != 0);
  // Cleared for each drag, otherwise the acceptance that ended the previous one would end this one
  // at its first sample.
  m_bAccepted = false;
  m_pDocument->GetInteriorReactors().RegisterReactor(this);
  m_bPictureInList = false;
  // A display may have no such list. The picture then belongs to the jig alone, and
  // m_bPictureInList stays false so that EndPicture does not try to remove it.
  if (KvTempDisplayObjectControlNoBuffer* list = KvDisplay::GetTempDisplayObjectControlNoBuffer(m_pDisplay)) {
    list->Append(m_pGraphData, false);
    m_bPictureInList = true;
  }
  UpDisplay(false);
}

bool KcEdImpJig::IsPictureShown() const {
  if (m_pGraphData == nullptr || !KvDocBase::IsLiveDoc(m_pDocument) || m_pDocument->IsReleasing()) {
    return false;
  }
  if (!m_bPictureInList) {
    return true;
  }
  // m_pDisplay may point to a display that is already gone. Its address is therefore only compared
  // with those in the document's display table, and it is used for the list lookup below only
  // after a match.
  std::vector<KvDisplay*> displays;
  m_pDocument->GetDisplayTable()->GetAllDisplayHandle(displays);
  if (std::find(displays.begin(), displays.end(), m_pDisplay) == displays.end()) {
    return false;
  }
  const KvTempDisplayObjectControlNoBuffer* list = KvDisplay::GetTempDisplayObjectControlNoBuffer(m_pDisplay);
  for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
    if (list->GetAt(i) == m_pGraphData) {
      return true;
    }
  }
  return false;
}

void KcEdImpJig::TakeFirstSample(bool useTouch, bool useMouse) {
  KvCursorDrawManager* cursor = KvDisplay::GetCursorDrawManager(m_pDisplay);
  CPoint saved;
  // With a mouse and a saved cursor position, the drag starts from where the cursor already is, as
  // if it had just moved there. For touch, or without a saved position, the sampler is run
  // directly.
  if (!useTouch && useMouse && cursor != nullptr && cursor->GetBakCursorPos(saved)) {
    // The cycle takes view pixels, as a mouse message gives them.
    m_pCyc->OnViewMouseMoveImp(0, KcGePoint2d(saved.x, saved.y), false);
    return;
  }
  bool accepted = false;
  sampler(accepted);
}

bool KcEdImpJig::FeedPendingArguments() {
  CCmdRunManager* runs = ArxData::current() != nullptr ? ArxData::current()->cmdRunManager() : nullptr;
  if (runs == nullptr) {
    return false;
  }
  bool exit = false;
  // Each item is taken out of the run manager before it is sampled, so it is used up even when the
  // sampler turns it down. The items left after an accepted sample stay there for whoever asks
  // next.
  while (resbuf* item = runs->takeFeedItem()) {
    // This item ends the feed without reaching the sampler. `exit` is still false at this point,
    // so Interact goes on to the interactive cycle.
    if (item->restype == 5019) {
      break;
    }
    // The acquire operations look for the argument here, so the pointer is set only around the
    // sampler call. Left in place, it would be taken as the answer to later mouse and keyboard
    // events as well.
    m_pPending = item;
    sampler(exit);
    m_pPending = nullptr;
    if (exit) {
      break;
    }
  }
  return exit;
}

void KcEdImpJig::RunCycle() {
  IKvArx* arx = Kv::GetIKvArx();
  if (arx != nullptr && ArxData::current()->switches().m_bAutoShowCommandWindows) {
    arx->ShowCommandLine(m_pDocument, true);
  }
  // Zero means that the cycle was broken off, and the cancel then replaces whatever the last
  // sample returned.
  if (Kv::MessageCycleManager()->DoMessageCycle(m_pCyc) == 0) {
    m_nLastStatus = KcEdJig::kCancel;
  }
}

void KcEdImpJig::EndPicture(bool savedLButtonUp) {
  if (m_bPictureInList && !IsPictureShown()) {
    // The display let its temporary objects go (the document is closing): the picture went with it,
    // and the display's cursor is no longer there to restore.
    m_pGraphData = nullptr;
    m_bPictureInList = false;
    if (m_pSpecialCursor != nullptr) {
      m_pSpecialCursor->SetNoRestore();
    }
  }
  const bool live = KvDocBase::IsLiveDoc(m_pDocument);
  if (live && !(Kv::IsChromePPAPI() && !KvEditorPlatform::HasViewWindow(m_pDocument))) {
    if (IKvArx* arx = Kv::GetIKvArx()) {
      arx->ClearJigPopMenus(m_pDocument);
    }
    if (KvViewArx* view = ViewArxOf(m_pDocument)) {
      view->EndDrag();
    }
    m_pCyc->SetUseLButtonUp(savedLButtonUp);
    m_pDocument->GetInteriorReactors().RemoveReactor(this);
  }
  if (live && !m_pDocument->IsFastExit() && IsPictureShown()) {
    // The final redraw needs the picture, so it comes before the picture is taken off the list and
    // deleted.
    UpDisplay(true);
  }
  if (m_bPictureInList) {
    // The list is used without a null test because the check at the top of this method cleared the
    // flag if the picture was no longer in it. Removal has to precede the delete below, or the
    // display would keep a dangling pointer.
    KvDisplay::GetTempDisplayObjectControlNoBuffer(m_pDisplay)->Remove(m_pGraphData);
    m_bPictureInList = false;
  }
  if (KvDocArx* doc = Doc()) {
    doc->setKcEdJigExitStatus(m_nExitStatus);
  }
  // The pointers are nulled after deletion because the destructor, and BeginPicture in the case of
  // the picture, delete them again.
  delete m_pSpecialCursor;
  m_pSpecialCursor = nullptr;
  delete m_pGraphData;
  m_pGraphData = nullptr;
  DestoryDynInput();
}

KcEdJig::DragStatus KcEdImpJig::sampler(bool& accepted) {
  // The owner's sampler may call setSpecialCursorType, so the type is remembered and compared
  // afterwards; the cursor is rebuilt only on a real change.
  const std::int32_t cursorType = m_nCursorType;
  m_nLastStatus = m_pOwner->sampler();
  if (m_nCursorType != cursorType && m_pDisplay != nullptr) {
    // The old cursor goes first, so that anything it restores on destruction happens before the
    // new one is set up and cannot undo it.
    delete m_pSpecialCursor;
    m_pSpecialCursor = new KvSpecialCursor(m_pDisplay, GetDrawCursorType());
  }
  // ApplySample is asked only after a normal status. A cancel, a keyword or an unchanged value
  // leaves the picture as it was.
  if (m_nLastStatus == KcEdJig::kNormal && m_pOwner->ApplySample()) {
    UpDisplay(false);
  }
  // The flag is read after the owner's sampler, which may have set it through an acquire operation
  // or SetExitCyc.
  accepted = m_bAccepted;
  UpDynInput();
  return m_nLastStatus;
}

int KcEdImpJig::GetDrawCursorType() const {
  switch (m_nCursorType) {
    case -1:
      return KvCursorDrawManager::kCrossHairPickBox;
    case 7:
      return KvCursorDrawManager::kNoDrawnCursor;
    case 8:
      return KvCursorDrawManager::kPickBox;
    case 13:
      return KvCursorDrawManager::kRectangle;
    default:
      return KvCursorDrawManager::kCrossHair;
  }
}

void KcEdImpJig::setUseDashPen(bool on) {
  m_nDashPen = on ? 1 : 0;
  // Without a picture the setting is just kept, and BeginPicture passes it to the next one.
  if (m_pGraphData != nullptr) {
    m_pGraphData->SetUseDashPen(on);
  }
}

void KcEdImpJig::tempOSmodeSettings(long mode) {
  m_pCyc->getJigOsnap()->SetTempOsmode(static_cast<std::int32_t>(mode));
}

// --- Keywords.

void KcEdImpJig::setKeywordList(const XCHAR* list) {
  m_keywordList = list != nullptr ? CString(list) : CString();
  m_keywords.clear();
  m_labels.clear();
  if (m_keywordList.IsEmpty()) {
    return;
  }
  // Numbering starts at 1, which leaves zero and below to mean "no keyword" in getInputKeyword.
  std::int32_t next = 1;
  auto enter = [&](CString keyword, const CString& label) {
    keyword.MakeUpper();
    // A repeat still uses up a number: "YES NO YES ALL" gives YES 1, NO 2 and ALL 4, and
    // getInputKeyword(3) is empty.
    m_keywords.emplace(keyword, next++);  // a repeated keyword keeps its first number
    if (!label.IsEmpty()) {
      m_labels.emplace_back(keyword, label);
    }
  };
  std::vector<CString> items;
  const int last = m_keywordList.GetLength() - 1;
  // The bracketed form carries labels. "[Undo(U)/Close(C)]" loses its brackets and splits at the
  // slash; in "Undo(U)" the parenthesis is at index 4, so the label is "Undo" and the keyword "U".
  // The result is U 1 and C 2, with the labels "Undo" and "Close".
  if (m_keywordList[0] == u'[' && m_keywordList[last] == u']') {
    CString inner = m_keywordList;
    inner.TrimLeft(u'[');
    inner.TrimRight(u']');
    KvT::AnalyzeString(inner, CString(u"/"), items);
    for (const CString& item : items) {
      const int open = item.Find(u'(');
      // An item without a parenthesis is skipped and takes no number, so the items after it move
      // up by one.
      if (open < 0) {
        continue;
      }
      CString keyword = item.Mid(open + 1);
      keyword.TrimRight(u')');
      if (!keyword.IsEmpty()) {
        enter(keyword, item.Left(open));
      }
    }
    return;
  }
  // The plain form separates keywords by spaces and has no labels: "Yes No" gives YES 1 and NO 2,
  // and m_labels stays empty.
  KvT::AnalyzeString(m_keywordList, CString(u" "), items);
  for (const CString& item : items) {
    if (!item.IsEmpty()) {
      enter(item, CString());
    }
  }
}

CString KcEdImpJig::getInputKeyword(int number) const {
  if (number <= 0) {
    return CString();
  }
  // The map is keyed by keyword for lookup of typed text, so finding a keyword by its number means
  // walking through it.
  for (const auto& [keyword, value] : m_keywords) {
    if (value == number) {
      return keyword;
    }
  }
  return CString();
}

// --- Prompt texts.

void KcEdImpJig::Printf(CString text, int flag) {
  // Any value other than 1 queues the text together with its flag; PrintWaitPrompt prints the
  // queue later in the same order.
  if (m_nAutoErrorPrompt != 1) {
    m_waitPrompts.emplace_back(text, flag);
    return;
  }
  // The drag's document may be closed by now or not set yet, and the text then goes to the active
  // document.
  KvDocBase* doc = KvDocBase::IsLiveDoc(m_pDocument) ? m_pDocument : Kv::ActiveDoc();
  if (doc != nullptr) {
    doc->GetCmdFace()->AcutPrintfNoFormat(text.GetString(), flag);
    doc->GetCmdFace()->Notify();
  }
}

void KcEdImpJig::PrintWaitPrompt() {
  std::vector<std::pair<CString, std::int32_t>> queued;
  // The queue is emptied before printing, so a prompt queued meanwhile goes into the fresh member
  // and cannot disturb the loop.
  queued.swap(m_waitPrompts);
  const std::int32_t saved = m_nAutoErrorPrompt;
  // Printf would put each text straight back into the queue unless printing at once is switched
  // on. The caller's setting returns afterwards.
  m_nAutoErrorPrompt = 1;
  for (const auto& [text, flag] : queued) {
    Printf(text, flag);
  }
  m_nAutoErrorPrompt = saved;
}

void KcEdImpJig::ClearWaitPrompt() { m_waitPrompts.clear(); }

int KcEdImpJig::SetIsAutoErrorPrompt(int value) {
  const int before = m_nAutoErrorPrompt;
  m_nAutoErrorPrompt = value;
  return before;
}

void KcEdImpJig::PostKeyWord(CString keyword) {
  KvDocBase* doc = KvDocBase::IsLiveDoc(m_pDocument) ? m_pDocument : nullptr;
  if (doc == nullptr) {
    return;
  }
  // The text has to be on the command line before Enter arrives, because Enter is what makes the
  // cycle read it.
  doc->GetCmdFace()->SetCmdText(keyword);
  doc->GetCmdFace()->Notify();
  // The view passes keys on to the command line, and the command line hands Enter to the running
  // cycle, which reads the keyword as typed text.
  MSG down{};
  down.hwnd = KvEditorPlatform::ViewWindow(doc);
  down.message = WM_KEYDOWN;
  down.wParam = VK_RETURN;
  down.lParam = 1;
  doc->GetMessageManager()->CmdEditMsg(&down);
  MSG up = down;
  up.message = WM_KEYUP;
  up.lParam = static_cast<LPARAM>(0xC0000001u);
  // Handling the key press can run code that closes the document, so it is checked again before
  // the release is sent.
  if (KvDocBase::IsLiveDoc(doc)) {
    doc->GetMessageManager()->CmdEditMsg(&up);
  }
}

// --- Dynamic input.

void KcEdImpJig::InitDynInput(KcEdJig::DynamicInputType type, KvViewData* viewData, KcGePoint3d* basePoint) {
  // An input left from an earlier drag is unregistered and deleted first, so at most one exists
  // per jig.
  DestoryDynInput();
  if (g_dynInputFactory == nullptr) {
    return;
  }
  KcGePoint3d base;
  const KcGePoint3d* from = basePoint;
  if (from == nullptr) {
    KvDabebaseSystemVariable* vars = SysVarsOf(Doc());
    // Preset to "no last point", so a failed read of the status does not let a stale LASTPOINT in
    // as the base.
    std::int32_t status = KvJigPointStatus::kNoLastPoint;
    if (vars != nullptr && vars->GetSysVar(u"GETPOINTESTATUS", status) &&
        (status & KvJigPointStatus::kNoLastPoint) == 0 && vars->GetSysVar(u"LASTPOINT", base)) {
      // `base` is a local, so this pointer is valid only until the method returns.
      from = &base;
    }
  }
  m_pDynInput = g_dynInputFactory(type, Doc(), viewData, from, this);
  // The factory may return null, which simply means a drag without dynamic input; UpDynInput,
  // CmdEditMsg and OnEnter all test for it.
  if (m_pDynInput != nullptr && KvDocBase::IsLiveDoc(m_pDocument)) {
    m_pDocument->GetCmdFace()->GetDynamicInput()->RegInput(m_pDynInput);
  }
}

void KcEdImpJig::UpDynInput() {
  if (m_pDynInput != nullptr && m_pCyc->AcqurePoint().kind == 1) {
    m_pDynInput->UpdatePoint(CyclePointInDrawing());
  }
}

void KcEdImpJig::DestoryDynInput() {
  if (m_pDynInput == nullptr) {
    return;
  }
  // The command face keeps the registered pointer, so it is unregistered before the delete. With
  // the document gone there is no command face left to tell.
  if (KvDocBase::IsLiveDoc(m_pDocument)) {
    m_pDocument->GetCmdFace()->GetDynamicInput()->UnRegInput(m_pDynInput);
  }
  delete m_pDynInput;
  m_pDynInput = nullptr;
}

// --- Messages of the cycle and the kernel.

long KcEdImpJig::CmdEditMsg(MSG* msg) {
  if (m_pDynInput == nullptr || msg == nullptr) {
    return 0;
  }
  if ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) &&
      (msg->wParam == VK_SHIFT || msg->wParam == VK_F3 || msg->wParam == VK_F8)) {
    return 0;
  }
  return m_pDynInput->SendKeyboardMsgToInputWindow(*msg) ? 1 : 0;
}

int KcEdImpJig::OnEnter(int value) { return m_pDynInput != nullptr ? m_pDynInput->OnEnter(value) : 0; }

long KcEdImpJig::OnViewRButtonDown(unsigned, KcGePoint2d point) {
  IKvArx* arx = Kv::GetIKvArx();
  KvViewData* view = ViewData();
  if (arx == nullptr || !KvEditorPlatform::IsShiftDown()) {
    return 0;
  }
  CMenu* menu = m_pOsmodeMenu->CreatePopMenu();
  // The menu needs the click twice: in screen pixels to place it and in drawing coordinates for
  // the point it works on. Without view data the view point is passed on unconverted.
  const KcGePoint2d drawing = view != nullptr ? view->VpointToDpoint(point) : point;
  const CPoint screen = KvEditorPlatform::ViewToScreen(m_pDocument, point);
  arx->ShowJigPopMenu(m_pDocument, screen.x, screen.y, drawing.x, drawing.y, 0.0, &menu);
  return 1;
}

void KcEdImpJig::IntelliRealZoomedEvent() {
  m_pCyc->IntelliRealZoomedEvent();
  if (KvDocBase::IsLiveDoc(m_pDocument)) {
    // After the zoom the same pixel lies over another drawing point, so the unchanged cursor
    // position is sent as a move to make the drag catch up.
    m_pCyc->OnViewMouseMove(0, m_pDocument->GetCursorPosPrecisionMag()->GetCurCursorPos());
  }
}

KvViewData* KcEdImpJig::ViewData() const { return KvDisplay::GetViewData(m_pDisplay); }

KcGePoint3d KcEdImpJig::CyclePointInDrawing() const {
  const KcEdImpJigCyc::stuAcquirePoint& acquired = m_pCyc->AcqurePoint();
  // A point not marked as a view point is already in drawing coordinates, and converting it again
  // would shift it.
  if (!acquired.view) {
    return acquired.point;
  }
  // The display that the picture is drawn on decides the conversion; the jig's own display serves
  // only when there is no picture.
  KvViewData* view = m_pGraphData != nullptr ? KvDisplay::GetViewData(m_pGraphData->DisplayHandle()) : ViewData();
  return view != nullptr ? view->VpointToDpoint(acquired.point) : acquired.point;
}
