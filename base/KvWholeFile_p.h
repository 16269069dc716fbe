// Private: reading a whole file into memory for the KvT and KvFileStringData helpers.
#pragma once

#include "afx/core/afx.h"

#include <cstdint>
#include <string>

namespace KvBaseDetail {

//! Reads the whole file into `bytes`. False when the path is empty, the file cannot be opened or
//! read, or it is longer than `maxBytes` (or memory runs out); `bytes` is then empty.
bool ReadWholeFile(PCXSTR path, UINT openFlags, std::uint64_t maxBytes, std::string& bytes);

}  // namespace KvBaseDetail
