// Test double: makes every format mismatch throw CInvalidArgException while it lives.
#pragma once

#include "afx/core/afxformat.h"

namespace afx::test {

//! AfxSetFormatStrict(true) for its lifetime; the destructor restores the previous setting.
class FormatStrict {
 public:
  FormatStrict();
  ~FormatStrict();
  FormatStrict(const FormatStrict&) = delete;
  FormatStrict& operator=(const FormatStrict&) = delete;

 private:
  bool m_previous;
};

}  // namespace afx::test
