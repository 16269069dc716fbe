// KvgDatabaseReader: the container's drawing put into a database that holds the default drawing
// (as the file entry point leaves it before a read). An object whose handle the default drawing
// already gives (the tables, the root dictionaries, layer "0", model space, ...) is filled in place;
// every other object is made from its class and added where its owner keeps it, under its handle.
// Then every record is read with its references given as ids of this database, the variables and
// summary texts are set, and default objects the file does not hold are erased. Objects of classes
// this program lacks are kept for the next save (KvgKeptObjects).
#pragma once

#include "kvfile/KvFile52Export.h"
#include "kvfile/KvgFormat.h"

class KcDbDatabase;

namespace KvgDatabaseReader {

//! 0, kDamaged when the objects do not fit together (a duplicate handle, a record without its table,
//! an entity without its block), kConflict when a handle is held by an object of another class.
KVFILE52_API Kvg::Result check(const Kvg::Drawing& drawing);
KVFILE52_API Kvg::Result apply(const Kvg::Drawing& drawing, KcDbDatabase* database);

}  // namespace KvgDatabaseReader
