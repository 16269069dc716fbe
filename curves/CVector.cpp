// n-component vectors of reals.
#include "curves/CVector.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

namespace {
// Does vector arithmetic on the storage inherited from the real array. Methods that rewrite
// components clear the sorted flag, because the values may no longer be in order. The copying
// forms, normalized and scaled, duplicate the vector and run the in-place form on the duplicate.
// This floor keeps normalize from dividing by a tiny norm.
constexpr double kNormalizeFloor = 1e-6;
}

CVector::CVector() = default;

CVector::CVector(int32_t n, int32_t* status) {
  // A negative n gives an empty vector here, whereas resize itself refuses it.
  const int32_t result = resize(n < 0 ? 0 : n);
  if (status != nullptr) *status = result;
}

CVector::CVector(const CRealArray& source, int32_t* status) : CRealArray(source, status) {}

CVector::~CVector() = default;

int32_t CVector::resize(int32_t n) {
  if (n < 0) return kGeoInvalidArgument;
  if (n == m_count) return kGeoOk;
  if (n == 0) {
    removeAll();
    return kGeoOk;
  }
  if (n > m_capacity) {
    // The count is put back after the reallocation because the loop below starts at m_count:
    // growing from 2 to 5 must clear components 2, 3 and 4 only.
    const int32_t oldCount = m_count;
    const int32_t result = reallocExact(n, sizeof(double), kMaxElements);
    if (result != kGeoOk) return result;
    m_count = oldCount;
  }
  double* a = items();
  for (int32_t i = m_count; i < n; ++i) a[i] = 0.0;
  m_count = n;
  m_sorted = false;
  return kGeoOk;
}

int32_t CVector::assign(const CRealArray& other) {
  if (&other == this) return kGeoOk;
  const int32_t result = copyStorageFrom(other, sizeof(double));
  if (result != kGeoOk) return result;
  setGrowStep(other.growStep());
  // An empty source is recorded as unsorted, whatever its own flag says.
  m_sorted = other.count() > 0 && other.isSorted();
  return kGeoOk;
}

double CVector::norm() const { return std::sqrt(dot(*this)); }

void CVector::normalize() {
  const double n = norm();
  if (n > kNormalizeFloor) divideBy(n);
}

std::unique_ptr<CVector> CVector::normalized() const {
  int32_t status = kGeoOk;
  std::unique_ptr<CVector> copy(new (std::nothrow) CVector(*this, &status));
  if (!copy || status != kGeoOk) return nullptr;
  copy->normalize();
  return copy;
}

// Vectors of different length are allowed: (1, 2, 3) and (4, 5) give 4 + 10 = 14.
double CVector::dot(const CVector& other) const {
  const int32_t n = std::min(m_count, other.m_count);
  double sum = 0.0;
  for (int32_t i = 0; i < n; ++i) sum += data()[i] * other.data()[i];
  return sum;
}

void CVector::scaleBy(double s) {
  double* a = items();
  for (int32_t i = 0; i < m_count; ++i) a[i] *= s;
  m_sorted = false;
}

void CVector::divideBy(double s) {
  double* a = items();
  for (int32_t i = 0; i < m_count; ++i) a[i] /= s;
  m_sorted = false;
}

std::unique_ptr<CVector> CVector::scaled(double s) const {
  int32_t status = kGeoOk;
  std::unique_ptr<CVector> copy(new (std::nothrow) CVector(*this, &status));
  if (!copy || status != kGeoOk) return nullptr;
  copy->scaleBy(s);
  return copy;
}

// There is no tolerance, and a NaN component makes a vector unequal even to itself.
bool CVector::isEqual(const CVector& other) const {
  if (m_count != other.m_count) return false;
  for (int32_t i = 0; i < m_count; ++i) {
    if (data()[i] != other.data()[i]) return false;
  }
  return true;
}

// Both norms must be non-zero, since their product is the divisor.
double CVector::angleTo(const CVector& other) const {
  const double c = dot(other) / (norm() * other.norm());
  return std::acos(std::clamp(c, -1.0, 1.0));
}

// The limit applies to the raw dot product, so lengths count: scaling both vectors by 1000 makes
// it a million times larger at the same angle.
bool CVector::isPerpendicular(const CVector& other) const { return std::fabs(dot(other)) <= kGeoParamTol; }
