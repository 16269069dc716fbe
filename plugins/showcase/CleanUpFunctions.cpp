// CleanUpFunctions: the definitions of what CleanUpFunctions.h declares (described there).
#include "plugins/showcase/CleanUpFunctions.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvPurgeUseless.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbText.h"

#include <functional>
#include <map>

namespace Showcase {
namespace {

constexpr XCHAR kStandard[] = u"Standard";

//! The style id an entity counts for (null: it does not count).
using StyleOf = std::function<KcDbObjectId(const KcDbEntity&)>;

// Adds one block record's entities to the running totals in `uses`, which the caller shares across
// all records. A record that can't be opened or walked adds nothing and doesn't stop the count.
void CountRecord(const KcDbObjectId& recordId, const StyleOf& styleOf, std::map<KcDbObjectId, int>& uses) {
  KcDbObjectPointer<KcDbBlockTableRecord> record(recordId, KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (record.openStatus() != Kcad::eOk || record->newIterator(walk) != Kcad::eOk) {
    return;
  }
  for (; !walk->done(); walk->step()) {
    KcDbObjectId id;
    walk->getEntityId(id);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    // An entity that can't be opened is passed over, and the walk goes on with the next one.
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    const KcDbObjectId style = styleOf(*entity.object());
    if (!style.isNull()) {
      // A style's first use creates its entry at zero before the increment, so each style in the
      // map has a count of at least one.
      ++uses[style];
    }
  }
  // The iterator belongs to this function once newIterator succeeds, so an early return added
  // inside the loop would leak it.
  delete walk;
}

//! The name of the style most entities of every block record count for; "Standard" when none.
CString MostUsedStyle(const StyleOf& styleOf) {
  KcDbDatabase* database = Kv::kcdbCurDwg();
  if (database == nullptr) {
    return kStandard;
  }
  std::map<KcDbObjectId, int> uses;
  {
    // The inner scope ends the block table's read access before the winning style's name is looked
    // up.
    KcDbSymbolTablePointer<KcDbBlockTable> blocks(database, KcDb::kForRead);
    KcDbBlockTableIterator* walk = nullptr;
    if (blocks.openStatus() != Kcad::eOk || blocks->newIterator(walk) != Kcad::eOk) {
      return kStandard;
    }
    for (; !walk->done(); walk->step()) {
      KcDbObjectId recordId;
      walk->getRecordId(recordId);
      CountRecord(recordId, styleOf, uses);
    }
    delete walk;
  }
  KcDbObjectId best;
  int most = 0;
  for (const auto& [style, count] : uses) {
    // The strict comparison keeps the earlier style on a tie: counts of 3, 5 and 5 in map order
    // pick the second.
    if (best.isNull() || count > most) {
      best = style;
      most = count;
    }
  }
  // `best` is still null only if no entity counted for a style, for example in a drawing without
  // dimensions.
  return best.isNull() ? CString(kStandard) : KvxDbgUtils::getSymbolTableRecordName(best, false);
}

KcDbObjectId DimensionStyleOf(const KcDbEntity& entity) {
  // The cast also accepts classes derived from the dimension class and gives null for other
  // entities, which CountRecord then ignores.
  const KcDbDimension* dimension = KcDbDimension::cast(&entity);
  return dimension != nullptr ? dimension->dimensionStyle() : KcDbObjectId();
}

KcDbObjectId TextStyleOf(const KcDbEntity& entity) {
  const KcRxClass* cls = entity.isA();
  // Comparing class descriptors matches these two classes exactly; a cast would let derived
  // classes in as well.
  return cls == KcDbText::desc() || cls == KcDbMText::desc() ? entity.textStyle() : KcDbObjectId();
}

}  // namespace

bool DeleteUselessLayer(KvResbuf* /*arguments*/, KvResbuf* /*result*/) {
  Kv::deleteUselessLayer(nullptr);
  return true;
}

bool isUselessLayer(KvResbuf* arguments, KvResbuf* result) {
  const CString name = arguments->AtString(0);
  // The empty name is tested first, so the library is never asked about it. The answer is the 1 or
  // 0 in the result list; the returned true doesn't depend on it.
  result->AddLong(name.IsEmpty() || Kv::isUselessLayer(name, nullptr) ? 1 : 0);
  return true;
}

bool deleteUselessBlockRecord(KvResbuf* /*arguments*/, KvResbuf* /*result*/) {
  Kv::deleteUselessBlockRecord(nullptr, nullptr);
  return true;
}

bool GetUseDimensionStylesAtMost(KvResbuf* /*arguments*/, KvResbuf* result) {
  // The callback alone decides what is counted; the walk, the tie rule and the fallback name are
  // the same as for text styles.
  result->AddString(MostUsedStyle(DimensionStyleOf).GetString());
  return true;
}

bool GetUseTextStylesAtMost(KvResbuf* /*arguments*/, KvResbuf* result) {
  result->AddString(MostUsedStyle(TextStyleOf).GetString());
  return true;
}

}  // namespace Showcase
