// Full ellipses.
#include "curves/CEllipse.h"

#include <memory>
#include <new>

#include "curves/CCurveVisitor.h"
#include "curves/CGeoStatus.h"

// Carries an arc's data under the ellipse type: clones stay ellipses, while a successful trim
// replaces the object with a plain arc.
CEllipse::CEllipse(const CEllipArc& arc) : CEllipArc(arc) {}

CEllipse::CEllipse(const CEllipse& other) = default;

CEllipse::~CEllipse() = default;

CCurve* CEllipse::clone() const { return new (std::nothrow) CEllipse(*this); }

int32_t CEllipse::trim(double from, double to, CCurve** out) {
  *out = nullptr;
  std::unique_ptr<CEllipArc> arc(new (std::nothrow) CEllipArc(static_cast<const CEllipArc&>(*this)));
  if (!arc) return kGeoOutOfMemory;
  // An empty interval such as [1, 1] fails here; the copy is freed on return and *out stays null.
  const int32_t status = arc->setInterval(from, to);
  if (status != kGeoOk) return status;
  *out = arc.release();
  // Requires an ellipse created with new; no member may be touched afterwards.
  delete this;  // the caller handed the ellipse over and now owns the arc
  return kGeoOk;
}

int32_t CEllipse::acceptKindVisitor(CCurveVisitor* visitor) { return visitor->visitEllipse(this); }
