// The body of an HTTP "multipart/form-data" request, built byte by byte: text fields and files between
// boundary lines. Portable; the internet classes send what it builds.
#pragma once

#include "afx/core/afxexport.h"

#include <string>
#include <string_view>

namespace afx {

class AFX_EXT_CLASS MultipartForm {
 public:
  //! `boundary` without the leading "--"; it must not occur in any part's bytes (the caller's choice).
  explicit MultipartForm(std::string boundary);

  const std::string& Boundary() const { return m_boundary; }
  //! "Content-Type: multipart/form-data; boundary=<boundary>" followed by CR LF.
  std::string ContentTypeHeader() const;

  //! A text part: "--boundary", the disposition naming `name`, an empty line, the value, CR LF.
  void AddField(std::string_view name, std::string_view value);
  //! A file part: the disposition with `name` and `fileName`, "Content-Type: <contentType>",
  //! "Content-Transfer-Encoding: binary", an empty line, the bytes, CR LF.
  void AddFile(std::string_view name, std::string_view fileName, std::string_view contentType, std::string_view bytes);
  //! The body so far with the closing "--boundary--" CR LF; the form takes no more parts afterwards.
  const std::string& Finish();
  const std::string& Body() const { return m_body; }

  //! A name as it may stand between the quotation marks of a disposition: '"', CR and LF
  //! percent-encoded, so that no name can end its header line or its quotation.
  static std::string QuoteSafe(std::string_view name);

 private:
  void Open(std::string_view name);
  std::string m_boundary;
  std::string m_body;
  bool m_finished = false;
};

}  // namespace afx
