// The dimension-style preview as the manager and the style sheet's pages show it: the preview entity of
// a style drawn, fitted, into a bitmap of the size of a hidden frame, which a picture control shows.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"

class KcDbEntity;

//! Replaces `bitmap` by the preview of `style` at the size of `frame`'s client area and shows it in
//! `picture`. The entity and the scratch database its dimensions are built in live for this drawing only.
KVEDIT52_API void drawDimStylePreview(CStatic* picture, CBitmap& bitmap, CWnd* frame, const KcDbObjectId& style);

//! `entity` drawn into a new bitmap of `width` by `height` compatible with `dc`: the block dialogs'
//! picture (pale ground, the entity fitted with the margin the drawing chooses, a black frame).
KVEDIT52_API bool renderEntityBitmap(CBitmap& bitmap, CDC* dc, int width, int height, KcDbEntity* entity);
