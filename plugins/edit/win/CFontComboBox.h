// CFontComboBox: the font list of the text-style dialog, the control's shared font list
// (KvFontComboBox) with the icons of this plug-in's bitmap 4027; the dialog asks for the kinds it
// shows.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "control/window/win/KvFontComboBox.h"

class KVEDIT52_API CFontComboBox : public KvFontComboBox {
 public:
  static constexpr UINT kIconBitmap = 4027;

  CFontComboBox() : KvFontComboBox(kIconBitmap) {}

 protected:
  HINSTANCE IconModule() const override;
};
