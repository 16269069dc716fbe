// URLs of the internet classes: splitting a URL into service, server, object and port (AfxParseURL).
// Portable, so that the same rules hold natively and on Windows.
#pragma once

#include "afx/core/afxexport.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxwintypes.h"

typedef WORD INTERNET_PORT;  // as <wininet.h>

// Service kinds of AfxParseURL.
#define AFX_INET_SERVICE_FTP 1
#define AFX_INET_SERVICE_HTTP 3
#define AFX_INET_SERVICE_HTTPS 0x100B
#define AFX_INET_SERVICE_UNK 0x1000

// Default ports of the schemes.
#define AFX_INET_DEFAULT_FTP_PORT 21
#define AFX_INET_DEFAULT_HTTP_PORT 80
#define AFX_INET_DEFAULT_HTTPS_PORT 443

//! Splits `url` ("scheme://[user[:password]@]host[:port][/path][?query][#fragment]"): the service from
//! the scheme (ignoring case; unknown schemes give AFX_INET_SERVICE_UNK and port 0 unless one is given),
//! the host as written (a bracketed IPv6 address keeps its brackets), the object (path with query and
//! fragment, "/" for an empty path) and the port (the URL's, else the scheme's default). FALSE (service
//! AFX_INET_SERVICE_UNK, the other outputs empty or 0) for a null or empty URL, a missing or malformed
//! scheme, an empty host, a port that is not 1 to 65535 in decimal digits, and control characters or
//! spaces in the server part.
AFX_EXT_API BOOL AfxParseURL(PCXSTR url, DWORD& service, CString& server, CString& object, INTERNET_PORT& port);
