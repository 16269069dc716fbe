// KvgDatabaseWriter: a database as the container's drawing. Every live object of the database's
// list and of every block record's entity list, by handle, with its record; the variables, the
// summary texts and the handle seed. Objects of classes this program lacks, kept from an earlier
// read (KvgKeptObjects), are written back as they came.
#pragma once

#include "kvfile/KvFile52Export.h"
#include "kvfile/KvgFormat.h"

class KcDbDatabase;
class KcDbObject;

namespace KvgDatabaseWriter {

KVFILE52_API Kvg::Drawing collect(KcDbDatabase* database);
//! The filer type a class's record is filed with: layouts keep their own part only in file records,
//! every other object files its references and extended data only in copy records.
KVFILE52_API std::uint8_t filerTypeOf(const KcDbObject* object);
//! The entry of one object (used for comparisons too).
KVFILE52_API Kvg::ObjectEntry entryOf(KcDbDatabase* database, const KcDbObject* object, std::uint8_t container);

}  // namespace KvgDatabaseWriter
