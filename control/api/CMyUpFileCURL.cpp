// The libcurl transport of uploads: one easy handle per item, run together in a multi handle.
#include "control/api/CMyUpFileCURL.h"

#include "control/api/KvJsonText.h"

#include "afx/core/afxfile.h"

#include <curl/curl.h>

#include <mutex>

namespace {

constexpr long kTransferLimitSeconds = 60;
constexpr int kWaitMilliseconds = 3000;

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

// The whole file; false when it cannot be opened or read.
bool readFile(const CString& path, std::string& bytes) {
  CFile file;
  if (path.IsEmpty() || !file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
    return false;
  }
  const ULONGLONG length = file.GetLength();
  if (length > 0x7FFFFFFFull) {
    return false;
  }
  bytes.resize(static_cast<size_t>(length));
  return bytes.empty() || file.Read(bytes.data(), static_cast<UINT>(bytes.size())) == bytes.size();
}

size_t appendReply(char* data, size_t size, size_t count, void* reply) {
  static_cast<std::string*>(reply)->append(data, size * count);
  return size * count;
}

// The file's name after its last separator, for the file part's disposition.
std::string fileNameOf(const CString& path) {
  const int slash = path.ReverseFind(u'\\') > path.ReverseFind(u'/') ? path.ReverseFind(u'\\') : path.ReverseFind(u'/');
  return path.Mid(slash + 1).ToUtf8().GetString();
}

// The per-handle resources freed after the transfer.
struct HandleData {
  curl_mime* form = nullptr;
  curl_slist* headers = nullptr;
  curl_slist* resolve = nullptr;
};

}  // namespace

CMyUpFileCURL::CMyUpFileCURL(std::string url) : m_url(std::move(url)) { initCurlOnce(); }

CMyUpFileCURL::~CMyUpFileCURL() = default;

void CMyUpFileCURL::Add(const CString& localFile, std::string dataText) {
  m_items.push_back(Item{localFile, std::move(dataText), std::string()});
}

const std::string& CMyUpFileCURL::FirstReply() const {
  static const std::string kNone;
  return m_items.empty() ? kNone : m_items.front().reply;
}

std::string CMyUpFileCURL::ReplyText(int code, const std::string& body) {
  std::string text = "{\"curlecode\":" + std::to_string(code);
  if (!body.empty()) {
    text += ",\"rsp\":\"" + KvJsonText::Escaped(body) + "\"";
  }
  return text + "}";
}

bool CMyUpFileCURL::Start(void* multi, std::vector<void*>& handles) {
  for (Item& item : m_items) {
    std::string bytes;
    if (!readFile(item.localFile, bytes)) {
      m_filePartFailed = true;
      return false;
    }
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
      return false;
    }
    handles.push_back(easy);
    auto* data = new HandleData;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, data);
    data->form = curl_mime_init(easy);
    curl_mimepart* file = curl_mime_addpart(data->form);
    curl_mime_name(file, "file");
    curl_mime_filename(file, fileNameOf(item.localFile).c_str());
    curl_mime_data(file, bytes.data(), bytes.size());
    curl_mimepart* submit = curl_mime_addpart(data->form);
    curl_mime_name(submit, "submit");
    curl_mime_data(submit, "OK", CURL_ZERO_TERMINATED);
    curl_mimepart* sendData = curl_mime_addpart(data->form);
    curl_mime_name(sendData, kDataField);
    curl_mime_data(sendData, item.data.c_str(), CURL_ZERO_TERMINATED);
    data->headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HEADER, 0L);
    curl_easy_setopt(easy, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, data->form);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, kTransferLimitSeconds);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, data->headers);
    if (!m_resolve.empty()) {
      // The connection goes to the given address; the URL's host name stays the name the server's
      // certificate is checked against.
      data->resolve = curl_slist_append(nullptr, m_resolve.c_str());
      curl_easy_setopt(easy, CURLOPT_RESOLVE, data->resolve);
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendReply);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &item.reply);
    curl_multi_add_handle(static_cast<CURLM*>(multi), easy);
  }
  return true;
}

bool CMyUpFileCURL::Perform(int& code) {
  code = 0;
  m_filePartFailed = false;
  CURLM* multi = curl_multi_init();
  std::vector<void*> handles;
  bool ok = multi != nullptr && Start(multi, handles);
  int running = 0;
  while (ok && curl_multi_perform(multi, &running) == CURLM_CALL_MULTI_PERFORM) {
  }
  while (ok && running > 0) {
    if (curl_multi_wait(multi, nullptr, 0, kWaitMilliseconds, nullptr) != CURLM_OK) {
      ok = false;
      break;
    }
    curl_multi_perform(multi, &running);
  }
  int left = 0;
  while (CURLMsg* message = multi ? curl_multi_info_read(multi, &left) : nullptr) {
    if (message->msg == CURLMSG_DONE && message->data.result != CURLE_OK) {
      ok = false;
      code = static_cast<int>(message->data.result);
    }
  }
  for (void* handle : handles) {
    CURL* easy = static_cast<CURL*>(handle);
    HandleData* data = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &data);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    if (data != nullptr) {
      curl_mime_free(data->form);
      curl_slist_free_all(data->headers);
      curl_slist_free_all(data->resolve);
      delete data;
    }
  }
  if (multi != nullptr) {
    curl_multi_cleanup(multi);
  }
  return ok;
}
