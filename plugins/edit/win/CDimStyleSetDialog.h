// CDimStyleSetDialog and CDimStyleSetSheet: the dialog that edits one dimension style (template 4031)
// and the property sheet inside it (caption string 4032). The pages write every change into the
// record at once; the host has OK and Cancel and no Apply, and taking the changes back on Cancel is
// the caller's snapshot. At opening every page is activated once, so each has read the record, and
// then the page shown last time comes to the front.
#pragma once

#include "plugins/edit/KvEdit52Export.h"
#include "plugins/edit/win/CDimSetAdjustDialog.h"
#include "plugins/edit/win/CDimSetLineDialog.h"
#include "plugins/edit/win/CDimSetSymbolDialog.h"
#include "plugins/edit/win/CDimsetTextDialog.h"
#include "plugins/edit/win/CDimsetUnitDialog.h"

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/win/CVdUiDialog.h"

#include "afx/win/afxsheet.h"

#include <memory>
#include <vector>

class KVEDIT52_API CDimStyleSetSheet : public CPropertySheet {
 public:
  CDimStyleSetSheet(CWnd* parent, const KcDbObjectId& style);
  ~CDimStyleSetSheet() override;

  //! The pages in sheet order.
  const std::vector<KvDimStylePage*>& Pages() const { return m_pages; }
  //! The sheet index of page number `number`, or -1.
  int IndexOfPage(int number) const;

 private:
  CDimSetLineDialog m_line;
  CDimSetSymbolDialog m_symbol;
  CDimsetTextDialog m_text;
  CDimSetAdjustDialog m_adjust;
  CDimsetUnitDialog m_unit;
  std::vector<KvDimStylePage*> m_pages;
};

class KVEDIT52_API CDimStyleSetDialog : public CVdUiDialog {
 public:
  static constexpr UINT kTemplate = 4031;

  CDimStyleSetDialog(CWnd* parent, const KcDbObjectId& style);
  ~CDimStyleSetDialog() override;

  BOOL OnInitDialog() override;
  CDimStyleSetSheet& Sheet() { return *m_sheet; }

 private:
  KcDbObjectId m_style;
  std::unique_ptr<CDimStyleSetSheet> m_sheet;
};
