// KcDbHostApplicationServices: the per-document service object through which the rest of the
// system reaches "the" drawing. It owns the document's working database and its layout manager.
// Kv::kcdbHostApplicationServices answers the services of the kernel's active document.
#pragma once

#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

class KcDbDatabase;
class KcDbLayoutManager;
class KvDocBase;

class KVARX52_API KcDbHostApplicationServices : public KcRxObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbHostApplicationServices);

  //! Builds the layout manager and a working database with the default drawing.
  KcDbHostApplicationServices();
  //! Deletes the layout manager, then the working database.
  ~KcDbHostApplicationServices() override;
  KcDbHostApplicationServices(const KcDbHostApplicationServices&) = delete;
  KcDbHostApplicationServices& operator=(const KcDbHostApplicationServices&) = delete;

  KcDbDatabase* workingDatabase() const { return m_pWorkingDatabase; }
  KcDbLayoutManager* layoutManager() const { return m_pLayoutManager; }

 private:
  KcDbDatabase* m_pWorkingDatabase = nullptr;
  KcDbLayoutManager* m_pLayoutManager = nullptr;
};

namespace Kv {
//! The services of the kernel's active document; null without an active document or when that
//! document has none.
KVARX52_API KcDbHostApplicationServices* kcdbHostApplicationServices();
//! Tells which services object belongs to `document` (null: none); the document keeps ownership.
KVARX52_API void SetDocumentHostApplicationServices(const KvDocBase* document, KcDbHostApplicationServices* services);
//! Registers the services class in the class tree.
KVARX52_API void RegisterHostApplicationServicesClasses();
}  // namespace Kv
