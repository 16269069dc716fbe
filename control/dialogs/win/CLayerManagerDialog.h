// CLayerManagerDialog: the modal layer manager (resource 4039). One list row per layer with its name,
// visibility, colour, lock, freeze, linetype and plot flag; the changes stay in the list until OK,
// except a deletion, which erases the layer at once. The rows' records and linetypes live in a side
// table beside the list (KvLayerRow), never in the list's cell data.
#pragma once

#include "control/api/win/CTarvoDialog.h"
#include "control/dialogs/KvLayerManagerModel.h"

#include "base/win/CMyListCtrl.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afximagelist.h"

#include <memory>
#include <vector>

class KcDbDatabase;

class TARVO52_API CLayerManagerDialog : public CTarvoDialog {
 public:
  enum {
    IDD = 4039,
    kStatesBitmap = 4038,
    kListId = 4001,
    kListPlaceId = 4006,
    kGroupId = 4078,
    kAddId = 4030,
    kDeleteId = 4040,
    kToggleId = 1012,
    kInvertId = 1013,
  };
  enum Column { kName = 0, kVisible = 1, kColour = 2, kLock = 3, kFreeze = 4, kLinetype = 5, kPlot = 6 };
  enum Image { kOn = 0, kOff = 1, kUnlocked = 2, kLocked = 3, kThawed = 4, kFrozen = 5, kPlotted = 6, kNoPlot = 7 };

  CLayerManagerDialog(KcDbDatabase* database, CWnd* parent);
  ~CLayerManagerDialog() override;

  //! The list (for the dialog's tests).
  CMyListCtrl& List() { return *m_pList; }
  //! The ids of the layers OK created, in row order.
  const std::vector<KcDbObjectId>& Created() const { return m_created; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg LRESULT OnListEvent(WPARAM wParam, LPARAM lParam);
  afx_msg void OnToggleAll();
  afx_msg void OnInvert();
  afx_msg void OnAddLayer();
  afx_msg void OnDeleteLayer();
  DECLARE_MESSAGE_MAP()

 private:
  void SetTexts();
  void CreateList();
  int AppendRow(const KvLayerRow& row);
  void ShowColour(int item, const KcCmColor& colour);
  void ShowLinetype(int item, const KcDbObjectId& linetype, const CString& text);
  void Toggle(int item, int column, int first);
  void ChooseColour(int item);
  void ChooseLinetype(int item);
  std::vector<KvLayerRow> PendingRows() const;
  KvLayerRow PendingRow(int item) const;

  KcDbDatabase* m_pDatabase;
  std::unique_ptr<CMyListCtrl> m_pList;
  CBitmap m_states;
  CImageList m_images;
  CButton m_toggle;
  //! One entry per list row, in row order.
  std::vector<KvLayerRow> m_rows;
  std::vector<KcDbObjectId> m_created;
  bool m_deleted = false;
};

//! Runs the layer manager on the working database with the active document's control window as
//! parent; what DoModal answered (IDCANCEL without a database).
TARVO52_API INT_PTR KvRunLayerManager();
