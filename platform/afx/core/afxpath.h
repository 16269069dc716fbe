// Path spelling: callers build and split paths with backslashes. Every function of this layer that
// touches the file system maps a path with ToNativePath before the OS call and returns paths through
// FromNativePath. Natively '\' <-> '/'; on Windows both are the identity. Drive letters are not mapped.
#pragma once

#include "afx/core/afx.h"

namespace afx {

KVAFX52_API CString ToNativePath(const CString& path);
KVAFX52_API CString FromNativePath(const CString& path);

}  // namespace afx
