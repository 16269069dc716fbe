// What the floating tool windows of the view (the aerial-view frame and the magnifier) share: their
// placement in the profile, their title from the language table, the client window filling the
// frame, and ending the document's tool when the frame's close box is pressed.
#pragma once

#include "afx/win/afxwin.h"

class KvDocBase;

namespace KvViewToolWindows {

//! The profile section and entry both frames keep their placement under.
inline constexpr PCXSTR kPlacementSection = u"Settings";
inline constexpr PCXSTR kPlacementEntry = u"Window Position";

void LoadPlacement(CWnd* frame);
void SavePlacement(CWnd* frame);
//! The language text of `key` becomes the frame's title when there is one.
void SetTitleFromLanguage(CWnd* frame, const char* key);
//! Moves `client` over the frame's whole client area (cx x cy) without repainting, then invalidates it.
void FitClient(CWnd* client, int cx, int cy);
//! The frame's client rectangle leaves the clip region of `dc` (the client window paints it).
void ExcludeClient(CDC* dc, CWnd* frame, CWnd* client);
//! The close box: every running command ends, and the document's temporary message command ends as
//! soon as the close message has returned (it destroys the frame).
void EndToolOnClose(KvDocBase* doc);

}  // namespace KvViewToolWindows
