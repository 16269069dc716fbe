// FlagFunctions: the definitions of what FlagFunctions.h declares (described there).
#include "plugins/showcase/FlagFunctions.h"

#include "plugins/showcase/NumberTexts.h"
#include "plugins/showcase/PackedArguments.h"
#include "plugins/showcase/ShowcaseArguments.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KvResultList.h"

#include <memory>
#include <set>

namespace Showcase {
namespace {

// Carries out requests that arrive as one packed argument: each function unpacks it into a list,
// checks the fields it needs and answers false before touching the drawing if one is unusable.
// Flags are block references whose label sits in extended data under this application name, so the
// writing and the reading side must agree on the name and on the order of the chain. The functions
// for number texts start from the text that carries the requested number and then follow its link
// to a fill or zoom to its box.
constexpr XCHAR kFlagApp[] = u"FlagBh";
constexpr double kFlagReach = 50.0;
constexpr double kZoomMargin = 15.0;
constexpr int kShareDenyNone = 64;
constexpr std::int32_t kReadAll = 0x11FFFF;

//! A file name without folder, drive or parent step.
bool IsPlainFileName(const CString& name) {
  // Keeps the joined path directly inside the folder: "flag.dwg" passes, while "sub/flag.dwg",
  // "C:flag.dwg" and ".." are refused. Dots within a longer name do no harm, so "a..b.dwg" passes.
  return !name.IsEmpty() && name.FindOneOf(u"\\/:") < 0 && name != u"." && name != u"..";
}

CString FolderJoin(CString folder, const CString& name) {
  // Strips every trailing separator, so exactly one stands before the name whether the folder ends
  // in none, one or several.
  while (!folder.IsEmpty() && (folder.Right(1) == u"\\" || folder.Right(1) == u"/")) {
    folder = folder.Left(folder.GetLength() - 1);
  }
  return folder + u"\\" + name;
}

//! The block named by the path, read from the file into the working drawing when it has none yet.
KcDbObjectId BlockOfFile(KcDbDatabase& database, const CString& path) {
  {
    // The full path serves as the block's name, so a second flag from the same file reuses the
    // block and the file is not read again. The table is closed at the end of this block, before
    // insert has to change it.
    KcDbSymbolTablePointer<KcDbBlockTable> blocks(&database, KcDb::kForRead);
    KcDbObjectId id;
    if (blocks.openStatus() == Kcad::eOk && blocks->getAt(path.GetString(), id) == Kcad::eOk) {
      return id;
    }
  }
  // A temporary database, freed on return.
  auto source = std::make_unique<KcDbDatabase>(false, false);
  KcDbObjectId id;
  if (source->readDwgFile(path.GetString(), kShareDenyNone, true, nullptr, kReadAll) != Kcad::eOk ||
      database.insert(id, path.GetString(), source.get(), true, true, false) != Kcad::eOk) {
    return KcDbObjectId();
  }
  return id;
}

//! A new reference of the file's block at the position; null when the file or the reference fails.
KcDbObjectId InsertBlockFromFile(const CString& path, const KcGePoint3d& position) {
  KcDbDatabase* database = WorkingDatabase();
  const KcDbObjectId block = database != nullptr ? BlockOfFile(*database, path) : KcDbObjectId();
  if (block.isNull()) {
    return KcDbObjectId();
  }
  // Owned here until it has been added to the space; after that it is closed only.
  auto* reference = new KcDbBlockReference(position, block);
  if (KvxDbgUtils::addToCurrentSpace(reference) != 0) {
    delete reference;
    return KcDbObjectId();
  }
  const KcDbObjectId id = reference->objectId();
  reference->close();
  return id;
}

void SetFlagLabel(const KcDbObjectId& id, const CString& label) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
  if (entity.openStatus() != Kcad::eOk) {
    return;
  }
  // The chain is the application name (1001), then the label (1000); the final 0 ends the argument
  // list. GetFlagLabel relies on this order. The chain is released here after use.
  resbuf* data = Kv::kcutBuildList(1001, kFlagApp, 1000, label.GetString(), 0);
  entity->setXData(data);
  Kv::kcutRelRb(data);
}

bool GetFlagLabel(const KcDbObjectId& id, CString& label) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return false;
  }
  resbuf* chain = entity->xData(kFlagApp);
  // The first item holds the application name, so the label is the second. An entity without such
  // data, or with another type in second place, counts as unlabelled.
  const resbuf* item = chain != nullptr ? chain->rbnext : nullptr;
  const bool found = item != nullptr && item->restype == 1000;
  if (found) {
    // Copied out before the chain that owns the text is released.
    label = item->resval.rstring;
  }
  Kv::kcutRelRb(chain);
  return found;
}

//! Model space's lightweight polylines with a vertex on the layer, in id order.
std::set<KcDbObjectId> CollectLayerPolylines(const KcDbObjectId& layer) {
  std::set<KcDbObjectId> ids;
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr) {
    return ids;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(walk) != Kcad::eOk) {
    return ids;
  }
  for (; !walk->done(); walk->step()) {
    KcDbObjectId id;
    walk->getEntityId(id);
    // Opening as KcDbPolyline sorts out the other entity types. Each one is closed again at the
    // end of its turn, which lets ModifyRectColor open the ids for writing later.
    KcDbObjectPointer<KcDbPolyline> polyline(id, KcDb::kForRead);
    if (polyline.openStatus() == Kcad::eOk && polyline->layerId() == layer && polyline->numVerts() >= 1) {
      ids.insert(id);
    }
  }
  delete walk;
  return ids;
}

//! The number text of the packed item 0's number; null when no number text has it.
KcDbObjectId NumberTextOf(const KvStrList& list) {
  int number = 0;
  // A field that is no integer gives the null id, the same answer as an unknown number, so callers
  // test once.
  return ReadPackedInt(list, 0, number) ? FindNumberText(number) : KcDbObjectId();
}

}  // namespace

bool InsertFlag(KvResbuf* arguments, KvResbuf* /*result*/) {
  KvStrList list;
  double x = 0.0;
  double y = 0.0;
  // The fields are file, label, x and y, as in "flag.dwg", "A-7", 100, 50. The label is not
  // checked and may be empty.
  if (!ReadPacked(arguments, list) || list.GetCount() < 4 || !ReadPackedReal(list, 2, x) ||
      !ReadPackedReal(list, 3, y)) {
    return false;
  }
  const CString file = list.GetStrAt(0);
  if (!IsPlainFileName(file)) {
    return false;
  }
  const KcDbObjectId id = InsertBlockFromFile(FolderJoin(Tarvo::GetOcxAppPath(), file), KcGePoint3d(x, y, 0.0));
  if (id.isNull()) {
    return false;
  }
  SetFlagLabel(id, list.GetStrAt(1));
  return true;
}

bool GetFlagBh(KvResbuf* arguments, KvResbuf* result) {
  KvStrList list;
  double x = 0.0;
  double y = 0.0;
  if (!ReadPacked(arguments, list) || !ReadPackedReal(list, 0, x) || !ReadPackedReal(list, 1, y)) {
    return false;
  }
  // Limits the search to block references that carry data of this application; the filter must be
  // released once the search is done.
  resbuf* filter = Kv::kcutBuildList(5020, u"INSERT", -3, 1001, kFlagApp, 0);
  std::vector<KcDbObjectId> nearby;
  FindEntsNearPoint(filter, KcGePoint3d(x, y, 0.0), kFlagReach, nearby);
  Kv::kcutRelRb(filter);
  for (const KcDbObjectId& id : nearby) {
    // The temporary pointer closes the reference at the end of the condition, so GetFlagLabel can
    // open it itself.
    if (KcDbObjectPointer<KcDbBlockReference>(id, KcDb::kForRead).openStatus() != Kcad::eOk) {
      continue;
    }
    CString label;
    // The first reference with a readable label wins, in the order the search returned them;
    // distances are not compared.
    if (GetFlagLabel(id, label)) {
      result->AddString(label);
      return true;
    }
  }
  return false;
}

bool ModifyRectColor(KvResbuf* arguments, KvResbuf* /*result*/) {
  KvStrList list;
  KcCmColor colour;
  if (!ReadPacked(arguments, list) || list.GetStrAt(0).IsEmpty() || !ReadPackedColour(list, 1, colour)) {
    return false;
  }
  const KcDbObjectId layer = GetOrAddLayer(list.GetStrAt(0).GetString());
  // The answer stays true when no polyline lies on the layer, and a polyline that cannot be opened
  // for writing is passed over.
  for (const KcDbObjectId& id : CollectLayerPolylines(layer)) {
    KcDbObjectPointer<KcDbPolyline> polyline(id, KcDb::kForWrite);
    if (polyline.openStatus() == Kcad::eOk) {
      polyline->setColor(colour);
    }
  }
  return true;
}

bool AAAA(KvResbuf* arguments, KvResbuf* /*result*/) {
  KvStrList list;
  if (!ReadPacked(arguments, list)) {
    return false;
  }
  const KcDbObjectId text = NumberTextOf(list);
  if (text.isNull()) {
    return false;
  }
  // Stays null unless the text's extended data holds a handle that resolves to an object. The text
  // is closed before the blinking starts.
  KcDbObjectId fill;
  {
    KcDbObjectPointer<KcDbText> number(text, KcDb::kForRead);
    if (number.openStatus() != Kcad::eOk) {
      return false;
    }
    resbuf* chain = number->xData(u"FillObj");
    const resbuf* item = chain != nullptr ? chain->rbnext : nullptr;
    if (item != nullptr && item->restype == 1000 && WorkingDatabase() != nullptr) {
      WorkingDatabase()->getAcDbObjectId(fill, false, KcDbHandle(item->resval.rstring));
    }
    Kv::kcutRelRb(chain);
  }
  // A text without a linked fill is left alone, itself included, yet the answer is true. With a
  // fill, a 1 in the second field starts both blinking and any other value stops both.
  if (!fill.isNull()) {
    if (list.GetIntAt(1) == 1) {
      Tarvo::TwinkeEnt(fill, -1);
      Tarvo::TwinkeEnt(text, -1);
    } else {
      Tarvo::StopTwinkeEnt(fill);
      Tarvo::StopTwinkeEnt(text);
    }
  }
  return true;
}

bool BBBB(KvResbuf* arguments, KvResbuf* /*result*/) {
  KvStrList list;
  if (!ReadPacked(arguments, list)) {
    return false;
  }
  const KcDbObjectId text = NumberTextOf(list);
  if (text.isNull()) {
    return false;
  }
  KcDbExtents box;
  {
    KcDbObjectPointer<KcDbText> number(text, KcDb::kForRead);
    if (number.openStatus() != Kcad::eOk) {
      return false;
    }
    if (number->getGeomExtents(box) != Kcad::eOk) {
      // A text without extents leaves the view as it is and still counts as success.
      return true;
    }
  }
  // The margin is added on all four sides: a box from (0, 0) to (10, 5) shows (-15, -15) to (25,
  // 20), which keeps some surroundings in view around a small text.
  Kv::ZoomW(box.minPoint().x - kZoomMargin, box.minPoint().y - kZoomMargin, box.maxPoint().x + kZoomMargin,
            box.maxPoint().y + kZoomMargin);
  return true;
}

}  // namespace Showcase
