// The database module of the kit: registers the database library's run-time classes with every
// odrxInitialize and removes them again. The library makes the module known when it is loaded.
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbDictionaryVar.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbEntity.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSortentsTable.h"
#include "kit/OdDbSpatialFilter.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbUnsupportedObject.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdDbXrecord.h"
#include "kit/OdExportModules.h"
#include "kit/OdGiWorldDraw.h"
#include "kit/OdResBuf.h"
#include "kit/OdRxModule.h"
#include "kit/entities/OdDbEntityClasses_p.h"

#include <iterator>

namespace {

// Pairs a class's registration with its removal, so one table drives both directions and neither
// list can drift from the other.
struct DbClass {
  void (*init)();
  void (*uninit)();
};

// Expands to an initialiser for `DbClass`. The named class must offer static `rxInit` and
// `rxUninit` taking no arguments and returning nothing; otherwise the table does not compile.
#define KIT_DB_CLASS(ClassName) \
  { &ClassName::rxInit, &ClassName::rxUninit }

// Parents before children; removed in the reverse order.
constexpr DbClass kDbClasses[] = {
    KIT_DB_CLASS(OdDbDatabase),
    KIT_DB_CLASS(OdResBuf),
    KIT_DB_CLASS(OdGiDrawable),
    KIT_DB_CLASS(OdGiPolyline),
    KIT_DB_CLASS(OdGiContext),
    KIT_DB_CLASS(OdGiSubEntityTraits),
    KIT_DB_CLASS(OdGiGeometry),
    KIT_DB_CLASS(OdGiWorldGeometry),
    KIT_DB_CLASS(OdGiCommonDraw),
    KIT_DB_CLASS(OdGiWorldDraw),
    KIT_DB_CLASS(OdDbObject),
    KIT_DB_CLASS(OdDbEntity),
    KIT_DB_CLASS(OdDbDictionary),
    KIT_DB_CLASS(OdDbDictionaryWithDefault),
    KIT_DB_CLASS(OdDbDictionaryIterator),
    KIT_DB_CLASS(OdDbDictionaryVar),
    KIT_DB_CLASS(OdDbPlotSettings),
    KIT_DB_CLASS(OdDbLayout),
    KIT_DB_CLASS(OdDbPlotSettingsValidator),
    KIT_DB_CLASS(OdDbLayoutManager),
    KIT_DB_CLASS(OdDbMlineStyle),
    KIT_DB_CLASS(OdDbPlaceHolder),
    KIT_DB_CLASS(OdDbXrecord),
    KIT_DB_CLASS(OdDbUnsupportedObject),
    KIT_DB_CLASS(OdDbGroup),
    KIT_DB_CLASS(OdDbSortentsTable),
    KIT_DB_CLASS(OdDbSpatialFilter),
    KIT_DB_CLASS(OdDbRasterImageDef),
    KIT_DB_CLASS(OdDbRasterVariables),
    KIT_DB_CLASS(OdDbWipeoutVariables),
    KIT_DB_CLASS(OdDbDatabaseSummaryInfo),
    KIT_DB_CLASS(OdDbSymbolTableRecord),
    KIT_DB_CLASS(OdDbSymbolTable),
    KIT_DB_CLASS(OdDbSymbolTableIterator),
    KIT_DB_CLASS(OdDbBlockTableRecord),
    KIT_DB_CLASS(OdDbBlockTable),
    KIT_DB_CLASS(OdDbObjectIterator),
    KIT_DB_CLASS(OdDbLayerTableRecord),
    KIT_DB_CLASS(OdDbLayerTable),
    KIT_DB_CLASS(OdDbLinetypeTableRecord),
    KIT_DB_CLASS(OdDbLinetypeTable),
    KIT_DB_CLASS(OdDbTextStyleTableRecord),
    KIT_DB_CLASS(OdDbTextStyleTable),
    KIT_DB_CLASS(OdDbRegAppTableRecord),
    KIT_DB_CLASS(OdDbRegAppTable),
    KIT_DB_CLASS(OdDbDimStyleTableRecord),
    KIT_DB_CLASS(OdDbDimStyleTable),
    KIT_DB_CLASS(OdDbAbstractViewTableRecord),
    KIT_DB_CLASS(OdDbViewportTableRecord),
    KIT_DB_CLASS(OdDbViewTableRecord),
    KIT_DB_CLASS(OdDbUCSTableRecord),
    KIT_DB_CLASS(OdDbViewportTable),
    KIT_DB_CLASS(OdDbViewTable),
    KIT_DB_CLASS(OdDbUCSTable),
    KIT_DB_CLASS(OdDwfImport),
    KIT_DB_CLASS(OdDwfImportModule),
    KIT_DB_CLASS(OdDwfExporter),
    KIT_DB_CLASS(OdDwfExportModule),
    KIT_DB_CLASS(OdPdfExporter),
    KIT_DB_CLASS(OdPdfExportModule),
};

class OdDbKitModule : public OdRxModule {
 public:
  // Registers everything or leaves none of the table's classes registered: a failure part-way
  // removes those already added and passes the exception on.
  void initApp() override {
    // Counts the classes whose `init` has returned, which is exactly the set to undo.
    std::size_t done = 0;
    try {
      for (const DbClass& cls : kDbClasses) {
        cls.init();
        // Raised only after `init` succeeds, so a class that throws is not itself uninitialised.
        ++done;
      }
      // Runs after the table, once the base classes such as OdDbEntity are registered. If it
      // throws, the whole table is undone.
      odDbEntityClassesInit();
    } catch (...) {
      while (done > 0) {
        // Decrementing first turns the count into the index of the last finished class. If the
        // third `init` throws, done is 2 and entries 1 and 0 are removed, children before parents.
        kDbClasses[--done].uninit();
      }
      throw;
    }
  }
  // Exact mirror of `initApp`: the entity classes were added last, so they go first, then the
  // table from its end. Removing a parent earlier would break the order kept by the table.
  void uninitApp() override {
    odDbEntityClassesUninit();
    for (auto cls = std::rbegin(kDbClasses); cls != std::rend(kDbClasses); ++cls) {
      cls->uninit();
    }
  }
};

// Creates a new module on each call and keeps no pointer to it, so the caller takes charge of the
// object.
OdRxModule* newDbModule() { return new OdDbKitModule; }

// The one static registration of the library: it makes the database module known before the host
// calls odrxInitialize, which then loads it.
[[maybe_unused]] const bool g_registered = [] {
  // Runs during static initialisation of the library. It only hands over the factory's address; no
  // module is created and no class registered at this point.
  odrxRegisterModuleFactory(u"KvKitDb", &newDbModule, true);
  return true;
}();

}  // namespace
