// KvOptBlockTable: the block-table pass of the whole-database transfer. Every block record (model and
// paper spaces, named, anonymous and external-reference blocks) gets its partner on the other side
// with its attributes; the entities follow in the block-contents pass.
//
// What the pass leaves in its KvOptDatabase for the passes after it:
// - the block map (KvOptDatabase::BlockIdOd2Kc on a read, KvOptDatabase::BlockIdKc2Od on a write):
//   the partner's id of any block record, the null id for a record that was not carried;
// - the held record pairs: heldProgramObjects()[i] (a KcDbBlockTableRecord, open: for write on a
//   read, for read on a write) pairs with heldKitObjects()[i] (its OdDbBlockTableRecord). They stay
//   open until KvOptDatabase::ReleaseHeldObjects, so the contents pass appends without reopening.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afx.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbObjectId.h"

class KcDbBlockTableRecord;
class KvOptDatabase;

class KVDWG52_API KvOptBlockTable {
 public:
  explicit KvOptBlockTable(KvOptDatabase* owner) : m_pOwner(owner) {}
  virtual ~KvOptBlockTable();

  //! Kit records into the program table: a record of the same name (erased or not) is reused and
  //! emptied; "*U" becomes a new anonymous block. False when the program table cannot be opened or a
  //! kit error ends the walk (the transfer's error text then says why).
  bool Od2Kc();
  //! Program records into the kit table. False when the program table cannot be opened; kit errors
  //! other than a refused name leave the pass.
  bool Kc2Od();

  //! The kit definition record of an external-reference block (path, unload state, base point, units
  //! and scaling); null when the kit cannot make one.
  static OdDbObjectId TransferXRefToDWGdirect(KcDbBlockTableRecord* record, OdDbDatabase* kitDatabase);
  //! "模型" → "Model", "布局…" → "Layout…", any other name as it is.
  static CString MapLayoutName(const CString& name);

 private:
  KvOptDatabase* m_pOwner;
};
