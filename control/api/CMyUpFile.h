// CMyUpFile: one file upload to a web page, as a multipart form post. Servers beginning with "https",
// and every server while the libcurl switch is on, are served by libcurl (CMyUpFileCURL); the rest by
// the Windows internet functions (natively, where those do not exist, libcurl serves every upload).
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

class KvOutTimeControl;

class TARVO52_API CMyUpFile {
 public:
  virtual ~CMyUpFile();

  //! The server address, with its scheme ("http://host").
  CString m_server;
  //! The receiving page's path, appended to the server address ("/upload.aspx").
  CString m_page;
  //! libcurl: the "tag" of the JSON data field; otherwise the file name sent (default: the local path).
  CString m_fileLabel;
  //! Decimal text; empty or "80" means no explicit port.
  CString m_port;
  //! libcurl: the "component" of the JSON data field; otherwise the file's form-field name (default "file").
  CString m_fieldLabel;
  //! libcurl: a dotted IPv4 address to reach the server's host at, the URL and so the certificate's
  //! name check keeping the host name; empty: the name is resolved as usual.
  CString m_hostAddress;

  //! "<server>:<port><page>" with a port other than 80, else "<server><page>".
  CString BuildUrl() const;
  //! "<host>:<port>:<host address>" for the URL's host and port (443 for "https", else 80, unless
  //! the URL names one); empty without a host address or host.
  CString ResolveEntry() const;
  //! {"component":"<field label>","tag":"<file label>"}, the values escaped as JSON strings.
  CString CurlDataText() const;
  //! Whether `server` goes through libcurl (it begins with "https" in any case, or the switch is on).
  static bool UsesCurl(const CString& server);

  //! Uploads the local file; 1 when the server took it. The reply is the server's answer (libcurl: a
  //! JSON text with "curlecode" and "rsp") or the reason of the failure. `timeOut` (may be null) limits
  //! the sending of the Windows transport.
  static int Upload(CString& reply, const CMyUpFile& request, const CString& localFile, bool https,
                    KvOutTimeControl* timeOut);
};
