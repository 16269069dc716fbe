// TarvoBackGroundBase: the one background hook (Kv::SetDrawBackGrondCall), asked to paint a
// display's main buffer before the entities are drawn into it.
#pragma once

#include "kernel/core/KvKernelExport.h"

class KvBmpDC;
class KvDocBase;

class KVKERNEL52_API TarvoBackGroundBase {
 public:
  virtual ~TarvoBackGroundBase();
  //! Sets `drawn` to 1 when `buffer` now holds a background.
  virtual void Draw(KvDocBase* doc, KvBmpDC* buffer, int& drawn) = 0;
};
