// Drawing file versions as tarvo-host names them: the version strings of the files ("AC1015") with
// their release names ("R2000") and the numbers the drawing library's save takes, and the version a
// drawing file says it has in its first bytes.
#pragma once

#include "afx/core/afxstr.h"

namespace HostVersions {

struct Version {
  const char16_t* code;     //!< "AC1015"
  const char16_t* release;  //!< "R2000"
  int number;               //!< the save's version number
};

//! The version named by its code or release name (any case); null for others.
const Version* Find(const CString& name);
//! The newest version.
const Version& Newest();
//! The newest version DWG files are written in (AC1032).
const Version& NewestDwg();
//! What the first bytes of the file at `path` say: "DWG AC1015 (R2000)", "DXF AC1009 (R12)", or
//! "unknown" (also for a file that cannot be read).
CString OfFile(const CString& path);
//! The version of the first bytes of a file (at most `length` bytes at `bytes`), as OfFile.
CString OfBytes(const char* bytes, size_t length);

}  // namespace HostVersions
