// KcArray: the growable array of every exported signature that takes a list. Items live in one block
// of `physicalLength` slots of which the first `logicalLength` are in use; the block grows by
// max(grow length, current length), the latter capped at 65536 bytes of elements. Elements are moved
// between blocks by a plain memory copy (the reallocator below), never by their copy constructor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

//! Moves elements by copying their bytes: the element types of the library are relocatable.
template <class T>
struct KcArrayMemCopyReallocator {
  static void relocate(T* destination, T* source, int32_t count) noexcept {
    if (count > 0) {
      std::memcpy(static_cast<void*>(destination), static_cast<const void*>(source),
                  static_cast<size_t>(count) * sizeof(T));
    }
  }
  //! Moves `count` elements up by one slot, from `at` on (the ranges overlap).
  static void shiftUp(T* at, int32_t count) noexcept {
    if (count > 0) {
      std::memmove(static_cast<void*>(at + 1), static_cast<const void*>(at), static_cast<size_t>(count) * sizeof(T));
    }
  }
  //! Moves `count` elements down by one slot onto `at`.
  static void shiftDown(T* at, int32_t count) noexcept {
    if (count > 0) {
      std::memmove(static_cast<void*>(at), static_cast<const void*>(at + 1), static_cast<size_t>(count) * sizeof(T));
    }
  }
};

template <class T, class R = KcArrayMemCopyReallocator<T>>
class KcArray {
 public:
  enum : int32_t { kDefaultGrowLength = 8, kGrowCapBytes = 65536 };

  explicit KcArray(int32_t physicalLength = 0, int32_t growLength = kDefaultGrowLength)
      : m_growLength(growLength > 0 ? growLength : 1) {
    if (physicalLength > 0) {
      m_items = allocate(physicalLength);
      m_physicalLength = m_items ? physicalLength : 0;
    }
  }
  //! The copy takes the source's physical and grow length and its logical length of elements.
  KcArray(const KcArray& other) : m_growLength(other.m_growLength) {
    if (other.m_physicalLength > 0) {
      m_items = allocate(other.m_physicalLength);
      if (!m_items) {
        return;
      }
      m_physicalLength = other.m_physicalLength;
      copyConstruct(m_items, other.m_items, other.m_logicalLength);
      m_logicalLength = other.m_logicalLength;
    }
  }
  //! Reallocates to exactly the source's logical length only when this block is smaller, then copies.
  KcArray& operator=(const KcArray& other) {
    if (this == &other) {
      return *this;
    }
    destroy(m_items, m_logicalLength);
    m_logicalLength = 0;
    if (m_physicalLength < other.m_logicalLength) {
      std::free(m_items);
      m_items = allocate(other.m_logicalLength);
      m_physicalLength = m_items ? other.m_logicalLength : 0;
      if (!m_items) {
        return *this;
      }
    }
    copyConstruct(m_items, other.m_items, other.m_logicalLength);
    m_logicalLength = other.m_logicalLength;
    return *this;
  }
  ~KcArray() {
    destroy(m_items, m_logicalLength);
    std::free(m_items);
  }

  int32_t length() const noexcept { return m_logicalLength; }
  int32_t logicalLength() const noexcept { return m_logicalLength; }
  int32_t physicalLength() const noexcept { return m_physicalLength; }
  int32_t growLength() const noexcept { return m_growLength; }
  bool isEmpty() const noexcept { return m_logicalLength == 0; }
  KcArray& setGrowLength(int32_t growLength) noexcept {
    if (growLength > 0) {
      m_growLength = growLength;
    }
    return *this;
  }

  //! No range test: the index is the caller's to keep inside the logical length.
  T& operator[](int32_t i) noexcept { return m_items[i]; }
  const T& operator[](int32_t i) const noexcept { return m_items[i]; }
  T& at(int32_t i) noexcept { return m_items[i]; }
  const T& at(int32_t i) const noexcept { return m_items[i]; }
  T& first() noexcept { return m_items[0]; }
  const T& first() const noexcept { return m_items[0]; }
  T& last() noexcept { return m_items[m_logicalLength - 1]; }
  const T& last() const noexcept { return m_items[m_logicalLength - 1]; }
  T* asArrayPtr() noexcept { return m_items; }
  const T* asArrayPtr() const noexcept { return m_items; }

  //! Appends a copy of `value` (which may be an element of this array) and returns its index;
  //! -1 when the block could not grow.
  int32_t append(const T& value) { return insertAt(m_logicalLength, value) ? m_logicalLength - 1 : -1; }
  //! Inserts a copy of `value` at `index` (0 to the logical length); false when the index is out of
  //! range or the block could not grow (a failed allocation leaves the array empty, without a block).
  bool insertAt(int32_t index, const T& value) {
    if (index < 0 || index > m_logicalLength) {
      return false;
    }
    // The value may live in this block, which the growth below frees: take it out first.
    alignas(T) unsigned char saved[sizeof(T)];
    T* copy = ::new (static_cast<void*>(saved)) T(value);
    if (m_logicalLength == m_physicalLength && !grow()) {
      copy->~T();
      return false;
    }
    R::shiftUp(m_items + index, m_logicalLength - index);
    R::relocate(m_items + index, copy, 1);
    ++m_logicalLength;
    return true;
  }
  //! Removes the element at `index`; false when out of range.
  bool removeAt(int32_t index) {
    if (index < 0 || index >= m_logicalLength) {
      return false;
    }
    destroy(m_items + index, 1);
    R::shiftDown(m_items + index, m_logicalLength - index - 1);
    --m_logicalLength;
    return true;
  }
  bool removeLast() { return removeAt(m_logicalLength - 1); }
  bool removeFirst() { return removeAt(0); }
  //! Empties the array and keeps its block.
  KcArray& removeAll() {
    destroy(m_items, m_logicalLength);
    m_logicalLength = 0;
    return *this;
  }
  //! The first index holding a value equal to `value` at or after `start`, or -1.
  int32_t find(const T& value, int32_t start = 0) const {
    for (int32_t i = start < 0 ? 0 : start; i < m_logicalLength; ++i) {
      if (m_items[i] == value) {
        return i;
      }
    }
    return -1;
  }
  bool contains(const T& value, int32_t start = 0) const { return find(value, start) >= 0; }

  //! Sets the count: new elements are default-constructed, the block grows to exactly n when needed.
  KcArray& setLogicalLength(int32_t n) {
    if (n < 0) {
      n = 0;
    }
    if (n > m_physicalLength) {
      setPhysicalLength(n);
      if (m_physicalLength < n) {
        return *this;
      }
    }
    if (n < m_logicalLength) {
      destroy(m_items + n, m_logicalLength - n);
    } else {
      for (int32_t i = m_logicalLength; i < n; ++i) {
        ::new (static_cast<void*>(m_items + i)) T();
      }
    }
    m_logicalLength = n;
    return *this;
  }
  //! Appends n elements, the i-th made as a copy of make(i), in one pass (the block grows once);
  //! false when it could not grow.
  template <class Make>
  bool appendEach(int32_t n, Make&& make) {
    if (n <= 0) {
      return true;
    }
    const int64_t total = static_cast<int64_t>(m_logicalLength) + n;
    if (total > INT32_MAX) {
      return false;
    }
    if (total > m_physicalLength) {
      setPhysicalLength(static_cast<int32_t>(total));
      if (m_physicalLength < total) {
        return false;
      }
    }
    T* at = m_items + m_logicalLength;
    if constexpr (std::is_nothrow_invocable_v<Make&, int32_t> &&
                  std::is_nothrow_constructible_v<T, std::invoke_result_t<Make&, int32_t>>) {
      for (int32_t i = 0; i < n; ++i) {
        ::new (static_cast<void*>(at + i)) T(make(i));
      }
      m_logicalLength += n;
    } else {
      for (int32_t i = 0; i < n; ++i) {
        ::new (static_cast<void*>(at + i)) T(make(i));
        ++m_logicalLength;  // counted as made, so that a throwing make leaves the array whole
      }
    }
    return true;
  }
  //! Nothing when n is unchanged; 0 frees the block; otherwise a new block of n elements receives the
  //! first min(logical length, n) elements; the logical length is cut to n.
  KcArray& setPhysicalLength(int32_t n) {
    if (n < 0) {
      n = 0;
    }
    if (n == m_physicalLength) {
      return *this;
    }
    if (n == 0) {
      destroy(m_items, m_logicalLength);
      std::free(m_items);
      m_items = nullptr;
      m_physicalLength = m_logicalLength = 0;
      return *this;
    }
    T* block = allocate(n);
    if (!block) {
      failAllocation();
      return *this;
    }
    const int32_t kept = m_logicalLength < n ? m_logicalLength : n;
    if (kept < m_logicalLength) {
      destroy(m_items + kept, m_logicalLength - kept);
    }
    R::relocate(block, m_items, kept);
    std::free(m_items);
    m_items = block;
    m_physicalLength = n;
    m_logicalLength = kept;
    return *this;
  }

 private:
  //! A block of n elements; null when the allocation fails or n elements do not fit in 32 bits of bytes.
  static T* allocate(int64_t n) noexcept {
    if (n <= 0 || static_cast<uint64_t>(n) * sizeof(T) > UINT32_MAX) {
      return nullptr;
    }
    return static_cast<T*>(std::malloc(static_cast<size_t>(n) * sizeof(T)));
  }
  //! Every element was made here as exactly a T, so each is destroyed by a direct call: no virtual
  //! dispatch, and no loop at all for a destructor that does nothing.
  static void destroy(T* items, int32_t count) noexcept {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      for (int32_t i = 0; i < count; ++i) {
        items[i].T::~T();
      }
    }
  }
  static void copyConstruct(T* destination, const T* source, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      ::new (static_cast<void*>(destination + i)) T(source[i]);
    }
  }
  //! The growth step: max(grow length, g), g the logical length while its bytes stay below 65536,
  //! else 65536 / element size.
  bool grow() {
    const int64_t bytes = static_cast<int64_t>(m_logicalLength) * static_cast<int64_t>(sizeof(T));
    const int64_t g = bytes < kGrowCapBytes ? m_logicalLength : static_cast<int64_t>(kGrowCapBytes / sizeof(T));
    const int64_t step = g > m_growLength ? g : m_growLength;
    const int64_t target = static_cast<int64_t>(m_physicalLength) + step;
    if (target > INT32_MAX) {
      failAllocation();
      return false;
    }
    setPhysicalLength(static_cast<int32_t>(target));
    return m_items != nullptr && m_physicalLength == target;
  }
  void failAllocation() noexcept {
    destroy(m_items, m_logicalLength);
    std::free(m_items);
    m_items = nullptr;
    m_physicalLength = m_logicalLength = 0;
  }

  T* m_items = nullptr;
  int32_t m_physicalLength = 0;
  int32_t m_logicalLength = 0;
  int32_t m_growLength = kDefaultGrowLength;
};
