// The shared scratch block.
#include "kernel/core/KvTempMemoryBuffer.h"

#include <new>

KvTempMemoryBuffer::KvTempMemoryBuffer() = default;

KvTempMemoryBuffer::~KvTempMemoryBuffer() { delete[] m_data; }

void* KvTempMemoryBuffer::GetUseRight(std::size_t bytes) {
  if (m_inUse) {
    return nullptr;
  }
  if (bytes == 0) {
    bytes = 1;
  }
  if (bytes > m_size) {
    // A failed allocation is a refusal, not a crash: callers treat null as "in use".
    unsigned char* grown = new (std::nothrow) unsigned char[bytes];
    if (grown == nullptr) {
      return nullptr;
    }
    delete[] m_data;
    m_data = grown;
    m_size = bytes;
  }
  m_inUse = true;
  return m_data;
}

void KvTempMemoryBuffer::FreeUseRight() { m_inUse = false; }

void KvTempMemoryBuffer::Release() {
  delete[] m_data;
  m_data = nullptr;
  m_size = 0;
  m_inUse = false;
}
