// KcDb::OpenMode: how an object of a database is opened (any other value is refused), and the
// DWG format version number that saves take.
#pragma once

#include <cstdint>

namespace KcDb {

enum OpenMode : std::int32_t {
  kForRead = 0,
  kForWrite = 1,
};

//! A DWG format version number (23, 25, ...; 409 stands for the process-wide default).
using KcDbDwgVersion = std::int32_t;

}  // namespace KcDb
