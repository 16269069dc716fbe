// The multi-line text editor's font list: every kind, its icons from this plug-in's module.
#include "plugins/inspector/win/CFontComboBox.h"

#include "plugins/common/win/CKcExtensionModule.h"

void CFontComboBox::FillFonts() {
  using namespace KvFontListEntries;
  KvFontComboBox::FillFonts(kAskShape | kAskBig | kAskTrueType);
}

HINSTANCE CFontComboBox::IconModule() const { return CKcExtensionModule::Instance().ModuleHandle(); }
