// PrvDisplayDataType: the kind of a view record's previous-view entry.
#pragma once

#include <cstdint>

//! Only consecutive entries of the same kind are told apart. Opening a record for write pushes
//! kind 0; other kinds are the callers' choice.
enum PrvDisplayDataType : std::int32_t { kPrvDisplayDataOpenForModify = 0 };
