// The commands of group "KvInspector" and the custom function "Kv_ShowMTextDialog" of group "Tarvo",
// registered whole with their flags when the plug-in is loaded. "Kv_Properties" and
// "Kv_ShowProperties" show and hide the current control's palette; the other bodies come with the
// palette's window and the text editor: until then each of those commands says so on the command line
// and the function answers false.
#pragma once

#include "afx/core/afxstr.h"

#include <cstdint>

namespace InspectorCommands {

inline constexpr XCHAR kGroup[] = u"KvInspector";
inline constexpr XCHAR kFunctionGroup[] = u"Tarvo";
inline constexpr XCHAR kShowMTextDialog[] = u"Kv_ShowMTextDialog";

struct Command {
  const XCHAR* name;
  std::int32_t flags;
};
//! The seven commands in registration order.
inline constexpr Command kCommands[] = {
    {u"KvPE_DrawMText", 0},       {u"Kv_Properties", 0x08000000},  {u"Kv_ShowProperties", 0x08000000},
    {u"Kv_EditEntity", 0},        {u"Kv_MProperties", 0x0C000000}, {u"Kv_CoordProperties", 0x0D000000},
    {u"Kv_EditText", 0x04000000},
};

//! Registers the commands and the custom function, in table order (results ignored).
void Register();
//! Removes them again (the plug-in is unloaded).
void Remove();

}  // namespace InspectorCommands
