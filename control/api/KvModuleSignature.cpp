// The trusted publishers' setting.
#include "control/api/KvModuleSignature_p.h"

#include <cctype>

namespace KvModuleSignature {

std::vector<std::string> Thumbprints(const CString& setting) {
  std::vector<std::string> found;
  const std::string text = setting.ToUtf8().GetString();
  std::string piece;
  auto flush = [&] {
    if (piece.size() == 40) {
      found.push_back(piece);
    }
    piece.clear();
  };
  for (const char c : text) {
    if (c == ';' || c == ',') {
      flush();
    } else if (std::isxdigit(static_cast<unsigned char>(c))) {
      piece += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (!std::isspace(static_cast<unsigned char>(c)) && c != ':') {
      piece.assign(41, '?');  // not a thumbprint: the piece is dropped
    }
  }
  flush();
  return found;
}

}  // namespace KvModuleSignature
