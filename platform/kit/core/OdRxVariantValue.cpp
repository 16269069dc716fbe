// OdRxVariantValue: a typed property value.
#include "kit/OdRxVariantValue.h"

#include "kit/OdRxClass.h"

namespace {

OdRxObjectPtr newVariantValue() { return OdRxVariantValue::createObject(false); }

template <class T, class V>
const T& typed(const V& value) {
  const T* held = std::get_if<T>(&value);
  if (!held) {
    odThrowError(eInvalidInput);
  }
  return *held;
}

}  // namespace

KIT_RX_DEFINE_MEMBERS_EX(OdRxVariantValue, OdRxObject, &newVariantValue, 0, 0, 0, OdString(), OdString())

OdRxVariantValuePtr OdRxVariantValue::createObject(bool value) {
  OdRxVariantValuePtr result(new OdRxVariantValue);
  result->m_value = value;
  return result;
}

OdRxVariantValuePtr OdRxVariantValue::createObject(OdInt32 value) {
  OdRxVariantValuePtr result(new OdRxVariantValue);
  result->m_value = value;
  return result;
}

OdRxVariantValuePtr OdRxVariantValue::createObject(double value) {
  OdRxVariantValuePtr result(new OdRxVariantValue);
  result->m_value = value;
  return result;
}

OdRxVariantValuePtr OdRxVariantValue::createObject(const OdString& value) {
  OdRxVariantValuePtr result(new OdRxVariantValue);
  result->m_value = value;
  return result;
}

OdRxVariantValuePtr OdRxVariantValue::createObject(const OdChar* value) { return createObject(OdString(value)); }

OdRxVariantValuePtr OdRxVariantValue::createObject(const OdRxObjectPtr& value) {
  OdRxVariantValuePtr result(new OdRxVariantValue);
  result->m_value = value;
  return result;
}

OdRxVariantValue::~OdRxVariantValue() = default;

bool OdRxVariantValue::getBool() const { return typed<bool>(m_value); }

OdInt32 OdRxVariantValue::getInt32() const { return typed<OdInt32>(m_value); }

double OdRxVariantValue::getDouble() const { return typed<double>(m_value); }

const OdString& OdRxVariantValue::getString() const { return typed<OdString>(m_value); }

OdRxObjectPtr OdRxVariantValue::getRxObject() const { return typed<OdRxObjectPtr>(m_value); }

bool OdRxVariantValue::isEqualTo(const OdRxObject* other) const {
  const auto* value = dynamic_cast<const OdRxVariantValue*>(other);
  if (!value || value->m_value.index() != m_value.index()) {
    return false;
  }
  if (const auto* object = std::get_if<OdRxObjectPtr>(&m_value)) {
    return object->get() == std::get<OdRxObjectPtr>(value->m_value).get();
  }
  return m_value == value->m_value;
}

void OdRxVariantValue::copyFrom(const OdRxObject* source) {
  OdRxObject::copyFrom(source);
  m_value = static_cast<const OdRxVariantValue*>(source)->m_value;
}
