// Internet classes over WinINet: a session, HTTP and FTP connections and HTTP requests, all synchronous
// on the caller's thread; failures of the WinINet calls throw CInternetException. A transport set with
// AfxSetInternetTransport replaces WinINet below these classes (tests script the answers).
#pragma once

#include "afx/core/afxexcept.h"
#include "afx/core/afxobject.h"
#include "afx/core/afxurl.h"

#include <windows.h>

#include <wininet.h>

#include <map>
#include <string>

class AFX_EXT_CLASS CInternetException : public CException {
  DECLARE_DYNAMIC(CInternetException)

 public:
  explicit CInternetException(DWORD error, DWORD_PTR context = 1);
  ~CInternetException() override;
  //! The system's text of the error (WinINet's messages included), or "Internet error <n>".
  CString GetErrorMessage() const override;
  using CException::GetErrorMessage;

  DWORD m_dwError;
  DWORD_PTR m_dwContext;
};

//! Throws CInternetException with `error` (0: the calling thread's last error).
[[noreturn]] AFX_EXT_API void AfxThrowInternetException(DWORD_PTR context, DWORD error = 0);

// --- The transport seam.

//! One request as the classes would put it on the wire.
struct AfxInternetRequest {
  CString verb;  //!< "GET", "POST", ...; "RETR" for an FTP download
  CString server;
  INTERNET_PORT port = 0;
  CString object;   //!< path (HTTP object or FTP remote file)
  CString headers;  //!< every added request header, each ended by CR LF
  DWORD flags = 0;  //!< INTERNET_FLAG_* of the request
  std::string body;
};

//! The answer of a transport.
struct AfxInternetResponse {
  DWORD error = 0;  //!< non-zero: the request fails with this WinINet error (ERROR_INTERNET_*)
  DWORD status = 200;
  CString headers;  //!< response headers, "Name: value" each ended by CR LF
  std::string body;
};

class AFX_EXT_CLASS IInternetTransport {
 public:
  virtual ~IInternetTransport();
  virtual AfxInternetResponse Send(const AfxInternetRequest& request) = 0;
};

//! Sessions created afterwards use `transport` instead of WinINet (null: WinINet again). Returns the
//! previous one. The transport must outlive those sessions.
AFX_EXT_API IInternetTransport* AfxSetInternetTransport(IInternetTransport* transport);

class CHttpConnection;
class CFtpConnection;
class CHttpFile;

class AFX_EXT_CLASS CInternetSession : public CObject {
  DECLARE_DYNAMIC(CInternetSession)

 public:
  //! `agent` null: the application's name. Throws CInternetException when WinINet refuses.
  explicit CInternetSession(PCXSTR agent = nullptr, DWORD_PTR context = 1, DWORD access = INTERNET_OPEN_TYPE_PRECONFIG,
                            PCXSTR proxy = nullptr, PCXSTR bypass = nullptr, DWORD flags = 0);
  ~CInternetSession() override;
  CInternetSession(const CInternetSession&) = delete;
  CInternetSession& operator=(const CInternetSession&) = delete;

  BOOL SetOption(DWORD option, DWORD value, DWORD flags = 0);
  BOOL QueryOption(DWORD option, DWORD& value) const;
  //! Port 0: the scheme's default (80). The caller deletes the connection (before the session).
  CHttpConnection* GetHttpConnection(PCXSTR server, INTERNET_PORT port = 0, PCXSTR user = nullptr,
                                     PCXSTR password = nullptr);
  CFtpConnection* GetFtpConnection(PCXSTR server, PCXSTR user = nullptr, PCXSTR password = nullptr,
                                   INTERNET_PORT port = 0, BOOL passive = FALSE);
  void Close();

  operator HINTERNET() const { return m_hSession; }
  DWORD_PTR GetContext() const { return m_dwContext; }
  IInternetTransport* Transport() const { return m_transport; }
  const CString& GetAgent() const { return m_strAgent; }

 private:
  HINTERNET m_hSession = nullptr;
  DWORD_PTR m_dwContext;
  CString m_strAgent;
  IInternetTransport* m_transport;
  std::map<DWORD, DWORD> m_options;  // what a transport session was told
};

class AFX_EXT_CLASS CInternetConnection : public CObject {
  DECLARE_DYNAMIC(CInternetConnection)

 public:
  ~CInternetConnection() override;
  CInternetConnection(const CInternetConnection&) = delete;
  CInternetConnection& operator=(const CInternetConnection&) = delete;
  void Close();
  CInternetSession* GetSession() const { return m_pSession; }
  const CString& GetServerName() const { return m_strServerName; }
  INTERNET_PORT GetPort() const { return m_nPort; }
  operator HINTERNET() const { return m_hConnection; }

 protected:
  CInternetConnection(CInternetSession* session, PCXSTR server, INTERNET_PORT port, DWORD_PTR context);
  //! InternetConnect for `service` (nothing with a transport).
  void Connect(PCXSTR user, PCXSTR password, DWORD service, DWORD flags);

  CInternetSession* m_pSession;
  CString m_strServerName;
  INTERNET_PORT m_nPort;
  DWORD_PTR m_dwContext;
  HINTERNET m_hConnection = nullptr;
};

class AFX_EXT_CLASS CHttpConnection : public CInternetConnection {
  DECLARE_DYNAMIC(CHttpConnection)

 public:
  enum { HTTP_VERB_POST = 0, HTTP_VERB_GET = 1, HTTP_VERB_HEAD = 2, HTTP_VERB_PUT = 3 };

  CHttpConnection(CInternetSession* session, PCXSTR server, INTERNET_PORT port = 0, PCXSTR user = nullptr,
                  PCXSTR password = nullptr, DWORD_PTR context = 1);
  ~CHttpConnection() override;

  //! The caller deletes the request (before the connection).
  CHttpFile* OpenRequest(PCXSTR verb, PCXSTR object, PCXSTR referer = nullptr, DWORD_PTR context = 1,
                         PCXSTR* acceptTypes = nullptr, PCXSTR version = nullptr,
                         DWORD flags = INTERNET_FLAG_EXISTING_CONNECT);
  CHttpFile* OpenRequest(int verb, PCXSTR object, PCXSTR referer = nullptr, DWORD_PTR context = 1,
                         PCXSTR* acceptTypes = nullptr, PCXSTR version = nullptr,
                         DWORD flags = INTERNET_FLAG_EXISTING_CONNECT);
};

class AFX_EXT_CLASS CFtpConnection : public CInternetConnection {
  DECLARE_DYNAMIC(CFtpConnection)

 public:
  CFtpConnection(CInternetSession* session, PCXSTR server, PCXSTR user = nullptr, PCXSTR password = nullptr,
                 DWORD_PTR context = 1, INTERNET_PORT port = 0, BOOL passive = FALSE);
  ~CFtpConnection() override;

  //! Downloads `remote` into the local file; FALSE when it fails (or the file exists and `failIfExists`).
  BOOL GetFile(PCXSTR remote, PCXSTR local, BOOL failIfExists = TRUE, DWORD attributes = FILE_ATTRIBUTE_NORMAL,
               DWORD flags = FTP_TRANSFER_TYPE_BINARY, DWORD_PTR context = 1);

 private:
  BOOL m_bPassive;
};

class AFX_EXT_CLASS CHttpFile : public CObject {
  DECLARE_DYNAMIC(CHttpFile)

 public:
  ~CHttpFile() override;
  CHttpFile(const CHttpFile&) = delete;
  CHttpFile& operator=(const CHttpFile&) = delete;

  //! Headers (each ended by CR LF) for the request; `flags` HTTP_ADDREQ_FLAG_*.
  BOOL AddRequestHeaders(PCXSTR headers, DWORD flags = HTTP_ADDREQ_FLAG_ADD_IF_NEW, int length = -1);
  //! Sends the request with optional extra headers and body. Throws CInternetException on failure.
  BOOL SendRequest(PCXSTR headers = nullptr, DWORD headersLength = 0, const void* data = nullptr, DWORD dataLength = 0);
  //! Starts a request whose body of `totalLength` bytes follows through Write; EndRequest sends it.
  BOOL SendRequestEx(DWORD totalLength, DWORD flags = HSR_INITIATE, DWORD_PTR context = 1);
  void Write(const void* data, UINT count);
  BOOL EndRequest(DWORD flags = 0, LPINTERNET_BUFFERSW buffers = nullptr, DWORD_PTR context = 1);

  BOOL QueryInfoStatusCode(DWORD& status) const;
  //! A response header as text (`level` HTTP_QUERY_*); FALSE when the response has none.
  BOOL QueryInfo(DWORD level, CString& value) const;
  BOOL QueryInfo(DWORD level, DWORD& value) const;
  //! Reads at most `count` bytes of the response; 0 at its end.
  UINT Read(void* buffer, UINT count);
  //! Bytes of the response that can be read now without waiting.
  ULONGLONG GetLength() const;
  void Close();

  const CString& GetVerb() const { return m_request.verb; }
  operator HINTERNET() const { return m_hFile; }

 private:
  friend class CHttpConnection;
  CHttpFile(CHttpConnection* connection, HINTERNET file, AfxInternetRequest request, DWORD_PTR context);
  void Deliver();
  CHttpConnection* m_pConnection;
  HINTERNET m_hFile;
  DWORD_PTR m_dwContext;
  AfxInternetRequest m_request;  // the transport's request as it grows
  AfxInternetResponse m_response;
  bool m_sent = false;
  size_t m_readPos = 0;
};
