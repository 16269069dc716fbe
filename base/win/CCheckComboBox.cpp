// CCheckComboBox: the drop-down list is subclassed (one procedure slot for the process: one list is open
// at a time) so that clicks and the space bar toggle checks instead of choosing an item, and the list
// reports no selection, which makes the closed box draw the joined text.
#include "base/win/CCheckComboBox.h"

#include <algorithm>

// Each item's check state lives in its item data, and the closed box's text is derived from it on
// demand. SetCheck marks that text stale, and RecalcText rebuilds it when painting or a text query
// next needs it. OnCtlColorListBox hooks the list window, SetMe records which box dropped down,
// and the hook reaches that box's Toggle through g_current. Toggle also notifies the parent, while
// SetCheck and SelectAll change checks silently.
IMPLEMENT_DYNAMIC(CCheckComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CCheckComboBox, CComboBox)
ON_MESSAGE(WM_CTLCOLORLISTBOX, OnCtlColorListBox)
ON_MESSAGE(WM_GETTEXT, OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
ON_CONTROL_REFLECT(CBN_DROPDOWN, SetMe)
END_MESSAGE_MAP()

namespace {

// Process-wide, as the list they serve: the box whose list dropped down last and the list's saved
// procedure.
CCheckComboBox* g_current = nullptr;
WNDPROC g_listProc = nullptr;

// Asks the list's saved procedure directly, bypassing CheckComboListProc, so that queries from the
// hook get the list's real answers.
LRESULT CallList(HWND list, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return g_listProc ? ::CallWindowProcW(g_listProc, list, message, wParam, lParam)
                    : ::DefWindowProcW(list, message, wParam, lParam);
}

void InvalidateItem(HWND list, int index) {
  RECT r{};
  if (CallList(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) != LB_ERR) {
    ::InvalidateRect(list, &r, FALSE);
  }
}

}  // namespace

LRESULT CALLBACK CheckComboListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR: {
      if (wParam != VK_SPACE) break;
      // Must go through CallList: sent to the window, LB_GETCURSEL would be answered with -1 by
      // the case below. With no current row the space is swallowed and nothing toggles.
      const int index = static_cast<int>(CallList(list, LB_GETCURSEL));
      InvalidateItem(list, index);
      if (g_current != nullptr && index >= 0) g_current->Toggle(index);
      return 0;
    }
    case WM_LBUTTONUP:
      return 0;  // the list stays open
    case LB_GETCURSEL:
      return -1;  // no selection: the closed box draws the joined text
    case WM_LBUTTONDOWN: {
      RECT client{};
      ::GetClientRect(list, &client);
      // The casts to short keep the sign, so a point left of or above the list stays negative and
      // fails the PtInRect test instead of becoming a large coordinate.
      const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (!::PtInRect(&client, pt)) break;
      const int height = static_cast<int>(CallList(list, LB_GETITEMHEIGHT));
      if (height <= 0) break;
      // Estimates the row from the height of one item: with height 18, top index 3 and y = 40 this
      // gives 3 + 2 = 5. The item's real rectangle then confirms the hit, so a click below the
      // last row toggles nothing.
      const int index = static_cast<int>(CallList(list, LB_GETTOPINDEX)) + pt.y / height;
      RECT item{};
      if (CallList(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) != LB_ERR &&
          ::PtInRect(&item, pt)) {
        ::InvalidateRect(list, &item, FALSE);
        if (g_current != nullptr) g_current->Toggle(index);
      }
      // The press still goes on to the list's own procedure; only the button release is withheld
      // from it.
      break;
    }
    default:
      break;
  }
  return CallList(list, message, wParam, lParam);
}

CCheckComboBox::CCheckComboBox() = default;

// Clears the shared pointer so that the list procedure cannot call into a destroyed box; another
// box's registration is left alone.
CCheckComboBox::~CCheckComboBox() {
  if (g_current == this) g_current = nullptr;
}

BOOL CCheckComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The low four bits hold the combo box type, so they are cleared before the drop-down list type
  // is set. CBS_HASSTRINGS makes the owner-drawn box keep the item strings that GetLBText reads
  // back.
  style = (style & ~0xFu) | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
  return CComboBox::Create(style, rect, parent, id);
}

// Item data is reserved for the check state, so callers cannot store their own values there. A
// failed call, such as one with a bad index, leaves the cached text valid and returns the negative
// result.
int CCheckComboBox::SetCheck(int index, BOOL check) {
  const int result = SetItemData(index, static_cast<DWORD_PTR>(check));
  if (result >= 0) {
    m_bTextUpdated = false;
    Invalidate(FALSE);
  }
  return result;
}

int CCheckComboBox::GetCheck(int index) const { return static_cast<int>(GetItemData(index)); }

void CCheckComboBox::SelectAll(BOOL check) {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) SetCheck(i, check);
}

void CCheckComboBox::SetMe() { g_current = this; }

// A change made by the user is reported to the parent as CBN_SELCHANGE, after the new state is
// stored, so a handler already reads the new check and text.
void CCheckComboBox::Toggle(int index) {
  SetCheck(index, !GetCheck(index));
  HWND parent = ::GetParent(m_hWnd);
  if (parent != nullptr) {
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
  }
}

LRESULT CCheckComboBox::OnCtlColorListBox(WPARAM wParam, LPARAM lParam) {
  HWND list = reinterpret_cast<HWND>(lParam);
  // Hooks the list once, at its first colour request. Hooking again would save CheckComboListProc
  // as its own predecessor, and CallList would then recurse without end.
  if (m_hListBox == nullptr && list != nullptr && list != m_hWnd) {
    m_hListBox = list;
    g_listProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(list, GWLP_WNDPROC));
    ::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CheckComboListProc));
  }
  return DefWindowProc(WM_CTLCOLORLISTBOX, wParam, lParam);
}

void CCheckComboBox::RecalcText() {
  if (m_bTextUpdated) return;
  wchar_t buf[10] = {};
  ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, buf, 10);
  CString separator(afx::U(buf));
  if (separator.IsEmpty()) separator = u";";
  // Trailing blanks go before one space is added, so a locale separator with or without a space
  // looks the same: with "," the checked items A and C give "A, C".
  separator.TrimRight();
  separator += u' ';
  CString text;
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    if (GetItemData(i) == 0) continue;
    CString item;
    GetLBText(i, item);
    if (!text.IsEmpty()) text += separator;
    text += item;
  }
  m_strText = text;
  m_bTextUpdated = true;
}

LRESULT CCheckComboBox::OnGetText(WPARAM wParam, LPARAM lParam) {
  RecalcText();
  auto* buffer = reinterpret_cast<XCHAR*>(lParam);
  if (buffer == nullptr) return 0;
  const int size = static_cast<int>(wParam);
  if (size > 0) {
    // Leaves room for the terminator: a size of 5 and a text of 8 characters copy 4 and put the
    // zero at buffer[4]. A size of 0 writes nothing.
    const int n = std::min(size - 1, m_strText.GetLength());
    for (int i = 0; i < n; ++i) buffer[i] = m_strText[i];
    buffer[n] = 0;
  }
  return m_strText.GetLength();
}

LRESULT CCheckComboBox::OnGetTextLength(WPARAM, LPARAM) {
  RecalcText();
  return m_strText.GetLength();
}

void CCheckComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  HDC dc = ::GetDC(m_hWnd);
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  if (old) ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  mis->itemHeight = static_cast<UINT>(tm.tmHeight + tm.tmExternalLeading + 2);
  // Index -1 addresses the closed box rather than a list row. The flag is set before the call, so
  // the height is set only once even if the call leads back here.
  if (!m_bItemHeightSet) {
    m_bItemHeightSet = true;
    SetItemHeight(-1, mis->itemHeight);
  }
}

void CCheckComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  HDC dc = dis->hDC;
  RECT textRect = dis->rcItem;
  const int index = static_cast<int>(dis->itemID);
  CString text;
  // An itemID of -1 means the closed box, which shows the joined text and no check mark.
  if (index < 0) {
    RecalcText();
    text = m_strText;
  } else {
    GetLBText(index, text);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    RECT box = dis->rcItem;
    box.right = box.left + tm.tmHeight + tm.tmExternalLeading + 6;
    box.top += 1;
    box.bottom -= 1;
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (GetCheck(index) ? DFCS_CHECKED : 0));
    // Moves the text area past the check box, so the opaque fill below does not paint over it.
    // With a font height of 16 and no external leading, the text area starts 16 + 0 + 6 = 22
    // pixels in.
    textRect.left = box.right;
  }
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  ::SetBkColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &textRect, nullptr, 0, nullptr);
  const CString shown = CString(u" ") + text;
  ::DrawTextW(dc, afx::W(shown.GetString()), shown.GetLength(), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  if ((dis->itemState & ODS_FOCUS) && selected) ::DrawFocusRect(dc, &textRect);
}
