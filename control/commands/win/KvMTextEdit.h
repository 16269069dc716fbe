// KvMTextEdit: the exported editor of one multi-line text's content in a rich-edit control. InitData
// loads the entity's content (codes become character and paragraph formats), the caller drives the
// editing through the selection methods, and GetMTextString writes the content back with codes. Text
// heights show at a zoom-dependent size in twips; the caller's map from shown size to height carries
// the exact heights from loading to writing back. Shape fonts show as "Arial" with their names kept.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"
#include "afx/core/afxtypes.h"
#include "afx/win/afxcmn.h"

#include <map>

class CFont;
class CWnd;
class KcCmColor;
class KcDbMText;
class KvMTextEditImp;

class TARVO52_API KvMTextEdit {
 public:
  KvMTextEdit();
  virtual ~KvMTextEdit();
  KvMTextEdit(const KvMTextEdit&) = delete;
  KvMTextEdit& operator=(const KvMTextEdit&) = delete;

  //! Creates the window (class "RichEdit20W"); the window creation result.
  int Create(unsigned long style, CRect rect, CWnd* parent, unsigned int id);
  //! Loads the entity's content, adding (shown size, height) pairs to `heights`; 0.
  int InitData(KcDbMText* entity, std::map<long, double>& heights);
  //! The content with codes; `styleFont` is the font file or face of the entity's text style and
  //! `height` receives the base height.
  CString GetMTextString(CString styleFont, const std::map<long, double>& heights, double& height);
  void SetFont(CFont* font);
  void GetSel(long& start, long& end);
  void SetSel(long start, long end);
  void GetSel(CHARRANGE& range);
  void SetSel(CHARRANGE& range);
  //! The selection's format with the real shape-font name; the control's mask.
  unsigned long GetSelectionCharFormat(CHARFORMAT2W& format);
  //! The format (a copy, shape fonts substituted) on the selection or as default; the control's result.
  int SetSelectionCharFormat(CHARFORMAT2W& format);
  int SetDefaultCharFormat(CHARFORMAT2W& format);
  long TextHeightToShowHeight(double height);
  long GetTextLength();
  CWnd* SetFocus();
  void SetZoom(double zoom);
  KcCmColor GetTextColor();
  void SetTextColor(KcCmColor color);

  //! The rich-edit window (null before Create).
  CWnd* Window();

 private:
  KvMTextEditImp* m_pImp;
};
