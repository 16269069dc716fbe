// The font list. Entries are appended in their order; their font items are freed by the next fill,
// by FreeItemData and when the window goes.
#include "control/window/win/KvFontComboBox.h"

#include "control/api/Tarvo.h"
#include "control/window/win/KvPropertyComboBoxes.h"

#include <cwchar>
#include <vector>

using namespace KvFontListEntries;

namespace {

constexpr int kIconSize = 16;
constexpr COLORREF kClear = RGB(0, 255, 0);
enum Icon { kTrueTypeIcon = 0, kShapeIcon = 1, kBigIcon = 2 };
constexpr int kTextLeft = 18, kIconDrawnAt = 4;

int CALLBACK CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM found) {
  if ((type & TRUETYPE_FONTTYPE) != 0) {
    reinterpret_cast<std::vector<LOGFONTW>*>(found)->push_back(*font);
  }
  return 1;
}

CString FaceOf(const LOGFONTW& font) {
  return CString(reinterpret_cast<const XCHAR*>(font.lfFaceName), static_cast<int>(std::wcslen(font.lfFaceName)));
}

}  // namespace

BEGIN_MESSAGE_MAP(KvFontComboBox, CComboBox)
ON_WM_DESTROY()
END_MESSAGE_MAP()

KvFontComboBox::KvFontComboBox(UINT iconBitmap) : m_iconBitmap(iconBitmap) {}
KvFontComboBox::~KvFontComboBox() = default;

BOOL KvFontComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CComboBox::Create(KvComboDraw::Style(style), rect, parent, id)) {
    return FALSE;
  }
  LoadIcons();
  return TRUE;
}

void KvFontComboBox::PreSubclassWindow() {
  CComboBox::PreSubclassWindow();
  const auto style = static_cast<DWORD>(::GetWindowLongW(GetSafeHwnd(), GWL_STYLE));
  ::SetWindowLongW(GetSafeHwnd(), GWL_STYLE, static_cast<LONG>(KvComboDraw::Style(style)));
  LoadIcons();
}

void KvFontComboBox::LoadIcons() {
  if (m_images.GetSafeHandle() != nullptr) {
    return;
  }
  CBitmap strip;
  HBITMAP loaded = ::LoadBitmapW(IconModule(), MAKEINTRESOURCEW(m_iconBitmap));
  m_images.Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 6, 6);
  if (loaded != nullptr) {
    strip.Attach(loaded);
    m_images.Add(&strip, kClear);
  }
}

int KvFontComboBox::Append(const CString& text, FontItemData* item) {
  const int index = AddString(text.GetString());
  if (index < 0) {
    delete item;
    return index;
  }
  SetItemDataPtr(index, item);
  return index;
}

void KvFontComboBox::FreeItemData() {
  for (int i = 0; i < GetCount(); ++i) {
    delete static_cast<FontItemData*>(GetItemDataPtr(i));
    SetItemData(i, 0);
  }
}

const FontItemData* KvFontComboBox::ItemData(int index) const {
  if (index < 0 || index >= GetCount()) {
    return nullptr;
  }
  return static_cast<const FontItemData*>(GetItemDataPtr(index));
}

void KvFontComboBox::FillFonts(int kinds) {
  FreeItemData();
  ResetContent();
  std::vector<ShapeFile> files;
  if ((kinds & (kAskShape | kAskBig)) != 0) {
    std::vector<CString> names;
    Tarvo::GetAllShxFile(names);
    for (const CString& name : names) {
      files.emplace_back(name, static_cast<int>(Tarvo::GetShxFileFormat(name)));
    }
  }
  const std::vector<Entry> shapes = ShapeEntries(files, kinds);
  for (const Entry& entry : shapes) {
    auto* item = new FontItemData{entry.kind, entry.name, {}, entry.kind == kBigFont ? entry.name : CString()};
    Append(entry.name, item);
  }
  if ((kinds & kAskTrueType) != 0) {
    AppendTrueTypeFamilies(shapes);
  }
}

void KvFontComboBox::AppendTrueTypeFamilies(const std::vector<Entry>& listed) {
  m_families.clear();
  std::vector<LOGFONTW> enumerated;
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(screen, &wanted, &CollectFamily, reinterpret_cast<LPARAM>(&enumerated), 0);
  ::ReleaseDC(nullptr, screen);
  std::vector<CString> faces;
  for (const LOGFONTW& font : enumerated) {
    faces.push_back(FaceOf(font));
  }
  for (const CString& face : TrueTypeFaces(listed, faces)) {
    // The first enumerated font of a family is its item.
    for (const LOGFONTW& font : enumerated) {
      if (FaceOf(font) == face) {
        m_families.emplace(face, FontItemData{kTrueType, face, font, CString()});
        break;
      }
    }
  }
  for (const auto& [face, item] : m_families) {
    Append(face, new FontItemData(item));
  }
}

void KvFontComboBox::SelectOrAppend(const CString& name, std::int32_t kind) {
  if (SelectString(-1, name.GetString()) >= 0) {
    return;
  }
  const int index = Append(name, new FontItemData{kind, name, {}, kind == kBigFont ? name : CString()});
  SetCurSel(index);
}

void KvFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kItemHeight; }

int KvFontComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return -1; }

void KvFontComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  const CRect item(dis->rcItem);
  dc->FillSolidRect(&item, ::GetSysColor(COLOR_WINDOW));
  CString text;
  const int index = KvComboDraw::ItemText(*this, *dis, text);
  const FontItemData* font = ItemData(index);
  const std::int32_t kind = font != nullptr ? font->kind : kShapeFont;
  int icon = -1;
  if (kind == kShapeFont || kind == kShapeWithBig) {
    icon = kShapeIcon;
  } else if (kind == kBigFont) {
    icon = kBigIcon;
  } else if (kind == kTrueType) {
    icon = kTrueTypeIcon;
  }
  if (icon >= 0 && m_images.GetSafeHandle() != nullptr) {
    m_images.Draw(dc, icon, CPoint(kIconDrawnAt, item.top + 1), ILD_NORMAL);
  }
  KvComboDraw::Text(*dc, *dis, static_cast<int>(dis->itemID), text, kTextLeft, false);
}

void KvFontComboBox::OnDestroy() {
  FreeItemData();
  CComboBox::OnDestroy();
}
