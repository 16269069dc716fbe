// KvFontComboBox: the owner-drawn list of fonts the plug-ins' dialogs share: shape fonts and big fonts
// among the shape-font manager's files, and the TrueType families installed, each drawn with the icon
// of its kind from a strip of three 16-pixel pictures (TrueType, shape font, big font; pure green
// clear) in the resources of the module that derives it. Every entry carries a font item the list
// owns; the list keeps the order entries are appended in.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/window/KvFontListEntries.h"

#include "afx/win/afxctl.h"
#include "afx/win/afximagelist.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <vector>

//! One entry's font: its kind (KvFontListEntries::Kind), its text, the enumerated logical font of a
//! TrueType family, and a big font's file name.
struct FontItemData {
  std::int32_t kind = KvFontListEntries::kShapeFont;
  CString name;
  LOGFONTW logFont{};
  CString secondName;
};

class TARVO52_API KvFontComboBox : public CComboBox {
 public:
  static constexpr int kItemHeight = 16;

  //! `iconBitmap`: the strip's bitmap in the module IconModule names.
  explicit KvFontComboBox(UINT iconBitmap);
  ~KvFontComboBox() override;

  //! Drop-down list, owner-drawn variable, with strings, whatever the caller's style says of those.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  //! Refills the list with the kinds asked for (bits of KvFontListEntries::Ask): shape fonts, big
  //! fonts, then TrueType families.
  void FillFonts(int kinds);
  //! Frees every entry's font item and clears its data.
  void FreeItemData();
  //! Selects the first entry that begins with `name` (case ignored), else appends `name` with a font
  //! item of `kind` and selects it.
  void SelectOrAppend(const CString& name, std::int32_t kind);
  //! The font item of entry `index`, or null.
  const FontItemData* ItemData(int index) const;

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
  //! The list never sorts.
  int CompareItem(LPCOMPAREITEMSTRUCT cis) override;

 protected:
  //! The module whose resources hold the icon strip.
  virtual HINSTANCE IconModule() const = 0;
  void PreSubclassWindow() override;
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int Append(const CString& text, FontItemData* item);
  void LoadIcons();
  void AppendTrueTypeFamilies(const std::vector<KvFontListEntries::Entry>& listed);

  UINT m_iconBitmap;
  CImageList m_images;
  std::map<CString, FontItemData> m_families;
};
