// KcDbDictionary: the database object that maps names to object ids (the named-objects dictionary,
// the layout and group dictionaries, extension dictionaries, any dictionary a plug-in makes). Names
// compare upper-cased; setting an entry adds the new object to the dictionary's database and makes
// the dictionary its owner. The entries themselves are not filed, only the two settings.
#pragma once

#include "drawing/database/KcDbDuplicateRecordCloning.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

class KcDbDictionaryImp;
class KcDbDictionaryIterator;

class KVARX52_API KcDbDictionary : public KcDbObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbDictionary);

  //! An empty dictionary: treat-as-hard false, merge style 0.
  KcDbDictionary();
  //! Frees the entries; the objects they name stay in the database.
  ~KcDbDictionary() override;

  //! 0 and the entry's id; 22 when the name is absent.
  Kcad::ErrorStatus getAt(const XCHAR* name, KcDbObjectId& id) const;
  //! 0 and the entry's object opened in `mode` (the caller closes it); 22 when the name is absent
  //! or the object does not open (erased objects included).
  Kcad::ErrorStatus getAt(const XCHAR* name, KcDbObject*& object, KcDb::OpenMode mode) const;
  //! Adds `object` (not yet in a database) to the dictionary's database under `name` and makes the
  //! dictionary its owner; it is left open for write for the caller to close. An empty name gets
  //! the next anonymous name "*U<n>". 3 null object; 26 object already in a database, name taken
  //! or no anonymous number left;
  //! 124 dictionary not in a database; otherwise the status of the add.
  Kcad::ErrorStatus setAt(const XCHAR* name, KcDbObject* object, KcDbObjectId& id);
  bool has(const XCHAR* name) const;
  bool has(const KcDbObjectId& id) const;
  //! Removes the entry only: the object is neither erased, closed nor disowned. 3 when absent.
  Kcad::ErrorStatus remove(const XCHAR* name);
  Kcad::ErrorStatus remove(const XCHAR* name, KcDbObjectId& id);
  Kcad::ErrorStatus remove(const KcDbObjectId& id);
  //! A new iterator on the first live entry, deleted by the caller; it reads the live entries, so
  //! the dictionary must outlive it. Null when no memory is left.
  KcDbDictionaryIterator* newIterator() const;

  bool isTreatElementsAsHard() const;
  void setTreatElementsAsHard(bool hard);

  //! The object's fields, then treat-as-hard (bool) and the merge style (16-bit).
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

  virtual KcDb::DuplicateRecordCloning mergeStyle() const;
  virtual void setMergeStyle(KcDb::DuplicateRecordCloning style);

 private:
  KcDbDictionaryImp* m_pDictionaryImp;
};
