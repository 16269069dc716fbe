// The text commands of the plug-in and its custom function: "KvPE_DrawMText" draws a new multi-line
// text written in the editor, "Kv_EditEntity" shows the palette for one entity, "Kv_EditText" edits
// the text given or selected first, and "Kv_ShowMTextDialog" edits a multi-line text of a drawing
// (by object id) or one built from the items of its list, answering its contents, height, colour
// index and style name. Ids from arguments are taken only when the drawing library handed them out.
#pragma once

class CObjectPropertyDialogContainer;
class KvResbuf;

namespace TextCommands {

inline constexpr char16_t kHeightSection[] = u"KvPE_DrawMText";
inline constexpr char16_t kHeightEntry[] = u"KvPE_DrawMText_CurTextHeight";

void DrawMText();
//! `palettes`: where the current document's palette is found.
void EditEntity(CObjectPropertyDialogContainer* palettes);
void EditText();
//! True at OK, with the four answers added to `result`; false for an empty list, an id that names
//! no multi-line text of a drawing, and at Cancel.
bool ShowMTextDialog(KvResbuf* arguments, KvResbuf* result);

}  // namespace TextCommands
