// KcGeTolTmpSet: replaces components of KcGeContext::gTol for the lifetime of the object.
#pragma once

#include "geometry/KvGeExport.h"

class KVGE52_API KcGeTolTmpSet {
 public:
  //! Saves nothing.
  KcGeTolTmpSet() noexcept = default;
  //! For each value above 0: saves the current component of gTol and sets the new one; the other
  //! component stays, and its saved slot holds -1.
  KcGeTolTmpSet(double vectorTol, double pointTol) noexcept;
  //! Copies the saved values: the copy restores them again when it is destroyed.
  KcGeTolTmpSet(const KcGeTolTmpSet& other) noexcept = default;
  KcGeTolTmpSet& operator=(const KcGeTolTmpSet& other) noexcept = default;
  //! Writes back each saved component that is above 0.
  virtual ~KcGeTolTmpSet();

 private:
  double m_savedVector = -1.0;
  double m_savedPoint = -1.0;
};
