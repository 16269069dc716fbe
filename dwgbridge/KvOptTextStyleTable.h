// KvOptTextStyleTable: the text-style pass of the whole-database transfer. Styles travel with their
// shape and big-font files (loaded into the kernel's shape-font manager on a read, fetched from the
// font server when allowed) and their TrueType description; the pass fills the text-style maps.
// KvTmpAdjustTextStyle gives kit styles of the face "Arial" another face while a write converts the
// entities.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afx.h"
#include "kit/OdDbObjectId.h"

#include <map>

class KvOptDatabase;

class KVDWG52_API KvOptTextStyleTable {
 public:
  explicit KvOptTextStyleTable(KvOptDatabase* owner) : m_pOwner(owner) {}
  virtual ~KvOptTextStyleTable();

  //! Kit styles into the program table (a style of the same name, erased or not, is reused; of the
  //! styles without a name only the first 51 travel). False when the program table cannot be opened
  //! for writing; an error ends the walk, the styles carried so far stay and the result is true.
  bool Od2Kc();
  //! Program styles into the kit table; a name the kit refuses becomes a GUID text; the faces
  //! "simhei" and "simsun" (any case) are written under their Chinese names.
  bool Kc2Od();

  //! Makes the shape font `name` known to the kernel's shape-font manager: names with an extension
  //! other than ".shx" are left alone; a font the manager lacks is fetched through `owner` (may be
  //! null) when downloads are allowed; the manager's message of a failed load goes to the command line.
  static void EnsureShxLoaded(const CString& name, int bigFont, KvOptDatabase* owner);

 private:
  KvOptDatabase* m_pOwner;
};

class KVDWG52_API KvTmpAdjustTextStyle {
 public:
  //! Every kit style of the face "Arial" (exactly) takes the face "Microsoft YaHei".
  explicit KvTmpAdjustTextStyle(KvOptDatabase* owner);
  //! The faces come back.
  virtual ~KvTmpAdjustTextStyle();
  KvTmpAdjustTextStyle(const KvTmpAdjustTextStyle&) = delete;
  KvTmpAdjustTextStyle& operator=(const KvTmpAdjustTextStyle&) = delete;

 private:
  std::map<OdDbObjectId, CString> m_faces;
  KvOptDatabase* m_pOwner;
};
