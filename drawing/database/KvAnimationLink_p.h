// What the object layer asks of the display kernel's animation status, in one place.
#pragma once

#include "kernel/core/KvAnimationStatus.h"

namespace KvAnimationLink {

//! True unless animation is supported and suspended: the read check and the close-time work run
//! only then.
inline bool checksAllowed() {
  const KvAnimationStatus* status = KvAnimationStatus::Instance();
  return !status->IsSupportAnimation() || status->IsAnimation();
}

//! True when animation is not supported or suspended.
inline bool isNotRunning() { return !KvAnimationStatus::Instance()->IsAnimation(); }

}  // namespace KvAnimationLink
