// The array pages' field rules.
#include "plugins/edit/KvArrayPageValues.h"

#include "plugins/edit/KvDimStylePageValues.h"

#include <cmath>
#include <limits>
#include <optional>

using KvDimStylePageValues::FieldNumber;

namespace {

//! The number's whole part, kept within the signed 32-bit range.
std::int32_t WholeNumber(double value) {
  // Turns the texts of the array pages into numbers. The OK check stops at the first unreadable
  // field, whereas the preview reading replaces each unreadable field by its default; both cut
  // rows and columns to whole numbers through this helper, as does the picked polar angle.
  constexpr double low = std::numeric_limits<std::int32_t>::min();
  constexpr double high = std::numeric_limits<std::int32_t>::max();
  // Written as a negation so that NaN also lands here; casting NaN or an out-of-range double to an
  // integer is undefined.
  if (!(value > low)) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return value >= high ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(std::trunc(value));
}

}  // namespace

CString checkRectArrayFields(const KvRectArrayFields& fields, KvRectArrayValues& out) {
  const std::optional<double> rows = FieldNumber(fields.rows);
  if (!rows) {
    return u"行数据输入不正确！";
  }
  const std::optional<double> columns = FieldNumber(fields.columns);
  if (!columns) {
    return u"列数据输入不正确！";
  }
  const std::optional<double> rowOffset = FieldNumber(fields.rowOffset);
  if (!rowOffset) {
    return u"行偏移数据输入不正确！";
  }
  const std::optional<double> columnOffset = FieldNumber(fields.columnOffset);
  if (!columnOffset) {
    return u"列偏移数据输入不正确！";
  }
  const std::optional<double> angle = FieldNumber(fields.angle);
  if (!angle) {
    return u"角度数据输入不正确！";
  }
  // Reached only when all five fields read, so on an error `out` keeps its old values.
  out = {WholeNumber(*rows), WholeNumber(*columns), *rowOffset, *columnOffset, *angle};
  return CString();
}

KvRectArrayValues rectArrayValuesOrDefaults(const KvRectArrayFields& fields) {
  const KvRectArrayValues defaults;
  const std::optional<double> rows = FieldNumber(fields.rows), columns = FieldNumber(fields.columns);
  // Fields fall back independently: rows "x" with columns "4" gives 2 rows and 4 columns.
  return {rows ? WholeNumber(*rows) : defaults.rows, columns ? WholeNumber(*columns) : defaults.columns,
          FieldNumber(fields.rowOffset).value_or(defaults.rowOffset),
          FieldNumber(fields.columnOffset).value_or(defaults.columnOffset),
          FieldNumber(fields.angle).value_or(defaults.angle)};
}

std::int32_t polarPickedDegrees(double radians) {
  // Slightly below two pi, which keeps exact angles from being cut to the degree beneath: pi gives
  // about 180.000003, hence 180.
  constexpr double kTurn = 6.2831852;
  return WholeNumber(radians / kTurn * 360.0);
}
