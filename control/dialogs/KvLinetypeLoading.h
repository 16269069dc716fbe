// The linetype dialogs' rules, apart from their windows: the rows of the selection dialog, the load
// procedure (an entry of a linetype file added to the working database, or replacing the definition of
// the linetype of that name after a question), the reloading of every entry of a file, and where the
// loading dialog finds its file.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"

#include <functional>
#include <vector>

class KcDbDatabase;
class KcDbLinetypeTableRecord;

//! One row of the linetype selection dialog.
struct KvLinetypeSelectRow {
  KcDbObjectId id;
  CString name;
  CString description;
};

struct KvLinetypeSelectRows {
  std::vector<KvLinetypeSelectRow> rows;
  //! The row to select, -1 for none.
  int selected = -1;
};

//! The entries of one linetype file, in file order.
struct KvLinetypeFileEntries {
  std::vector<CString> names;
  std::vector<CString> descriptions;
  std::vector<CString> definitions;
};

enum class KvLinetypeLoadStatus { kAdded, kReplaced, kKept, kBadDefinition, kFailed };

struct KvLinetypeLoadResult {
  KvLinetypeLoadStatus status = KvLinetypeLoadStatus::kFailed;
  //! The added or replaced record; null otherwise.
  KcDbObjectId id;
};

namespace KvLinetypeLoading {

//! The rows of the selection dialog for `database`: every linetype but ByLayer and ByBlock in table
//! order, "Continuous" first as "Solid line" when the table has it; the row to select is the last one
//! whose name, or else whose description, equals `initial` ignoring case.
TARVO52_API KvLinetypeSelectRows SelectRows(KcDbDatabase* database, const CString& initial);

//! The load procedure's work once an entry was chosen: makes a record from `definition` on `database`
//! and adds it, or, when a linetype of that name exists (erased ones too) and `askReplace` answers
//! true, copies the new definition into it, keeping its id.
TARVO52_API KvLinetypeLoadResult LoadEntry(KcDbDatabase* database, const CString& name, const CString& description,
                                           const CString& definition,
                                           const std::function<bool(const CString& name)>& askReplace);
//! Loads every entry of `entries` without asking; a bad definition is reported through `report` with
//! its message and the next entry follows.
TARVO52_API void ReloadAll(KcDbDatabase* database, const KvLinetypeFileEntries& entries,
                           const std::function<void(const CString& message)>& report);
//! Copies the definition (description, dashes, pattern length, scaled-to-fit) of `from` into `to`.
TARVO52_API void ReplaceDefinition(const KcDbLinetypeTableRecord& from, KcDbLinetypeTableRecord& to);

//! Reads the file at `path`; false (entries empty) when it cannot be read.
TARVO52_API bool ReadFile(const CString& path, KvLinetypeFileEntries& entries);
//! "%s\\kv.lin" of the library folder.
TARVO52_API CString DefaultFile();

//! The messages: a bad definition, an unreadable file, the replace question.
TARVO52_API CString BadDefinitionText();
TARVO52_API CString UnreadableFileText(const CString& path);
TARVO52_API CString ReplaceQuestion(const CString& name);

}  // namespace KvLinetypeLoading
