// Fault points: named places in the kit where a test can make an operation fail before it changes
// anything. Test builds define KIT_TEST_HOOKS and each point asks the installed hook; in shipped builds
// KIT_FAULT_POINT expands to nothing. The tag is the operation's name ("setDIMALTD",
// "OdDbSymbolTable::add"), the value its main argument where it has one.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdResult.h"
#include "kit/OdString.h"
#include "kit/OdTypes.h"

#include <type_traits>
#include <variant>

//! The argument a fault point reports: none, an integer (bools and enums included), a double or a text.
class OdFaultValue {
 public:
  OdFaultValue() = default;
  template <class T>
  OdFaultValue(const T& value) {  // NOLINT: implicit on purpose, the points pass their argument as is
    if constexpr (std::is_same_v<T, bool>) {
      m_value = OdInt64(value ? 1 : 0);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      m_value = static_cast<OdInt64>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      m_value = static_cast<double>(value);
    } else if constexpr (std::is_convertible_v<const T&, OdString>) {
      m_value = OdString(value);
    }
  }

  bool isNone() const noexcept { return std::holds_alternative<std::monostate>(m_value); }
  bool isInt() const noexcept { return std::holds_alternative<OdInt64>(m_value); }
  bool isDouble() const noexcept { return std::holds_alternative<double>(m_value); }
  bool isString() const noexcept { return std::holds_alternative<OdString>(m_value); }
  //! The integer, 0 for another kind.
  OdInt64 asInt() const noexcept { return isInt() ? std::get<OdInt64>(m_value) : 0; }
  //! The number (integers converted), 0 for another kind.
  double asDouble() const noexcept { return isDouble() ? std::get<double>(m_value) : static_cast<double>(asInt()); }
  OdString asString() const { return isString() ? std::get<OdString>(m_value) : OdString(); }

 private:
  std::variant<std::monostate, OdInt64, double, OdString> m_value;
};

//! Answers eOk to let the call go on, or the code the call throws.
using OdFaultHook = OdResult (*)(const char* tag, const OdFaultValue& value, void* context);

//! Installs the process-wide hook (null removes it).
KVKITCORE_API void odSetFaultHook(OdFaultHook hook, void* context);
//! Asks the hook; throws OdError(code) when it refuses the call.
KVKITCORE_API void odFaultPoint(const char* tag, const OdFaultValue& value = OdFaultValue());

#if defined(KIT_TEST_HOOKS)
#  define KIT_FAULT_POINT(tag, ...) ::odFaultPoint(tag __VA_OPT__(, ::OdFaultValue(__VA_ARGS__)))
#else
#  define KIT_FAULT_POINT(tag, ...) ((void)0)
#endif
