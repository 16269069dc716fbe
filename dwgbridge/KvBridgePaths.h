// Joining names taken from a drawing (font files, external references) into local paths and download
// addresses. A drawing is outside input: a name that would climb out of the folder it is joined to
// (a ".." part, a rooted name, a drive letter, an address) is refused, so a drawing can neither make
// the bridge open nor fetch into any file but one inside the folder it names.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afx.h"
#include "kit/OdString.h"

namespace KvBridgePaths {

//! True when `name` is a relative name that stays inside the folder it is joined to: not empty, no
//! ".." part, no leading separator, no ':' (drive letters and addresses).
KVDWG52_API bool StaysInFolder(const CString& name);
//! "folder\name" (slashes of the name become backslashes); empty when the name does not stay inside.
KVDWG52_API CString JoinInFolder(const CString& folder, const CString& name);
//! "base/name" (backslashes of the name become slashes); empty when the name does not stay inside.
KVDWG52_API CString JoinAddress(const CString& base, const CString& name);
//! The part after the last backslash or slash.
KVDWG52_API CString FileNameOf(const CString& path);
//! The part before the last backslash or slash, in backslash spelling; empty when there is none.
KVDWG52_API CString FolderOf(const CString& path);
//! A program path (backslash spelling) as the kit's file services take it: the system's spelling.
KVDWG52_API OdString KitPath(const CString& path);
//! A path the kit gave back, in the program's spelling.
KVDWG52_API CString ProgramPath(const OdString& path);
//! The last four characters, upper-cased (".DWG"); the whole name when shorter.
KVDWG52_API CString UpperExtension4(const CString& name);

//! True when a path taken from a drawing may be opened or probed: a local path always, a network path
//! (web, "file:" or UNC in any spelling, see KvT::IsNetworkPath) only when the host allows drawings to
//! reach the network (Kv::setOpenNetworkFile, off by default).
KVDWG52_API bool MayOpenFromDrawing(const CString& path);

//! True when the last four characters of `path` are ".dwg" or ".dxf" in any case: the files whose
//! thumbnail the bridge reads.
KVDWG52_API bool HasPreviewExtension(const CString& path);

}  // namespace KvBridgePaths
