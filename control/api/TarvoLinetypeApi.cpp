// The facade's linetype and pattern members: the linetype loader (find the entry, make the record,
// add it or merge it into the existing one) and the forwards to the drawing library.
#include "control/api/TarvoLinetypeApi.h"

#include "control/window/KvWebFiles.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KvBoundaryBuilder.h"
#include "drawing/complex/KvHatchPatternFile.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KvLinetypeFile.h"
#include "drawing/editor/KvPurgeUseless.h"

#include "kernel/core/KvKernelT.h"

#include "base/KvError.h"

#include <memory>

namespace {

// The lists of one linetype file.
struct LinetypeFile {
  // The three lists run parallel: index i in names, descriptions and definitions is one entry of
  // the file, so an index from Find is used on all three.
  std::vector<CString> names;
  std::vector<CString> descriptions;
  std::vector<CString> definitions;

  // On failure the path goes into the error object's message. The callers pass the local name,
  // which for a fetched file is the temporary copy and not the name the user gave.
  bool Read(const CString& path) {
    if (!Kv::GetLinetypeFileContent(path, names, descriptions, definitions)) {
      Kv::ErrObj().Set1(u"加载线型文件 %s失败", path.GetString());
      return false;
    }
    return true;
  }
  //! The first entry named `name` ignoring case; names.size() when none.
  size_t Find(const CString& name) const {
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i].CompareNoCase(name) == 0) {
        return i;
      }
    }
    // Callers must test for this value before indexing: with three entries a miss returns 3, one
    // past the last valid index.
    return names.size();
  }
};

// Only kAdded and kReplaced come with a usable id. kKeptExisting covers two cases: `replace` was
// off, or the record found under the name did not cast to a linetype.
enum class AddResult { kAdded, kReplaced, kKeptExisting, kFailed };

KcDbDatabase* databaseOr(KcDbDatabase* database) {
  if (database != nullptr) {
    return database;
  }
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  // May still be null; addOrMerge then answers kFailed, so the callers need no check of their own.
  return services ? services->workingDatabase() : nullptr;
}

// A dash that draws a shape or a text brings every shape property; other dashes only their length.
void copyDashes(const KcDbLinetypeTableRecord& from, KcDbLinetypeTableRecord& to) {
  const int count = from.numDashes();
  // The count is set before the loop so that every index written below exists in the target.
  to.setNumDashes(count);
  for (int i = 0; i < count; ++i) {
    to.setDashLengthAt(i, from.dashLengthAt(i));
    const XCHAR* text = nullptr;
    from.textAt(i, text);
    // Both tests are needed, because a text dash can have shape number 0. A dash of length 0.5
    // with number 0 and no text copies its length only; one with number 0 and the text "GAS" goes
    // on to the properties below.
    if (from.shapeNumberAt(i) == 0 && (text == nullptr || *text == 0)) {
      continue;
    }
    to.setShapeStyleAt(i, from.shapeStyleAt(i));
    to.setShapeNumberAt(i, from.shapeNumberAt(i));
    to.setShapeOffsetAt(i, from.shapeOffsetAt(i));
    to.setShapeScaleAt(i, from.shapeScaleAt(i));
    to.setShapeIsUcsOrientedAt(i, from.shapeIsUcsOrientedAt(i));
    to.setShapeRotationAt(i, from.shapeRotationAt(i));
    to.setTextAt(i, text ? text : u"");
  }
}

// The comments go last: changing the dashes gives a record the description of a custom linetype.
void mergeInto(const KcDbLinetypeTableRecord& from, KcDbLinetypeTableRecord& to) {
  // The name is not copied: the target was found by it and keeps its own spelling. As the record
  // is changed in place, its object id stays valid for whatever refers to it.
  copyDashes(from, to);
  to.setPatternLength(from.patternLength());
  to.setIsScaledToFit(from.isScaledToFit());
  CString comments;
  from.commentsEx(comments);
  to.setComments(comments.GetString());
}

// Adds the record (named already) to the table, or merges it into the record of that name with
// `replace`. The record never outlives the call unless it was added.
AddResult addOrMerge(std::unique_ptr<KcDbLinetypeTableRecord> record, KcDbDatabase* database, bool replace,
                     KcDbObjectId& id) {
  KcDbLinetypeTable* table = nullptr;
  // Opened for write because the record may have to be added. Both ways out after this check close
  // the table again.
  if (database == nullptr || database->getSymbolTable(table, KcDb::kForWrite) != Kcad::eOk || table == nullptr) {
    return AddResult::kFailed;
  }
  const XCHAR* name = nullptr;
  record->getName(name);
  KcDbSymbolTableRecord* existing = nullptr;
  if (table->getAt(name, existing, KcDb::kForWrite) == Kcad::eOk && existing != nullptr) {
    // The existing record is open in its own right, so the table can be closed before the merge.
    table->close();
    auto* linetype = KcDbLinetypeTableRecord::cast(existing);
    // `id` is left as the caller passed it here, which for both loaders is the null id.
    if (!replace || linetype == nullptr) {
      existing->close();
      return AddResult::kKeptExisting;
    }
    mergeInto(*record, *linetype);
    id = linetype->objectId();
    linetype->close();
    return AddResult::kReplaced;
  }
  // The unique_ptr still owns the record during the add, so a refused record is deleted on return
  // instead of leaking.
  const Kcad::ErrorStatus added = table->add(id, record.get());
  table->close();
  if (added != Kcad::eOk) {
    id = KcDbObjectId();
    return AddResult::kFailed;
  }
  // Once added, the record belongs to the database: it must be released, or the unique_ptr would
  // delete a resident object, and closed, or it would stay open for write.
  record.release()->close();
  return AddResult::kAdded;
}

// The name is a parameter of its own because the loaders differ: one passes the caller's spelling,
// the other the file's. Null when the definition gives no record; `index` must be valid in all
// lists.
std::unique_ptr<KcDbLinetypeTableRecord> recordFor(const LinetypeFile& file, size_t index, const CString& name,
                                                   KcDbDatabase* database) {
  std::unique_ptr<KcDbLinetypeTableRecord> record(Kv::CreateLinetypeRecord(file.definitions[index], database));
  if (record) {
    record->setName(name.GetString());
    record->setComments(file.descriptions[index].GetString());
  }
  return record;
}

}  // namespace

KcDbLinetypeTableRecord* TarvoLinetypeApi::CreateLinetypeRecord(CString definition, KcDbDatabase* database) {
  return Kv::CreateLinetypeRecord(definition, database);
}

KcDbObjectId TarvoLinetypeApi::LoadLinetypeFromFile(const CString& file, const CString& name, KcDbDatabase* database,
                                                    bool replace) {
  if (name.IsEmpty() || file.IsEmpty()) {
    return KcDbObjectId();
  }
  // The guard must live at least until Read returns, since a fetched copy goes with it. Afterwards
  // the work uses the lists in `content`, and the guard only supplies the name for the error
  // message.
  const CDownLoadToTempFile local(file, false);
  LinetypeFile content;
  if (local.GetFileName().IsEmpty() || !content.Read(local.GetFileName())) {
    return KcDbObjectId();
  }
  const size_t index = content.Find(name);
  // The index test has to come first, as definitions[index] would be out of range on a miss. An
  // entry with an empty definition is reported like a missing one.
  if (index == content.names.size() || content.definitions[index].IsEmpty()) {
    Kv::ErrObj().Set2(CString(u"文件中没有\"") + name + u"\"线型数据");
    return KcDbObjectId();
  }
  // Resolved before the record is built, because the text styles of its shapes are looked up in
  // this same database.
  database = databaseOr(database);
  // If the file lists "DASHED" and the caller asked for "dashed", the new record is named
  // "dashed".
  std::unique_ptr<KcDbLinetypeTableRecord> record = recordFor(content, index, name, database);
  if (!record) {
    Kv::ErrObj().Set1(u"文件%s中线型数据无效", local.GetFileName().GetString());
    return KcDbObjectId();
  }
  KcDbObjectId id;
  const AddResult result = addOrMerge(std::move(record), database, replace, id);
  // A linetype kept because `replace` is off also gives the null id, so a null result does not
  // prove that the drawing lacks the linetype.
  return result == AddResult::kAdded || result == AddResult::kReplaced ? id : KcDbObjectId();
}

bool TarvoLinetypeApi::LoadAllLinetypeFromFile(const CString& file, KcDbDatabase* database, bool replace) {
  if (file.IsEmpty()) {
    return false;
  }
  const CDownLoadToTempFile local(file, false);
  LinetypeFile content;
  if (local.GetFileName().IsEmpty() || !content.Read(local.GetFileName())) {
    return false;
  }
  database = databaseOr(database);
  bool any = false;
  // An entry that has no definition, does not parse or cannot be added is passed over, and the
  // rest still load. If the table finds a second entry under a name just added, that entry is
  // merged into the first with `replace` and dropped without it.
  for (size_t i = 0; i < content.names.size(); ++i) {
    if (content.definitions[i].IsEmpty()) {
      continue;
    }
    std::unique_ptr<KcDbLinetypeTableRecord> record = recordFor(content, i, content.names[i], database);
    if (!record) {
      continue;
    }
    KcDbObjectId id;
    const AddResult result = addOrMerge(std::move(record), database, replace, id);
    // Entries merely kept do not count: a file whose linetypes all exist already gives false when
    // `replace` is off.
    any = any || result == AddResult::kAdded || result == AddResult::kReplaced;
  }
  return any;
}

KcDbHatch* TarvoLinetypeApi::BuilderHatchFromPoint(KcGePoint3d point, int islandOption, KcDbExtents* extents,
                                                   KcArray<KcDbObjectId>* boundaryIds, const XCHAR* patternName,
                                                   double scale) {
  return Kv::BuilderHatchFromPoint(point, static_cast<Kv::IslandOption>(islandOption), extents, boundaryIds,
                                   patternName, scale);
}

bool TarvoLinetypeApi::LoadPattern(CString file, std::vector<CString>& names, std::vector<CString>& texts,
                                   std::vector<KcDbHatch*>& hatches) {
  const CDownLoadToTempFile local(file, false);
  // The guard stays alive through GetPatternName, which reads the local file; without a local name
  // the reader is not called and the output lists stay as they were.
  return !local.GetFileName().IsEmpty() && Kv::GetPatternName(local.GetFileName(), names, texts, hatches);
}

KcDbHatch* TarvoLinetypeApi::LoadPatternDefinition(CString file, CString name) {
  const CDownLoadToTempFile local(file, false);
  if (local.GetFileName().IsEmpty()) {
    return nullptr;
  }
  auto hatch = std::make_unique<KcDbHatch>();
  // The hatch passes to the caller only when the pattern was found; otherwise the unique_ptr
  // deletes it.
  return Kv::GetPatternDefinition(local.GetFileName(), name, hatch.get()) ? hatch.release() : nullptr;
}

bool TarvoLinetypeApi::AnalyzeString(CString text, CString separators, std::vector<CString>& parts) {
  return KvT::AnalyzeString(text, separators, parts);
}

void TarvoLinetypeApi::deleteUselessLayer(KcDbDatabase* database) { Kv::deleteUselessLayer(database); }

bool TarvoLinetypeApi::deleteUselessBlockRecord(KcDbDatabase* database) {
  return Kv::deleteUselessBlockRecord(database, nullptr);
}
