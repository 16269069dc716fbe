// KvW2A: an owned 8-bit copy of a UTF-16 string.
#include "base/KvW2A.h"

#include "afx/core/afxcodepage.h"

KvW2A::KvW2A(PCXSTR text, UINT codePage) {
  if (text == nullptr || *text == u'\0') return;
  const int needed = afx::WideToMulti(codePage, 0, text, -1, nullptr, 0);
  if (needed <= 0) return;
  char* buffer = new char[static_cast<std::size_t>(needed)];
  if (afx::WideToMulti(codePage, 0, text, -1, buffer, needed) != needed) {
    delete[] buffer;
    return;
  }
  m_pBuffer = buffer;
}

KvW2A::~KvW2A() { delete[] m_pBuffer; }
