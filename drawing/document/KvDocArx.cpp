// KvDocArx: the drawing library's document, and CKvKcedInitGet.
#include "drawing/document/KvDocArx.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvIdAccess.h"
#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvEntityDisplayDataControl.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/CCmdRun.h"
#include "drawing/editor/KcWaitMsgProcStrategy.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "base/KV_CHILDCLASSINIT.h"
#include "base/KV_CLASSINIT.h"

#include <algorithm>
#include <memory>
#include <vector>

KvDynCreate KvDocArx::classKvDocArx = {"KvDocArx", sizeof(KvDocArx), nullptr, &KvDocBase::classKvDocBase,
                                       nullptr,    nullptr,          nullptr, nullptr};
static KV_CLASSINIT gInitDocArx(&KvDocArx::classKvDocArx);
static KV_CHILDCLASSINIT gChildDocArx(&KvDocArx::classKvDocArx, &KvDocBase::classKvDocBase);

namespace {

//! Never destroyed: a document kept in a static of its own is destroyed at exit after this list would be.
std::vector<KvDocArx*>& liveDocuments() {
  static auto* docs = new std::vector<KvDocArx*>();
  return *docs;
}

//! The display of the document showing `database` and its current layout's block record.
bool findDocumentDisplay(KcDbDatabase* database, KvDocumentDisplay& out) {
  KvDocArx* doc = KvDocArx::FromDatabase(database);
  if (!doc) {
    return false;
  }
  out.display = doc->DisplayHandle();
  out.document = doc;
  out.currentSpace = doc->GetCurLayoutBlockTableRecordId();
  return true;
}

//! A layout read in place through its id (closed: marked open for read for the scope).
class LayoutRead {
 public:
  explicit LayoutRead(const KcDbObjectId& id) : m_read(id) {}
  KcDbLayout* layout() const { return m_read.object() ? KcDbLayout::cast(m_read.object()) : nullptr; }

 private:
  KvInPlaceRead m_read;
};

bool g_makingModelComponent = false;

//! The first layout of the layout dictionary, in entry order, named as the model space is named.
KcDbObjectId modelLayoutId(KcDbDatabase* db) {
  KcDbObjectPointer<KcDbDictionary> layouts(db->layoutDictionaryId(), KcDb::kForRead);
  if (layouts.openStatus() != Kcad::eOk) {
    return KcDbObjectId();
  }
  std::unique_ptr<KcDbDictionaryIterator> it(layouts->newIterator());
  for (; it && !it->done(); it->next()) {
    KcDbObjectPointer<KcDbLayout> layout(it->objectId(), KcDb::kForRead);
    const XCHAR* name = nullptr;
    if (layout.openStatus() == Kcad::eOk && layout->getLayoutName(name) == Kcad::eOk &&
        KcDbLayoutImp::IsModelSpaceName(name)) {
      return it->objectId();
    }
  }
  return KcDbObjectId();
}

//! The view a document is made with: the one given, or a new view window of its own.
KvViewBase* viewFor(KvViewBase* given) { return given ? given : new KvViewArx; }

//! The message strategies a document is made with: the ones given, or the command line's own.
IMessagePorc* waitingFor(IMessagePorc* given) { return given ? given : new KcWaitMsgProcStrategy; }
IMessagePorc* runningFor(IMessagePorc* given) { return given ? given : new KcRuningMsgProcStrategy; }

}  // namespace

KvDocArx::KvDocArx(KvViewBase* view, IMessagePorc* waiting, IMessagePorc* running)
    : KvDocBase(waitingFor(waiting), runningFor(running), viewFor(view)),
      m_pServices(new KcDbHostApplicationServices),
      m_pApDocument(new KcApDocumentImp(this)) {
  if (!view) {
    m_pOwnView = static_cast<KvViewArx*>(GetView());
  }
  m_pCmdRun = new CCmdRun(this);
  if (KcDbDatabase* db = DataBase()) {
    db->GetImp()->SetDocument(m_pApDocument);
  }
  Kv::SetDocumentHostApplicationServices(this, m_pServices);
  liveDocuments().push_back(this);
  KvEntityDisplayDataControl::SetDocumentDisplayFinder(&findDocumentDisplay);
}

KvDocArx::~KvDocArx() {
  std::vector<KvDocArx*>& docs = liveDocuments();
  docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
  Kv::SetDocumentHostApplicationServices(this, nullptr);
  // The layouts' displays belong to the display table: they go before the database that the
  // components of its layouts live in.
  if (KvDispalyTable* table = GetDisplayTable()) {
    table->RemoveAll();
  }
  if (KcDbDatabase* db = DataBase()) {
    db->GetImp()->SetDocument(nullptr);
  }
  delete m_pCmdRun;
  m_pCmdRun = nullptr;
  delete m_pServices;
  delete m_pApDocument;
  // The own view goes last: its window may still paint the displays until here.
  if (m_pOwnView) {
    DetachView(m_pOwnView);
    m_pOwnView->SetDocBase(nullptr);
    m_pOwnView->DestroyViewWindow();
    delete m_pOwnView;
    m_pOwnView = nullptr;
  }
}

KvDynCreate* KvDocArx::GetRuntimeClass() const { return &classKvDocArx; }

KvDocArx* KvDocArx::FromDatabase(const KcDbDatabase* database) {
  if (!database) {
    return nullptr;
  }
  for (KvDocArx* doc : liveDocuments()) {
    if (doc->DataBase() == database) {
      return doc;
    }
  }
  return nullptr;
}

CString KvDocArx::FileName() const { return m_pApDocument->fileName(); }

void KvDocArx::SetFileName(const CString& name) { m_pApDocument->setFileName(name); }

KcDbDatabase* KvDocArx::DataBase() const { return m_pServices ? m_pServices->workingDatabase() : nullptr; }

KcApDocument* KvDocArx::KcApDoc() const { return m_pApDocument; }

KcDbObjectId KvDocArx::GetCurLayoutId() const {
  KcDbDatabase* db = DataBase();
  KvDabebaseSystemVariable* vars = db ? db->GetImp()->SysVar() : nullptr;
  return vars ? vars->GetCurLayoutId() : KcDbObjectId::kNull;
}

KvLayoutViewportComponent* KvDocArx::GetViewprotComponent() const {
  return KcDbLayoutImp::GetViewprotComponent(GetCurLayoutId());
}

KcDbObjectId KvDocArx::GetAcitveViewportId() const {
  KvLayoutViewportComponent* component = GetViewprotComponent();
  return component ? component->ActiveViewRecordId() : KcDbObjectId::kNull;
}

KcDbObjectId KvDocArx::GetCurLayoutBlockTableRecordId() const {
  LayoutRead read(GetCurLayoutId());
  return read.layout() ? read.layout()->getBlockTableRecordId() : KcDbObjectId::kNull;
}

bool KvDocArx::IsModelSpace() const {
  LayoutRead read(GetCurLayoutId());
  return !read.layout() || read.layout()->GetLayoutImp()->IsModelSpace();
}

KvLayoutViewportComponent* KvDocArx::GetModelSpaceViewprotComponent() const {
  KcDbDatabase* db = DataBase();
  if (!db) {
    return nullptr;
  }
  const KcDbObjectId layoutId = modelLayoutId(db);
  LayoutRead read(layoutId);
  if (!read.layout() || !KvIdAccess::linkedObject(layoutId)) {
    return nullptr;
  }
  KcDbLayoutImp* imp = read.layout()->GetLayoutImp();
  if (g_makingModelComponent) {
    return nullptr;
  }
  g_makingModelComponent = true;
  KvLayoutViewportComponent* component = imp->GetViewprotComponent();
  g_makingModelComponent = false;
  return component;
}

bool KvDocArx::CreateLayoutDisplay() {
  KvLayoutViewportComponent* component = GetViewprotComponent();
  if (!component) {
    return false;
  }
  component->CreateDisplayHandle();
  KvDisplay* display = component->DisplayHandle();
  if (!display) {
    return false;
  }
  GetDisplayTable()->SetCurDisplayData(display);
  // A display made after the view's window took its size (a drawing read brings new layouts, and
  // with them new displays) starts one pixel wide: it takes the window's size now, or the zoom that
  // follows fits the drawing into that pixel and the first paint shows next to nothing until the
  // window is resized.
  KvViewBase* view = GetView();
  KvViewData* data = KvDisplay::GetViewData(display);
  if (view && data && view->GetClientWidth() > 0 && view->GetClientHeight() > 0 &&
      (data->GetVxlong() != view->GetClientWidth() || data->GetVylong() != view->GetClientHeight())) {
    data->SetViewSize(view->GetClientWidth(), view->GetClientHeight(), true);
  }
  return true;
}

int KvDocArx::CreateView(const RECT& rect, CWnd* parent, unsigned id) {
  KvViewBase* view = GetView();
  if (!view || !view->Create(rect, parent, id)) {
    return 0;
  }
  CreateLayoutDisplay();
  // The settings a host gave the view before it had a display.
  if (auto* own = dynamic_cast<KvViewArx*>(view)) {
    own->ApplySettings(DisplayHandle());
  }
  return 1;
}

int KvDocArx::KcedInitGet(int flags, const XCHAR* keywords, int value1, int value2) {
  m_nPromptFlags = flags;
  m_nPromptValue1 = value1;
  m_nPromptValue2 = value2;
  m_keywords.Empty();
  m_input.Empty();
  if (keywords) {
    m_keywords = keywords;
  }
  return KvRb::kRtNorm;
}

CString KvDocArx::KcedGetInput() {
  CString out = m_input;
  m_input.Empty();
  return out;
}

int KvDocArx::KcedSSGetKwordCallbackPtr(KvSSKwordCallback callback) {
  m_pKwordCallback = callback;
  return KvRb::kRtNorm;
}

int KvDocArx::KcedSSGetHighlightFunPtr(KvSSHighlightFun function, void* data) {
  m_pHighlightFun = function;
  m_pHighlightData = data;
  return KvRb::kRtNorm;
}

CKvKcedInitGet::CKvKcedInitGet(KvDocArx* document) : m_pDocument(document) {
  if (!m_pDocument) {
    KvDocBase* active = Kv::ActiveDoc();
    for (KvDocArx* doc : liveDocuments()) {
      if (doc == active) {
        m_pDocument = doc;
      }
    }
  }
  if (!m_pDocument) {
    return;
  }
  m_pDocument->m_input.Empty();
  m_nFlags = m_pDocument->m_nPromptFlags;
  m_keywords = m_pDocument->m_keywords;
  m_pKwordCallback = m_pDocument->m_pKwordCallback;
  m_pHighlightFun = m_pDocument->m_pHighlightFun;
  m_pHighlightData = m_pDocument->m_pHighlightData;
  m_nValue1 = m_pDocument->m_nPromptValue1;
  m_nValue2 = m_pDocument->m_nPromptValue2;
}

CKvKcedInitGet::~CKvKcedInitGet() {
  if (!m_pDocument) {
    return;
  }
  m_pDocument->m_nPromptFlags = 512;
  m_pDocument->m_keywords.Empty();
  m_pDocument->m_pKwordCallback = nullptr;
  m_pDocument->m_pHighlightFun = nullptr;
  m_pDocument->m_pHighlightData = nullptr;
  m_pDocument->m_nPromptValue1 = 0;
  m_pDocument->m_nPromptValue2 = 0;
}

int CKvKcedInitGet::GetKcEdJigUserInputControls() const {
  int controls = (m_nFlags & 0x1) == 0 ? 0x2 : 0;
  if (m_nFlags & 0x2) {
    controls |= 0x20;
  }
  if (m_nFlags & 0x4) {
    controls |= 0x40;
  }
  return controls;
}

void CKvKcedInitGet::SetInputString(const CString& text) {
  if (m_pDocument) {
    m_pDocument->m_input = text;
  }
}

CString CKvKcedInitGet::GetInputString() const { return m_pDocument ? m_pDocument->m_input : CString(); }

int CKvKcedInitGet::GetDynInputType() const {
  if (m_nFlags & 0x400) {
    return 2;
  }
  if (m_nFlags & 0x800) {
    return 3;
  }
  if (m_nFlags & 0x1000) {
    return 4;
  }
  return 0;
}
