// Affine map: a 3x3 linear part (row i gives output coordinate i) and a translation. A new map is the
// identity.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CTransform.h"

class CAffine : public CTransform {
 public:
  CAffine();
  // The frame map of setFrame.
  CAffine(const C3Point& origin, const C3Point& xAxis, const C3Point& yAxis, const C3Point* zAxis);
  // A frame at the world origin whose z axis is the normal, by the arbitrary axis algorithm (the x
  // axis from the world y axis when the normal is within 1/64 of the z axis, else from the world z).
  explicit CAffine(const C3Point& normal);
  ~CAffine() override;

  int32_t isAffine() const override;
  int32_t transformPoint(const C3Point& point, C3Point* out) const override;
  int32_t transformVector(const C3Point& vector, C3Point* out) const override;

  void setIdentity();
  // Local-to-world frame: the normalised axes become the columns of the linear part (a missing z axis
  // is x cross y) and the origin the translation.
  void setFrame(const C3Point& origin, const C3Point& xAxis, const C3Point& yAxis, const C3Point* zAxis);
  // This map becomes the inverse of other (other may be this map). kGeoTooSmall, and unchanged, when the
  // linear part's determinant is below 1e-9 in magnitude.
  int32_t setToInverse(const CAffine& other);
  // Maps a world point back through the inverse, computed afresh; kGeoTooSmall (out unchanged) for a singular
  // map.
  int32_t inverseTransformPoint(const C3Point& point, C3Point* out) const;

  // Element (row, column) of the linear part.
  double linear(int32_t row, int32_t column) const { return m_linear[row * 3 + column]; }
  void setLinear(int32_t row, int32_t column, double value) { m_linear[row * 3 + column] = value; }
  const C3Point& translation() const { return m_translation; }
  void setTranslation(const C3Point& translation) { m_translation = translation; }

 private:
  // The inverse of the linear part into `inverse` (row-major); kGeoTooSmall when singular.
  int32_t invertLinear(double inverse[9]) const;

  double m_linear[9];
  C3Point m_translation;
};
