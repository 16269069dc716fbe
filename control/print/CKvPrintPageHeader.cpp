// The page header's items and their boxes on the page.
#include "control/print/CKvPrintPageHeader.h"

#include "control/print/KvPrintHeaderPlatform_p.h"
#include "control/print/KvSpoolerPlatform_p.h"

CKvPrintPageHeader::CKvPrintPageHeader() : m_items(new std::vector<Item>) {}

CKvPrintPageHeader::~CKvPrintPageHeader() { delete m_items; }

CKvPrintPageHeader::CKvPrintPageHeader(const CKvPrintPageHeader& other)
    : m_items(new std::vector<Item>(*other.m_items)) {}

CKvPrintPageHeader& CKvPrintPageHeader::operator=(const CKvPrintPageHeader& other) {
  if (this != &other) {
    *m_items = *other.m_items;
  }
  return *this;
}

void CKvPrintPageHeader::Add(const CString& text, const CString& face, double height, Pos position) {
  m_items->push_back(Item{text, face, height, static_cast<int>(position)});
}

CRect CKvPrintPageHeader::TextBox(int position, int pageWidth, int pageHeight, int margin, int size, int textWidth) {
  const bool top = position >= kTopLeft && position <= kTopRight;
  const int bottom = top ? size + margin : pageHeight - margin;
  int left = pageWidth / 2 - textWidth / 2;
  if (position == kTopLeft || position == kBottomLeft) {
    left = margin;
  } else if (position == kTopRight || position == kBottomRight) {
    left = pageWidth - margin - textWidth;
  }
  return CRect(left, bottom - size, left + textWidth, bottom);
}

void CKvPrintPageHeader::DoPrint(CDC* dc, double pixelsPerMm) const {
  if (dc == nullptr || m_items->empty()) {
    return;
  }
  const CSize page = KvSpoolerPlatform::PageSize(dc);
  const int margin = static_cast<int>(pixelsPerMm);
  for (const Item& item : *m_items) {
    KvPrintHeaderPlatform::DrawItem(dc, item, page, margin, static_cast<int>(pixelsPerMm * item.height));
  }
}
