// Data exchange between dialog controls and members: the exchange functions, whole-text number rules,
// range checks and their messages (string resources of afx.rc).
#include "afx/win/afxdlg.h"

#include "afx/core/afxcrt.h"
#include "afx/core/afxexcept.h"
#include "afx/core/afxformat.h"
#include "afx/core/afxhost.h"

#include <cerrno>
#include <cmath>
#include <limits>

// --- CWnd's side.

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CUserException&) {
    return FALSE;
  }
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// --- CDataExchange.

CDataExchange::CDataExchange(CWnd* dlg, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlg) {}

HWND CDataExchange::PrepareCtrl(int id) {
  HWND ctl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  if (ctl == nullptr) AfxThrowResourceException();
  m_hWndLastControl = ctl;
  m_idLastControl = static_cast<UINT>(id);
  m_bEditLastControl = FALSE;
  return ctl;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND ctl = PrepareCtrl(id);
  m_bEditLastControl = TRUE;
  return ctl;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

namespace {

constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 6;

[[noreturn]] void FailWith(CDataExchange* dx, UINT idPrompt) {
  AfxMessageBox(idPrompt, MB_ICONEXCLAMATION);
  dx->Fail();
}

[[noreturn]] void FailRange(CDataExchange* dx, UINT idPrompt, const CString& lo, const CString& hi) {
  CString text;
  AfxFormatString2(text, idPrompt, lo.GetString(), hi.GetString());
  AfxMessageBox(text.GetString(), MB_ICONEXCLAMATION);
  dx->Fail();
}

CString ControlText(HWND ctl) {
  CString text;
  CWnd(ctl).GetWindowText(text);
  return text;
}

void SetControlText(HWND ctl, const CString& text) {
  // Unchanged text is not set again: an edit's selection and undo state stay.
  if (ControlText(ctl) != text) ::SetWindowTextW(ctl, afx::W(text.GetString()));
}

long long ExchangeInteger(CDataExchange* dx, int id, long long current, long long minVal, long long maxVal,
                          PCXSTR format) {
  HWND ctl = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    long long v = 0;
    if (!afx::ParseWholeInt(ControlText(ctl).GetString(), minVal, maxVal, &v)) FailWith(dx, AFX_IDP_PARSE_INT);
    return v;
  }
  CString text;
  if (format[1] == u'u') {
    text.Format(format, static_cast<unsigned>(current));
  } else {
    text.Format(format, static_cast<int>(current));
  }
  SetControlText(ctl, text);
  return current;
}

}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd != nullptr) return;
  HWND ctl = dx->PrepareCtrl(id);
  if (!control.SubclassWindow(ctl)) AfxThrowNotSupportedException();
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND ctl = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = ControlText(ctl);
  } else {
    SetControlText(ctl, value);
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  value = static_cast<int>(
      ExchangeInteger(dx, id, value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), u"%d"));
}

void DDX_Text(CDataExchange* dx, int id, long& value) {
  // long is 32-bit on Windows.
  value = static_cast<long>(
      ExchangeInteger(dx, id, value, std::numeric_limits<long>::min(), std::numeric_limits<long>::max(), u"%d"));
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  value = static_cast<UINT>(ExchangeInteger(dx, id, value, 0, std::numeric_limits<UINT>::max(), u"%u"));
}

void DDX_Text(CDataExchange* dx, int id, DWORD& value) {
  value = static_cast<DWORD>(ExchangeInteger(dx, id, value, 0, std::numeric_limits<DWORD>::max(), u"%u"));
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
  HWND ctl = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    double v = 0;
    if (!afx::ParseWholeReal(ControlText(ctl).GetString(), &v)) FailWith(dx, AFX_IDP_PARSE_REAL);
    value = v;
  } else {
    SetControlText(ctl, afx::FormatReal(value, kDoubleDigits));
  }
}

void DDX_Text(CDataExchange* dx, int id, float& value) {
  HWND ctl = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    double v = 0;
    if (!afx::ParseWholeReal(ControlText(ctl).GetString(), &v) || std::fabs(v) > std::numeric_limits<float>::max()) {
      FailWith(dx, AFX_IDP_PARSE_REAL);
    }
    value = static_cast<float>(v);
  } else {
    SetControlText(ctl, afx::FormatReal(value, kFloatDigits));
  }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND ctl = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageW(ctl, BM_GETCHECK, 0, 0));
  } else {
    if (value < 0 || value > 2) value = 0;  // out of range shows unchecked
    ::SendMessageW(ctl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND first = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  // The group: from `id` up to (not including) the next control with WS_GROUP.
  for (HWND ctl = first; ctl != nullptr; ctl = ::GetWindow(ctl, GW_HWNDNEXT)) {
    if (ctl != first && (::GetWindowLongW(ctl, GWL_STYLE) & WS_GROUP)) break;
    if (!(::SendMessageW(ctl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (dx->m_bSaveAndValidate) {
      if (::SendMessageW(ctl, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessageW(ctl, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND ctl = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    index = static_cast<int>(::SendMessageW(ctl, CB_GETCURSEL, 0, 0));
  } else {
    ::SendMessageW(ctl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  HWND ctl = dx->PrepareCtrl(id);
  const bool editable = (::GetWindowLongW(ctl, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST;
  if (dx->m_bSaveAndValidate) {
    if (editable) {
      value = ControlText(ctl);
      return;
    }
    const LRESULT sel = ::SendMessageW(ctl, CB_GETCURSEL, 0, 0);
    value.Empty();
    if (sel == CB_ERR) return;
    const LRESULT len = ::SendMessageW(ctl, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0);
    if (len <= 0) return;
    PXSTR buf = value.GetBufferSetLength(static_cast<int>(len));
    ::SendMessageW(ctl, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(buf));
    value.ReleaseBuffer(static_cast<int>(len));
    return;
  }
  // Select the item with exactly this text; an editable combo shows the text anyway.
  const LRESULT found =
      ::SendMessageW(ctl, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
  ::SendMessageW(ctl, CB_SETCURSEL, found == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(found), 0);
  if (found == CB_ERR && editable) ::SetWindowTextW(ctl, afx::W(value.GetString()));
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  HWND ctl = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    index = static_cast<int>(::SendMessageW(ctl, LB_GETCURSEL, 0, 0));
  } else {
    ::SendMessageW(ctl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minVal, int maxVal) {
  if (!dx->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString lo, hi;
  lo.Format(u"%d", minVal);
  hi.Format(u"%d", maxVal);
  FailRange(dx, AFX_IDP_PARSE_INT_RANGE, lo, hi);
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minVal, UINT maxVal) {
  if (!dx->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString lo, hi;
  lo.Format(u"%u", minVal);
  hi.Format(u"%u", maxVal);
  FailRange(dx, AFX_IDP_PARSE_INT_RANGE, lo, hi);
}

void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minVal, double maxVal) {
  if (!dx->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  FailRange(dx, AFX_IDP_PARSE_REAL_RANGE, afx::FormatReal(minVal, kDoubleDigits),
            afx::FormatReal(maxVal, kDoubleDigits));
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
  if (!dx->m_bSaveAndValidate) {
    if (dx->m_hWndLastControl && dx->m_bEditLastControl) {
      ::SendMessageW(dx->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    }
    return;
  }
  if (value.GetLength() <= maxChars) return;
  CString count, text;
  count.Format(u"%d", maxChars);
  AfxFormatString1(text, AFX_IDP_PARSE_STRING_SIZE, count.GetString());
  AfxMessageBox(text.GetString(), MB_ICONEXCLAMATION);
  dx->Fail();
}
