// KcApDocManagerImp: the document manager of the process, made with the library data when the
// library is loaded and reached through Kv::kcDocManagerImp. It answers for the library documents
// that the display kernel keeps; the editor's document events come with the editor.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

class KcApDocument;
class KvDocArx;

class KVARX52_API KcApDocManagerImp {
 public:
  KcApDocManagerImp() = default;
  virtual ~KcApDocManagerImp();
  KcApDocManagerImp(const KcApDocManagerImp&) = delete;
  KcApDocManagerImp& operator=(const KcApDocManagerImp&) = delete;

  //! The kernel's active document when it is a library document; null otherwise.
  KvDocArx* curArxDocument() const;
  //! The application document of curArxDocument; null without one.
  KcApDocument* curDocument() const;
  //! Kept for callers that bracket resource use; nothing to do, the library finds its own resources.
  void pushKcadResourceHandle() {}
};
