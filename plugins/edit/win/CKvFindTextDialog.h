// CKvFindTextDialog: the find-text panel of the dock area (template 4078): the search box with its
// history, the whole-drawing or range mode, the whole-text switch and the list of what was found; a
// click on a found text shows it in the view with the marker KvFindTextDrawPoint. The range is
// picked by the command "Kv_SelectRang", which the panel queues because a panel cannot prompt.
#pragma once

#include "plugins/edit/KvEdit52Export.h"
#include "plugins/edit/KvFindTextMatch.h"
#include "plugins/edit/KvFindTextPanel.h"
#include "plugins/edit/win/CKvFixComboBox.h"

#include "control/api/CTarvoDynamicDrawObject.h"
#include "control/window/win/TarvoResizingDialog.h"

#include "geometry/KcGePoint3d.h"

#include <array>
#include <memory>

//! The marker over the view: a yellow box, circle and arrow around the found text and the cyan
//! range rectangle, drawn while the panel is shown.
class KVEDIT52_API KvFindTextDrawPoint : public CTarvoDynamicDrawObject {
 public:
  explicit KvFindTextDrawPoint(COcxDlg* control) : CTarvoDynamicDrawObject(control) {}
  int Draw(CDC* dc) override;

  KcGePoint3d m_centre;
  std::array<KcGePoint3d, 4> m_box{};
  KcGePoint3d m_unused;
  KcGePoint3d m_range1, m_range2;
  bool m_showFound = false;
  bool m_showRange = false;
};

class KVEDIT52_API CKvFindTextDialog : public KvDockbarBaseDialog {
  DECLARE_DYNCREATE(CKvFindTextDialog)

 public:
  static constexpr UINT kTemplate = 4078;
  static constexpr int kList = 4128, kSearch = 4095, kFind = 4129, kRange = 4251;
  static constexpr int kWholeDrawing = 4252, kInRange = 4253, kWholeText = 4254;
  //! The control's two questions to a dock-area panel (0x05B2 also lets a click on it through while
  //! a prompt waits); the panel answers 1 to both.
  static constexpr UINT kDynamicWindowQuery = 0x05B2, kEditingQuery = 0x7102;

  CKvFindTextDialog();
  ~CKvFindTextDialog() override;

  //! Shows or hides the panel in the current control's dock area.
  static void ShowOrHide();
  //! "Kv_SelectRang": the range of the panel shown in the current control.
  static void PickRangeOfShownPanel();

  void createDockbar(CWnd* host) override;
  void databaseReInit() override;
  bool getMinTrackSize(long& width) const override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  //! Picks the range after the range button asked for it; nothing otherwise.
  void pickSearchRange();
  //! One search with the panel's mode and switch; the list shows what it found.
  void searchTexts(const CString& search);

  const KvFoundTexts& found() const { return m_found; }
  const KvFindTextHistory& history() const { return m_history; }
  KvFindTextDrawPoint* marker() const { return m_marker.get(); }
  const KcGePoint3d& rangeCorner1() const { return m_corner1; }
  const KcGePoint3d& rangeCorner2() const { return m_corner2; }
  CKvFixComboBox& searchBox() { return m_search; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnFind();
  afx_msg void OnModeChanged();
  afx_msg void OnWholeText();
  afx_msg void OnRangeButton();
  afx_msg void OnListSelChange();
  afx_msg void OnDestroy();
  afx_msg LRESULT OnDockbarQuery(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void fillSearchBox();
  void showMode();

  KvFoundTexts m_found;
  bool m_pickPending = false;
  KvFindTextHistory m_history;
  CKvFixComboBox m_search;
  KcGePoint3d m_corner1, m_corner2;
  std::unique_ptr<KvFindTextDrawPoint> m_marker;
  int m_mode = 0;
  int m_wholeText = 0;
};
