// CFontComboBox: the font list of the multi-line text editor, the control's shared font list
// (KvFontComboBox) with the icons of this plug-in's bitmap 2002. It always lists all three kinds:
// shape fonts, big fonts, then the TrueType families; only the editor adds entries of a shape font
// with its big font.
#pragma once

#include "control/window/win/KvFontComboBox.h"

class CFontComboBox : public KvFontComboBox {
 public:
  static constexpr UINT kIconBitmap = 2002;

  CFontComboBox() : KvFontComboBox(kIconBitmap) {}

  //! Refills the list with every kind.
  void FillFonts();

 protected:
  HINSTANCE IconModule() const override;
};
