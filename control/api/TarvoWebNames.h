// The only parts of a URL or an upload label that reach a temporary file's name: an extension from a
// fixed list (a fetched drawing or picture) or a short plain one (an uploaded picture); and the host
// part of an upload address, which is all that name resolution is given. Readers of outside input;
// fuzzed.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

namespace TarvoWebNames {

//! The extension of the URL's last component (before any "?"), lower-cased, when it is "bmp", "jpg",
//! "dwf" or "png"; otherwise "~kvtmp~".
TARVO52_API CString FetchedFileExtension(const CString& url);
//! The extension of the label when it has one to eight letters or digits; empty otherwise.
TARVO52_API CString LabelExtension(const CString& label);
//! The host of an address, lower-cased: after the scheme ("http://", "https://", any "x://"), without
//! user information before "@", up to a port, a path, a query or a fragment; an IPv6 literal loses
//! its brackets. Never holds '/', '\\', ':' (outside brackets), '?', '#' or '@'.
TARVO52_API CString HostPartOf(const CString& address);

}  // namespace TarvoWebNames
