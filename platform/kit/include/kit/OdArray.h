// OdArray: the kit's contiguous array. Every index is checked: out of range throws OdError(eInvalidIndex)
// instead of touching memory (a bad index from a damaged file never crashes); asArrayPtr() is the
// unchecked view for hot loops.
#pragma once

#include "kit/OdError.h"
#include "kit/OdTypes.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <vector>

template <class T>
class OdArray {
  // std::vector<bool> is not contiguous and hands out proxies.
  static_assert(!std::is_same_v<T, bool>, "use OdArray<OdUInt8> for flags");

 public:
  using size_type = OdUInt32;
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  OdArray() = default;
  OdArray(std::initializer_list<T> items) : m_items(items) {}

  size_type length() const noexcept { return static_cast<size_type>(m_items.size()); }
  size_type size() const noexcept { return length(); }
  bool isEmpty() const noexcept { return m_items.empty(); }
  bool empty() const noexcept { return m_items.empty(); }

  T& at(size_type index) {
    check(index);
    return m_items[index];
  }
  const T& at(size_type index) const {
    check(index);
    return m_items[index];
  }
  T& operator[](size_type index) { return at(index); }
  const T& operator[](size_type index) const { return at(index); }
  OdArray& setAt(size_type index, const T& value) {
    at(index) = value;
    return *this;
  }
  //! First / last element; an empty array throws OdError(eInvalidIndex).
  T& first() { return at(0); }
  const T& first() const { return at(0); }
  T& last() { return at(length() - 1); }
  const T& last() const { return at(length() - 1); }

  //! Appends a copy (a value taken from this array is safe: the vector copies before it grows).
  OdArray& append(const T& value) {
    m_items.push_back(value);
    return *this;
  }
  OdArray& append(T&& value) {
    m_items.push_back(std::move(value));
    return *this;
  }
  OdArray& append(const OdArray& other) {
    if (&other == this) {
      // A range of the vector itself may not be inserted into it.
      const std::vector<T> copy(m_items);
      m_items.insert(m_items.end(), copy.begin(), copy.end());
    } else {
      m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    }
    return *this;
  }
  //! Inserts before `index`; `index` == length() appends; beyond throws OdError(eInvalidIndex).
  OdArray& insertAt(size_type index, const T& value) {
    if (index > length()) {
      odThrowError(eInvalidIndex);
    }
    m_items.insert(m_items.begin() + index, value);
    return *this;
  }
  OdArray& removeAt(size_type index) {
    check(index);
    m_items.erase(m_items.begin() + index);
    return *this;
  }
  OdArray& removeLast() { return removeAt(length() - 1); }
  //! Removes the first element equal to `value`; false when there is none.
  bool remove(const T& value) {
    auto it = std::find(m_items.begin(), m_items.end(), value);
    if (it == m_items.end()) {
      return false;
    }
    m_items.erase(it);
    return true;
  }

  bool contains(const T& value) const { return std::find(m_items.begin(), m_items.end(), value) != m_items.end(); }
  //! Index of the first element equal to `value` at or after `start`.
  bool find(const T& value, size_type& index, size_type start = 0) const {
    for (size_type i = start; i < length(); ++i) {
      if (m_items[i] == value) {
        index = i;
        return true;
      }
    }
    return false;
  }

  //! New elements are value-initialised (zero for numbers and the kit's geometry values default).
  OdArray& resize(size_type newLength) {
    m_items.resize(newLength);
    return *this;
  }
  OdArray& resize(size_type newLength, const T& value) {
    m_items.resize(newLength, value);
    return *this;
  }
  OdArray& reserve(size_type physicalLength) {
    m_items.reserve(physicalLength);
    return *this;
  }
  size_type physicalLength() const noexcept { return static_cast<size_type>(m_items.capacity()); }
  OdArray& clear() noexcept {
    m_items.clear();
    return *this;
  }

  //! The contiguous elements (null when empty); valid until the array changes.
  const T* asArrayPtr() const noexcept { return m_items.empty() ? nullptr : m_items.data(); }
  T* asArrayPtr() noexcept { return m_items.empty() ? nullptr : m_items.data(); }

  iterator begin() noexcept { return m_items.data(); }
  iterator end() noexcept { return m_items.data() + m_items.size(); }
  const_iterator begin() const noexcept { return m_items.data(); }
  const_iterator end() const noexcept { return m_items.data() + m_items.size(); }

  bool operator==(const OdArray& other) const { return m_items == other.m_items; }

 private:
  void check(size_type index) const {
    if (index >= length()) {
      odThrowError(eInvalidIndex);
    }
  }

  std::vector<T> m_items;
};

using OdIntArray = OdArray<int>;
using OdInt32Array = OdArray<OdInt32>;
using OdUInt8Array = OdArray<OdUInt8>;
using OdBinaryData = OdUInt8Array;
using OdGeDoubleArray = OdArray<double>;
