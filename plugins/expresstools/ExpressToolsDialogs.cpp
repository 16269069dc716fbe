// ExpressToolsDialogs: the wiping of texts that held a secret (the dialogs themselves are per platform).
#include "plugins/expresstools/ExpressToolsDialogs.h"

namespace ExpressTools {

void WipeText(CString& text) {
  const int length = text.GetLength();
  if (length > 0) {
    // Written through a volatile pointer so that the stores are not dropped as dead.
    volatile XCHAR* characters = text.GetBuffer();
    for (int i = 0; i < length; ++i) {
      characters[i] = 0;
    }
    text.ReleaseBuffer(0);
  }
  text.Empty();
}

}  // namespace ExpressTools
