// The web transfer without the Windows internet functions: libcurl posts the same multipart form and
// fetches FTP files. The FTP user name and password go to libcurl only, never into a message.
#include "control/api/TarvoWebPlatform_p.h"

#include "control/api/CMyUpFile.h"

#include "base/KvOutTimeControl.h"

#include "afx/core/afxfile.h"
#include "afx/core/afxhost.h"

#include <curl/curl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <mutex>

namespace {

constexpr long kConnectTimeoutMs = 5000;
constexpr long kFtpLimitSeconds = 600;

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

size_t appendBytes(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

size_t writeToFile(char* data, size_t size, size_t count, void* file) {
  static_cast<CFile*>(file)->Write(data, static_cast<UINT>(size * count));
  return size * count;
}

}  // namespace

namespace TarvoWebPlatform {

bool PostFile(const CMyUpFile& request, const std::string& bytes, const CString& localFile, bool /*https*/,
              KvOutTimeControl* timeOut, CString& reply) {
  initCurlOnce();
  CURL* easy = curl_easy_init();
  if (easy == nullptr) {
    reply = u"与服务器通信失败";
    return false;
  }
  const CString field = request.m_fieldLabel.IsEmpty() ? CString(u"file") : request.m_fieldLabel;
  const CString name = request.m_fileLabel.IsEmpty() ? localFile : request.m_fileLabel;
  curl_mime* form = curl_mime_init(easy);
  curl_mimepart* file = curl_mime_addpart(form);
  curl_mime_name(file, field.ToUtf8().GetString());
  curl_mime_filename(file, name.ToUtf8().GetString());
  curl_mime_type(file, "application/octet-stream");
  curl_mime_data(file, bytes.data(), bytes.size());
  curl_mimepart* submitted = curl_mime_addpart(form);
  curl_mime_name(submitted, "submitted");
  curl_mime_data(submitted, "kv", CURL_ZERO_TERMINATED);
  const std::string url = request.BuildUrl().ToUtf8().GetString();
  std::string body;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_MIMEPOST, form);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  if (timeOut != nullptr) {
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeOut->getTimeLen()));
  }
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBytes);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  const CURLcode result = curl_easy_perform(easy);
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl_mime_free(form);
  curl_easy_cleanup(easy);
  if (result != CURLE_OK) {
    reply.Format(u"与服务器通信失败,服务器名:%s", request.m_server.GetString());
    return false;
  }
  if (status != 200) {
    reply.Format(u"服务器返回一些错误信息,服务器名:%s,错误码:%d", request.m_server.GetString(),
                 static_cast<int>(status));
    return false;
  }
  reply = CString::FromUtf8(body.c_str());
  return true;
}

int FtpDownload(const CString& server, const CString& user, const CString& password, int port, const CString& remote,
                const CString& local, CString& error) {
  initCurlOnce();
  CFile file;
  CURL* easy = curl_easy_init();
  if (easy == nullptr) {
    error = u"创建FTP连接失败!\n";
    AfxOutputDebugString(u"创建FTP连接失败 ");
    return 0;
  }
  CString url;
  url.Format(u"ftp://%s:%d%s%s", server.GetString(), port, remote.Left(1) == u"/" ? u"" : u"/", remote.GetString());
  const std::string narrowUrl = url.ToUtf8().GetString();
  const std::string narrowUser = user.ToUtf8().GetString();
  const std::string narrowPassword = password.ToUtf8().GetString();
  curl_easy_setopt(easy, CURLOPT_URL, narrowUrl.c_str());
  curl_easy_setopt(easy, CURLOPT_USERNAME, narrowUser.c_str());
  curl_easy_setopt(easy, CURLOPT_PASSWORD, narrowPassword.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, kFtpLimitSeconds);
  curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeToFile);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &file);
  CString line;
  line.Format(u"文件下载失败 %s", remote.GetString());
  int fetched = 0;
  if (!file.Open(local, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
    error = u"文件下载失败";
  } else {
    const CURLcode result = curl_easy_perform(easy);
    fetched = result == CURLE_OK ? 1 : 0;
    if (result == CURLE_COULDNT_CONNECT || result == CURLE_COULDNT_RESOLVE_HOST || result == CURLE_LOGIN_DENIED) {
      error = u"创建FTP连接失败!\n";
      AfxOutputDebugString(u"创建FTP连接失败 ");
    } else if (!fetched) {
      error = u"文件下载失败";
      AfxOutputDebugString(line);
    }
    file.Close();
  }
  curl_easy_cleanup(easy);
  return fetched;
}

}  // namespace TarvoWebPlatform

namespace TarvoWebPlatform {

CString ResolveIPv4(const CString& host) {
  if (host.IsEmpty()) {
    return CString();
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  CString address;
  if (getaddrinfo(host.ToUtf8().GetString(), nullptr, &hints, &found) == 0 && found != nullptr) {
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const auto* b = reinterpret_cast<const unsigned char*>(&ipv4->sin_addr);
    address.Format(u"%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    freeaddrinfo(found);
  }
  return address;
}

bool ShellOpen(const CString&, int, const CString&, const CString&) { return false; }

void EndPopupTracking() {}

}  // namespace TarvoWebPlatform
