// The linetype dialogs' rules: the selection rows, the load procedure and the reloading of a file.
#include "control/dialogs/KvLinetypeLoading.h"

#include "control/api/ML.h"
#include "control/window/KvSymbolTableIds.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvLinetypeFile.h"

#include "kernel/core/KvKernelKv.h"

#include "base/KvProcessFiles.h"

#include <memory>

namespace {

bool Is(const CString& name, PCXSTR wanted) { return name.CompareNoCase(wanted) == 0; }

// The number of dashes is set first, because the setters that follow address dashes by index and
// need them to exist.
void CopyDashes(const KcDbLinetypeTableRecord& from, KcDbLinetypeTableRecord& to) {
  const int count = from.numDashes();
  to.setNumDashes(count);
  for (int i = 0; i < count; ++i) {
    to.setDashLengthAt(i, from.dashLengthAt(i));
    const XCHAR* text = nullptr;
    from.textAt(i, text);
    // A plain dash or gap has neither a shape number nor a text, so its length is all there is to
    // copy. A dash with number 0 and the text "GAS" goes on and gets style, offset, scale and
    // rotation too.
    if (from.shapeNumberAt(i) == 0 && (text == nullptr || *text == 0)) {
      continue;
    }
    to.setShapeStyleAt(i, from.shapeStyleAt(i));
    to.setShapeNumberAt(i, from.shapeNumberAt(i));
    to.setShapeOffsetAt(i, from.shapeOffsetAt(i));
    to.setShapeScaleAt(i, from.shapeScaleAt(i));
    to.setShapeIsUcsOrientedAt(i, from.shapeIsUcsOrientedAt(i));
    to.setShapeRotationAt(i, from.shapeRotationAt(i));
    to.setTextAt(i, text != nullptr ? text : u"");
  }
}

//! Adds `record` (named) to the table, or hands the existing record of its name to `replace`.
KvLinetypeLoadResult AddOrReplace(KcDbDatabase* database, std::unique_ptr<KcDbLinetypeTableRecord> record,
                                  const std::function<bool(const CString&)>& replace) {
  KvLinetypeLoadResult result;
  CString name;
  record->getNameEx(name);
  {
    // The last argument finds erased records as well, so a name erased earlier is reused and not
    // added a second time. `replace` is asked in that case too.
    KcDbSymbolTableRecordPointer<KcDbLinetypeTableRecord> existing(name.GetString(), database, KcDb::kForWrite, true);
    if (existing.openStatus() == Kcad::eOk) {
      // The callback runs while the record is open for write, so it should work with the name it
      // is given and not open the linetype itself.
      if (!replace(name)) {
        result.status = KvLinetypeLoadStatus::kKept;
        return result;
      }
      // Brought back before the new definition is written into it.
      if (existing->isErased()) {
        existing->erase(false);
      }
      // The existing record is rewritten in place and keeps its id, so layers and entities that
      // refer to it take on the new pattern.
      KvLinetypeLoading::ReplaceDefinition(*record, *existing.object());
      result.status = KvLinetypeLoadStatus::kReplaced;
      result.id = existing->objectId();
      return result;
    }
  }
  // The block above has closed its record by now. Reaching this line means that no record of the
  // name, live or erased, could be opened.
  KcDbSymbolTablePointer<KcDbLinetypeTable> table(database, KcDb::kForWrite);
  KcDbObjectId id;
  if (table.openStatus() != Kcad::eOk || table->add(id, record.get()) != Kcad::eOk) {
    return result;
  }
  // The table has taken the record over, so it must be closed and not deleted.
  record.release()->close();
  result.status = KvLinetypeLoadStatus::kAdded;
  result.id = id;
  return result;
}

std::unique_ptr<KcDbLinetypeTableRecord> MakeRecord(KcDbDatabase* database, const CString& name,
                                                    const CString& description, const CString& definition) {
  std::unique_ptr<KcDbLinetypeTableRecord> record(Kv::CreateLinetypeRecord(definition, database));
  // A definition that yields no record is passed on as null: LoadEntry turns that into
  // kBadDefinition, ReloadAll into a report.
  if (record) {
    // AddOrReplace reads the name back from the record to look for an existing linetype, so it
    // must be set here.
    record->setName(name.GetString());
    record->setComments(description.GetString());
  }
  return record;
}

}  // namespace

namespace KvLinetypeLoading {

KvLinetypeSelectRows SelectRows(KcDbDatabase* database, const CString& initial) {
  KvLinetypeSelectRows out;
  KvLinetypeSelectRow continuous;
  bool hasContinuous = false;
  // Counts positions in the list without "Continuous", which is inserted only after the loop.
  int remembered = -1;
  for (const KcDbObjectId& id : KvSymbolTableIds<KcDbLinetypeTable>(database)) {
    KcDbObjectPointer<KcDbLinetypeTableRecord> record(id, KcDb::kForRead);
    if (record.openStatus() != Kcad::eOk) {
      continue;
    }
    KvLinetypeSelectRow row;
    row.id = id;
    record->getNameEx(row.name);
    record->commentsEx(row.description);
    // These two stand for the layer's or the block's linetype and are not offered as rows.
    if (Is(row.name, u"ByLayer") || Is(row.name, u"ByBlock")) {
      continue;
    }
    if (Is(row.name, u"Continuous")) {
      hasContinuous = true;
      // Held back so that it can head the list wherever the table has it. Its description is
      // replaced by a fixed text.
      continuous = row;
      continuous.description = u"Solid line";
      continue;
    }
    // The position this row gets when it is pushed below. When several rows match the initial
    // text, the last one is remembered.
    const int at = static_cast<int>(out.rows.size());
    // An empty initial name selects nothing (it would otherwise pick a linetype without description).
    if (!initial.IsEmpty() && (Is(row.name, initial.GetString()) || Is(row.description, initial.GetString()))) {
      remembered = at;
    }
    out.rows.push_back(row);
  }
  out.selected = remembered;
  if (hasContinuous) {
    out.rows.insert(out.rows.begin(), continuous);
    if (Is(initial, u"Continuous")) {
      out.selected = 0;
    } else if (out.selected >= 0) {
      // The insertion at the front moved the other rows down by one: a match remembered at 2 is
      // now at 3. A value of -1 must stay, as it means no selection.
      ++out.selected;
    }
  }
  return out;
}

void ReplaceDefinition(const KcDbLinetypeTableRecord& from, KcDbLinetypeTableRecord& to) {
  // The description goes last: changing the dashes gives a record the description of a custom linetype.
  CopyDashes(from, to);
  to.setPatternLength(from.patternLength());
  to.setIsScaledToFit(from.isScaledToFit());
  CString description;
  from.commentsEx(description);
  to.setComments(description.GetString());
}

KvLinetypeLoadResult LoadEntry(KcDbDatabase* database, const CString& name, const CString& description,
                               const CString& definition, const std::function<bool(const CString&)>& askReplace) {
  KvLinetypeLoadResult result;
  // Returns before anything is parsed or asked, with the result as it was constructed.
  if (database == nullptr || name.IsEmpty()) {
    return result;
  }
  std::unique_ptr<KcDbLinetypeTableRecord> record = MakeRecord(database, name, description, definition);
  if (!record) {
    result.status = KvLinetypeLoadStatus::kBadDefinition;
    return result;
  }
  // The question is put only if the name is already in the table; a new linetype is added without
  // asking.
  return AddOrReplace(database, std::move(record), askReplace);
}

void ReloadAll(KcDbDatabase* database, const KvLinetypeFileEntries& entries,
               const std::function<void(const CString&)>& report) {
  if (database == nullptr) {
    return;
  }
  // Stops at the shorter of the two lists, so 5 names with 4 definitions load 4 linetypes. A
  // missing description does not stop an entry; it is loaded with an empty one.
  for (std::size_t i = 0; i < entries.names.size() && i < entries.definitions.size(); ++i) {
    const CString description = i < entries.descriptions.size() ? entries.descriptions[i] : CString();
    std::unique_ptr<KcDbLinetypeTableRecord> record =
        MakeRecord(database, entries.names[i], description, entries.definitions[i]);
    // One bad definition is reported and passed over; the entries after it are still loaded.
    if (!record) {
      report(BadDefinitionText());
      continue;
    }
    // Always answers yes, so linetypes already in the drawing are overwritten without a question.
    AddOrReplace(database, std::move(record), [](const CString&) { return true; });
  }
}

bool ReadFile(const CString& path, KvLinetypeFileEntries& entries) {
  // Cleared before the read and again after a failed one, so the caller never sees entries of an
  // earlier file or a half-filled list.
  entries = KvLinetypeFileEntries();
  if (!Kv::GetLinetypeFileContent(path, entries.names, entries.descriptions, entries.definitions)) {
    entries = KvLinetypeFileEntries();
    return false;
  }
  return true;
}

// Builds the path from the folder Kv::GetDllPath returns and does not test whether the file is
// there; a failed read shows up in ReadFile.
CString DefaultFile() {
  CString path;
  path.Format(u"%s\\kv.lin", Kv::GetDllPath().GetString());
  return path;
}

CString BadDefinitionText() { return Kv::GetLanguageString("ID_ARX_LINETYPE4", u"文件中的线型数据不正确，加载失败"); }

CString UnreadableFileText(const CString& path) {
  CString text;
  text.Format(ML::GetLanguageString("IDC_LoadFiled", u"加载线型文件 %s失败", u"Failed to load linetype file %s"),
              path.GetString());
  return text;
}

// The wording is fixed here, while the two messages above go through the language lookup.
CString ReplaceQuestion(const CString& name) {
  CString text;
  text.Format(u"线型 %s 已经加载,是否需要重载?", name.GetString());
  return text;
}

}  // namespace KvLinetypeLoading
