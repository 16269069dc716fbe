// A curve made of pieces joined end to end (type code 9). Its parameter runs from 0 through the pieces'
// parameter spans laid end to end, so composite parameter = offset of the piece + (piece parameter -
// piece start).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "curves/CCurve.h"

class CCompositeCurve : public CCurve {
 public:
  CCompositeCurve();
  CCompositeCurve(const CCompositeCurve& other);
  ~CCompositeCurve() override;

  // Takes ownership of the piece. kGeoInvalidArgument for a null or unbounded piece.
  int32_t appendPiece(CCurve* piece);
  int32_t pieceCount() const { return static_cast<int32_t>(m_pieces.size()); }
  // Pieces are counted from 1; null outside 1..count.
  const CCurve* piece(int32_t index) const;
  // kGeoNotSupported for an index outside 1..count.
  int32_t pieceToComposite(int32_t index, double t, double* composite) const;

  CCurve* clone() const override;
  double startParam() const override;
  double endParam() const override;
  double period() const override;
  int32_t evaluateDerivatives(double t, int32_t n, C3Point* out) const override;
  int32_t evaluateTangent(double t, C3Point* point, C3Point* derivative) const override;
  int32_t evaluatePoint(double t, C3Point* point) const override;
  int32_t typeCode() const override;
  int32_t getSampleParams(CRealArray* params, const double* from, const double* to) const override;
  CCurve* projectOntoPlane(const CPlane& plane, const C3Point* direction, uint8_t flag) const override;

 private:
  // The piece holding composite parameter t, and t in the piece's own parameter.
  int32_t locate(double t, int32_t* index, double* local) const;

  std::vector<std::unique_ptr<CCurve>> m_pieces;
  std::vector<double> m_offsets;  // composite parameter at the start of each piece, plus the end
};
