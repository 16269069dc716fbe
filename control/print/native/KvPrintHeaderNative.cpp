// Natively the page header's texts are the canvas's own texts at their boxes' top-left corners.
#include "control/print/KvPrintHeaderPlatform_p.h"

#include "afx/core/afxdc.h"

namespace KvPrintHeaderPlatform {

void DrawItem(CDC* dc, const CKvPrintPageHeader::Item& item, CSize page, int margin, int size) {
  const CSize extent = dc->GetTextExtent(item.text);
  const CRect box = CKvPrintPageHeader::TextBox(item.position, page.cx, page.cy, margin, size, extent.cx);
  const int mode = dc->SetBkMode(TRANSPARENT);
  dc->TextOut(box.left, box.top, item.text);
  dc->SetBkMode(mode);
}

}  // namespace KvPrintHeaderPlatform
