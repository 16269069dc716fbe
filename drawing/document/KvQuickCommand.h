// KvQuickCommand: the command aliases ("L" for the line command, "Co" for copy, ...) read from the
// user's alias file, a row table whose rows are lists of double-quoted texts:
//   ("Kv_Line" "_Line" "L" "_L" "Line")       a command and up to 19 aliases
//   ("Kv_Line,Draws a line" "L")               a command with a description
//   ("Drawing")                                a group header: the commands below belong to it
// Aliases are kept upper-cased; the first definition of an alias wins.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxcoll.h"
#include "afx/core/afxstr.h"

#include <map>
#include <vector>

//! Alias (upper case) -> command text as the file spells it.
using KvAliasMap = std::map<CString, CString>;
//! Command text -> its description followed by its aliases (upper case, in file order).
using KvCommandInfoMap = std::map<CString, std::vector<CString>>;
//! Group name -> its command texts in file order.
using KvCommandGroupMap = std::map<CString, std::vector<CString>>;

class KVARX52_API KvQuickCommand {
 public:
  //! The most aliases one row gives.
  static constexpr int kMaxAliasesPerRow = 19;

  KvQuickCommand() = default;
  virtual ~KvQuickCommand();

  //! The command of `alias` (which the caller upper-cases), or the empty string.
  CString lookup(const CString& alias) const;
  KvAliasMap& aliases() { return m_aliases; }
  const KvAliasMap& aliases() const { return m_aliases; }

  //! Empties `aliases`, then reads the file at `path` into the maps (the optional ones are extended,
  //! not emptied). 0 when the file cannot be read (the base library's error object says why), else 1.
  static int readCommandFile(const CString& path, KvAliasMap& aliases, KvCommandInfoMap* info = nullptr,
                             KvCommandGroupMap* groups = nullptr);
  //! The rows of an alias file, already read, into the maps; `aliases` is not emptied.
  static void readCommandRows(const CStringArray& rows, KvAliasMap& aliases, KvCommandInfoMap* info,
                              KvCommandGroupMap* groups);
  //! Adds the aliases of the file at `path` to this object's map without emptying it. 0 or 1 as above.
  int loadTable(const CString& path);
  //! The start-up load from `folder`: the default file (when one was set and it reads) plus
  //! QuickCommand.txt merged under it; otherwise QuickCommand.ini, or QuickCommand.txt when that
  //! cannot be read. Nothing in server mode.
  void loadAtStartUp(const CString& folder, const CString& defaultPath);

 private:
  KvAliasMap m_aliases;
};

namespace Kv {
//! The process-wide alias table that the command runner consults.
KVARX52_API KvQuickCommand& QuickCommand();
//! Reads `path` into the caller's maps (see KvQuickCommand::readCommandFile).
KVARX52_API int ReadQuickCommandFile(const CString& path, KvAliasMap& aliases, KvCommandInfoMap* info,
                                     KvCommandGroupMap* groups);
//! Replaces the process-wide aliases by those of `path`; 0 and nothing read in server mode.
KVARX52_API int LoadQuickCommandFromFile(const CString& path);
//! The alias file start-up reads before the library's own; effective only before start-up.
KVARX52_API void SetDefQuickCommandFilePath(const CString& path);
KVARX52_API CString GetDefQuickCommandFilePath();
//! The start-up load of the process-wide aliases from the library's folder.
KVARX52_API void LoadQuickCommandAtStartUp();
}  // namespace Kv
