// The only parts of a URL or an upload label that reach a temporary file's name: an extension from a
// fixed list (a fetched drawing or picture) or a short plain one (an uploaded picture). Readers of
// outside input; fuzzed.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

namespace TarvoWebNames {

//! The extension of the URL's last component (before any "?"), lower-cased, when it is "bmp", "jpg",
//! "dwf" or "png"; otherwise "~kvtmp~".
TARVO52_API CString FetchedFileExtension(const CString& url);
//! The extension of the label when it has one to eight letters or digits; empty otherwise.
TARVO52_API CString LabelExtension(const CString& label);

}  // namespace TarvoWebNames
