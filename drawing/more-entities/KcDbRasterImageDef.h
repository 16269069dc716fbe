// KcDbRasterImageDef: the object that names the picture file of raster images (a local path, a name
// relative to the drawing's web folder, or a web address). Definitions live in the named-object
// dictionary's "ACAD_IMAGE_DICT"; images point to them by id.
//
// Picture files that the program writes for itself carry a fixed marker in their names and are
// deleted when the last definition naming them goes. Only files this process made through
// KvRasterImageTempFiles are ever deleted: a marked name read from a drawing names a file of someone
// else, and a crafted drawing must not be able to delete files by naming them.
#pragma once

#include "drawing/database/KcDbObject.h"

#include "afx/core/afx.h"

class KcDbRasterImageDef;

//! The process's own picture files: made here, counted by the definitions that name them, deleted
//! with the last one.
namespace KvRasterImageTempFiles {
//! The marker in the names of the program's own picture files.
KVARX52_API const XCHAR* marker();
//! A new file name in the temporary folder holding the marker, with `extension` (e.g. u".png", or
//! null); the name is recorded as made by this process. The file is not created.
KVARX52_API CString newFileName(const XCHAR* extension);
//! Whether `path` is a name that newFileName gave and that has not been deleted yet.
KVARX52_API bool isOwned(const CString& path);
//! How many definitions hold `path` now (0 for names this process did not make).
KVARX52_API int holders(const CString& path);
}  // namespace KvRasterImageTempFiles

//! The data of a definition: its source name and whether it holds one of the process's own files.
class KVARX52_API KcDbRasterImageDefImp {
 public:
  KcDbRasterImageDefImp();
  //! Lets go of an own file held; the last holder deletes it.
  virtual ~KcDbRasterImageDefImp();
  KcDbRasterImageDefImp(const KcDbRasterImageDefImp&) = delete;
  KcDbRasterImageDefImp& operator=(const KcDbRasterImageDefImp&) = delete;

  //! Stores the name; a name that is one of the process's own files is held (a name held before is
  //! let go).
  virtual void setSourceFileName(const XCHAR* name);
  virtual const CString& sourceFileName() const { return m_name; }

 private:
  void release();

  CString m_name;
  CString m_held;  // the own file this definition holds, or empty
};

class KVARX52_API KcDbRasterImageDef : public KcDbObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbRasterImageDef);

  KcDbRasterImageDef();
  ~KcDbRasterImageDef() override;

  virtual Kcad::ErrorStatus setSourceFileName(const XCHAR* name);
  virtual const XCHAR* sourceFileName() const;

  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! A copy in the "ACAD_IMAGE_DICT" of the owner's database (made when missing), or in the owner
  //! itself when that is a dictionary. 0 when the mapping holds a copy already (`clone` null), 6 when
  //! the class makes no object, 3 for other failures.
  Kcad::ErrorStatus deepClone(KcDbObject* owner, KcDbObject*& clone, KcDbIdMapping& idMapping,
                              bool isPrimary = true) const override;

  KcDbRasterImageDefImp* GetDefImp() const { return m_pImp; }

 private:
  KcDbRasterImageDefImp* m_pImp;
};
