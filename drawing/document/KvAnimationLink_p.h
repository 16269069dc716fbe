// What the object layer asks of the display kernel's animation status, in one place. Until the
// kernel is part of the build, animation is never supported.
#pragma once

#if defined(KV_ARX_HAVE_KERNEL)
#  include "kernel/core/KvAnimationStatus.h"
#endif

namespace KvAnimationLink {

//! True unless animation is supported and suspended: the read check and the close-time work run
//! only then.
inline bool checksAllowed() {
#if defined(KV_ARX_HAVE_KERNEL)
  const KvAnimationStatus* status = KvAnimationStatus::Instance();
  return !status->IsSupportAnimation() || status->IsAnimation();
#else
  return true;
#endif
}

//! True when animation is not supported or suspended.
inline bool isNotRunning() {
#if defined(KV_ARX_HAVE_KERNEL)
  return !KvAnimationStatus::Instance()->IsAnimation();
#else
  return true;
#endif
}

}  // namespace KvAnimationLink
