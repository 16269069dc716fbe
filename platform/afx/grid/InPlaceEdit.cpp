// The definitions of what InPlaceEdit.h declares (described there).
#include "afx/grid/InPlaceEdit.h"

// Runs one text-editing session over a grid cell, from the key that opened it to the notification
// that closes it. The constructor opens the window and chooses the selection from that key.
// Leaving keys go through LeaveWith, whose focus change reaches OnKillFocus and then EndEdit.
// EndEdit sends text, cell and last key to the owner, guarded by m_bEnded, and posts the close
// that leads to self-deletion in PostNcDestroy.
IMPLEMENT_DYNAMIC(CInPlaceEdit, CEdit)

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

bool IsNavigationKey(UINT key) {
  return key == VK_PRIOR || key == VK_NEXT || key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

}  // namespace

CInPlaceEdit::CInPlaceEdit(CWnd* parent, CRect& rect, DWORD style, UINT id, int row, int col, CString initialText,
                           UINT firstChar)
    : m_nRow(row), m_nColumn(col), m_strInitText(initialText), m_bExitOnArrows(firstChar != VK_LBUTTON) {
  if (!Create(style | WS_BORDER | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, parent, id)) return;
  SetFont(parent->GetFont());
  SetWindowText(initialText);
  SetFocus();
  switch (firstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
      SetSel(initialText.GetLength(), -1);
      return;
    // Backspace keeps the text: the caret goes to the end and the WM_CHAR sent below removes the
    // last character, so "abc" opens as "ab".
    case VK_BACK:
      SetSel(initialText.GetLength(), -1);
      break;
    case VK_TAB:
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT:
    case VK_NEXT:
    case VK_PRIOR:
    case VK_HOME:
    case VK_SPACE:
    case VK_END:
      SetSel(0, -1);
      return;
    default:
      SetSel(0, -1);
  }
  // A typed character replaces the whole text.
  if (firstChar >= 32 || firstChar == VK_BACK) SendMessage(WM_CHAR, firstChar);
}

CInPlaceEdit::~CInPlaceEdit() = default;

void CInPlaceEdit::LeaveWith(UINT key) {
  // Must be set before the focus moves, because SetFocus runs OnKillFocus and EndEdit
  // synchronously and they report this key.
  m_nLastChar = key;
  if (CWnd* parent = GetParent()) parent->SetFocus();
  // The focus may not move (hidden windows, no active window): end directly then.
  if (!m_bEnded) EndEdit();
}

void CInPlaceEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  if (IsNavigationKey(ch) && (m_bExitOnArrows || ::GetKeyState(VK_CONTROL) < 0)) {
    LeaveWith(ch);
    return;
  }
  CEdit::OnKeyDown(ch, repeat, flags);
}

void CInPlaceEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_TAB || ch == VK_RETURN) {
    LeaveWith(ch);
    return;
  }
  if (ch == VK_ESCAPE) {
    // EndEdit reads the window's text, so restoring it first makes the notification carry the old
    // text.
    SetWindowText(m_strInitText);
    LeaveWith(ch);
    return;
  }
  CEdit::OnChar(ch, repeat, flags);
}

UINT CInPlaceEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CInPlaceEdit::OnKillFocus(CWnd* next) {
  CEdit::OnKillFocus(next);
  EndEdit();
}

void CInPlaceEdit::EndEdit() {
  if (m_bEnded || !m_hWnd) return;
  // Set before notifying, since the owner's handler may move the focus and re-enter here.
  m_bEnded = TRUE;
  CString text;
  GetWindowText(text);
  GV_DISPINFO info{};
  info.hdr.hwndFrom = m_hWnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  info.hdr.code = static_cast<UINT>(GVN_ENDLABELEDIT);
  info.item.mask = GVIF_TEXT | GVIF_PARAM;
  info.item.row = m_nRow;
  info.item.col = m_nColumn;
  info.item.strText = text;
  info.item.lParam = static_cast<LPARAM>(m_nLastChar);
  CWnd* owner = GetOwner();
  if (owner && owner->IsWindowHandle()) {
    owner->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  }
  // Posted, not sent, so the object outlives the handlers still on the stack, such as LeaveWith.
  PostMessage(WM_CLOSE);
}

void CInPlaceEdit::PostNcDestroy() {
  CEdit::PostNcDestroy();
  delete this;
}
