// KvTempMemoryBuffer: one reusable scratch block (Kv::GetTempMemoryBuffer) handed to one user at a
// time. A nested user is refused rather than handed the block in use.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include <cstddef>

class KVKERNEL52_API KvTempMemoryBuffer {
 public:
  KvTempMemoryBuffer();
  ~KvTempMemoryBuffer();
  KvTempMemoryBuffer(const KvTempMemoryBuffer&) = delete;
  KvTempMemoryBuffer& operator=(const KvTempMemoryBuffer&) = delete;

  //! A block of at least `bytes` bytes, and the right to use it until FreeUseRight; null while the
  //! right is held or when the block cannot be allocated.
  void* GetUseRight(std::size_t bytes);
  //! Gives the right back.
  void FreeUseRight();
  bool IsInUse() const { return m_inUse; }
  //! Frees the block (no user may hold it).
  void Release();

 private:
  unsigned char* m_data = nullptr;
  std::size_t m_size = 0;
  bool m_inUse = false;
};
