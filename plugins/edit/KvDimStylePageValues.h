// What every page of the dimension-style sheet shares without a window: the numeric edit field's rule
// (a text is taken only when it is wholly a plain number), the spin step of a field and the texts the
// pages show numbers with.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "afx/core/afxstr.h"

#include <optional>

namespace KvDimStylePageValues {

//! The size of one spin step.
inline constexpr double kSpinStep = 0.0005;

//! The field's number when the whole text is a plain decimal number, otherwise nothing (the field is
//! then neither written nor reformatted).
KVEDIT52_API std::optional<double> FieldNumber(const CString& text);
//! The value after one spin step: from the field's number, or from `fallback` (the value read when
//! the page opened) when the text is not a number; an up step (negative delta) adds a step.
KVEDIT52_API double SpinValue(const CString& text, double fallback, int delta);
//! "%.4lf".
KVEDIT52_API CString FourDecimals(double value);
//! "%.6lf" without trailing zero digits and then without a trailing point (0.25, 0, 100).
KVEDIT52_API CString SixDecimalsTrimmed(double value);

}  // namespace KvDimStylePageValues
