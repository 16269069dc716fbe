// The process-wide animation state.
#include "kernel/core/KvAnimationStatus.h"

KvAnimationStatus* KvAnimationStatus::Instance() {
  // Created on first use, so static objects of other libraries may ask before the kernel starts.
  static KvAnimationStatus status;
  return &status;
}

void KvAnimationStatus::IintAnimation() { m_bSupport = 1; }

void KvAnimationStatus::SetAnimationDraw(bool on) { m_bSuspend = on ? 0 : 1; }

bool KvAnimationStatus::IsSupportAnimation() const { return m_bSupport != 0; }

bool KvAnimationStatus::IsAnimation() const { return m_bSupport != 0 && m_bSuspend == 0; }

void KvAnimationStatus::Reset() {
  m_bSupport = 0;
  m_bSuspend = 1;
}
