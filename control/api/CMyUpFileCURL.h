// CMyUpFileCURL: the libcurl transport of uploads. Each queued item (local file, data text) becomes one
// multipart post of three parts ("file" with the file's bytes, "submit" = "OK", "senddata" with the
// data text) to the URL; all items run together in one multi handle, each limited to 60 seconds, the
// server's certificate and host name verified.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

#include <string>
#include <utility>
#include <vector>

class TARVO52_API CMyUpFileCURL {
 public:
  explicit CMyUpFileCURL(std::string url);
  virtual ~CMyUpFileCURL();
  CMyUpFileCURL(const CMyUpFileCURL&) = delete;
  CMyUpFileCURL& operator=(const CMyUpFileCURL&) = delete;

  void Add(const CString& localFile, std::string dataText);
  //! A "host:port:address" entry: the URL's host at that port is reached at the address, while the
  //! certificate is still checked against the host name.
  void SetResolve(std::string entry) { m_resolve = std::move(entry); }
  //! Runs every item; true when all finished with code 0. `code` gets the code of a failed transfer
  //! (0 when none failed). A local file that cannot be read ends the run at once with failure.
  bool Perform(int& code);
  //! Whether the last run ended because a local file could not be read.
  bool FilePartFailed() const { return m_filePartFailed; }
  //! The response body of the first item.
  const std::string& FirstReply() const;

  //! {"curlecode":<code>} or, with a body, {"curlecode":<code>,"rsp":"<body>"} (the body escaped as a JSON string).
  static std::string ReplyText(int code, const std::string& body);

  //! The name of the data form field.
  static constexpr const char* kDataField = "senddata";

 private:
  struct Item {
    CString localFile;
    std::string data;
    std::string reply;
  };
  bool Start(void* multi, std::vector<void*>& handles);
  std::string m_url;
  std::string m_resolve;
  std::vector<Item> m_items;
  bool m_filePartFailed = false;
};
