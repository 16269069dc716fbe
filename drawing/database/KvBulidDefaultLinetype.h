// KvBulidDefaultLinetype: writes the built-in linetypes (fourteen ISO ones, eight classic ones, a
// linetype with the text "HW" and, when the shape file "ltypeshp.shx" is known, one with a shape)
// into the linetype table of a new drawing, each under a fixed handle.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <vector>

class KcDbDatabaseImp;
class KcDbSymbolTable;

class KVARX52_API KvBulidDefaultLinetype {
 public:
  //! `table` is the linetype table of `imp`'s database, open for write; neither is owned.
  KvBulidDefaultLinetype(KcDbSymbolTable* table, KcDbDatabaseImp* imp);
  virtual ~KvBulidDefaultLinetype();
  KvBulidDefaultLinetype(const KvBulidDefaultLinetype&) = delete;
  KvBulidDefaultLinetype& operator=(const KvBulidDefaultLinetype&) = delete;

  //! Adds every built-in linetype the table does not hold yet. `shapeStyleId` is the text style of
  //! "ltypeshp.shx" that the shape linetype refers to (may be null). Always true.
  bool createAll(KcDbObjectId shapeStyleId);
  //! Adds one linetype of plain dashes: each stored length is `dashes[i] * multiplier`; the
  //! comments end as `description`. Always true; a record the table refuses is deleted.
  bool addSimple(const std::vector<double>& dashes, const XCHAR* name, const XCHAR* firstComments,
                 const XCHAR* description, const std::uint32_t* handle, double patternLength, double multiplier);

 private:
  KcDbSymbolTable* m_pTable = nullptr;
  KcDbDatabaseImp* m_pImp = nullptr;
};
