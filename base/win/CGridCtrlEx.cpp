// CGridCtrlEx: the definitions of what CGridCtrlEx.h declares (described there).
#include "base/win/CGridCtrlEx.h"

#include "base/win/CWndHook.h"

IMPLEMENT_DYNCREATE(CGridCtrlEx, CGridCtrl)

BEGIN_MESSAGE_MAP(CGridCtrlEx, CGridCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_GRIDCTRLEX_INITCONTROL, OnInitControl)
END_MESSAGE_MAP()

CGridCtrlEx::CGridCtrlEx(HMODULE, int rows, int cols, int fixedRows, int fixedCols)
    : CGridCtrl(rows, cols, fixedRows, fixedCols) {}

CGridCtrlEx::CGridCtrlEx(int rows, int cols, int fixedRows, int fixedCols)
    : CGridCtrl(rows, cols, fixedRows, fixedCols) {}

CGridCtrlEx::~CGridCtrlEx() {
  // The window goes while this class's handlers still run (the hook must not outlive the grid).
  if (m_hWnd) DestroyWindow();
  UnhookParent();
}

int CGridCtrlEx::OnCreate(LPCREATESTRUCT cs) {
  const int result = CGridCtrl::OnCreate(cs);
  if (result == -1) return -1;
  SendMessage(WM_GRIDCTRLEX_INITCONTROL);
  OnInit();
  return result;
}

LRESULT CGridCtrlEx::OnInitControl(WPARAM, LPARAM) { return 0; }

void CGridCtrlEx::OnInit() {
  const HWND parent = ::GetParent(m_hWnd);
  if (!parent) return;
  auto* hook = new CGridCtrlExWndHook(parent, this);
  if (!CWndHook::AddWndHook(hook) || CWndHook::GetWndHook(parent) != hook) {
    delete hook;  // the parent has another hook already, or hooking failed
    return;
  }
  m_hHookedParent = parent;
}

void CGridCtrlEx::OnDestroy() {
  UnhookParent();
  CGridCtrl::OnDestroy();
}

void CGridCtrlEx::UnhookParent() {
  if (!m_hHookedParent) return;
  auto* hook = dynamic_cast<CGridCtrlExWndHook*>(CWndHook::GetWndHook(m_hHookedParent));
  if (hook && hook->GetGrid() == this) delete hook;
  m_hHookedParent = nullptr;
}

LRESULT CGridCtrlEx::ParentWndWndProc(MSG*, BOOL& continueFlag) {
  continueFlag = TRUE;
  return 0;
}

BOOL CGridCtrlEx::OnBeginNewItem(CString& text) {
  text = u"新插入项";
  return TRUE;
}

void CGridCtrlEx::OnEndNewItem(int) {}

BOOL CGridCtrlEx::OnBeginDelItem(int) { return TRUE; }

void CGridCtrlEx::OnEndDelItem(int) {}

CCellID CGridCtrlEx::SetFocusCell(CCellID cell) {
  const CCellID previous = CGridCtrl::SetFocusCell(cell);
  const CCellID focus = GetFocusCell();
  if (!IsValid(focus)) return previous;
  if (GetListMode()) {
    SetSelectedRange(focus.row, GetFixedColumnCount(), focus.row, GetColumnCount() - 1);
  } else {
    SetSelectedRange(focus.row, focus.col, focus.row, focus.col);
  }
  if (!IsCellVisible(focus.row, focus.col)) EnsureVisible(focus.row, focus.col);
  return previous;
}
