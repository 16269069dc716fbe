// CLoadLinetypeDialog: the modal linetype loading dialog (resource 4119). It lists the entries of a
// linetype file ("kv.lin" in the library folder at first, another one through its file button) and
// gives back the chosen entry's name, description and definition; its reload button loads every
// entry into the working database (replacing existing definitions) and closes with Cancel.
#pragma once

#include "control/api/win/CTarvoDialog.h"
#include "control/dialogs/KvLinetypeLoading.h"

#include "base/win/CMyListCtrl.h"

#include <memory>

class TARVO52_API CLoadLinetypeDialog : public CTarvoDialog {
 public:
  enum {
    IDD = 4119,
    kListId = 4025,
    kListPlaceId = 4036,
    kFileId = 1012,
    kPathId = 4034,
    kLabelId = 4080,
    kReloadAllId = 4030,
    kDoubleClickTimer = 232
  };

  explicit CLoadLinetypeDialog(CWnd* parent);
  ~CLoadLinetypeDialog() override;

  CString m_path;
  CString m_name;
  CString m_description;
  CString m_definition;
  CMyListCtrl& List() { return *m_pList; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg LRESULT OnListEvent(WPARAM wParam, LPARAM lParam);
  afx_msg void OnChooseFile();
  afx_msg void OnReloadAll();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void ReadFile();
  //! Takes entry `item` of the list; false when its data lies outside the entries.
  bool TakeRow(int item);
  void Refuse(const char* key, PCXSTR chinese, PCXSTR english);

  std::unique_ptr<CMyListCtrl> m_pList;
  KvLinetypeFileEntries m_entries;
};
