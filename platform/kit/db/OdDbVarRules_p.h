// The range rules of the header and dimension-style variables: one check member per row of the
// variable table (check_NAME), evaluated before a setter stores anything.
#pragma once

#include "kit/OdDbHeaderVars.h"
#include "kit/OdString.h"
#include "kit/db/OdDbDatabaseImpl_p.h"

#include <cmath>

struct OdDbVarRules {
  //! Null for a dimension style outside a database: id checks then accept.
  OdDbDatabase* db = nullptr;
  //! The current header values (the UCS axes and PSTYLEMODE rules compare against them).
  const OdDbHeaderValues& m_vars;

  static constexpr auto kBlockTable = OdDbDatabase::kBlockTable;
  static constexpr auto kLayerTable = OdDbDatabase::kLayerTable;
  static constexpr auto kLinetypeTable = OdDbDatabase::kLinetypeTable;
  static constexpr auto kTextStyleTable = OdDbDatabase::kTextStyleTable;
  static constexpr auto kDimStyleTable = OdDbDatabase::kDimStyleTable;
  static constexpr auto kUCSTable = OdDbDatabase::kUCSTable;

  template <class T>
  static bool inRange(const T& v, double low, double high) noexcept {
    const double x = static_cast<double>(v);
    return x >= low && x <= high;
  }
  static bool isFinite(double v) noexcept { return std::isfinite(v); }
  static bool isPositive(double v) noexcept { return std::isfinite(v) && v > 0.0; }
  static bool isNonNegative(double v) noexcept { return std::isfinite(v) && v >= 0.0; }
  static bool isLineWeight(int v) noexcept;
  //! 0–4 plus one of 0, 32, 64, 96.
  static bool isPointMode(int v) noexcept { return v >= 0 && v <= 100 && (v & 31) <= 4 && (v & ~127) == 0; }
  //! A live record of the table (null only when allowed); anything else throws OdError(eInvalidInput).
  bool isRecordOf(const OdDbObjectId& v, OdDbDatabase::StandardObject table, bool allowNull) const;
  //! A live multiline style of the database; else OdError(eInvalidInput).
  bool isMlineStyle(const OdDbObjectId& v) const;
  //! Any change throws OdError(eNotApplicable).
  static bool isUnchanged(bool v, bool current);
  //! Non-zero and perpendicular to `other` within 1e-10; else OdError(eInvalidInput).
  static bool isUcsAxis(const OdGeVector3d& v, const OdGeVector3d& other);

#define KIT_RULE_MEMBER(NAME, T, code, version, check, english, metric) \
  bool check_##NAME(const T& v) const {                                 \
    (void)v;                                                            \
    return (check);                                                     \
  }
#define KIT_RULE_DIM_MEMBER(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  bool check_##NAME(const T& v) const {                                                               \
    (void)v;                                                                                          \
    return (check);                                                                                   \
  }
  KIT_HEADER_VARS(KIT_RULE_MEMBER)
  KIT_DIM_VARS(KIT_RULE_DIM_MEMBER)
  KIT_DIM_RECORD_VARS(KIT_RULE_DIM_MEMBER)
#undef KIT_RULE_MEMBER
#undef KIT_RULE_DIM_MEMBER
};

//! The value as text for the refusal message.
OdString odDbVarValueText(bool v);
OdString odDbVarValueText(int v);
OdString odDbVarValueText(double v);
OdString odDbVarValueText(const OdString& v);
template <class T>
OdString odDbVarValueText(const T& v) {
  if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    return odDbVarValueText(static_cast<int>(v));
  } else {
    return OdString(u"(value)");
  }
}

//! Throws OdError(eOutOfRange) "Invalid value %s for header variable %s".
[[noreturn]] void odDbThrowOutOfRange(const OdString& valueText, const char16_t* name);

//! The default values of a dimension style as one record of the header (English or metric).
const OdDbHeaderValues& odDbDefaultHeaderValues(OdDb::MeasurementValue measurement);
