// KvFileStringData: files as hexadecimal text and back.
#include "base/KvFileStringData.h"

#include "base/KvWholeFile_p.h"

#include "afx/core/afxcrt.h"
#include "afx/core/afxfile.h"

#include <climits>
#include <new>
#include <string>

namespace {

// Two text characters a byte, and a CString holds at most INT_MAX characters.
constexpr std::uint64_t kMaxHexBytes = (INT_MAX - 1) / 2;

bool ReadHex(PCXSTR path, CString& text) {
  std::string bytes;
  if (!KvBaseDetail::ReadWholeFile(path, CFile::modeRead | CFile::shareDenyWrite, kMaxHexBytes, bytes)) {
    return false;
  }
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  CString hex;
  XCHAR* out = hex.GetBufferSetLength(static_cast<int>(bytes.size() * 2));
  for (const char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    *out++ = kDigits[b >> 4];
    *out++ = kDigits[b & 0x0F];
  }
  hex.ReleaseBuffer(static_cast<int>(bytes.size() * 2));
  text = std::move(hex);
  return true;
}

}  // namespace

bool KvFileStringData::FileToString(PCXSTR path, CString& text) {
  try {
    return ReadHex(path, text);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool KvFileStringData::StringToFile(const CString& text, PCXSTR path) {
  const int length = text.GetLength();
  if (length == 0 || length % 2 != 0 || path == nullptr) return false;
  try {
    std::string bytes(static_cast<std::size_t>(length / 2), '\0');
    for (int i = 0; i < length; i += 2) {
      // The run-time library's unsigned conversion of the pair: a pair that is not hexadecimal
      // gives the value of its valid leading part, 0 when there is none.
      const char16_t pair[3] = {text[i], text[i + 1], u'\0'};
      bytes[static_cast<std::size_t>(i / 2)] = static_cast<char>(afx::wcstoul(pair, nullptr, 16) & 0xFF);
    }
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite)) return false;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
    return true;
  } catch (const CException&) {
  } catch (const std::bad_alloc&) {
  }
  return false;
}

bool KvFileStringData::FileToVectorString(PCXSTR path, int chunkLength, std::vector<CString>& pieces) {
  if (chunkLength < 1) return false;
  try {
    CString text;
    if (!ReadHex(path, text)) return false;
    for (int start = 0; start < text.GetLength(); start += chunkLength) {
      pieces.push_back(text.Mid(start, chunkLength));
      if (chunkLength > INT_MAX - start) break;  // the next start would overflow
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool KvFileStringData::VectorStringToFile(const std::vector<CString>& pieces, PCXSTR path) {
  try {
    CString text;
    for (const CString& piece : pieces) {
      if (piece.GetLength() > INT_MAX - text.GetLength()) return false;
      text += piece;
    }
    return StringToFile(text, path);
  } catch (const std::bad_alloc&) {
    return false;
  }
}
