// KcDb::DuplicateRecordCloning: what a clone or merge does with a record whose name is already taken
// in the receiving container. Dictionaries keep it as their merge style; id mappings carry it.
#pragma once

#include <cstdint>

namespace KcDb {

//! Stored and filed as a plain number: a value read from a record passes through unchanged.
enum DuplicateRecordCloning : std::int32_t {
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5,
};

}  // namespace KcDb
