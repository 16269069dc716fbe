// What toolbar buttons, menu-bar items and context-menu items share: the process-wide command-id
// counters of the three managers, running an item (the host's command-id callback or the item's
// command string in the document) and the enabled state an item shows.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"

#include <set>
#include <vector>

class KvDocArx;

namespace KvBarCommands {

//! Ids shared by every bar: redo and undo items.
enum : int { kRedoId = 6124, kUndoId = 6125 };
//! The answer of a manager for an id that is not its own.
enum : int { kNotMine = 291 };

//! A process-wide id counter: ids from `first`; once the next id would pass `last`, a debug line
//! names the overflow and the counter goes on from `wrapTo`.
class TARVO52_API IdCounter {
 public:
  IdCounter(int first, int last, int wrapTo, const XCHAR* source, int line, const XCHAR* message)
      : m_first(first),
        m_last(last),
        m_wrapTo(wrapTo),
        m_source(source),
        m_line(line),
        m_message(message),
        m_next(first) {}
  int Next() const { return m_next; }
  //! Moves on by one (wrapping with the debug line).
  void Advance();
  void Reset() { m_next = m_first; }

 private:
  int m_first, m_last, m_wrapTo;
  const XCHAR* m_source;
  int m_line;
  const XCHAR* m_message;
  int m_next;
};

//! Toolbar buttons 3024-6023 (wrap to 4024), menu-bar items 7024-11023 (9024), context-menu items
//! 12024-17023 (12024).
TARVO52_API IdCounter& ToolBarIds();
TARVO52_API IdCounter& MenuBarIds();
TARVO52_API IdCounter& PopupIds();

//! Runs an item: with a numeric command id and a registered command-id callback the document becomes
//! the active one and the callback's answer (given `second`) is returned; otherwise the command
//! string runs in the document (`direct`: inside a running command) and the runner's status is
//! returned (0 when it ran).
TARVO52_API int Run(KvDocArx* document, const CString& command, int commandId, int second, bool direct);
//! The enabled state of an item: redo and undo by the document's undo data, others by `enabled`.
TARVO52_API bool IsEnabled(KvDocArx* document, int id, int enabled);

//! The pieces of a comma-separated list, empty pieces left out.
TARVO52_API std::vector<CString> SplitList(const CString& text);
TARVO52_API std::set<CString> CaptionSet(const CString& captions);
//! The URL up to (not including) its last "/" for a path holding a web scheme (any case), else empty.
TARVO52_API CString WebFolderOf(const CString& path);
//! The search path, with the resource sub-folder of the control's settings when one is set.
TARVO52_API CString ResourceFolder();

}  // namespace KvBarCommands
