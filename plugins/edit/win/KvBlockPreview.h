// The preview picture of the block dialogs: an entity drawn, fitted, into a bitmap of a given size.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "afx/win/afxgdi.h"

class KcDbEntity;

//! Replaces `bitmap` by one of `width` by `height` pixels compatible with `dc`: a pale blue ground, the
//! entity drawn fitted with a margin, a one-pixel black frame. False when no bitmap could be made.
KVEDIT52_API bool drawEntityToBitmap(CBitmap& bitmap, CDC* dc, int width, int height, KcDbEntity* entity);
