// Text helpers for test messages and comparisons.
#pragma once

#include "afx/core/afx.h"

#include <string>

namespace kvtest {

//! `text` as a narrow string for assertions and messages: ASCII kept, every other character '?'.
inline std::string narrow(PCXSTR text) {
  std::string out;
  for (; text && *text; ++text) {
    out += *text < 0x80 ? static_cast<char>(*text) : '?';
  }
  return out;
}

}  // namespace kvtest
