// KcDbDatabase::loadLineTypeFile: one linetype of a linetype file added to the database. The control
// core loads it on the library's behalf when it started the library; without a control core the
// library reads the file itself, the way the control's loader does when it may not replace an
// existing linetype.
#include "drawing/database/KcDbDatabase.h"

#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KvLinetypeFile.h"
#include "drawing/runtime/IKvArx.h"

#include <memory>
#include <vector>

Kcad::ErrorStatus KcDbDatabase::loadLineTypeFile(const XCHAR* linetypeName, const XCHAR* fileName) {
  if (!linetypeName || !*linetypeName || !fileName || !*fileName) {
    return Kcad::eNothingDone;
  }
  if (IKvArx* control = Kv::GetIKvArx()) {
    const KcDbObjectId id = control->LoadLinetype(CString(linetypeName), CString(fileName), this, false);
    return id.isNull() ? Kcad::eNothingDone : Kcad::eOk;
  }
  std::vector<CString> names;
  std::vector<CString> descriptions;
  std::vector<CString> definitions;
  if (!Kv::GetLinetypeFileContent(fileName, names, descriptions, definitions)) {
    return Kcad::eNothingDone;
  }
  std::size_t found = names.size();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].CompareNoCase(linetypeName) == 0) {
      found = i;
      break;
    }
  }
  if (found == names.size() || definitions[found].IsEmpty()) {
    return Kcad::eNothingDone;
  }
  std::unique_ptr<KcDbLinetypeTableRecord> record(Kv::CreateLinetypeRecord(definitions[found], this));
  if (!record) {
    return Kcad::eNothingDone;
  }
  record->setName(linetypeName);
  if (!descriptions[found].IsEmpty()) {
    record->setComments(descriptions[found].GetString());
  }
  KcDbLinetypeTable* table = nullptr;
  if (getSymbolTable(table, KcDb::kForWrite) != Kcad::eOk || !table) {
    return Kcad::eNothingDone;
  }
  if (table->has(linetypeName) || table->add(record.get()) != Kcad::eOk) {
    table->close();
    return Kcad::eNothingDone;
  }
  record.release()->close();
  table->close();
  return Kcad::eOk;
}
