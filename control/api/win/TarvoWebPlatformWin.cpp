// The web transfer over the Windows internet functions: the multipart upload and the FTP download.
// The FTP user name and password go to the connection only, never into a message or the debug output.
#include "control/api/TarvoWebPlatform_p.h"

#include "control/api/CMyUpFile.h"
#include "control/window/CMyHttpUpload.h"

#include "base/KvOutTimeControl.h"

#include "afx/cmdbars/KvPopupBar.h"
#include "afx/core/afxhost.h"
#include "afx/win/afxinet.h"

#include <shellapi.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace TarvoWebPlatform {

bool PostFile(const CMyUpFile& request, const std::string& bytes, const CString& localFile, bool https,
              KvOutTimeControl* timeOut, CString& reply) {
  CMyHttpUpload upload(timeOut != nullptr ? static_cast<int>(timeOut->getTimeLen()) : 0);
  const int port = request.m_port.IsEmpty() ? 0 : std::atoi(request.m_port.ToUtf8().GetString());
  upload.SetServer(static_cast<std::uint16_t>(port), request.m_server, https ? 1 : 0);
  return upload.PostFile(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()),
                         u"application/octet-stream", localFile, request.m_page, request.m_fileLabel, reply,
                         request.m_fieldLabel) != 0;
}

int FtpDownload(const CString& server, const CString& user, const CString& password, int port, const CString& remote,
                const CString& local, CString& error) {
  CInternetSession session(nullptr, 1, INTERNET_OPEN_TYPE_PRECONFIG);
  std::unique_ptr<CFtpConnection> connection;
  try {
    connection.reset(session.GetFtpConnection(server, user, password, static_cast<INTERNET_PORT>(port), TRUE));
  } catch (CInternetException&) {
    connection.reset();
  }
  if (!connection) {
    error = u"创建FTP连接失败!\n";
    AfxOutputDebugString(u"创建FTP连接失败 ");
    return 0;
  }
  BOOL fetched = FALSE;
  CString line;
  line.Format(u"文件下载失败 %s", remote.GetString());
  try {
    fetched = connection->GetFile(remote, local, FALSE, FILE_ATTRIBUTE_NORMAL, FTP_TRANSFER_TYPE_BINARY);
    if (!fetched) {
      AfxOutputDebugString(line);
      error = u"文件下载失败";
    }
  } catch (CInternetException&) {
    AfxOutputDebugString(line);
    error = u"文件下载失败!";
    fetched = FALSE;
  }
  connection->Close();
  session.Close();
  return fetched ? 1 : 0;
}

bool ShellOpen(const CString& file, int show, const CString& parameters, const CString& directory) {
  const auto result = reinterpret_cast<INT_PTR>(::ShellExecuteW(
      nullptr, L"open", afx::W(file.GetString()), parameters.IsEmpty() ? nullptr : afx::W(parameters.GetString()),
      directory.IsEmpty() ? nullptr : afx::W(directory.GetString()), show));
  return result > 32;
}

void EndPopupTracking() { KvTrackingState::GetThreadState()->CloseAll(); }

}  // namespace TarvoWebPlatform
