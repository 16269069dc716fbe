// Private to the bridge: whether the system has a font family of a face. One implementation in win/,
// one in native/.
#pragma once

#include "afx/core/afx.h"

namespace KvFontFaces {

//! True when a font family of `face` (cut to its last 31 characters) is installed, asked with the
//! GB2312 character set. Natively there are no system fonts: false.
bool IsFaceInstalled(const CString& face);

}  // namespace KvFontFaces
