// The platform half of the page header: one text drawn in its font. On Windows a point font of the face on the printer;
// natively the canvas's own text.
#pragma once

#include "control/print/CKvPrintPageHeader.h"

namespace KvPrintHeaderPlatform {
//! Draws the item `size` pixels high (`size` tenths of a point), its box from TextBox.
void DrawItem(CDC* dc, const CKvPrintPageHeader::Item& item, CSize page, int margin, int size);
}  // namespace KvPrintHeaderPlatform
