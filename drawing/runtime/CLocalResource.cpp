// CLocalResource: the resource-handle switch.
#include "drawing/runtime/CLocalResource.h"

#include "drawing/runtime/ArxModule_p.h"

#include "afx/core/afxstate.h"

CLocalResource::CLocalResource() : m_hSaved(AfxGetResourceHandle()) {
  AfxSetResourceHandle(ArxModule::resourceHandle());
}

CLocalResource::~CLocalResource() { AfxSetResourceHandle(m_hSaved); }
