// KvAnimationStatus: the process-wide animation state. Two flags: supported (off until
// IintAnimation) and suspended (on until an animation pass starts drawing). Animation runs when it
// is supported and not suspended.
#pragma once

#include "kernel/core/KvKernelExport.h"

class KVKERNEL52_API KvAnimationStatus {
 public:
  static KvAnimationStatus* Instance();

  //! Turns animation support on.
  void IintAnimation();
  //! An animation pass starts (true: clears the suspended flag) or ends (false: sets it).
  void SetAnimationDraw(bool on);
  bool IsSupportAnimation() const;
  //! Supported and not suspended.
  bool IsAnimation() const;
  //! Back to the start state (test fixtures).
  void Reset();

  int m_bSupport = 0;  //!< flag 1
  int m_bSuspend = 1;  //!< flag 2

 private:
  KvAnimationStatus() = default;
};
