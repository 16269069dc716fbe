// Web paths wherever the control takes a file: an HTTP, HTTPS or FTP path is fetched into a
// temporary file that the control names itself (in the system's temporary folder, never the current
// directory); a guard object removes that file again when it is no longer needed.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"

class COcxDlg;

namespace KvWebFiles {

//! Whether `path` holds "http://", "ftp://" or "https://"; with `anyCase` the scheme may be written in
//! any letter case.
TARVO52_API bool IsWebPath(const CString& path, bool anyCase);

//! Whether `url` may use the control's FTP settings: its scheme is "ftp" (at its start, in any letter
//! case), its host is `host` (written alone or with `port`, no user part) and it names a file, whose
//! path from the first '/' after the host goes to `remote`. Any other URL gets no stored credentials.
TARVO52_API bool IsStoredFtpUrl(const CString& url, const CString& host, int port, CString& remote);

//! Whether the scheme at the start of `url` is "ftp", in any letter case.
TARVO52_API bool HasFtpScheme(const CString& url);

//! Fetches `url` into the file `localPath` (over HTTP or HTTPS, or FTP with the control's FTP
//! settings, for its own host only); false with the reason in `error` (when given) on failure.
TARVO52_API bool GetWebFile(CString* error, const CString& url, const CString& localPath, bool showProgress);

//! A new name in the temporary folder, "<folder><year><month><day><minute><second>-<n>[.<ext>]" with
//! the first n no file has. The name is reserved at once by an empty file made exclusively (nothing at
//! the name before, a link included, is written through), so that two names asked for in the same
//! second differ; "" when no file can be made.
TARVO52_API CString MakeUniqueTmpFileName(const XCHAR* extension);

//! `path` itself when it is empty or no web path; otherwise the temporary file it was fetched into
//! (`isTemporary` true; a picture keeps its extension), or an empty text when the fetch failed.
TARVO52_API CString GetLocalFileFromPath(const CString& path, bool& isTemporary, bool showProgress);

//! Fetches the web path `url` (scheme in lower case) into `localPath`, which gets a temporary name
//! when empty; false for no web path or a failed fetch (a temporary name is then removed again and
//! `localPath` stays empty).
TARVO52_API bool DownLoadWebFile(const CString& url, CString& localPath, bool showProgress);

//! Opens the drawing `path` in the control's document; a web path is fetched into a temporary file
//! first, which is removed after a successful read, and becomes the document's file name.
TARVO52_API bool OpenWebDwgFile(CString* error, const CString& path, COcxDlg* control);

}  // namespace KvWebFiles

//! A local file for a path: a web path is fetched into a temporary file that the guard removes.
class TARVO52_API CDownLoadToTempFile {
 public:
  CDownLoadToTempFile(const CString& path, bool showProgress);
  //! Removes the temporary file.
  ~CDownLoadToTempFile();
  CDownLoadToTempFile(const CDownLoadToTempFile&) = delete;
  CDownLoadToTempFile& operator=(const CDownLoadToTempFile&) = delete;

  //! The local file; empty when the fetch failed.
  const CString& GetFileName() const { return m_path; }
  bool IsTemporary() const { return m_bOwnsFile; }

 private:
  CString m_path;
  bool m_bOwnsFile = false;
};
