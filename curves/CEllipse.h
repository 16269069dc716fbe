// A full ellipse: the data of an elliptical arc with its own behaviour where a whole ellipse differs
// (trimming gives an arc, visitors see an ellipse).
#pragma once

#include <cstdint>

#include "curves/CEllipArc.h"

class CEllipse : public CEllipArc {
 public:
  using CEllipArc::CEllipArc;
  // The same centre, axes and interval as the arc.
  explicit CEllipse(const CEllipArc& arc);
  CEllipse(const CEllipse& other);
  ~CEllipse() override;

  CCurve* clone() const override;
  // A new arc copy over [from, to]; on success this ellipse is deleted and the arc handed out, else
  // the ellipse survives and the status is returned.
  int32_t trim(double from, double to, CCurve** out) override;
  // visitEllipse with this ellipse.
  int32_t acceptKindVisitor(CCurveVisitor* visitor) override;
};
