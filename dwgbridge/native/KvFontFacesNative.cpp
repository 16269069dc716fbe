// Installed font families natively: the program draws with shape fonts only.
#include "dwgbridge/KvFontFaces_p.h"

namespace KvFontFaces {

bool IsFaceInstalled(const CString&) { return false; }

}  // namespace KvFontFaces
