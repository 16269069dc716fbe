// CInBhDialog: the number dialog of a new numbered region (template 5000, edit 5000). It starts with
// the proposal in its text; OK with a number among the used ones shows "图上已经该编号" and stays open.
#pragma once

#include "afx/win/afxdlg.h"

#include <cstdint>
#include <set>

class CInBhDialog : public CDialog {
 public:
  static constexpr UINT kTemplate = 5000;
  static constexpr int kNumberEdit = 5000;

  explicit CInBhDialog(std::set<std::int32_t> used, CWnd* parent = nullptr);

  //! The text read as a decimal integer (0 when it is no number).
  std::int32_t Number() const;
  //! OK: the number is taken unless it is used.
  void OnClickedOk();
  void OnOK() override { OnClickedOk(); }

  CString numberText = u"0";

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  std::set<std::int32_t> m_used;
};
