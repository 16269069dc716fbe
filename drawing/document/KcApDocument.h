// KcApDocument: the document object the editor API hands out for a drawing; KcApDocumentImp is the
// one made for each KvDocArx. A database finds the document showing it through this object.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <memory>

class KcDbDatabase;
class KcEdInputPointManager;
class KcEdInputPointManagerImp;
class KvDocArx;

class KVARX52_API KcApDocument : public KcRxObject {
  KCRX_DECLARE_MEMBERS(KcApDocument);

 public:
  KcApDocument() = default;
  ~KcApDocument() override;
  //! The drawing's file name (empty for a new drawing).
  virtual CString fileName() const = 0;
  //! The library document this object stands for.
  virtual KvDocArx* document() const = 0;
  //! The same as document().
  KvDocArx* Doc() const { return document(); }
  //! The document's database.
  KcDbDatabase* database() const;
  //! Where monitors of the document's view input are registered.
  virtual KcEdInputPointManager* inputPointManager() const = 0;
  //! The active viewport of the document's current layout; null without a document.
  KcDbObjectId getAcitveViewportId() const;
};

class KVARX52_API KcApDocumentImp : public KcApDocument {
  KCRX_DECLARE_MEMBERS(KcApDocumentImp);

 public:
  //! Makes the document's input-point manager.
  explicit KcApDocumentImp(KvDocArx* document);
  ~KcApDocumentImp() override;
  KcApDocumentImp(const KcApDocumentImp&) = delete;
  KcApDocumentImp& operator=(const KcApDocumentImp&) = delete;
  CString fileName() const override { return m_fileName; }
  KcEdInputPointManager* inputPointManager() const override;
  //! The manager with the operations the view and the control core call.
  KcEdInputPointManagerImp* inputPointManagerImp() const { return m_pInputPointManager.get(); }
  KvDocArx* document() const override { return m_pDocument; }
  void setFileName(const CString& name) { m_fileName = name; }

 private:
  KvDocArx* m_pDocument;
  CString m_fileName;
  std::unique_ptr<KcEdInputPointManagerImp> m_pInputPointManager;
};
