// OLE container classes: documents and their items, client items over a loaded OLE object (site,
// view advise, cached extent, drawing, release), and OLE start-up per thread.
#include "afx/win/afxole.h"

#include "afx/win/afxgdi.h"

#include <algorithm>
#include <cstdint>

BOOL AfxOleInit() {
  // OleInitialize counts per thread; one successful call per thread is kept for the thread's life.
  thread_local bool initialised = false;
  if (initialised) {
    return TRUE;
  }
  const HRESULT hr = ::OleInitialize(nullptr);
  if (hr == RPC_E_CHANGED_MODE) {
    return TRUE;  // the thread is in a multi-threaded apartment: COM works, OLE's window parts do not
  }
  if (FAILED(hr)) {
    return FALSE;
  }
  initialised = true;
  return TRUE;
}

// --- CDocument, CDocItem, COleDocument.

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;
CDocument::~CDocument() = default;

IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)

CDocItem::CDocItem() = default;

CDocItem::~CDocItem() {
  if (m_pDocument) {
    m_pDocument->RemoveItem(this);
  }
}

CDocument* CDocItem::GetDocument() const { return m_pDocument; }

IMPLEMENT_DYNCREATE(COleDocument, CDocument)

COleDocument::COleDocument() = default;

COleDocument::~COleDocument() {
  // Each item takes itself out of the list as it goes.
  while (!m_items.empty()) {
    CDocItem* item = m_items.back();
    if (auto* client = dynamic_cast<COleClientItem*>(item)) {
      client->Delete(TRUE);
    } else {
      delete item;
    }
  }
}

void COleDocument::AddItem(CDocItem* item) {
  if (!item || item->m_pDocument == this) {
    return;
  }
  if (item->m_pDocument) {
    item->m_pDocument->RemoveItem(item);
  }
  m_items.push_back(item);
  item->m_pDocument = this;
}

void COleDocument::RemoveItem(CDocItem* item) {
  auto it = std::find(m_items.begin(), m_items.end(), item);
  if (it == m_items.end()) {
    return;
  }
  m_items.erase(it);
  item->m_pDocument = nullptr;
}

namespace {

// A position is the index of the next item plus one, so that null ends the walk.
POSITION PositionOf(std::size_t index) { return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(index + 1)); }

std::size_t IndexOf(POSITION pos) { return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(pos)) - 1; }

}  // namespace

POSITION COleDocument::GetStartPosition() const { return m_items.empty() ? nullptr : PositionOf(0); }

CDocItem* COleDocument::GetNextItem(POSITION& pos) const {
  if (!pos) {
    return nullptr;
  }
  const std::size_t index = IndexOf(pos);
  if (index >= m_items.size()) {
    pos = nullptr;
    return nullptr;
  }
  pos = index + 1 < m_items.size() ? PositionOf(index + 1) : nullptr;
  return m_items[index];
}

COleClientItem* COleDocument::GetNextClientItem(POSITION& pos) const {
  while (pos) {
    if (auto* client = dynamic_cast<COleClientItem*>(GetNextItem(pos))) {
      return client;
    }
  }
  return nullptr;
}

// --- COleClientItem.

IMPLEMENT_DYNCREATE(COleClientItem, CDocItem)

COleClientItem::COleClientItem(COleDocument* container) {
  m_xOleClientSite.m_pItem = this;
  m_xAdviseSink.m_pItem = this;
  if (container) {
    container->AddItem(this);
  }
}

COleClientItem::~COleClientItem() { Release(); }

HRESULT STDMETHODCALLTYPE COleClientItem::XOleClientSite::QueryInterface(REFIID iid, void** out) {
  if (!out) {
    return E_POINTER;
  }
  *out = m_pItem->GetInterface(&iid);
  return *out ? S_OK : E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE COleClientItem::XOleClientSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) {
    *moniker = nullptr;
  }
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COleClientItem::XOleClientSite::GetContainer(IOleContainer** container) {
  if (container) {
    *container = nullptr;
  }
  return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE COleClientItem::XAdviseSink::QueryInterface(REFIID iid, void** out) {
  if (!out) {
    return E_POINTER;
  }
  *out = m_pItem->GetInterface(&iid);
  return *out ? S_OK : E_NOINTERFACE;
}

LPUNKNOWN COleClientItem::GetInterface(const IID* iid) {
  if (!iid) {
    return nullptr;
  }
  if (IsEqualIID(*iid, IID_IUnknown) || IsEqualIID(*iid, IID_IOleClientSite)) {
    return &m_xOleClientSite;
  }
  if (IsEqualIID(*iid, IID_IAdviseSink)) {
    return &m_xAdviseSink;
  }
  return nullptr;
}

BOOL COleClientItem::FinishCreate(SCODE sc) {
  if (sc != S_OK || !m_lpObject) {
    return FALSE;
  }
  if (!m_bOleObject) {
    // The object arrives as whatever interface it was loaded for: from here on it is its IOleObject.
    IOleObject* object = nullptr;
    if (FAILED(m_lpObject->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object))) || !object) {
      return FALSE;
    }
    m_lpObject->Release();
    m_lpObject = object;
    m_bOleObject = true;
  }
  if (!m_lpViewObject &&
      FAILED(m_lpObject->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&m_lpViewObject)))) {
    m_lpViewObject = nullptr;
    return FALSE;
  }
  m_lpViewObject->SetAdvise(m_nDrawAspect, 0, &m_xAdviseSink);
  return TRUE;
}

void COleClientItem::SetDrawAspect(DVASPECT aspect) {
  m_nDrawAspect = aspect;
  if (m_lpViewObject) {
    m_lpViewObject->SetAdvise(aspect, 0, &m_xAdviseSink);
  }
}

BOOL COleClientItem::GetCachedExtent(LPSIZE size, DVASPECT aspect) {
  if (!size || !m_lpViewObject) {
    return FALSE;
  }
  if (aspect == static_cast<DVASPECT>(-1)) {
    aspect = m_nDrawAspect;
  }
  SIZEL extent{0, 0};
  if (m_lpViewObject->GetExtent(aspect, -1, nullptr, &extent) != S_OK) {
    return FALSE;
  }
  size->cx = extent.cx;
  size->cy = extent.cy;
  return TRUE;
}

BOOL COleClientItem::Draw(CDC* dc, LPCRECT bounds, DVASPECT aspect) {
  if (!dc || !dc->GetSafeHdc() || !bounds || !m_lpViewObject) {
    return FALSE;
  }
  if (aspect == static_cast<DVASPECT>(-1)) {
    aspect = m_nDrawAspect;
  }
  const RECTL box{bounds->left, bounds->top, bounds->right, bounds->bottom};
  // The view draws from the object's cached presentation, without running its server.
  return SUCCEEDED(
             m_lpViewObject->Draw(aspect, -1, nullptr, nullptr, nullptr, dc->GetSafeHdc(), &box, nullptr, nullptr, 0))
             ? TRUE
             : FALSE;
}

void COleClientItem::Release(OLECLOSE closeOption) {
  if (m_lpViewObject) {
    m_lpViewObject->SetAdvise(m_nDrawAspect, 0, nullptr);
    m_lpViewObject->Release();
    m_lpViewObject = nullptr;
  }
  if (m_lpObject) {
    if (m_bOleObject) {
      m_lpObject->Close(static_cast<DWORD>(closeOption));
      // The object must not call back into an item that is going away.
      m_lpObject->SetClientSite(nullptr);
    }
    m_lpObject->Release();  // an IUnknown method, whatever interface the pointer holds
    m_lpObject = nullptr;
  }
  m_bOleObject = false;
  if (m_lpStorage) {
    m_lpStorage->Release();
    m_lpStorage = nullptr;
  }
  if (m_lpLockBytes) {
    m_lpLockBytes->Release();
    m_lpLockBytes = nullptr;
  }
}

void COleClientItem::Delete(BOOL autoDelete) {
  Release();
  if (autoDelete) {
    delete this;
  }
}
