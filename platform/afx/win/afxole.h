// OLE container classes: a document that owns its items, and client items that each hold one OLE object
// loaded from a storage, with the object's view interface for drawing and its cached extent. The item
// is its object's client site and view advise sink; there is no in-place activation and nothing is
// ever saved back.
#pragma once

#include "afx/core/afxcoll.h"  // POSITION
#include "afx/win/afxwin.h"

#include <ole2.h>

#include <vector>

class CDC;
class COleClientItem;
class COleDocument;

//! Initialises OLE on the calling thread once (later calls cost nothing). TRUE when OLE can be used on
//! the thread, also when it had already joined a multi-threaded apartment.
AFX_EXT_API BOOL AfxOleInit();

//! A document reduced to its modified flag: no views, no templates, no files.
class AFX_EXT_CLASS CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument();
  ~CDocument() override;

  void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
  BOOL IsModified() const { return m_bModified; }

 private:
  BOOL m_bModified = FALSE;
};

//! An item of an OLE document; deleting it takes it out of its document.
class AFX_EXT_CLASS CDocItem : public CCmdTarget {
  DECLARE_DYNAMIC(CDocItem)

 public:
  ~CDocItem() override;

  CDocument* GetDocument() const;

 protected:
  CDocItem();

  COleDocument* m_pDocument = nullptr;

  friend class COleDocument;
};

//! A document holding items; it deletes the items it still holds when it is deleted.
class AFX_EXT_CLASS COleDocument : public CDocument {
  DECLARE_DYNCREATE(COleDocument)

 public:
  COleDocument();
  ~COleDocument() override;

  //! Takes `item` out of its previous document and adds it to this one (nothing for null).
  virtual void AddItem(CDocItem* item);
  //! Takes `item` out of this document without deleting it.
  virtual void RemoveItem(CDocItem* item);
  //! The position of the first item (null for none); GetNextItem returns it and moves on.
  POSITION GetStartPosition() const;
  CDocItem* GetNextItem(POSITION& pos) const;
  //! The next item that is a client item, skipping the others; null at the end.
  COleClientItem* GetNextClientItem(POSITION& pos) const;

 private:
  std::vector<CDocItem*> m_items;
};

//! One OLE object in a document. The owner puts the lock bytes, the storage and the object (loaded
//! with this item's client site) into the public members and calls FinishCreate; from then on the item
//! draws the object and releases all three when it is released or deleted.
class AFX_EXT_CLASS COleClientItem : public CDocItem {
  DECLARE_DYNCREATE(COleClientItem)

 public:
  //! Adds the item to `container` when one is given.
  explicit COleClientItem(COleDocument* container = nullptr);
  ~COleClientItem() override;

  //! TRUE when `sc` is S_OK and the object (loaded as any interface) is an OLE object with a view:
  //! m_lpObject then holds its IOleObject and the view reports changes to this item. FALSE leaves the
  //! members for the owner (or Release) to release.
  BOOL FinishCreate(SCODE sc);
  void SetDrawAspect(DVASPECT aspect);
  DVASPECT GetDrawAspect() const { return m_nDrawAspect; }
  //! The object's extent in HIMETRIC for `aspect` (-1: the draw aspect); FALSE when it has none.
  BOOL GetCachedExtent(LPSIZE size, DVASPECT aspect = static_cast<DVASPECT>(-1));
  //! Draws the object into `bounds` (device units) of `dc` for `aspect` (-1: the draw aspect).
  BOOL Draw(CDC* dc, LPCRECT bounds, DVASPECT aspect = static_cast<DVASPECT>(-1));
  //! Detaches from the object and releases the view, the object, the storage and the lock bytes.
  void Release(OLECLOSE closeOption = OLECLOSE_NOSAVE);
  //! Release, then (with autoDelete) deletes the item, which takes it out of its document.
  void Delete(BOOL autoDelete = TRUE);
  //! The item's client site (IID_IOleClientSite or IID_IUnknown) or advise sink (IID_IAdviseSink),
  //! not add-referenced: they live as long as the item; null for other interfaces.
  LPUNKNOWN GetInterface(const IID* iid);

  LPLOCKBYTES m_lpLockBytes = nullptr;
  LPSTORAGE m_lpStorage = nullptr;
  LPOLEOBJECT m_lpObject = nullptr;
  DVASPECT m_nDrawAspect = DVASPECT_CONTENT;

 protected:
  LPVIEWOBJECT2 m_lpViewObject = nullptr;

 private:
  //! The client site the object talks to; its reference count is the item's lifetime.
  struct XOleClientSite : public IOleClientSite {
    COleClientItem* m_pItem = nullptr;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
  };
  //! Change notices of the object's view: nothing to do, the display repaints from the cache.
  struct XAdviseSink : public IAdviseSink {
    COleClientItem* m_pItem = nullptr;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void STDMETHODCALLTYPE OnDataChange(FORMATETC*, STGMEDIUM*) override {}
    void STDMETHODCALLTYPE OnViewChange(DWORD, LONG) override {}
    void STDMETHODCALLTYPE OnRename(IMoniker*) override {}
    void STDMETHODCALLTYPE OnSave() override {}
    void STDMETHODCALLTYPE OnClose() override {}
  };

  //! m_lpObject has been turned into the object's IOleObject (until then it may be any interface).
  bool m_bOleObject = false;
  XOleClientSite m_xOleClientSite;
  XAdviseSink m_xAdviseSink;
};
