// ResolveHostAddress: the numeric IPv4 address of an upload address's host, for the upload's one
// retry by address when the upload by name failed.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

//! The dotted IPv4 address of the host of `address` (scheme "http://" or "https://", host, optional
//! port and path) in `result`; true when it resolved. An empty address or host, or a name that does
//! not resolve, is false and leaves `result` as it was.
TARVO52_API bool ResolveHostAddress(CString address, CString& result);
