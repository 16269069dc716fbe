// The files the control builds its bars from: toolbar files (".kvt", one toolbar each) and menu files
// (".mnu": the menu bar, or the first drop-down of a context menu). Both are row tables of list rows;
// the readers here turn their rows into records (buttons, items, icon sources) without touching a
// window, so the same code runs natively, under Windows and in the fuzzer. Every name a file gives for
// a module or a bitmap file must be a plain file name: a name with a folder separator, a drive or
// ".." makes the whole file refused, so a file (local or downloaded) can never choose a path to load.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxcoll.h"

#include <functional>
#include <memory>
#include <vector>

class CKvToolBar;

//! Why a bar file was not read.
enum class KvBarFileStatus {
  kOk,
  kCannotOpen,  //!< the row-table reader failed (its message is in the error object)
  kWrongType,   //!< row 0 is not the file type's header
  kEmpty,       //!< no button, item or drop-down row
  kUnsafeName,  //!< a module or bitmap name that is not a plain file name
  kTooDeep,     //!< drop-down menus nested deeper than kMaxMenuDepth
  kServerMode,  //!< bars are never read in server mode
};

//! What decides whether a row is kept: the registered commands and two process-wide settings.
struct TARVO52_API KvBarFileRules {
  //! Whether a command is registered; null: none is.
  std::function<bool(const CString&)> isRegistered;
  bool saveAllowed = true;
  bool propertyWindowEnabled = false;
  //! The rules of the running system (the editor's command stack, the control's settings).
  static KvBarFileRules FromSystem();
};

//! Where a row's icon comes from.
struct KvIconSource {
  enum Kind { kHeader, kModule, kLocal, kWeb };
  Kind kind = kHeader;
  //! The module name (upper-cased, without "52"), the local bitmap name (lower-cased) or the web
  //! bitmap name (case kept).
  CString name;
};

//! Header row of a toolbar or menu file.
struct KvBarFileHeader {
  //! The icons' resource module (upper-cased, without "52"); empty for none.
  CString module;
  COLORREF transparent = RGB(0, 0, 255);
  int dockSide = 0;
  //! Element 4: the toolbar name (toolbar files) or the menu bar's caption (menu files), as written.
  CString name;
  bool floatable = false;
  CString dockBeside;
  int barId = 0;
};

//! One toolbar row (buttons and separators).
struct ToolBarButtonInfo {
  int imageIndex = -1;
  CString caption;
  CString tooltip;
  CString command;
  int separator = 0;
  int enabled = 1;
  //! -1 plain, -2 layer, -3 colour, -4 linetype combo box, -5 redo, -6 undo.
  int kind = -1;
  int commandId = -1;
  CString icon;
  KvIconSource source;
};

//! One loaded toolbar.
struct ToolBarInfo {
  std::vector<std::unique_ptr<ToolBarButtonInfo>> buttons;
  //! The kit's toolbar (owned by the command bars); null until created, always null natively.
  CKvToolBar* toolbar = nullptr;
  int dockSide = 0;
  bool floatable = false;
  CString dockBeside;
  int barId = 0;
};

//! One menu item (menu bar or context menu).
struct MenuItemInfo {
  int imageIndex = -1;
  CString caption;
  CString prompt;
  CString command;
  int separator = 0;
  int enabled = 1;
  //! -1 plain, -5 redo, -6 undo; in context menus also -7 OK, -8 Cancel, -9 keywords.
  int kind = -1;
  int commandId = -1;
  //! Context menus: run inside the running command instead of cancelling it.
  int runInCommand = 0;
  CString icon;
  KvIconSource source;
};

//! A node of a menu read from a file: an item, a separator or a drop-down with its own nodes.
struct KvMenuNode {
  enum Type { kItem, kSeparator, kPopup };
  Type type = kItem;
  CString caption;
  //! The item's record (kItem); the manager takes it over.
  std::unique_ptr<MenuItemInfo> item;
  std::vector<KvMenuNode> children;
  //! The command id the manager gave the item; 0 when it has none.
  int id = 0;
};

//! A menu file: its header and its top-level drop-down menus (for a context menu: the one whose
//! children make up the menu).
struct KvMenuFile {
  KvBarFileHeader header;
  std::vector<KvMenuNode> menus;
};

namespace KvBarFiles {

//! Drop-down menus nest at most this deep; deeper files are refused.
constexpr int kMaxMenuDepth = 16;

//! "KvEdit.kvx" -> "KvEdit52.kvx"; a name without a dot gets "52." appended.
TARVO52_API CString MakeVersionedModuleName(const CString& name);
//! A name without folder separators, drive, ".." or control characters, and not empty.
TARVO52_API bool IsPlainFileName(const CString& name);
//! The icon source of a row's source element: empty or equal to the header module (`headerModule`,
//! upper-cased) is the header's; "web:" and "local:" prefixes name bitmap files. False when the name
//! is not a plain file name.
TARVO52_API bool ParseIconSource(const CString& element, const CString& headerModule, KvIconSource& source);

//! The rows of a row-table file (CBiaoWJ); kCannotOpen when it cannot be read.
TARVO52_API KvBarFileStatus ReadRows(const CString& path, CStringArray& rows);

//! A toolbar file's rows: the header, `name` (upper-cased; from the file name when the header has
//! none) and the button records in file order.
TARVO52_API KvBarFileStatus ParseToolBarRows(const CStringArray& rows, const CString& filePath,
                                             const KvBarFileRules& rules, KvBarFileHeader& header, CString& name,
                                             ToolBarInfo& info);
//! A menu file's rows for the menu bar: every usable top-level drop-down menu.
TARVO52_API KvBarFileStatus ParseMenuRows(const CStringArray& rows, const KvBarFileRules& rules, KvMenuFile& menu);
//! A menu file's rows for a context menu: the first top-level drop-down only, with the context
//! menu's item kinds (OK, Cancel, keywords) and run-in-command flag.
TARVO52_API KvBarFileStatus ParsePopupRows(const CStringArray& rows, const KvBarFileRules& rules, KvMenuFile& menu);

}  // namespace KvBarFiles
