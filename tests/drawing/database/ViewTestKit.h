// Test support for view records: registers the view record and table classes beside the symbol
// table classes.
#pragma once

#include "SymbolTableTestKit.h"

#include "drawing/database/KcDbAbstractViewTable.h"
#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbAbstractViewTableRecordImp.h"
#include "drawing/database/KcDbViewTableRecord.h"
#include "drawing/database/KcDbViewportTable.h"
#include "drawing/database/KcDbViewportTableRecord.h"

namespace vwtest {

inline void registerViewClasses() { sttest::registerSymbolTableClasses(); }

//! A database holding a viewport table; records are added to it by the fixture's addRecord.
class ViewportTableFixture : public sttest::TableFixture<KcDbViewportTable> {
 protected:
  static void SetUpTestSuite() { registerViewClasses(); }
};

}  // namespace vwtest
