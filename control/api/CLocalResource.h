// CLocalResource: makes the control core's resources (its dialogs, menus, bitmaps and cursors) the
// current resources of the class layer for the life of the object; the previous ones come back when
// it goes. Handlers that load a resource of this library hold one.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxwintypes.h"

class TARVO52_API CLocalResource {
 public:
  CLocalResource();
  virtual ~CLocalResource();
  CLocalResource(const CLocalResource&) = delete;
  CLocalResource& operator=(const CLocalResource&) = delete;

 private:
  HINSTANCE m_saved;
};
