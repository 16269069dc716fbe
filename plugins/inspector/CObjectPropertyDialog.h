// CObjectPropertyDialog: the property palette of one document. This part keeps what the palette
// shows, independent of its window: the control, the ids of the last selection handed to it, the
// property manager that builds the rows from them and the type list (the class counts of the last
// full refresh). The palette's window, grid and type combo are not built yet: HasWindow answers
// false until they are, so the editor reactor does not hand selections to it.
#pragma once

#include "plugins/inspector/CObjectPropertyManager.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"

#include <cstdint>
#include <map>

class COcxDlg;
class KcRxClass;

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

  const KcArray<KcDbObjectId>& Selection() const { return m_selection; }
  const std::map<KcRxClass*, std::int32_t>& TypeList() const { return m_typeList; }
  CObjectPropertyManager& Manager() { return m_manager; }

 private:
  COcxDlg* m_control;
  CObjectPropertyManager m_manager;
  KcArray<KcDbObjectId> m_selection;
  std::map<KcRxClass*, std::int32_t> m_typeList;
};
