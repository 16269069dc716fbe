// The global functions through which the library and plug-ins register, remove and find run-time
// classes, and reach the system registry.
#pragma once

#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>

class KcRxDictionary;

namespace Kv {

//! A plug-in class: file version 500, version 201, proxy flags 3071, not a system class, marks
//! drawings modified, no file id. Null when the parent is not registered.
KVARX52_API KcRxClass* newKcRxClass(const CString& name, const CString& parentName, KcRxCreateFunc creator,
                                    PCXSTR dxfName, PCXSTR appName);
//! The same with the three numbers given.
KVARX52_API KcRxClass* newKcRxClass(const CString& name, const CString& parentName, std::int32_t fileVar,
                                    std::int32_t var, std::int32_t proxyFlags, KcRxCreateFunc creator, PCXSTR dxfName,
                                    PCXSTR appName);
//! A library class with its set-modify flag and file id.
KVARX52_API KcRxClass* innerNewKcRxClass(const CString& name, const CString& parentName, KcRxCreateFunc creator,
                                         PCXSTR dxfName, bool setModifyFlag, std::int16_t fileId, PCXSTR appName);
//! Removes the class with its subclasses; `cls` becomes null when something was removed.
KVARX52_API void deleteKcRxClass(const KcRxClass*& cls);
//! The class registered under exactly this name, or null.
KVARX52_API KcRxClass* ClassDictionaryAt(const CString& name);
//! The class entered under this file id (ids above 0 only), or null.
KVARX52_API KcRxClass* ClassDictionaryAt(std::int16_t fileId);
//! The system registry; null before the library's initialisation has made it.
KVARX52_API KcRxDictionary* kcrxSysRegistry();

}  // namespace Kv
