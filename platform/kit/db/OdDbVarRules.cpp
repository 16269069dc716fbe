// The variable rules shared by the header and the dimension styles.
#include "kit/db/OdDbVarRules_p.h"

#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdError.h"
#include "kit/ge/OdGeTolerances_p.h"

// Checks header and dimension-style values before they are stored, turns refused values into
// message text and supplies two shared default records. The line-weight test answers true or
// false, while the id, plot-style and UCS tests either return true or throw an OdError carrying
// their own reason, so a caller has to expect both kinds of refusal.
bool OdDbVarRules::isLineWeight(int v) noexcept {
  static constexpr int kWeights[] = {-3, -2, -1, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                                     50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  for (int weight : kWeights) {
    if (weight == v) {
      return true;
    }
  }
  return false;
}

bool OdDbVarRules::isRecordOf(const OdDbObjectId& v, OdDbDatabase::StandardObject table, bool allowNull) const {
  // The null test comes before the database test, so a null id is refused even when db is null,
  // unless allowNull is set.
  if (v.isNull()) {
    if (allowNull) {
      return true;
    }
    throw OdError(eInvalidInput, u"A null id is not accepted here");
  }
  if (!db) {
    return true;
  }
  OdDbObjectPtr object = v.openObject();
  // The class test accepts a record of any symbol table; comparing the owner with the table's own
  // id is what tells, say, a layer from a linetype.
  if (v.database() != db || !object || object->ownerId() != db->standardObjectId(table) ||
      !object->isKindOf(OdDbSymbolTableRecord::desc())) {
    throw OdError(eInvalidInput, u"The id is not a record of the expected table");
  }
  return true;
}

bool OdDbVarRules::isMlineStyle(const OdDbObjectId& v) const {
  if (!db) {
    return true;
  }
  OdDbObjectPtr object = v.openObject();
  if (v.database() != db || !object || !object->isKindOf(OdDbMlineStyle::desc())) {
    throw OdError(eInvalidInput, u"The id is not a multiline style of this database");
  }
  return true;
}

bool OdDbVarRules::isUnchanged(bool v, bool current) {
  if (v != current) {
    throw OdError(eNotApplicable, u"The plot-style mode cannot be switched here");
  }
  return true;
}

bool OdDbVarRules::isUcsAxis(const OdGeVector3d& v, const OdGeVector3d& other) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!std::isfinite(length) || length <= OdGeTolerances::kDefault) {
    throw OdError(eInvalidInput, u"A UCS axis may not be zero");
  }
  const double otherLength = std::sqrt(other.x * other.x + other.y * other.y + other.z * other.z);
  // A zero `other` has no direction and would divide by zero, so only the length rule applies
  // then. Dividing by both lengths removes scale: (2,0,0) against (0,5,0) gives 0 and passes,
  // (1,0,0) against (1,1,0) gives about 0.707 and throws.
  if (otherLength > OdGeTolerances::kDefault) {
    const double cosine = (v.x * other.x + v.y * other.y + v.z * other.z) / (length * otherLength);
    if (std::fabs(cosine) > OdGeTolerances::kDefault) {
      throw OdError(eInvalidInput, u"The UCS axes are not perpendicular");
    }
  }
  return true;
}

OdString odDbVarValueText(bool v) { return OdString(v ? u"1" : u"0"); }
OdString odDbVarValueText(int v) { return OdString().format(u"%d", v); }
// Seventeen significant digits identify a double exactly; 0.1 becomes 0.10000000000000001.
OdString odDbVarValueText(double v) { return OdString().format(u"%.17g", v); }
OdString odDbVarValueText(const OdString& v) { return v; }

void odDbThrowOutOfRange(const OdString& valueText, const char16_t* name) {
  throw OdError(eOutOfRange, OdString().format(u"Invalid value %ls for header variable %ls", valueText.c_str(), name));
}

const OdDbHeaderValues& odDbDefaultHeaderValues(OdDb::MeasurementValue measurement) {
  // Both records are built on the first call, whichever is asked for, and are never deleted, so
  // returned references stay valid until the process ends.
  static const OdDbHeaderValues* english = [] {
    auto* values = new OdDbHeaderValues;
    values->setDefaults(OdDb::kEnglish);
    return values;
  }();
  static const OdDbHeaderValues* metric = [] {
    auto* values = new OdDbHeaderValues;
    values->setDefaults(OdDb::kMetric);
    return values;
  }();
  return measurement == OdDb::kMetric ? *metric : *english;
}
