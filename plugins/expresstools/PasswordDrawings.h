// The password-protected drawing functions of the plug-in. Each reads one string item at index 0 that
// packs the path (item 0; the whole text when it is empty) and the password (item 1; the default
// password when it is empty) and answers whether the control core's save or read succeeded.
//
// - KvET_SaveEncryptionDWG: saves the current control's drawing as DWG (version value 29) with the
//   password. The DWG bridge writes no protected file, so it refuses every such save with its reason in
//   the error object and writes nothing.
// - KvET_OpenEncryptionDWG: reads the file into the current control with the password.
//
// The default password is the profile setting "DefaultPassword" of section "KvExpressTools" ("240315"
// when it is not set), the same for saving and opening.
#pragma once

#include "afx/core/afxstr.h"

class KvResbuf;

namespace ExpressTools {

inline constexpr XCHAR kPasswordSection[] = u"KvExpressTools";
inline constexpr XCHAR kPasswordKey[] = u"DefaultPassword";
inline constexpr XCHAR kPasswordDefault[] = u"240315";

//! The default password of the functions (the profile setting, else "240315").
CString DefaultPassword();

bool SaveEncryptionDWG(KvResbuf* arguments, KvResbuf* result);
bool OpenEncryptionDWG(KvResbuf* arguments, KvResbuf* result);

}  // namespace ExpressTools
