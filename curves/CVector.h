// An n-component vector of reals: a real array with the vector operations of the fitting code.
#pragma once

#include <cstdint>
#include <memory>

#include "curves/CRealArray.h"

class CVector : public CRealArray {
 public:
  CVector();
  // n zero components. *status (optional) receives kGeoOk or kGeoOutOfMemory.
  explicit CVector(int32_t n, int32_t* status = nullptr);
  // Same count and values as any real array. *status (optional) receives kGeoOk or kGeoOutOfMemory.
  CVector(const CRealArray& source, int32_t* status);
  ~CVector() override;

  // n equal to the count does nothing; 0 frees the storage; not above the capacity only sets the
  // count; otherwise exactly n are allocated. Components beyond the old count are 0. Returns kGeoOk or kGeoOutOfMemory.
  int32_t resize(int32_t n);
  // Copies count, items, grow step and sorted flag (storage of exactly the count); self-assignment does
  // nothing. Returns kGeoOk or kGeoOutOfMemory (unchanged).
  int32_t assign(const CRealArray& other);

  // Component i, or 0 for an index the vector does not have.
  double component(int32_t i) const { return i >= 0 && i < m_count ? data()[i] : 0.0; }

  double norm() const;
  // Divides by the norm only when it exceeds 1e-6; a shorter vector is left as it is.
  void normalize();
  // A normalised copy by the same rule; null when memory runs out.
  std::unique_ptr<CVector> normalized() const;
  // Sum over the components both vectors have.
  double dot(const CVector& other) const;
  void scaleBy(double s);
  void divideBy(double s);
  std::unique_ptr<CVector> scaled(double s) const;
  // Counts equal and every component exactly equal.
  bool isEqual(const CVector& other) const;
  // acos(dot / (norms)) in radians; the cosine is clamped to [-1, 1] so round-off cannot give NaN.
  double angleTo(const CVector& other) const;
  // |dot| <= 1e-9.
  bool isPerpendicular(const CVector& other) const;
};
