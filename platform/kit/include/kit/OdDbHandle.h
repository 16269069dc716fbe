// OdDbHandle: the 64-bit handle that names an object inside its database and in files.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdString.h"
#include "kit/OdTypes.h"

class KVKITDB_API OdDbHandle {
 public:
  constexpr OdDbHandle() noexcept = default;
  constexpr OdDbHandle(OdUInt64 value) noexcept : m_value(value) {}
  //! From hexadecimal text (upper or lower case, at most 16 digits); anything else gives the null handle.
  explicit OdDbHandle(const OdString& hex) noexcept;
  explicit OdDbHandle(const OdChar* hex) noexcept : OdDbHandle(OdString(hex)) {}

  //! Upper-case hexadecimal without leading zeros: "0" for null, "1F".
  OdString ascii() const;
  constexpr bool isNull() const noexcept { return m_value == 0; }
  constexpr OdUInt64 value() const noexcept { return m_value; }
  constexpr operator OdUInt64() const noexcept { return m_value; }

  OdDbHandle& operator++() noexcept {
    ++m_value;
    return *this;
  }
  constexpr bool operator==(const OdDbHandle& other) const noexcept = default;
  constexpr auto operator<=>(const OdDbHandle& other) const noexcept = default;

 private:
  OdUInt64 m_value = 0;
};
