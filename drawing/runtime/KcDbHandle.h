// KcDbHandle: the persistent 64-bit handle of a database object, kept as two 32-bit parts. The
// arithmetic carries from the low part into the high part at 2^31, so the low part of a handle made
// by it never exceeds 0x7FFFFFFF.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstdint>

class KVARX52_API KcDbHandle {
 public:
  enum : std::uint32_t { kBadUInt32Handle = 0xFFFFFFFFu };
  //! Buffer length (terminator included) that getIntoAsciiBuffer may fill.
  enum : std::uint32_t { kTextBufferLength = 17 };

  //! Low word 0xFFFFFFFF, high word 16777200: accepted by a handle table and never entered.
  static const KcDbHandle kInvalidHandle;

  KcDbHandle() = default;
  KcDbHandle(std::uint32_t low, std::uint32_t high) : m_low(low), m_high(high) {}
  //! Upper-case or lower-case hexadecimal: up to 8 digits are the low part; a longer text splits
  //! into its last 8 digits (low) and the rest (high). A text that is null, empty, longer than 16
  //! digits or not hexadecimal gives the null handle.
  explicit KcDbHandle(PCXSTR text);

  KcDbHandle(const KcDbHandle& other) = default;
  KcDbHandle& operator=(const KcDbHandle& other) = default;
  //! Low part `value`, high part 0.
  KcDbHandle& operator=(std::uint32_t value);
  //! As the constructor from text.
  KcDbHandle& operator=(PCXSTR text);

  void setLow(std::uint32_t low) { m_low = low; }
  void setHigh(std::uint32_t high) { m_high = high; }
  void setNull() { m_low = m_high = 0; }
  bool isNull() const { return m_low == 0 && m_high == 0; }
  std::uint32_t low() const { return m_low; }
  std::uint32_t high() const { return m_high; }

  bool operator==(const KcDbHandle& other) const { return m_low == other.m_low && m_high == other.m_high; }
  bool operator!=(const KcDbHandle& other) const { return !(*this == other); }
  //! High parts first, then low parts, both unsigned.
  bool operator<(const KcDbHandle& other) const;
  bool operator>(const KcDbHandle& other) const { return other < *this; }

  //! The low part when the high part is 0, else kBadUInt32Handle.
  operator std::uint32_t() const { return m_high == 0 ? m_low : kBadUInt32Handle; }

  void increment();
  void decrement();
  KcDbHandle& operator++();
  KcDbHandle operator++(int);
  KcDbHandle operator+(const KcDbHandle& other) const;
  KcDbHandle operator+(std::uint32_t value) const;

  //! Upper-case hexadecimal without leading zeros: the low part alone when the high part is 0, else
  //! the high part followed by the low part as eight digits. `buffer` must hold kTextBufferLength.
  void getIntoAsciiBuffer(XCHAR* buffer) const;

 private:
  std::uint32_t m_low = 0;
  std::uint32_t m_high = 0;
};
