// CLocalResource: the control core's resources current for a scope.
#include "control/api/CLocalResource.h"

#include "control/api/TarvoCorePlatform_p.h"

#include "afx/core/afxstate.h"

CLocalResource::CLocalResource() : m_saved(AfxGetResourceHandle()) {
  AfxSetResourceHandle(TarvoCorePlatform::ResourceModule());
}

CLocalResource::~CLocalResource() { AfxSetResourceHandle(m_saved); }
