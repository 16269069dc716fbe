// Secret texts overwritten before they are given up.
#include "control/api/KvSecretText.h"

void KvWipeText(CString& text) {
  const int capacity = text.GetAllocLength();
  if (capacity == 0) {
    return;
  }
  // Through a volatile pointer, so that the stores are not dropped as dead.
  volatile XCHAR* buffer = text.GetBuffer();
  for (int i = 0; i <= capacity; ++i) {
    buffer[i] = 0;
  }
  text.ReleaseBuffer(0);
}
