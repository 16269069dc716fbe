// The commands of group "KvInspector" and the custom function "Kv_ShowMTextDialog" of group "Tarvo",
// registered whole with their flags when the plug-in is loaded. "Kv_Properties" and
// "Kv_ShowProperties" show and hide the current control's palette; "Kv_MProperties" writes a value
// the palette's grid changed and "Kv_CoordProperties" picks a point for a coordinate item, each named
// by a token of the current palette (a number it did not give out does nothing; KvGridWriteBack);
// the text commands and the function are TextCommands'.
#pragma once

#include "afx/core/afxstr.h"

class CObjectPropertyData;
class CObjectPropertyDialog;
class CObjectPropertyDialogContainer;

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

//! Registers the commands and the custom function, in table order (results ignored); `palettes` is
//! where the commands find the current document's palette.
void Register(CObjectPropertyDialogContainer* palettes = nullptr);

//! What "Kv_MProperties" writes for a value shown as `text` into the entities of `row`: the text for
//! the kinds chosen or typed as text, the number for integer and real rows (nothing for a text that is
//! not one); "Kv_ObjectLayerModify" goes to the host once with the ids of a layer row's entities.
//! False for "*多种*", for a kind that takes no text and for a numeric row's text that is no number.
bool WriteRowValue(CObjectPropertyData& row, const CString& text);
//! The current document's palette when it has a window; null otherwise.
CObjectPropertyDialog* CurrentPalette();
//! Removes them again (the plug-in is unloaded).
void Remove();

}  // namespace InspectorCommands
