// OdAnsiString: a byte string (8-bit file text, UTF-8). It never knows its code page; OdString decodes it.
#pragma once

#include "kit/KitExport.h"

#include <string>
#include <string_view>
#include <utility>

class KVKITCORE_API OdAnsiString {
 public:
  OdAnsiString() = default;
  //! Copies the NUL-terminated bytes; null gives the empty string.
  OdAnsiString(const char* text) : m_bytes(text ? text : "") {}
  //! Copies `length` bytes (NULs included); a negative length gives the empty string.
  OdAnsiString(const char* bytes, int length)
      : m_bytes(bytes && length > 0 ? std::string(bytes, length) : std::string()) {}
  OdAnsiString(std::string_view bytes) : m_bytes(bytes) {}
  //! Takes the bytes over.
  OdAnsiString(std::string&& bytes) noexcept : m_bytes(std::move(bytes)) {}

  //! NUL-terminated; valid until the string changes.
  const char* c_str() const noexcept { return m_bytes.c_str(); }
  int getLength() const noexcept { return static_cast<int>(m_bytes.size()); }
  bool isEmpty() const noexcept { return m_bytes.empty(); }
  std::string_view view() const noexcept { return m_bytes; }

  //! Byte-wise comparison: < 0, 0 or > 0.
  int compare(const OdAnsiString& other) const noexcept { return m_bytes.compare(other.m_bytes); }
  bool operator==(const OdAnsiString& other) const noexcept { return m_bytes == other.m_bytes; }
  bool operator<(const OdAnsiString& other) const noexcept { return m_bytes < other.m_bytes; }

  OdAnsiString& operator+=(const OdAnsiString& other) {
    m_bytes += other.m_bytes;
    return *this;
  }
  OdAnsiString& operator+=(char byte) {
    m_bytes += byte;
    return *this;
  }

 private:
  std::string m_bytes;
};
