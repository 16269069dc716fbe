// PasswordDrawings: the definitions of what PasswordDrawings.h declares (described there).
#include "plugins/expresstools/PasswordDrawings.h"

#include "control/api/KvStrList.h"
#include "control/api/Tarvo.h"

#include "drawing/document/KvResbuf.h"

#include <string>

namespace ExpressTools {
namespace {

constexpr auto kEncryptionVersion = static_cast<KcDb::KcDbDwgVersion>(29);
constexpr int kReadAll = 0x11FFFF;

//! The facade's wide text: UTF-16 units on Windows; natively each unit in a wider wchar_t.
std::wstring Wide(const CString& text) { return std::wstring(text.GetString(), text.GetString() + text.GetLength()); }

struct PathAndPassword {
  CString path;
  CString password;
};

//! The path and the password of the packed argument; false for an empty argument.
bool ReadArguments(const KvResbuf* arguments, PathAndPassword& out) {
  const CString packed = arguments != nullptr ? arguments->AtString(0) : CString();
  if (packed.IsEmpty()) {
    return false;
  }
  KvStrList items(packed);
  out.path = items.GetStrAt(0);
  if (out.path.IsEmpty()) {
    out.path = packed;
  }
  out.password = items.GetStrAt(1);
  if (out.password.IsEmpty()) {
    out.password = DefaultPassword();
  }
  return true;
}

}  // namespace

CString DefaultPassword() { return Tarvo::GetProfileStringW(kPasswordKey, kPasswordDefault, kPasswordSection); }

bool SaveEncryptionDWG(KvResbuf* arguments, KvResbuf* /*result*/) {
  PathAndPassword given;
  if (!ReadArguments(arguments, given)) {
    return false;
  }
  const std::wstring path = Wide(given.path);
  const std::wstring password = Wide(given.password);
  return Tarvo::SaveDwg(Tarvo::GetCurOcxHandle(), path.c_str(), password.c_str(), kEncryptionVersion, nullptr,
                        nullptr) != 0;
}

bool OpenEncryptionDWG(KvResbuf* arguments, KvResbuf* /*result*/) {
  PathAndPassword given;
  if (!ReadArguments(arguments, given)) {
    return false;
  }
  const std::wstring path = Wide(given.path);
  const std::wstring password = Wide(given.password);
  return Tarvo::ReadDwg(Tarvo::GetCurOcxHandle(), path.c_str(), true, kReadAll, password.c_str(), nullptr, 0, nullptr,
                        false, 0) != 0;
}

}  // namespace ExpressTools
