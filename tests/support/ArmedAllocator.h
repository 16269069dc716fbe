// The program's global allocator, replaced for tests of what a call does when memory runs out: while an
// `Armed` scope lives, the n-th allocation throws std::bad_alloc, or every allocation that would take the
// live heap past a budget (what a full address space does to a 32-bit process). The same allocator
// records the largest block asked for and the peak of the live heap. A program that links
// ArmedAllocator.cpp has it for all its allocations (natively only: a Windows DLL keeps its own).
#pragma once

#include <cstddef>

namespace kvtest {

//! Counts (failAt 0) or fails the allocations of one call while it runs; with a budget, fails every
//! allocation that would take the live heap more than `budget` bytes past what it held at arming.
class Armed {
 public:
  explicit Armed(long failAt, std::size_t budget = 0);
  ~Armed();
  Armed(const Armed&) = delete;
  Armed& operator=(const Armed&) = delete;
  //! Allocations since arming.
  long count() const;
  //! The largest block asked for while armed.
  std::size_t largest() const;
  //! The most the live heap grew while armed.
  std::size_t peak() const;
  //! How much it has grown now.
  std::size_t held() const;

 private:
  std::size_t m_base = 0;
};

}  // namespace kvtest
