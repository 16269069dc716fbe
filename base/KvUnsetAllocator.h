// KvUnsetAllocator: the standard allocator, except that an element a container makes without a value
// is left unset (header only). For answers whose room is sized before it is written: a vector's
// resize would otherwise clear that room first.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <class T>
class KvUnsetAllocator : public std::allocator<T> {
 public:
  using value_type = T;
  template <class U>
  struct rebind {
    using other = KvUnsetAllocator<U>;
  };

  KvUnsetAllocator() = default;
  template <class U>
  KvUnsetAllocator(const KvUnsetAllocator<U>&) noexcept {}

  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
