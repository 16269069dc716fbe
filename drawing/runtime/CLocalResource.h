// CLocalResource: makes the drawing library's resource handle the class layer's current one for the
// life of the object, and restores the previous handle at its end. The library's dialogs and
// resources are loaded inside such a scope.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

class KVARX52_API CLocalResource {
 public:
  CLocalResource();
  virtual ~CLocalResource();
  CLocalResource(const CLocalResource&) = delete;
  CLocalResource& operator=(const CLocalResource&) = delete;

 private:
  HINSTANCE m_hSaved;
};
