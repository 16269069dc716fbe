// CMyHttpUpload: one file sent to a web server as an HTTP POST in "multipart/form-data" form over the
// Windows internet functions, the server's answer returned as text. The form's field and file names
// are quoted safely (a quotation mark, CR or LF in them is percent-encoded), its boundary never
// occurs in the data, and the answer is read to its end. Natively there is no internet layer: a
// connection is never made and every post reports the failed connection.
//
// Calling order: construct, SetServer, PostFile (any number of times), destroy.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <string_view>

class CInternetSession;
class CHttpConnection;

class TARVO52_API CMyHttpUpload {
 public:
  //! The form's boundary when the data does not contain it.
  static constexpr char kBoundary[] = "---------------------------7d6bb34502ce";
  //! The value of the form's second part, named "submitted".
  static constexpr char16_t kSubmittedValue[] = u"Tarvo";

  //! `sendTimeOut` in milliseconds; 0 keeps the session's default.
  explicit CMyHttpUpload(int sendTimeOut);
  //! Closes and deletes the connection, then the session.
  ~CMyHttpUpload();
  CMyHttpUpload(const CMyHttpUpload&) = delete;
  CMyHttpUpload& operator=(const CMyHttpUpload&) = delete;

  //! Takes the server name (lower-case, without "http://" or "https://") and, when `port` is 0 and
  //! the name ends in ":<number>", the port from the URL; a URL beginning with "https" asks for TLS.
  //! 1 at once when that server and port are already set, else the result of Connect.
  int SetServer(std::uint16_t port, CString url, int secure);
  //! (Re)creates the session and the connection; 1, or 0 when the internet functions fail.
  int Connect();
  //! Posts `data` as the form's file part to `objectPath`; 1 when the server answered 200 (`result`
  //! holds its whole answer, "成功" when it is empty), else 0 with the reason in `result`.
  int PostFile(const BYTE* data, int length, CString contentType, CString localPath, CString objectPath,
               CString fileName, CString& result, CString fieldName);

  //! "Content-Type: multipart/form-data; boundary=<boundary>" and CR LF.
  static CString MakeContentTypeHeader(const CString& boundary);
  //! The form's opening up to the file's bytes; an empty file name becomes the local path, an empty
  //! field name "file"; both names are quoted safely.
  static CString MakeFileHead(const CString& boundary, const CString& localPath, const CString& contentType,
                              CString fileName, CString fieldName);
  //! The end of the file part, the part "submitted" and the closing boundary line.
  static CString MakeFormTail(const CString& boundary);
  //! kBoundary, or the first of its variants (the last 12 hexadecimal digits counted up) that
  //! `data` does not contain.
  static CString ChooseBoundary(std::string_view data);
  //! A name as it may stand between the quotation marks of a disposition.
  static CString QuoteName(const CString& name);

  const CString& GetServerName() const { return m_strServerName; }
  std::uint16_t GetPort() const { return m_nPort; }
  int IsSecure() const { return m_bSecure; }
  DWORD GetLastStatus() const { return m_dwLastStatus; }
  bool IsConnected() const { return m_pConnection != nullptr; }

 private:
  //! Closes and deletes the connection and the session (window layer).
  void Disconnect();

  CInternetSession* m_pSession = nullptr;
  CHttpConnection* m_pConnection = nullptr;
  CString m_strServerName;
  std::uint16_t m_nPort = 80;
  DWORD m_dwLastStatus = 0;
  int m_bSecure = 0;
  int m_nSendTimeOut = 0;
};
