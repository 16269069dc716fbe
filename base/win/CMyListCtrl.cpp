// CMyListCtrl: the definitions of what CMyListCtrl.h declares (described there).
#include "base/win/CMyListCtrl.h"

#include "base/win/KvGridCells.h"

#include "afx/core/afxapp.h"
#include "afx/core/afxhost.h"

#include <cstdlib>

namespace {

const char16_t kProfileSection[] = u"TARVO_PROFILE_SECTION";
//! Cell state bit of this control: the cell refuses an empty text at the end of editing.
constexpr DWORD kStateNoEmpty = 0x40000000;

CString IntText(int value) {
  CString text;
  if (value != KV_LIST_NONE) text.Format(u"%d", value);
  return text;
}

CString DoubleText(double value, int decimals) {
  CString format, text;
  format.Format(u"%%.%dlf", decimals);
  text.Format(format, value);
  return text;
}

CString ColorText(COLORREF color, PCXSTR text) {
  if (text && *text) return CString(text);
  CString out;
  out.Format(u"%d,%d,%d", GetRValue(color), GetGValue(color), GetBValue(color));
  return out;
}

bool IsEditKey(UINT key) {
  return key == VK_TAB || key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME || key == VK_LEFT ||
         key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

}  // namespace

// --- CMyListCtrlHelper

IMPLEMENT_DYNAMIC(CMyListCtrlHelper, CGridCtrlEx)

BEGIN_MESSAGE_MAP(CMyListCtrlHelper, CGridCtrlEx)
ON_WM_DESTROY()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CMyListCtrlHelper::CMyListCtrlHelper(CMyListCtrl* owner, HMODULE module) : CGridCtrlEx(module), m_pOwner(owner) {}

CMyListCtrlHelper::~CMyListCtrlHelper() = default;

void CMyListCtrlHelper::OnInit() {
  CGridCtrlEx::OnInit();
  m_pOwner->OnInit();
}

LRESULT CMyListCtrlHelper::ParentWndWndProc(MSG* msg, BOOL& continueFlag) {
  BOOL ownerContinue = TRUE;
  const LRESULT result = m_pOwner->ParentWndWndProc(msg, ownerContinue);
  if (!ownerContinue) {
    continueFlag = FALSE;
    return result;
  }
  continueFlag = TRUE;
  return 0;
}

void CMyListCtrlHelper::OnDestroy() {
  m_pOwner->OnDestroy();
  CGridCtrlEx::OnDestroy();
}

void CMyListCtrlHelper::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  const CCellID before = GetFocusCell();
  CGridCtrlEx::OnKeyDown(ch, repeat, flags);
  const CCellID after = GetFocusCell();
  if (after != before && IsValid(after) && IsEditKey(ch)) EditCell(after.row, after.col, CPoint(-1, -1), ch);
}

// --- CMyListCtrl: life

CMyListCtrl::CMyListCtrl(HMODULE module, PCXSTR saveKey, int colCount, DWORD, int rowHeight, int headerHeight, BOOL)
    : m_grid(this, module),
      m_nHeaderHeight(headerHeight),
      m_nRowHeight(rowHeight),
      m_strSaveKey(saveKey ? saveKey : u"") {
  const int side = std::max(1, rowHeight - 2);
  m_imageList.Create(side, side, ILC_COLOR32 | ILC_MASK, 6, 1);
  m_grid.SetDefCellHeight(rowHeight);
  m_grid.SetEditable(TRUE);
  m_grid.EnableTitleTips(FALSE);
  m_grid.SetColumnCount(colCount);
  m_grid.SetSelectedRange(-1, -1, -1, -1);
  m_grid.SetSortColumn(-1);
  m_grid.SetListMode(TRUE);
  m_grid.SetFixedRowSelection(FALSE);
  m_grid.EnableSelection(FALSE);
  m_grid.SetTrackFocusCell(FALSE);
  m_grid.SetImageList(&m_imageList);
  m_grid.SetAutoSizeStyle(0);
}

CMyListCtrl::~CMyListCtrl() {
  if (m_grid.m_hWnd) m_grid.DestroyWindow();
}

BOOL CMyListCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
  return m_grid.Create(rect, parent, id, style);
}

void CMyListCtrl::OnInit() {
  m_grid.SetFixedRowCount(1);
  m_grid.SetFixedColumnCount(0);
  m_grid.SetRowCount(1);
  if (m_nHeaderHeight != KV_LIST_NONE && m_nHeaderHeight >= 0) {
    m_grid.SetRowHeight(0, m_nHeaderHeight);
    m_grid.ResetScrollBars();
  }
}

void CMyListCtrl::OnDestroy() {
  if (!m_strSaveKey.IsEmpty()) SetProfileInt(m_strSaveKey, GetCurSel());
  for (int item = 0; item < GetItemCount(); ++item) OnFreeItem(item);
}

// --- Events

int CMyListCtrl::SendEvent(ListCtrlEvent& event) {
  event.pCtrl = this;
  CWnd* parent = m_grid.m_hWnd ? m_grid.GetParent() : nullptr;
  if (!parent) return 0;
  return static_cast<int>(parent->SendMessage(WM_LISTCTRL_EVENT, reinterpret_cast<WPARAM>(&event), 0));
}

LRESULT CMyListCtrl::ParentWndWndProc(MSG* msg, BOOL& continueFlag) {
  continueFlag = TRUE;
  if (msg->message != WM_NOTIFY || !m_grid.m_hWnd) return 0;
  const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(msg->lParam);
  if (nm->hdr.hwndFrom != m_grid.m_hWnd || nm->hdr.idFrom != static_cast<UINT_PTR>(m_grid.GetDlgCtrlID())) return 0;
  const int item = nm->iRow - 1, col = nm->iColumn;
  int answer = 0;
  switch (static_cast<int>(nm->hdr.code)) {
    case GVN_LBUTTONDOWNCELL:
    case GVN_LBUTTONDBLCLKCELL:
      answer = static_cast<int>(nm->hdr.code) == GVN_LBUTTONDOWNCELL ? OnGridLBtnDownCell(item, col)
                                                                     : OnGridLBtnDblClkCell(item, col);
      if (answer < 0) continueFlag = FALSE;
      return answer;
    case GVN_BROWSECLICK:
      OnInplaceBtnClk(item, col);
      return 0;
    case GVN_BEGINLABELEDIT:
      continueFlag = FALSE;
      return OnGridBeginEdit(item, col);
    case GVN_ENDLABELEDIT:
      continueFlag = FALSE;
      return OnGridEndEdit(item, col);
    case GVN_SELCHANGING:
      OnGridSelChange(item);
      return 0;
    default:
      return 0;
  }
}

void CMyListCtrl::OnGridSelChange(int item) {
  if (item == m_nLastSel) return;
  m_nLastSel = item;
  ListCtrlEvent event;
  event.nCode = kListSelChange;
  event.nSelItem = item;
  SendEvent(event);
}

int CMyListCtrl::OnGridBeginEdit(int item, int col) {
  ListCtrlEvent event;
  event.nCode = kListBeginEdit;
  event.nBeginEditItem = item;
  event.nBeginEditCol = col;
  return SendEvent(event);
}

int CMyListCtrl::OnGridEndEdit(int item, int col) {
  ListCtrlEvent event;
  event.nCode = kListEndEdit;
  event.nEndEditItem = item;
  event.nEndEditCol = col;
  const int answer = SendEvent(event);
  if (answer < 0) return answer;
  CGridCellBase* cell = m_grid.GetCell(item + 1, col);
  if (cell && (cell->GetState() & kStateNoEmpty) && GetItemText(item, col).IsEmpty()) return -1;
  return answer;
}

int CMyListCtrl::OnGridLBtnDownCell(int item, int col) {
  ListCtrlEvent event;
  event.nCode = kListLButtonDown;
  event.nLButtonDownItem = item;
  event.nLButtonDownCol = col;
  return SendEvent(event);
}

int CMyListCtrl::OnGridLBtnDblClkCell(int item, int col) {
  ListCtrlEvent event;
  event.nCode = kListDblClick;
  event.nDblClickItem = item;
  event.nDblClickCol = col;
  return SendEvent(event);
}

int CMyListCtrl::OnInplaceBtnClk(int item, int col) {
  ListCtrlEvent event;
  event.nCode = kListButtonClick;
  event.nButtonItem = item;
  event.nButtonCol = col;
  return SendEvent(event);
}

BOOL CMyListCtrl::OnAddItem() {
  ListCtrlEvent event;
  event.nCode = kListAddItem;
  SendEvent(event);
  return TRUE;
}

void CMyListCtrl::OnFreeItem(int item) {
  ListCtrlEvent event;
  event.nCode = kListFreeItem;
  event.nFreeItem = item;
  SendEvent(event);
}

void CMyListCtrl::OnInsertItem(int item) {
  ListCtrlEvent event;
  event.nCode = kListInsertItem;
  event.nInsertItem = item;
  SendEvent(event);
}

BOOL CMyListCtrl::OnDeleteItem() {
  const CCellID focus = m_grid.GetFocusCell();
  if (!focus.IsValid()) return FALSE;
  if (AfxMessageBox(u"真的要删除该项吗?", MB_YESNO) == IDNO) return TRUE;
  ListCtrlEvent event;
  event.nCode = kListDeleteItem;
  event.nDeleteItem = focus.row - 1;
  SendEvent(event);
  if (event.nDeleteItem == KV_LIST_NONE) return TRUE;
  const int item = focus.row - 1;
  if (item < 0 || item >= GetItemCount()) return TRUE;
  OnFreeItem(item);
  if (!m_grid.DeleteRow(item + 1)) return FALSE;
  if (GetItemCount() > 0) SetCurSel(std::min(item, GetItemCount() - 1));
  Invalidate();
  return TRUE;
}

// --- Columns

BOOL CMyListCtrl::SetColumn(int index, PCXSTR title, double width, BOOL percent) {
  if (percent) {
    if (!m_grid.m_hWnd) return FALSE;
    CRect client;
    m_grid.GetClientRect(&client);
    width = (client.Width() - ::GetSystemMetrics(SM_CXVSCROLL)) * width / 100.0;
  }
  if (index < 0 || index >= GetColConut() || width <= 0) return FALSE;
  if (m_grid.GetRowCount() == 0) return FALSE;
  m_grid.SetItemText(0, index, title);
  m_grid.SetColumnWidth(index, static_cast<int>(width));
  return TRUE;
}

BOOL CMyListCtrl::SetColumn(const std::vector<std::pair<CString, double>>& columns, BOOL percent) {
  if (columns.empty()) return FALSE;
  SetColCount(static_cast<int>(columns.size()));
  double sum = 0;
  for (const auto& column : columns) sum += column.second;
  BOOL ok = TRUE;
  for (size_t i = 0; i < columns.size(); ++i) {
    const double width = percent && sum > 0 ? columns[i].second * 100.0 / sum : columns[i].second;
    ok = SetColumn(static_cast<int>(i), columns[i].first, width, percent) && ok;
  }
  return ok;
}

// --- Items

int CMyListCtrl::InsertItem(PCXSTR text, int index) {
  if (index > m_grid.GetRowCount() - 2) index = m_grid.GetRowCount() - 2;
  const CCellID focus = m_grid.GetFocusCell();
  const int row = m_grid.InsertRow(text, index < 0 ? -1 : index + 1);
  if (row < 0) return KV_LIST_NONE;
  if (focus.IsValid()) m_grid.SetFocusCell(focus);
  RestoreSelection();
  Invalidate();
  OnInsertItem(row - 1);
  return row - 1;
}

void CMyListCtrl::RestoreSelection() {
  if (m_bRestored) return;
  int saved = m_strSaveKey.IsEmpty() ? 0 : GetProfileIntW(m_strSaveKey, 0);
  if (saved == KV_LIST_NONE) saved = 0;
  if (m_grid.GetRowCount() != saved + 2) return;
  m_grid.SetFocusCell(saved + 1, 0);
  Invalidate();
  m_bRestored = TRUE;
}

int CMyListCtrl::InsertItem(int value, int index) { return InsertItem(IntText(value), index); }

int CMyListCtrl::InsertItem(double value, int decimals, int index) {
  return InsertItem(DoubleText(value, decimals), index);
}

int CMyListCtrl::InsertItem(COLORREF color, int, BOOL picker, PCXSTR text) {
  const int item = InsertItem(ColorText(color, text), -1);
  if (item == KV_LIST_NONE) return item;
  auto* cell = dynamic_cast<CGridCellColor*>(picker ? ShowColorEx(item, 0) : ShowColor(item, 0));
  if (cell) cell->SetColor(color);
  return item;
}

BOOL CMyListCtrl::DeleteItem(int item) {
  if (item < 0 || item >= GetItemCount()) return FALSE;
  OnFreeItem(item);
  return m_grid.DeleteRow(item + 1);
}

BOOL CMyListCtrl::DeleteAllItems() {
  for (int item = GetItemCount() - 1; item >= 0; --item) {
    OnFreeItem(item);
    m_grid.DeleteRow(item + 1);
  }
  return TRUE;
}

BOOL CMyListCtrl::ChangeItem(int a, int b) {
  if (a == b || !IsValidPair(a, 0) || !IsValidPair(b, 0)) return FALSE;
  for (int col = 0; col < GetColConut(); ++col) {
    CGridCellBase* first = m_grid.GetCell(a + 1, col);
    CGridCellBase* second = m_grid.GetCell(b + 1, col);
    // The cells keep their type; their contents change places.
    CGridCell swap;
    swap.CopyState(*first);
    first->CopyState(*second);
    second->CopyState(swap);
    if (auto* c1 = dynamic_cast<CGridCellColor*>(first)) {
      if (auto* c2 = dynamic_cast<CGridCellColor*>(second)) {
        const COLORREF color = c1->GetCellColor();
        c1->SetColor(c2->GetCellColor());
        c2->SetColor(color);
      }
    }
  }
  Invalidate();
  return TRUE;
}

// --- Cell values

BOOL CMyListCtrl::SetItemText(int item, int col, PCXSTR text) {
  if (!IsValidPair(item, col)) return FALSE;
  m_grid.SetItemText(item + 1, col, text);
  m_grid.RedrawCell(item + 1, col);
  return TRUE;
}

BOOL CMyListCtrl::SetItemText(int item, int col, int value) { return SetItemText(item, col, IntText(value)); }

BOOL CMyListCtrl::SetItemText(int item, int col, double value, int decimals) {
  return SetItemText(item, col, DoubleText(value, decimals));
}

BOOL CMyListCtrl::SetItemText(int item, int col, COLORREF color, BOOL picker, PCXSTR text) {
  if (!SetItemText(item, col, ColorText(color, text))) return FALSE;
  auto* cell = dynamic_cast<CGridCellColor*>(picker ? ShowColorEx(item, col) : ShowColor(item, col));
  if (cell) cell->SetColor(color);
  return TRUE;
}

CString CMyListCtrl::GetItemText(int item, int col) const {
  return IsValidPair(item, col) ? m_grid.GetItemText(item + 1, col) : CString();
}

int CMyListCtrl::GetItemInt(int item, int col) const {
  return static_cast<int>(std::wcstol(afx::W(GetItemText(item, col).GetString()), nullptr, 10));
}

double CMyListCtrl::GetItemDouble(int item, int col) const {
  return std::wcstod(afx::W(GetItemText(item, col).GetString()), nullptr);
}

COLORREF CMyListCtrl::GetItemColor(int, int) const { return 0xFFFFFF; }

BOOL CMyListCtrl::SetItemData(int item, int col, LPARAM data) {
  return IsValidPair(item, col) && m_grid.SetItemData(item + 1, col, data);
}

LPARAM CMyListCtrl::GetItemData(int item, int col) const {
  return IsValidPair(item, col) ? m_grid.GetItemData(item + 1, col) : 0;
}

BOOL CMyListCtrl::SetItemImage(int item, int image, int col) {
  if (!IsValidPair(item, col) || image == KV_LIST_NONE) return FALSE;
  return m_grid.SetItemImage(item + 1, col, image);
}

int CMyListCtrl::GetItemImage(int item, int col) const {
  return IsValidPair(item, col) ? m_grid.GetItemImage(item + 1, col) : -1;
}

// --- Cell types

CGridCellBase* CMyListCtrl::Show(int item, int col, CRuntimeClass* cls) {
  if (!IsValidPair(item, col) || !m_grid.SetCellType(item + 1, col, cls)) return nullptr;
  m_grid.RedrawCell(item + 1, col);
  return m_grid.GetCell(item + 1, col);
}

CGridCellBase* CMyListCtrl::ShowCell(int item, int col) { return Show(item, col, RUNTIME_CLASS(CGridCell)); }

CGridCellBase* CMyListCtrl::ShowColor(int item, int col) { return Show(item, col, RUNTIME_CLASS(CGridCellColor)); }

CGridCellBase* CMyListCtrl::ShowColorEx(int item, int col) { return Show(item, col, RUNTIME_CLASS(CGridCellColorEx)); }

CGridCellBase* CMyListCtrl::ShowCombo(int item, int col, DWORD listStyle) {
  auto* cell = static_cast<CGridCellComboSimple*>(Show(item, col, RUNTIME_CLASS(CGridCellComboSimple)));
  if (cell) cell->SetStyle(listStyle);
  return cell;
}

CGridCellBase* CMyListCtrl::ShowEdit(int item, int col, BOOL allowEmpty) {
  CGridCellBase* cell = Show(item, col, RUNTIME_CLASS(CGridCellEdit));
  if (cell) SetAllowEmpty(item, col, allowEmpty);
  return cell;
}

CGridCellBase* CMyListCtrl::ShowEditEx(int item, int col, BOOL allowEmpty) {
  CGridCellBase* cell = Show(item, col, RUNTIME_CLASS(CGridCellEditEx));
  if (cell) SetAllowEmpty(item, col, allowEmpty);
  return cell;
}

CGridCellBase* CMyListCtrl::ShowNumeric(int item, int col) { return Show(item, col, RUNTIME_CLASS(CGridCellNumeric)); }

BOOL CMyListCtrl::SetAllowEmpty(int item, int col, BOOL allow) {
  CGridCellBase* cell = IsValidPair(item, col) ? m_grid.GetCell(item + 1, col) : nullptr;
  if (!cell) return FALSE;
  cell->SetState(allow ? (cell->GetState() & ~kStateNoEmpty) : (cell->GetState() | kStateNoEmpty));
  return TRUE;
}

// --- Selection, images, look

int CMyListCtrl::GetCurSel() const {
  const CCellID focus = m_grid.GetFocusCell();
  return focus.IsValid() ? focus.row - 1 : KV_LIST_NONE;
}

BOOL CMyListCtrl::SetCurSel(int item) {
  if (item < 0 || item >= GetItemCount()) return FALSE;
  m_grid.SetFocusCell(item + 1, 0);
  Invalidate();
  return TRUE;
}

int CMyListCtrl::AddImage(CBitmap* bitmap, COLORREF mask) { return m_imageList.Add(bitmap, mask); }

int CMyListCtrl::AddImage(HICON icon) { return m_imageList.Add(icon); }

int CMyListCtrl::AddImage(PCXSTR, COLORREF) { return KV_LIST_NONE; }

void CMyListCtrl::Invalidate(BOOL erase) {
  if (m_grid.m_hWnd) m_grid.Invalidate(erase);
}

BOOL CMyListCtrl::IsValidData(BOOL show, BOOL allowEmptyList) {
  if (GetItemCount() == 0 && !allowEmptyList) return FALSE;
  for (int item = 0; item < GetItemCount(); ++item) {
    for (int col = 0; col < GetColConut(); ++col) {
      ListCtrlEvent event;
      event.nCode = kListValidate;
      event.nValidItem = item;
      event.nValidCol = col;
      event.bValid = 1;
      SendEvent(event);
      if (event.bValid) continue;
      if (show) m_grid.EnsureVisible(item + 1, col);
      return FALSE;
    }
  }
  return TRUE;
}

// --- Profile

int CMyListCtrl::GetProfileIntW(PCXSTR entry, int def) {
  CWinApp* app = AfxGetApp();
  return app ? static_cast<int>(app->GetProfileInt(kProfileSection, entry, def)) : def;
}

BOOL CMyListCtrl::SetProfileInt(PCXSTR entry, int value) {
  CWinApp* app = AfxGetApp();
  return app ? app->WriteProfileInt(kProfileSection, entry, value) : FALSE;
}

CString CMyListCtrl::GetProfileStringW(PCXSTR entry, PCXSTR def) {
  CWinApp* app = AfxGetApp();
  return app ? app->GetProfileString(kProfileSection, entry, def) : CString(def ? def : u"");
}

BOOL CMyListCtrl::SetProfileString(PCXSTR entry, PCXSTR value) {
  CWinApp* app = AfxGetApp();
  return app ? app->WriteProfileString(kProfileSection, entry, value) : FALSE;
}
