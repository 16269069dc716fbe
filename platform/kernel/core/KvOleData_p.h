// Private: the OLE document and item an OLE unit owns, deleted and painted per platform (the class
// layer's OLE container on Windows; natively no OLE object is ever made).
#pragma once

#include "afx/core/afxwintypes.h"

class CDC;
class COleDocument;
class COleClientItem;

//! Deletes the document (its items go with it), or the item alone when there is no document.
void KvDeleteOleData(COleDocument* document, COleClientItem* item);
//! Draws the item's picture into the box of the four pixel corners; false when it cannot be drawn
//! (natively never: the unit paints its frame there).
bool KvDrawOleItem(CDC* dc, COleClientItem* item, const POINT corners[4]);
