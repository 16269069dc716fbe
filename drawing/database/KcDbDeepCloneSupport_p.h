// Steps shared by the deep clones of database objects and of symbol-table records.
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"

#include <memory>

class KcDbDeepCloneFiler;
class KcDbIdMapping;
class KcDbIdPair;
class KcDbObject;

namespace KcDbDeepClone {

//! A new object of the class of `source` holding the fields `source` files into `filer` (made here and
//! handed back, so the caller can clone what the record references); the copy is in no database.
Kcad::ErrorStatus filedCopy(const KcDbObject* source, KcDbObject*& copy, std::unique_ptr<KcDbDeepCloneFiler>& filer);

//! Stores `pair` in the mapping, completing a pair entered earlier without a clone.
void recordPair(KcDbIdMapping& mapping, const KcDbIdPair& pair);
//! Deep-clones (not primary) every object whose id the filed record holds, with `owner` as owner;
//! the clones made are closed.
void cloneReferencedObjects(KcDbDeepCloneFiler* filer, KcDbObject* owner, KcDbIdMapping& mapping);

}  // namespace KcDbDeepClone
