// KcApDocument: the document object the editor API hands out for a drawing; KcApDocumentImp is the
// one made for each KvDocArx. A database finds the document showing it through this object.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

class KcDbDatabase;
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
  //! The active viewport of the document's current layout; null without a document.
  KcDbObjectId getAcitveViewportId() const;
};

class KVARX52_API KcApDocumentImp : public KcApDocument {
  KCRX_DECLARE_MEMBERS(KcApDocumentImp);

 public:
  explicit KcApDocumentImp(KvDocArx* document) : m_pDocument(document) {}
  CString fileName() const override { return m_fileName; }
  KvDocArx* document() const override { return m_pDocument; }
  void setFileName(const CString& name) { m_fileName = name; }

 private:
  KvDocArx* m_pDocument;
  CString m_fileName;
};
