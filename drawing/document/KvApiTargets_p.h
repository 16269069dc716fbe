// How the global functions find what they act on: a null document argument means the active
// library document, a null database argument that document's database.
#pragma once

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"

namespace kvapi {

//! The working database of the active document's services, or null.
inline KcDbDatabase* activeDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

inline KcDbDatabase* resolveDatabase(KcDbDatabase* database) { return database ? database : activeDatabase(); }

//! The library document of `document`, or of the active document when it is null.
inline KvDocArx* resolveDocument(KcApDocument* document) {
  if (document) {
    return document->document();
  }
  KvDocArx* active = KvDocArx::FromDatabase(activeDatabase());
  return active && active == Kv::ActiveDoc() ? active : nullptr;
}

}  // namespace kvapi
