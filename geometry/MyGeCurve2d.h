// MyGeCurve2d: owns the curve-library curve that one query of a 2D handle is answered by; built for the
// length of the query and destroyed at its end. Private.
#pragma once

#include "curves/CCurve.h"

#include <memory>

class MyGeCurve2d {
 public:
  explicit MyGeCurve2d(CCurve* curve) noexcept : m_curve(curve) {}
  virtual ~MyGeCurve2d();
  MyGeCurve2d(const MyGeCurve2d&) = delete;
  MyGeCurve2d& operator=(const MyGeCurve2d&) = delete;

  explicit operator bool() const noexcept { return m_curve != nullptr; }
  const CCurve* operator->() const noexcept { return m_curve.get(); }
  const CCurve& curve() const noexcept { return *m_curve; }

 private:
  std::unique_ptr<CCurve> m_curve;
};
