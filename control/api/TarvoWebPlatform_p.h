// The platform halves of the web transfer: the Windows internet functions for uploads and FTP
// downloads; natively, where those do not exist, libcurl does both.
#pragma once

#include "afx/core/afxstr.h"

#include <string>

class CMyUpFile;
class KvOutTimeControl;

namespace TarvoWebPlatform {

//! Posts `bytes` as the file part of a multipart form to the request's page; true with the server's
//! body in `reply` on status 200, else false with the reason in `reply`.
bool PostFile(const CMyUpFile& request, const std::string& bytes, const CString& localFile, bool https,
              KvOutTimeControl* timeOut, CString& reply);

//! Fetches the remote file over FTP (passive, binary) into the local path, replacing it; nonzero
//! when downloaded, else 0 with the reason in `error`.
int FtpDownload(const CString& server, const CString& user, const CString& password, int port, const CString& remote,
                const CString& local, CString& error);

//! The first IPv4 address of `host` in dotted form; empty when the name does not resolve.
CString ResolveIPv4(const CString& host);

//! The shell's "open" of a file or URL (no owner window); true when the shell took it. Natively
//! there is no shell: false.
bool ShellOpen(const CString& file, int show, const CString& parameters, const CString& directory);

//! Ends the tracking of the UI kit's popup bars on the calling thread (natively there are none).
void EndPopupTracking();

}  // namespace TarvoWebPlatform
