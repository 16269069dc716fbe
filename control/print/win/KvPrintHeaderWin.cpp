// The page header's texts in a point font of their face on the printer.
#include "control/print/KvPrintHeaderPlatform_p.h"

#include "afx/win/afxgdi.h"

namespace KvPrintHeaderPlatform {

void DrawItem(CDC* dc, const CKvPrintPageHeader::Item& item, CSize page, int margin, int size) {
  CFont font;
  font.CreatePointFont(size, item.face, dc);
  CFont* previous = dc->SelectObject(&font);
  const CSize extent = dc->GetTextExtent(item.text);
  CRect box = CKvPrintPageHeader::TextBox(item.position, page.cx, page.cy, margin, size, extent.cx);
  const int mode = dc->SetBkMode(TRANSPARENT);
  dc->DrawText(item.text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  dc->SetBkMode(mode);
  dc->SelectObject(previous);
}

}  // namespace KvPrintHeaderPlatform
