// KvW2A: an owned, zero-terminated 8-bit copy of a UTF-16 string in a code page the caller names.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxstr.h"

class KVBASE52_API KvW2A {
 public:
  //! Converts `text` to `codePage` (0: the ANSI code page). An empty text, or one the code page cannot
  //! take, leaves the buffer null.
  KvW2A(PCXSTR text, UINT codePage);
  virtual ~KvW2A();
  KvW2A(const KvW2A&) = delete;
  KvW2A& operator=(const KvW2A&) = delete;

  //! The converted text; null for an empty input.
  char* Get() const { return m_pBuffer; }

 private:
  char* m_pBuffer = nullptr;
};
