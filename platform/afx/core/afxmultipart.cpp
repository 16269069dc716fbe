// multipart/form-data bodies.
#include "afx/core/afxmultipart.h"

#include <utility>

namespace afx {

namespace {
constexpr std::string_view kCrLf = "\r\n";
}

MultipartForm::MultipartForm(std::string boundary) : m_boundary(std::move(boundary)) {}

std::string MultipartForm::ContentTypeHeader() const {
  return "Content-Type: multipart/form-data; boundary=" + m_boundary + std::string(kCrLf);
}

std::string MultipartForm::QuoteSafe(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '"') {
      out += "%22";
    } else if (c == '\r') {
      out += "%0D";
    } else if (c == '\n') {
      out += "%0A";
    } else {
      out += c;
    }
  }
  return out;
}

void MultipartForm::Open(std::string_view name) {
  m_body += "--";
  m_body += m_boundary;
  m_body += kCrLf;
  m_body += "Content-Disposition: form-data; name=\"";
  m_body += QuoteSafe(name);
  m_body += '"';
}

void MultipartForm::AddField(std::string_view name, std::string_view value) {
  if (m_finished) return;
  Open(name);
  m_body += kCrLf;
  m_body += kCrLf;
  m_body += value;
  m_body += kCrLf;
}

void MultipartForm::AddFile(std::string_view name, std::string_view fileName, std::string_view contentType,
                            std::string_view bytes) {
  if (m_finished) return;
  Open(name);
  m_body += "; filename=\"";
  m_body += QuoteSafe(fileName);
  m_body += '"';
  m_body += kCrLf;
  m_body += "Content-Type: ";
  m_body += QuoteSafe(contentType);
  m_body += kCrLf;
  m_body += "Content-Transfer-Encoding: binary";
  m_body += kCrLf;
  m_body += kCrLf;
  m_body += bytes;
  m_body += kCrLf;
}

const std::string& MultipartForm::Finish() {
  if (!m_finished) {
    m_body += "--";
    m_body += m_boundary;
    m_body += "--";
    m_body += kCrLf;
    m_finished = true;
  }
  return m_body;
}

}  // namespace afx
