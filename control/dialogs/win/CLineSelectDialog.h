// CLineSelectDialog: the modal linetype selection (resource 4148). It lists the current drawing's
// linetypes with a preview each, "Continuous" first as "Solid line", selects the initial name, and
// gives back the chosen name; its load button brings linetypes in from a linetype file.
#pragma once

#include "control/api/win/CTarvoDialog.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "base/win/CMyListCtrl.h"

#include "afx/win/afximagelist.h"

#include <map>
#include <memory>

class TARVO52_API CLineSelectDialog : public CTarvoDialog {
 public:
  enum { IDD = 4148, kListId = 4025, kListPlaceId = 4036, kLabelId = 4079, kLoadId = 1012, kDoubleClickTimer = 3242 };
  enum Column { kName = 0, kLook = 1, kDescription = 2 };
  enum { kPreviewWidth = 130, kPreviewHeight = 8 };

  CLineSelectDialog(const CString& initial, CWnd* parent);
  ~CLineSelectDialog() override;

  //! The initial name, then the chosen one.
  CString m_name;
  CMyListCtrl& List() { return *m_pList; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg LRESULT OnListEvent(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLoad();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  //! Makes the preview of `linetype` and maps it; false when none could be drawn.
  bool MakePreview(const KcDbObjectId& linetype);
  int AppendRow(const KcDbObjectId& id, const CString& name, const CString& description);
  void SetPreview(int item, const KcDbObjectId& id);

  std::unique_ptr<CMyListCtrl> m_pList;
  CImageList m_previews;
  std::map<KcDbObjectId, int> m_previewOf;
};

//! The load procedure: the loading dialog over `parent`, then the chosen entry added to the working
//! database or, after a question, replacing the definition of the linetype of its name. The record's
//! id; null when nothing was loaded.
TARVO52_API KcDbObjectId KvLoadLinetypeFromDialog(CWnd* parent);
