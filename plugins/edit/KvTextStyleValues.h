// What the text-style manager does to a style record without a window: the values it reads and
// shows, the rules by which the typed height, width factor and oblique angle are taken, whether an
// edit changes the style, the write of an edit, and the preview's copy of the style in a drawing of
// its own, so that previewing never touches the live record.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <memory>

class KcDbDatabase;
class KcDbText;

namespace KvTextStyleValues {

//! A style record's fonts and numbers (the oblique angle in radians). An empty face marks a
//! shape-font style.
struct Style {
  CString file;
  CString bigFont;
  CString face;
  bool bold = false;
  bool italic = false;
  std::int32_t charset = 0;
  std::int32_t pitchAndFamily = 0;
  double height = 1.0;
  double width = 1.0;
  double oblique = 0.0;
};

//! What the manager's controls hold: the mode (shape fonts or a TrueType family), the two lists'
//! texts and the three number texts (the oblique angle in degrees).
struct Controls {
  bool shapeMode = true;
  CString font;
  CString bigFont;
  CString height;
  CString width;
  CString oblique;
};

//! The record's values, its face shown through `MapFontName`; false (and the defaults: no names,
//! height 1, width factor 1, oblique 0) when it does not open.
KVEDIT52_API bool Read(const KcDbObjectId& style, Style& out);
//! The face as the lists show it: "simsun" in any case is "宋体"; any other face unchanged.
KVEDIT52_API CString MapFontName(const CString& face);

//! A height typed as a number, whatever its value; else `stored`.
KVEDIT52_API double TakenHeight(const CString& text, double stored);
//! A width factor of at least 0.1; else `stored`.
KVEDIT52_API double TakenWidth(const CString& text, double stored);
//! An oblique angle typed from 0 to 45 degrees inclusive, in radians; else `stored`.
KVEDIT52_API double TakenOblique(const CString& text, double stored);
//! The record's values with the controls' edits: in shape-font mode the two list texts are the file
//! names and the face stays; in TrueType mode the font list's text is the face and the files stay.
KVEDIT52_API Style Edited(const Style& record, const Controls& controls);
//! Whether writing `edited` in the given mode would change nothing: the record's kind matches the
//! mode, the three names are equal (case counts) and the numbers within 1e-10.
KVEDIT52_API bool IsUnchanged(const Style& record, bool shapeMode, const Style& edited);
//! Writes the fonts of `edited` as the mode says (shape fonts clear the face; a face keeps the
//! record's files), then the height, width factor and oblique angle. False when the record does not
//! open for write.
KVEDIT52_API bool Write(const KcDbObjectId& style, bool shapeMode, const Style& edited);

//! The preview's text in a drawing of its own whose one extra style holds the previewed values.
class KVEDIT52_API Preview {
 public:
  //! "预览 AaBbC" (or its language text) 50 high with the style's width factor and oblique angle.
  Preview(const Style& values, bool shapeMode, const CString& text);
  ~Preview();
  Preview(const Preview&) = delete;
  Preview& operator=(const Preview&) = delete;

  KcDbText* text() const { return m_text.get(); }
  KcDbDatabase* database() const { return m_database.get(); }

 private:
  //! The style of the previewed values in the preview's drawing.
  KcDbObjectId AddStyle(const Style& values, bool shapeMode);

  std::unique_ptr<KcDbDatabase> m_database;
  std::unique_ptr<KcDbText> m_text;
};

}  // namespace KvTextStyleValues
