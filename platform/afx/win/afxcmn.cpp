// Common controls and the rich edit control: class registration at start-up, creation under their
// class names, and the members that need more than one message.
#include "afx/win/afxcmn.h"

#include "afx/win/afximagelist.h"

#include "afx/core/afxcoll.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL AfxInitRichEdit2() {
  // Loaded once and kept: rich edit windows may exist until the process ends.
  static HMODULE module = ::LoadLibraryW(L"riched20.dll");
  return module != nullptr;
}

BOOL AfxInitCommonControls() {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                            ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
  return ::InitCommonControlsEx(&icc);
}

void AfxEnableControlContainer() {}

namespace {

BOOL CreateCommon(CWnd& wnd, const wchar_t* className, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  AfxInitCommonControls();
  return wnd.CWnd::Create(afx::U(className), nullptr, style, rect, parent, id);
}

}  // namespace

// --- CProgressCtrl.

CProgressCtrl::CProgressCtrl() = default;
CProgressCtrl::~CProgressCtrl() = default;

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateCommon(*this, PROGRESS_CLASSW, style, rect, parent, id);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
  PBRANGE range{};
  SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  lower = range.iLow;
  upper = range.iHigh;
}

// --- CSpinButtonCtrl.

CSpinButtonCtrl::CSpinButtonCtrl() = default;
CSpinButtonCtrl::~CSpinButtonCtrl() = default;

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateCommon(*this, UPDOWN_CLASSW, style, rect, parent, id);
}

// --- CTabCtrl.

CTabCtrl::CTabCtrl() = default;
CTabCtrl::~CTabCtrl() = default;

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateCommon(*this, WC_TABCONTROLW, style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int index, PCXSTR text) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(afx::W(text));
  return InsertItem(index, &item);
}

CString CTabCtrl::GetItemText(int index) const {
  wchar_t buf[260] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buf;
  item.cchTextMax = static_cast<int>(std::size(buf));
  if (!GetItem(index, &item)) return CString();
  // The control may answer with a pointer of its own instead of filling the buffer.
  return CString(afx::U(item.pszText ? item.pszText : buf));
}

CImageList* CTabCtrl::SetImageList(CImageList* list) {
  HIMAGELIST old = reinterpret_cast<HIMAGELIST>(
      SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
  return CImageList::FromHandle(old);
}

// --- CListCtrl.

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateCommon(*this, WC_LISTVIEWW, style, rect, parent, id);
}

CImageList* CListCtrl::SetImageList(CImageList* list, int which) {
  HIMAGELIST old = reinterpret_cast<HIMAGELIST>(SendMessage(
      LVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
  return CImageList::FromHandle(old);
}

int CListCtrl::InsertColumn(int index, PCXSTR heading, int format, int width) {
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT | LVCF_FMT;
  col.fmt = format;
  col.pszText = const_cast<wchar_t*>(afx::W(heading));
  if (width >= 0) {
    col.mask |= LVCF_WIDTH;
    col.cx = width;
  }
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col)));
}

int CListCtrl::InsertItem(int index, PCXSTR text, int image) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<wchar_t*>(afx::W(text));
  if (image >= 0) {
    item.mask |= LVIF_IMAGE;
    item.iImage = image;
  }
  return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int index, int subItem, PCXSTR text) {
  LVITEMW item{};
  item.iSubItem = subItem;
  item.pszText = const_cast<wchar_t*>(afx::W(text));
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int index, int subItem) const {
  // The message answers the length it copied; a full buffer may mean a longer text: grow and ask again.
  for (int size = 256;; size *= 2) {
    CString text;
    LVITEMW item{};
    item.iSubItem = subItem;
    item.cchTextMax = size;
    item.pszText = afx::W(text.GetBufferSetLength(size));
    const int n =
        static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
    text.ReleaseBuffer(n < 0 ? 0 : (n < size ? n : size - 1));
    if (n < size - 1 || size >= (1 << 20)) return text;
  }
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = static_cast<LPARAM>(data);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  if (!SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return 0;
  return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  LVITEMW item{};
  item.state = state;
  item.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int index = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
  const int next = static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(index), LVNI_SELECTED));
  pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
  return index;
}

int CListCtrl::HitTest(CPoint pt, UINT* flags) const {
  LVHITTESTINFO info{};
  info.pt = pt;
  const int index = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
  if (flags) *flags = info.flags;
  return index;
}

BOOL CListCtrl::GetItemRect(int index, LPRECT r, UINT code) const {
  if (r == nullptr) return FALSE;
  r->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(r)));
}

// --- CToolTipCtrl.

CToolTipCtrl::CToolTipCtrl() = default;
CToolTipCtrl::~CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  AfxInitCommonControls();
  const BOOL ok =
      CWnd::CreateEx(WS_EX_TOPMOST, afx::U(TOOLTIPS_CLASSW), nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, nullptr, nullptr);
  if (ok) SetOwner(parent);
  return ok;
}

void CToolTipCtrl::FillTool(TOOLINFOW& ti, CWnd* wnd, UINT_PTR id) const {
  ti.cbSize = sizeof(TOOLINFOW);
  if (id == 0 && wnd != nullptr) {
    // The window itself is the tool: its parent (or itself when top-level) receives the notifications.
    HWND parent = ::GetParent(wnd->m_hWnd);
    ti.hwnd = parent ? parent : wnd->m_hWnd;
    ti.uId = reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  } else {
    ti.hwnd = wnd ? wnd->m_hWnd : nullptr;
    ti.uId = id;
    ti.uFlags = TTF_SUBCLASS;
  }
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, PCXSTR text, LPCRECT rect, UINT_PTR id) {
  if (wnd == nullptr) return FALSE;
  TOOLINFOW ti{};
  FillTool(ti, wnd, id);
  if (!(ti.uFlags & TTF_IDISHWND)) {
    if (rect) {
      ti.rect = *rect;
    } else {
      ::GetClientRect(wnd->m_hWnd, &ti.rect);
    }
  }
  ti.lpszText = const_cast<wchar_t*>(afx::W(text ? text : u""));
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id) {
  if (wnd == nullptr) return;
  TOOLINFOW ti{};
  FillTool(ti, wnd, id);
  SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(PCXSTR text, CWnd* wnd, UINT_PTR id) {
  if (wnd == nullptr) return;
  TOOLINFOW ti{};
  FillTool(ti, wnd, id);
  ti.lpszText = const_cast<wchar_t*>(afx::W(text ? text : u""));
  SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

CString CToolTipCtrl::GetToolText(CWnd* wnd, UINT_PTR id) const {
  if (wnd == nullptr) return CString();
  // TTM_GETTEXTW copies at most 80 characters unless the wide form is told the buffer size (comctl32 6).
  wchar_t buf[1024] = {};
  TOOLINFOW ti{};
  FillTool(ti, wnd, id);
  ti.lpszText = buf;
  SendMessage(TTM_GETTEXTW, std::size(buf), reinterpret_cast<LPARAM>(&ti));
  return CString(afx::U(buf));
}

// --- CRichEditCtrl.

CRichEditCtrl::CRichEditCtrl() = default;
CRichEditCtrl::~CRichEditCtrl() = default;

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!AfxInitRichEdit2()) return FALSE;
  return CWnd::Create(afx::U(RICHEDIT_CLASSW), nullptr, style, rect, parent, id);
}

void CRichEditCtrl::GetSel(long& start, long& end) const {
  CHARRANGE cr{};
  GetSel(cr);
  start = cr.cpMin;
  end = cr.cpMax;
}

long CRichEditCtrl::SetSel(long start, long end) {
  CHARRANGE cr{start, end};
  return SetSel(cr);
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2W& cf) const {
  cf.cbSize = sizeof(cf);
  return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2W& cf) {
  cf.cbSize = sizeof(cf);
  return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT2W& cf) const {
  cf.cbSize = sizeof(cf);
  return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT2W& cf) {
  cf.cbSize = sizeof(cf);
  return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetCharFormatAll(CHARFORMAT2W& cf) {
  cf.cbSize = sizeof(cf);
  return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf)));
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT2& pf) const {
  pf.cbSize = sizeof(pf);
  return static_cast<DWORD>(SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT2& pf) {
  pf.cbSize = sizeof(pf);
  return static_cast<BOOL>(SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
}

long CRichEditCtrl::GetTextLength() const {
  GETTEXTLENGTHEX gtl{GTL_NUMCHARS | GTL_PRECISE, 1200};
  return static_cast<long>(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl)));
}

CString CRichEditCtrl::GetTextRange(long first, long last) const {
  if (last < 0) last = GetTextLength();
  if (first < 0 || last <= first) return CString();
  CString text;
  TEXTRANGEW tr{};
  tr.chrg.cpMin = first;
  tr.chrg.cpMax = last;
  tr.lpstrText = afx::W(text.GetBufferSetLength(static_cast<int>(last - first)));
  const int n = static_cast<int>(SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr)));
  text.ReleaseBuffer(n < 0 ? 0 : n);
  return text;
}
