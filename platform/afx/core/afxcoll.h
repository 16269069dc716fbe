// Collections with MFC's interface: CArray and its named instances, CMap and its named instances,
// POSITION. Indexes are INT_PTR; an index outside the valid range throws CInvalidArgException instead of
// corrupting memory; running out of memory throws CMemoryException. New code uses std:: containers;
// these exist because exported signatures name them.
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxexcept.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

//! Opaque iteration cursor of the maps; null at the end.
typedef struct AfxPositionTag* POSITION;

namespace afx::collimpl {

//! Runs `fn`, turning the standard library's allocation failures into CMemoryException.
template <class Fn>
decltype(auto) Guarded(Fn&& fn) {
  try {
    return fn();
  } catch (const CException&) {
    throw;
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  } catch (const std::length_error&) {
    AfxThrowMemoryException();
  }
}

//! Spreads the bits of a hash so that aligned pointers and small integers fill every bucket.
inline std::size_t Mix(std::uint64_t h) noexcept {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb33fe1585a4eULL;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

}  // namespace afx::collimpl

namespace afx {

//! Hash of a map key given as its argument type. Overloads keep a CString key and its PCXSTR argument
//! on the same hash, so that CMap<CString, PCXSTR, ...> looks keys up without building a CString.
template <class A>
std::size_t HashKey(const A& key) noexcept {
  return collimpl::Mix(static_cast<std::uint64_t>(std::hash<A>()(key)));
}
inline std::size_t HashKey(const CString& key) noexcept {
  return collimpl::Mix(std::hash<std::u16string_view>()(key.View()));
}
inline std::size_t HashKey(PCXSTR key) noexcept {
  return collimpl::Mix(std::hash<std::u16string_view>()(key ? std::u16string_view(key) : std::u16string_view()));
}
inline std::size_t HashKey(const CStringA& key) noexcept {
  return collimpl::Mix(std::hash<std::string_view>()(key.View()));
}
inline std::size_t HashKey(const char* key) noexcept {
  return collimpl::Mix(std::hash<std::string_view>()(key ? std::string_view(key) : std::string_view()));
}

}  // namespace afx

//! Dynamic array with MFC's interface. `ARG` is the parameter type of the members that take an element.
//! New elements are value-initialised (zero for numbers and pointers).
template <class T, class ARG = const T&>
class CArray {
  // std::vector<bool> packs bits and has no GetData(); use CArray<BOOL> or CByteArray.
  static_assert(!std::is_same_v<T, bool>, "CArray<bool> is not supported: use CArray<BOOL>");

 public:
  CArray() = default;
  CArray(const CArray&) = default;
  CArray(CArray&&) noexcept = default;
  CArray& operator=(const CArray&) = default;
  CArray& operator=(CArray&&) noexcept = default;
  virtual ~CArray() = default;

  // --- Size
  INT_PTR GetSize() const noexcept { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const noexcept { return GetSize(); }
  BOOL IsEmpty() const noexcept { return m_data.empty() ? TRUE : FALSE; }
  INT_PTR GetUpperBound() const noexcept { return GetSize() - 1; }
  //! Resizes to `newSize` (>= 0, else CInvalidArgException). `growBy` is ignored: growth is always
  //! geometric, which is what the hint asked for.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    (void)growBy;
    if (newSize < 0) AfxThrowInvalidArgException();
    afx::collimpl::Guarded([&] { m_data.resize(static_cast<std::size_t>(newSize)); });
  }
  void FreeExtra() {
    afx::collimpl::Guarded([&] { m_data.shrink_to_fit(); });
  }
  void RemoveAll() noexcept { std::vector<T>().swap(m_data); }

  // --- Element access: 0 <= i < GetSize(), else CInvalidArgException
  const T& GetAt(INT_PTR i) const { return m_data[checked(i)]; }
  T& GetAt(INT_PTR i) { return m_data[checked(i)]; }
  void SetAt(INT_PTR i, ARG element) { m_data[checked(i)] = element; }
  T& ElementAt(INT_PTR i) { return m_data[checked(i)]; }
  const T& ElementAt(INT_PTR i) const { return m_data[checked(i)]; }
  T& operator[](INT_PTR i) { return m_data[checked(i)]; }
  const T& operator[](INT_PTR i) const { return m_data[checked(i)]; }
  //! The elements in one block; null or dangling when empty, invalidated by any growth.
  T* GetData() noexcept { return m_data.data(); }
  const T* GetData() const noexcept { return m_data.data(); }

  // --- Growing
  //! Sets element `i` (>= 0), growing the array when `i` is past the end.
  void SetAtGrow(INT_PTR i, ARG element) {
    if (i < 0) AfxThrowInvalidArgException();
    const std::size_t at = static_cast<std::size_t>(i);
    if (at < m_data.size()) {
      m_data[at] = element;
      return;
    }
    T value(element);  // `element` may refer into this array, which is about to move
    afx::collimpl::Guarded([&] {
      m_data.resize(at + 1);
      m_data[at] = std::move(value);
    });
  }
  //! Appends one element; returns its index.
  INT_PTR Add(ARG element) {
    afx::collimpl::Guarded([&] { m_data.push_back(element); });
    return GetUpperBound();
  }
  //! Appends the elements of `src` (which may be this array); returns the index of the first one added.
  INT_PTR Append(const CArray& src) {
    const INT_PTR first = GetSize();
    afx::collimpl::Guarded([&] {
      if (&src == this) {
        const std::size_t n = m_data.size();
        m_data.reserve(2 * n);
        for (std::size_t k = 0; k < n; ++k) m_data.push_back(m_data[k]);
      } else {
        m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
      }
    });
    return first;
  }
  //! Makes this array a copy of `src`.
  void Copy(const CArray& src) {
    if (&src == this) return;
    afx::collimpl::Guarded([&] { m_data = src.m_data; });
  }
  //! Inserts `count` (> 0) copies of `element` before index `i` (>= 0); an index past the end first grows
  //! the array to `i` elements, as MFC does.
  void InsertAt(INT_PTR i, ARG element, INT_PTR count = 1) {
    if (i < 0 || count <= 0) AfxThrowInvalidArgException();
    T value(element);  // `element` may refer into this array
    afx::collimpl::Guarded([&] {
      const std::size_t at = static_cast<std::size_t>(i);
      if (at > m_data.size()) m_data.resize(at);
      m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(count), value);
    });
  }
  //! Inserts all elements of `src` before index `start`.
  void InsertAt(INT_PTR start, const CArray* src) {
    if (!src || start < 0) AfxThrowInvalidArgException();
    if (src->IsEmpty()) return;
    const std::vector<T> copy(src->m_data);  // `src` may be this array
    afx::collimpl::Guarded([&] {
      const std::size_t at = static_cast<std::size_t>(start);
      if (at > m_data.size()) m_data.resize(at);
      m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(at), copy.begin(), copy.end());
    });
  }
  //! Removes `count` (>= 0) elements from index `i`; the whole range must lie inside the array.
  void RemoveAt(INT_PTR i, INT_PTR count = 1) {
    if (i < 0 || count < 0 || i > GetSize() || count > GetSize() - i) AfxThrowInvalidArgException();
    const auto first = m_data.begin() + static_cast<std::ptrdiff_t>(i);
    m_data.erase(first, first + static_cast<std::ptrdiff_t>(count));
  }

  // --- Range-for over the elements
  T* begin() noexcept { return m_data.data(); }
  T* end() noexcept { return m_data.data() + m_data.size(); }
  const T* begin() const noexcept { return m_data.data(); }
  const T* end() const noexcept { return m_data.data() + m_data.size(); }

 private:
  std::size_t checked(INT_PTR i) const {
    if (i < 0 || i >= GetSize()) AfxThrowInvalidArgException();
    return static_cast<std::size_t>(i);
  }

  std::vector<T> m_data;
};

// The named arrays are classes of their own (not typedefs), so that code may forward-declare them.
class CStringArray : public CArray<CString, const CString&> {
 public:
  using CArray::CArray;
};
class CUIntArray : public CArray<UINT, UINT> {
 public:
  using CArray::CArray;
};
class CDWordArray : public CArray<DWORD, DWORD> {
 public:
  using CArray::CArray;
};
class CWordArray : public CArray<WORD, WORD> {
 public:
  using CArray::CArray;
};
class CByteArray : public CArray<BYTE, BYTE> {
 public:
  using CArray::CArray;
};
class CPtrArray : public CArray<void*, void*> {
 public:
  using CArray::CArray;
};

//! Hash map with MFC's interface. `AK` is how keys are passed (PCXSTR for CString keys); it must be
//! comparable with `K` by `==` and hashable by afx::HashKey consistently with `K`. Iteration order is
//! unspecified; adding keys during an iteration may rehash and invalidate the POSITION.
template <class K, class AK, class V, class AV>
class CMap {
 public:
  CMap() = default;
  explicit CMap(INT_PTR blockSize) { (void)blockSize; }  // MFC's allocation hint; not needed here
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;
  CMap(CMap&& other) noexcept { swap(other); }
  CMap& operator=(CMap&& other) noexcept {
    if (this != &other) {
      RemoveAll();
      swap(other);
    }
    return *this;
  }
  virtual ~CMap() { RemoveAll(); }

  INT_PTR GetCount() const noexcept { return m_count; }
  INT_PTR GetSize() const noexcept { return m_count; }
  BOOL IsEmpty() const noexcept { return m_count == 0 ? TRUE : FALSE; }

  //! TRUE and `value` set when `key` is present; FALSE (value untouched) otherwise.
  BOOL Lookup(AK key, V& value) const {
    const Node* node = find(key, afx::HashKey(key));
    if (!node) return FALSE;
    value = node->value;
    return TRUE;
  }
  //! The value of `key`, inserted value-initialised when missing.
  V& operator[](AK key) {
    const std::size_t hash = afx::HashKey(key);
    if (Node* node = find(key, hash)) return node->value;
    return insert(key, hash)->value;
  }
  void SetAt(AK key, AV value) { (*this)[key] = value; }
  //! TRUE when `key` was present and is now removed.
  BOOL RemoveKey(AK key) {
    if (m_buckets.empty()) return FALSE;
    const std::size_t hash = afx::HashKey(key);
    Node** link = &m_buckets[hash % m_buckets.size()];
    for (; *link; link = &(*link)->next) {
      Node* node = *link;
      if (node->hash == hash && node->key == key) {
        *link = node->next;
        delete node;
        --m_count;
        return TRUE;
      }
    }
    return FALSE;
  }
  void RemoveAll() noexcept {
    for (Node*& head : m_buckets) {
      while (head) {
        Node* next = head->next;
        delete head;
        head = next;
      }
    }
    m_count = 0;
  }
  //! Presizes the table for about `size` keys (MFC: a bucket count). Keeps the entries.
  void InitHashTable(UINT size, BOOL allocNow = TRUE) {
    (void)allocNow;
    rehash(size < 17 ? 17 : size);
  }
  UINT GetHashTableSize() const noexcept { return static_cast<UINT>(m_buckets.size()); }

  //! First entry of an iteration, null when the map is empty.
  POSITION GetStartPosition() const noexcept { return toPosition(nextFrom(0)); }
  //! Copies the entry at `pos` out and advances `pos` (null after the last entry). A null `pos` throws
  //! CInvalidArgException.
  void GetNextAssoc(POSITION& pos, K& key, V& value) const {
    const Node* node = reinterpret_cast<const Node*>(pos);
    if (!node) AfxThrowInvalidArgException();
    key = node->key;
    value = node->value;
    const Node* next = node->next ? node->next : nextFrom(node->hash % m_buckets.size() + 1);
    pos = toPosition(next);
  }

 private:
  struct Node {
    Node* next;
    std::size_t hash;
    K key;
    V value;
  };

  static POSITION toPosition(const Node* node) noexcept { return reinterpret_cast<POSITION>(const_cast<Node*>(node)); }
  const Node* nextFrom(std::size_t bucket) const noexcept {
    for (; bucket < m_buckets.size(); ++bucket)
      if (m_buckets[bucket]) return m_buckets[bucket];
    return nullptr;
  }
  Node* find(const AK& key, std::size_t hash) const {
    if (m_buckets.empty()) return nullptr;
    for (Node* node = m_buckets[hash % m_buckets.size()]; node; node = node->next)
      if (node->hash == hash && node->key == key) return node;
    return nullptr;
  }
  Node* insert(const AK& key, std::size_t hash) {
    if (static_cast<std::size_t>(m_count) + 1 > m_buckets.size())
      rehash(m_buckets.empty() ? 17 : 2 * m_buckets.size() + 1);
    Node* node = new (std::nothrow) Node{nullptr, hash, K(key), V()};
    if (!node) AfxThrowMemoryException();
    Node*& head = m_buckets[hash % m_buckets.size()];
    node->next = head;
    head = node;
    ++m_count;
    return node;
  }
  void rehash(std::size_t buckets) {
    if (buckets <= m_buckets.size()) return;
    std::vector<Node*> table = afx::collimpl::Guarded([&] { return std::vector<Node*>(buckets, nullptr); });
    for (Node* head : m_buckets) {
      while (head) {
        Node* next = head->next;
        Node*& slot = table[head->hash % buckets];
        head->next = slot;
        slot = head;
        head = next;
      }
    }
    m_buckets.swap(table);
  }
  void swap(CMap& other) noexcept {
    m_buckets.swap(other.m_buckets);
    std::swap(m_count, other.m_count);
  }

  std::vector<Node*> m_buckets;
  INT_PTR m_count = 0;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
 public:
  using CMap::CMap;
};
class CMapStringToPtr : public CMap<CString, PCXSTR, void*, void*> {
 public:
  using CMap::CMap;
};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
 public:
  using CMap::CMap;
};
