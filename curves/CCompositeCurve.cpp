// Composite curves: pieces laid end to end in one parameter.
#include "curves/CCompositeCurve.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CRealArray.h"

// Presents a chain of owned curves as one curve by turning a composite parameter into a piece and
// that piece's own parameter. m_offsets starts at 0 and holds one entry more than m_pieces;
// appendPiece extends both together, so they must never be changed apart. The evaluate methods go
// through locate and then let the chosen piece do the work. Copying and projecting append new
// pieces to an empty composite, which derives the offsets afresh.
CCompositeCurve::CCompositeCurve() : m_offsets{0.0} {}

CCompositeCurve::CCompositeCurve(const CCompositeCurve& other) : CCurve(other), m_offsets{0.0} {
  for (const auto& piece : other.m_pieces) appendPiece(piece->clone());
}

CCompositeCurve::~CCompositeCurve() = default;

int32_t CCompositeCurve::appendPiece(CCurve* piece) {
  // Ownership passes with the call even when the piece is refused, so a rejected piece is deleted
  // here and the caller must not touch it again. An unbounded piece has no usable span to add to
  // the offsets.
  if (piece == nullptr || piece->isBounded() == 0) {
    delete piece;
    return kGeoInvalidArgument;
  }
  const double span = piece->endParam() - piece->startParam();
  m_pieces.emplace_back(piece);
  // Pieces over [2, 5] and [0, 4] have spans 3 and 4, giving offsets 0, 3, 7.
  m_offsets.push_back(m_offsets.back() + span);
  return kGeoOk;
}

const CCurve* CCompositeCurve::piece(int32_t index) const {
  return index >= 1 && index <= pieceCount() ? m_pieces[index - 1].get() : nullptr;
}

int32_t CCompositeCurve::pieceToComposite(int32_t index, double t, double* composite) const {
  // t is not clamped to the piece. With offsets 0, 3, 7 and a second piece starting at 0, index 2
  // and t = 1 give 3 + 1 = 4.
  const CCurve* p = piece(index);
  if (p == nullptr) return kGeoNotSupported;
  *composite = m_offsets[index - 1] + (t - p->startParam());
  return kGeoOk;
}

int32_t CCompositeCurve::locate(double t, int32_t* index, double* local) const {
  // The empty case must leave first: with the single offset 0 the search range below would be
  // invalid.
  if (m_pieces.empty() || !std::isfinite(t)) return kGeoInvalidArgument;
  // Only the interior offsets are searched, so a t before 0 falls to the first piece and a t at or
  // past the end to the last, with a local parameter outside that piece's interval when t is
  // outside the composite's. A joint belongs to the piece that starts there: with offsets 0, 3, 7,
  // t = 3 gives index 1. This index counts from 0, unlike the one piece() takes.
  const auto it = std::upper_bound(m_offsets.begin() + 1, m_offsets.end() - 1, t);
  const int32_t i = static_cast<int32_t>(it - (m_offsets.begin() + 1));
  *index = i;
  *local = m_pieces[i]->startParam() + (t - m_offsets[i]);
  return kGeoOk;
}

CCurve* CCompositeCurve::clone() const { return new (std::nothrow) CCompositeCurve(*this); }
double CCompositeCurve::startParam() const { return 0.0; }
double CCompositeCurve::endParam() const { return m_offsets.back(); }
double CCompositeCurve::period() const { return 0.0; }

int32_t CCompositeCurve::evaluateDerivatives(double t, int32_t n, C3Point* out) const {
  int32_t i = 0;
  double local = 0.0;
  const int32_t status = locate(t, &i, &local);
  if (status != kGeoOk) return status;
  return m_pieces[i]->evaluateDerivatives(local, n, out);
}

int32_t CCompositeCurve::evaluateTangent(double t, C3Point* point, C3Point* derivative) const {
  int32_t i = 0;
  double local = 0.0;
  const int32_t status = locate(t, &i, &local);
  if (status != kGeoOk) return status;
  return m_pieces[i]->evaluateTangent(local, point, derivative);
}

int32_t CCompositeCurve::evaluatePoint(double t, C3Point* point) const {
  int32_t i = 0;
  double local = 0.0;
  const int32_t status = locate(t, &i, &local);
  if (status != kGeoOk) return status;
  return m_pieces[i]->evaluatePoint(local, point);
}

int32_t CCompositeCurve::typeCode() const { return kCompositeType; }

int32_t CCompositeCurve::getSampleParams(CRealArray* params, const double*, const double*) const {
  for (int32_t i = 0; i < pieceCount(); ++i) {
    CRealArray local;
    int32_t status = m_pieces[i]->getSampleParams(&local, nullptr, nullptr);
    if (status != kGeoOk) return status;
    for (int32_t j = 0; j < local.count(); ++j) {
      // Shifts the sample from the piece's parameter to the composite one. A joint appears twice
      // when both neighbouring pieces sample their ends, as CCurve's default sampling does.
      status = params->append(m_offsets[i] + local[j] - m_pieces[i]->startParam());
      if (status != kGeoOk) return status;
    }
  }
  return kGeoOk;
}

CCurve* CCompositeCurve::projectOntoPlane(const CPlane& plane, const C3Point* direction, uint8_t flag) const {
  std::unique_ptr<CCompositeCurve> result(new (std::nothrow) CCompositeCurve());
  if (!result) return nullptr;
  for (const auto& piece : m_pieces) {
    CCurve* projected = piece->projectOntoPlane(plane, direction, flag);
    // appendPiece owns the projected piece even if it refuses it, and the partial result is freed
    // on return, so one failing piece fails the whole projection without a leak.
    if (projected == nullptr || result->appendPiece(projected) != kGeoOk) return nullptr;
  }
  result->setFlagByte(flag);
  return result.release();
}
