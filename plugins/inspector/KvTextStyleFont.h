// TextStyleFontInfo: the font of a text style as the multi-line text editor shows it: the style's
// name, TrueType face, shape-font and big-font files, fixed size, and the text of its entry in the
// font list (the face, else the two files joined by a comma, else the one file that is set).
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"

class KcDbDatabase;

struct TextStyleFontInfo {
  CString name;
  CString face;
  CString shapeFile = u"txt.shx";
  CString bigFontFile = u"hztxt.shx";
  bool bTrueType = false;
  double size = 2.0;
  CString fontText;

  //! The defaults: name "未知", no face, "txt.shx" with "hztxt.shx", not TrueType, size 2.0.
  TextStyleFontInfo();
  //! The font text from face and files.
  void ComposeFontText();
};

//! The font of the style `name` of `database`; of the style `fallback` when no style has that name;
//! the defaults when neither opens.
TextStyleFontInfo ReadStyleFont(KcDbDatabase* database, const CString& name, const KcDbObjectId& fallback);
