// A real function of one variable over a domain, with the damped Newton search the curve code uses to
// find parameters (tangent angles, extent derivatives, crossings).
#pragma once

#include <cstdint>

#include "curves/CGeoObject.h"

class CRealFunction : public CGeoObject {
 public:
  CRealFunction();
  ~CRealFunction() override;

  // A copy owned by the caller; null when memory runs out.
  virtual CRealFunction* clone() const = 0;
  // Period of the variable, 0 for a non-periodic function.
  virtual double period() const;
  // Value and derivative at x; kGeoNotSupported in the base.
  virtual int32_t evaluateWithDerivative(double x, double* value, double* derivative) const;
  virtual int32_t evaluate(double x, double* value) const;

  // Newton search from start, kept in the domain by keepInRange; *x is the last iterate. Returns the
  // first failing evaluation status, kGeoNothingToDo when the final |f| exceeds the acceptance tolerance, else kGeoOk.
  int32_t findRoot(double start, double* x) const;
  // Pulls x back into the domain (a periodic function by whole periods). A non-periodic search may rest
  // on a domain end once; 1 (stop, with x on that end) when a second consecutive step leaves on the
  // same side.
  int32_t keepInRange(double* x, bool* lowStop, bool* highStop) const;

  double lower() const { return m_lower; }
  double upper() const { return m_upper; }
  void setDomain(double lower, double upper) {
    m_lower = lower;
    m_upper = upper;
  }
  double acceptanceTolerance() const { return m_acceptance; }
  double convergenceTolerance() const { return m_convergence; }
  void setConvergenceTolerance(double tolerance) { m_convergence = tolerance; }
  int32_t iterationLimit() const { return m_iterationLimit; }
  void setIterationLimit(int32_t limit) { m_iterationLimit = limit; }

 protected:
  CRealFunction(const CRealFunction&) = default;
  // Copies domain, tolerances and iteration limit (for clone).
  void copySettingsFrom(const CRealFunction& other);

 private:
  //! The tolerances a new function starts with (see m_acceptance and m_convergence).
  static constexpr double kDefaultAcceptance = 1e-9;
  static constexpr double kDefaultConvergence = 1e-15;

  double m_lower = 0.0;
  double m_upper = 0.0;
  double m_acceptance = kDefaultAcceptance;    // |f| accepted as a root
  double m_convergence = kDefaultConvergence;  // |f| or |step| that ends the iteration
  int32_t m_iterationLimit = 20;
};
