// Copying the extension dictionary of one database object onto another. Only extended records,
// spatial filters and nested dictionaries are carried over, matched by entry name.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

class KcDbDictionary;
class KcDbObject;

namespace Kv {

//! Merges the extension dictionary of `source` into that of `target` (made when missing). False when
//! either is null or not in a database, both are the same object, the source has no extension
//! dictionary, or a dictionary does not open.
KVARX52_API bool copyExtensionDictionary(KcDbObject* source, KcDbObject* target);

//! Merges the entries of `source` (open for read) into `target` (open for write), recursively: an
//! extended record of the same name is revived and takes the source's data, a spatial filter of the
//! same name is kept, a dictionary of the same name is revived and merged; missing entries are
//! cloned (records, filters) or made anew and merged (dictionaries). Entries of other classes (a
//! derived class included) are left out. False only when no iterator can be made.
KVARX52_API bool copyExtensionDictionaryFun(KcDbDictionary* source, KcDbDictionary* target);

}  // namespace Kv
