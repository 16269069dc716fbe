// KvOleCntrItem: the client item OLE frames load their objects into (Windows only). It adds nothing to
// the class layer's client item; the library installs the loader that fills one when it is loaded.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/win/afxole.h"

#include <cstdint>

class KVARX52_API KvOleCntrItem : public COleClientItem {
  DECLARE_DYNCREATE(KvOleCntrItem)

 public:
  explicit KvOleCntrItem(COleDocument* container = nullptr);
  ~KvOleCntrItem() override;
};

//! Loads a frame's compound-document bytes into a new KvOleCntrItem of a new COleDocument: lock bytes
//! on a copy of the bytes in global memory, the storage on them, the object through OleLoad with the
//! item's site, set to `drawAspect`. False (nothing left behind, both outputs null) when any step fails.
KVARX52_API bool KvLoadOleFrameItem(const unsigned char* bytes, std::int32_t length, std::int32_t drawAspect,
                                    COleDocument*& document, COleClientItem*& item);
