// Steps shared by the deep clones of database objects and of symbol-table records.
#pragma once

class KcDbDeepCloneFiler;
class KcDbIdMapping;
class KcDbIdPair;
class KcDbObject;

namespace KcDbDeepClone {

//! Stores `pair` in the mapping, completing a pair entered earlier without a clone.
void recordPair(KcDbIdMapping& mapping, const KcDbIdPair& pair);
//! Deep-clones (not primary) every object whose id the filed record holds, with `owner` as owner;
//! the clones made are closed.
void cloneReferencedObjects(KcDbDeepCloneFiler* filer, KcDbObject* owner, KcDbIdMapping& mapping);

}  // namespace KcDbDeepClone
