// KcDb::FilerType and KcDb::KcDbKvEntityVersion: what a record filer is filing for, which tells an
// object which fields to file, and the version of the record.
#pragma once

#include <cstdint>

namespace KcDb {

enum FilerType : std::int32_t {
  kFileFiler = 0,           //!< plain snapshots and file filing
  kCopyFiler = 1,           //!< copy and clone of an object
  kUndoFiler = 2,           //!< undo images
  kDeepCloneFiler = 6,      //!< deep clone and reference translation
  kCustomEntityFiler = 10,  //!< custom entities through the DWG bridge
  kControlCloneFiler = 11,  //!< the control core's clone through a filer
  kDataArchiveFiler = 12,   //!< data archive
  kIdStatisticFiler = 13,   //!< id statistics
};

//! The version of a record; records of older files carry lower versions.
enum KcDbKvEntityVersion : std::int32_t {
  kKvEntityVersionCurrent = 11,
};

}  // namespace KcDb
