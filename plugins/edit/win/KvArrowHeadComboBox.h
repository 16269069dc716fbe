// KvComboBox and KvArrowHeadComboBox: the plug-in's owner-drawn lists. KvComboBox draws the picture of
// an image list whose number is the item's data value, then the text; KvArrowHeadComboBox lists the
// twenty arrowhead kinds with their 11 by 11 pictures, and the dimension-style pages exchange
// arrowheads with it by block name only (KvArrowHeadTable).
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afximagelist.h"

#include <map>
#include <utility>
#include <vector>

class KVEDIT52_API KvComboBox : public CComboBox {
 public:
  KvComboBox();
  ~KvComboBox() override;

  //! The caller's style without 0x0C, with drop-down list, owner-drawn variable and has-strings.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  //! The icon height.
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  CImageList* m_pImageList = nullptr;
  int m_iconWidth = 16;
  int m_iconHeight = 16;

  DECLARE_MESSAGE_MAP()
};

class KVEDIT52_API KvArrowHeadComboBox : public KvComboBox {
 public:
  //! The entries and the name map, texts in the current language; no window work.
  KvArrowHeadComboBox();
  ~KvArrowHeadComboBox() override;

  //! Empties the list and adds one item per entry (data value = entry index); the pictures are loaded
  //! on the first call.
  void FillArrowHead();
  //! Selects the entry of `name` lower-cased (the empty name: "_closefilled"); a name outside the
  //! table keeps the selection.
  void SelectArrowHead(const CString& name);
  //! The block name of the selected entry; empty when nothing is selected.
  CString GetCurArrowHead() const;
  //! 15 pixels, whatever the icon height.
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

 private:
  void loadPictures();

  CImageList m_images;
  std::vector<std::pair<int, CString>> m_entries;
  std::map<CString, int> m_names;
};
