// OdRxVariantValue: one typed value (bool, int32, double, text or object) as a kit object, the property
// value of export and import modules' property dictionaries.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdRxObject.h"
#include "kit/OdString.h"

#include <variant>

class KVKITCORE_API OdRxVariantValue : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdRxVariantValue)

 public:
  enum Type { kBool, kInt32, kDouble, kString, kRxObject };

  static OdSmartPtr<OdRxVariantValue> createObject(bool value);
  static OdSmartPtr<OdRxVariantValue> createObject(OdInt32 value);
  static OdSmartPtr<OdRxVariantValue> createObject(double value);
  static OdSmartPtr<OdRxVariantValue> createObject(const OdString& value);
  // Without it a literal u"..." would choose the bool overload.
  static OdSmartPtr<OdRxVariantValue> createObject(const OdChar* value);
  static OdSmartPtr<OdRxVariantValue> createObject(const OdRxObjectPtr& value);
  ~OdRxVariantValue() override;

  Type type() const noexcept { return static_cast<Type>(m_value.index()); }
  //! Typed reads; another type throws OdError(eInvalidInput).
  bool getBool() const;
  OdInt32 getInt32() const;
  double getDouble() const;
  const OdString& getString() const;
  OdRxObjectPtr getRxObject() const;

  //! Same type and value (objects by identity).
  bool isEqualTo(const OdRxObject* other) const override;
  void copyFrom(const OdRxObject* source) override;

 private:
  OdRxVariantValue() = default;

  std::variant<bool, OdInt32, double, OdString, OdRxObjectPtr> m_value;
};

using OdRxVariantValuePtr = OdSmartPtr<OdRxVariantValue>;
