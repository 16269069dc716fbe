// CObjectPropertyDialog: the property palette of one document. This part keeps what the palette
// shows, independent of its window: the control, the ids of the last selection handed to it, the
// property manager that builds the rows from them and the type list (the class counts of the last
// full refresh), with the entries of the type combo made from it and what a choice in it refreshes.
// The palette's window, grid and type combo are not built yet: HasWindow answers false until they
// are, so the editor reactor does not hand selections to it.
#pragma once

#include "plugins/inspector/CObjectPropertyManager.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"

#include <cstdint>
#include <map>
#include <vector>

class COcxDlg;
class KcRxClass;

//! One entry of the type combo: its text and its item data (0 for "all" and "no selection", else the
//! number of its class in the type list, counting from 1 in map order).
struct CObjectPropertyTypeEntry {
  CString text;
  std::intptr_t data = 0;
};

class CObjectPropertyDialog {
 public:
  explicit CObjectPropertyDialog(COcxDlg* control);
  virtual ~CObjectPropertyDialog();
  CObjectPropertyDialog(const CObjectPropertyDialog&) = delete;
  CObjectPropertyDialog& operator=(const CObjectPropertyDialog&) = delete;

  COcxDlg* GetControl() const { return m_control; }
  bool HasWindow() const { return false; }

  //! Keeps a copy of `ids`, then refreshes for all types.
  void SetSelection(const KcArray<KcDbObjectId>& ids);
  //! Empties the type list, rebuilds the rows for all types and takes the manager's class counts.
  void UpdateProperties();
  //! Rebuilds the rows for the entities of exactly `filter` (all types for null).
  void RefreshProperties(KcRxClass* filter);

  //! The type combo's entries for the manager's class counts, the one to select first: "无选择" alone
  //! when nothing is counted, else "全部(<sum>)" followed by "<class>(<count>)" per class in map order
  //! (the combo sorts all but the first by text).
  std::vector<CObjectPropertyTypeEntry> TypeComboEntries() const;
  //! A choice in the type combo at `position` with item data `data`: nothing (false) for no choice or
  //! an empty type list; the rows of the chosen class when `data` names one, else of all types.
  bool ChooseType(int position, std::intptr_t data);

  const KcArray<KcDbObjectId>& Selection() const { return m_selection; }
  const std::map<KcRxClass*, std::int32_t>& TypeList() const { return m_typeList; }
  CObjectPropertyManager& Manager() { return m_manager; }

 private:
  COcxDlg* m_control;
  CObjectPropertyManager m_manager;
  KcArray<KcDbObjectId> m_selection;
  std::map<KcRxClass*, std::int32_t> m_typeList;
};
