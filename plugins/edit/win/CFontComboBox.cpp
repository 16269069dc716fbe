// The text-style dialog's font list: its icons come from this plug-in's module.
#include "plugins/edit/win/CFontComboBox.h"

#include "plugins/edit/KvEditModule.h"

HINSTANCE CFontComboBox::IconModule() const { return KvEditModule::InstanceHandle(); }
