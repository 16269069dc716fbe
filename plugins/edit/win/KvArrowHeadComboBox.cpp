// The owner-drawn list and the arrowhead picker.
#include "plugins/edit/win/KvArrowHeadComboBox.h"

#include "plugins/edit/KvArrowHeadTable.h"
#include "plugins/edit/KvEditTexts.h"

#include "control/window/win/KvPropertyComboBoxes.h"

namespace {

// Both lists draw a picture and a text per row, and the picture's number is the row's data value.
// The arrowhead list fills its entries and its name map from one table in the constructor, loads
// the pictures on the first FillArrowHead and gives each row its entry number. Selecting and
// reading back use the row as the entry number, so rows must stay in table order.
constexpr int kArrowItemHeight = 15;
constexpr int kPictureSize = 11;
// The masked add's colour: next to pure blue, so nothing of the pictures' silver and grey goes.
constexpr COLORREF kMaskColour = RGB(0, 0, 254);

}  // namespace

// --- The owner-drawn list

BEGIN_MESSAGE_MAP(KvComboBox, CComboBox)
END_MESSAGE_MAP()

KvComboBox::KvComboBox() = default;
KvComboBox::~KvComboBox() = default;

BOOL KvComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CComboBox::Create(KvComboDraw::Style(style), rect, parent, id);
}

void KvComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = static_cast<UINT>(m_iconHeight); }

BOOL KvComboBox::PreTranslateMessage(MSG* msg) { return CWnd::PreTranslateMessage(msg); }

void KvComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  const CRect item(dis->rcItem);
  dc->FillSolidRect(&item, ::GetSysColor(COLOR_WINDOW));
  // Centres the icon in the row: with a 15-pixel row and an 11-pixel icon, the inset is (15 - 11)
  // / 2 = 2 pixels above and below.
  const int inset = (item.Height() - m_iconHeight) / 2;
  const CRect icon(2, item.top + inset, m_iconWidth + 2, item.bottom - inset);
  CString text;
  const int index = KvComboDraw::ItemText(*this, *dis, text);
  if (index >= 0 && m_pImageList != nullptr) {
    const int picture = static_cast<int>(static_cast<INT_PTR>(GetItemData(index)));
    // ExtractIcon makes a new icon on each call, so it is destroyed after drawing; otherwise each
    // repaint would leak a handle.
    HICON drawn = m_pImageList->ExtractIcon(picture);
    if (drawn != nullptr) {
      ::DrawIconEx(dis->hDC, icon.left + 1, icon.top, drawn, m_iconWidth, m_iconHeight, 0, nullptr, DI_NORMAL);
      ::DestroyIcon(drawn);
    }
  }
  KvComboDraw::Text(*dc, *dis, static_cast<int>(dis->itemID), text, m_iconWidth + 4, false);
}

// --- The arrowhead picker

KvArrowHeadComboBox::KvArrowHeadComboBox() {
  for (const KvArrowHeadTable::Entry& entry : KvArrowHeadTable::Entries()) {
    // The size is read before the entry is appended, so it equals that entry's index: the first
    // block name maps to 0, the second to 1.
    m_names.emplace(CString(entry.block), static_cast<int>(m_entries.size()));
    m_entries.emplace_back(entry.bitmap, KvEditTexts::Text(entry.key, entry.chinese, entry.english));
  }
}

KvArrowHeadComboBox::~KvArrowHeadComboBox() = default;

void KvArrowHeadComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kArrowItemHeight; }

void KvArrowHeadComboBox::loadPictures() {
  m_images.Create(kPictureSize, kPictureSize, ILC_COLOR24 | ILC_MASK, 0, 1);
  // The slots are reserved in advance and filled by index through Replace. If picture 3 can't be
  // loaded, picture 4 still goes into slot 4 and the rows keep their own pictures.
  m_images.SetImageCount(static_cast<UINT>(m_entries.size()));
  for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
    CBitmap picture;
    if (!picture.LoadBitmap(static_cast<UINT>(m_entries[i].first))) {
      continue;
    }
    m_images.Add(&picture, kMaskColour);
    m_images.Replace(i, &picture, nullptr);
  }
  // A set pointer also tells FillArrowHead that loading is done, so later calls only refill the
  // rows.
  m_pImageList = &m_images;
  IMAGEINFO info{};
  if (m_images.GetImageInfo(0, &info)) {
    m_iconWidth = info.rcImage.right - info.rcImage.left;
    m_iconHeight = info.rcImage.bottom - info.rcImage.top;
  }
  Invalidate();
}

void KvArrowHeadComboBox::FillArrowHead() {
  ResetContent();
  if (m_pImageList == nullptr) {
    loadPictures();
  }
  for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
    const int at = AddString(m_entries[i].second.GetString());
    if (at >= 0) {
      SetItemData(at, static_cast<DWORD_PTR>(i));
    }
  }
}

// Uses the table index directly as the row, so it has an effect only after FillArrowHead has added
// the rows.
void KvArrowHeadComboBox::SelectArrowHead(const CString& name) {
  const int index = KvArrowHeadTable::IndexOf(name);
  if (index >= 0) {
    SetCurSel(index);
  }
}

// Searches the name map backwards, from row number to block name. The map is ordered by name, so
// the number has to be compared entry by entry.
CString KvArrowHeadComboBox::GetCurArrowHead() const {
  const int at = GetCurSel();
  if (at < 0) {
    return CString();
  }
  for (const auto& [block, index] : m_names) {
    if (index == at) {
      return block;
    }
  }
  return CString();
}
