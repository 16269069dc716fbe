// Fetching a web file over HTTP(S) through the internet classes, or over FTP with the control's FTP
// settings.
#include "control/window/KvWebFiles.h"

#include "control/api/TarvoData.h"

#include "drawing/editor/KvTextHelpers.h"

#include "base/KvDebug.h"

#include "afx/core/afxfile.h"
#include "afx/win/afxinet.h"

#include <memory>

namespace KvWebFiles {
namespace {

constexpr UINT kBlock = 0x4FFF;
constexpr int kMeterSteps = 40;

bool Fail(CString* error, const CString& text) {
  if (error) {
    *error = text;
  }
  return false;
}

//! The response body into `localPath`, advancing the status-bar meter per block.
bool SaveResponse(CHttpFile& file, const CString& localPath, bool showProgress) {
  CFile out;
  if (!out.Open(localPath.GetString(),
                CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone | CFile::typeBinary)) {
    return false;
  }
  if (showProgress) {
    Kv::kcedSetStatusBarProgressMeter(u"正在从网上打开文件...", kMeterSteps);
  }
  char buffer[kBlock];
  int position = 0;
  for (UINT read = file.Read(buffer, kBlock); read > 0; read = file.Read(buffer, kBlock)) {
    out.Write(buffer, read);
    if (showProgress) {
      position = (position + 1) % kMeterSteps;
      Kv::kcedSetStatusBarProgressMeterPos(position);
    }
  }
  if (showProgress) {
    Kv::kcedRestoreStatusBar();
  }
  out.Close();
  return true;
}

bool GetHttpFile(CString* error, const CString& url, const CString& localPath, bool showProgress) {
  try {
    CInternetSession session(u"Tarvo Session", 1, INTERNET_OPEN_TYPE_PRECONFIG);
    DWORD service = 0;
    CString server;
    CString object;
    INTERNET_PORT port = AFX_INET_DEFAULT_HTTP_PORT;
    if (!AfxParseURL(url.GetString(), service, server, object, port)) {
      CString text;
      text.Format(u"AfxParseURL失败:%s", url);
      return Fail(error, text);
    }
    std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(server.GetString(), port));
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_CACHE_WRITE;
    if (service == AFX_INET_SERVICE_HTTPS) {
      flags |= INTERNET_FLAG_SECURE;
    }
    std::unique_ptr<CHttpFile> file(connection->OpenRequest(CHttpConnection::HTTP_VERB_GET, object.GetString(), nullptr,
                                                            1, nullptr, nullptr, flags));
    file->SendRequest();
    DWORD status = 0;
    file->QueryInfoStatusCode(status);
    if (status != HTTP_STATUS_OK) {
      Kv::BugObj().OutInfoBegin(u"Tarvo GetWebFile Error %s", url);
      Kv::BugObj().OutInfoEndNoFormat(u"");
      return Fail(error, u"读网络文件数据失败,HTTP_STATUS_FAILED");
    }
    const bool saved = SaveResponse(*file, localPath, showProgress);
    file->Close();
    return saved;
  } catch (const CException&) {
    return Fail(error, u"防问网络文件数据出现异常");
  }
}

bool GetFtpFile(CString* error, const CString& url, const CString& localPath) {
  const TarvoData& data = Tarvo52::Data();
  CString remote;
  if (data.m_ftpUser.IsEmpty() || !IsStoredFtpUrl(url, data.m_ftpHost, data.m_ftpPort, remote)) {
    return Fail(error, u"取网络路径失败");
  }
  try {
    CInternetSession session(u"Tarvo Session", 1, INTERNET_OPEN_TYPE_PRECONFIG);
    std::unique_ptr<CFtpConnection> connection(
        session.GetFtpConnection(data.m_ftpHost.GetString(), data.m_ftpUser.GetString(), data.m_ftpPassword.GetString(),
                                 static_cast<INTERNET_PORT>(data.m_ftpPort)));
    if (!connection->GetFile(remote.GetString(), localPath.GetString(), FALSE)) {
      CString text;
      text.Format(u"下载ftp文件失败,%s", u"GetFile");
      return Fail(error, text);
    }
    return true;
  } catch (const CException& e) {
    CString text;
    text.Format(u"下载ftp文件失败,%s", e.GetErrorMessage());
    return Fail(error, text);
  }
}

}  // namespace

bool GetWebFile(CString* error, const CString& url, const CString& localPath, bool showProgress) {
  if (HasFtpScheme(url)) {
    return GetFtpFile(error, url, localPath);
  }
  return GetHttpFile(error, url, localPath, showProgress);
}

}  // namespace KvWebFiles
