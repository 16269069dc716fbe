// The definitions of what afxvariant.h declares (described there).
#include "afx/propgrid/afxvariant.h"

namespace {

BSTR AllocText(PCXSTR text, int length) {
  return ::SysAllocStringLen(text ? afx::W(text) : L"", static_cast<UINT>(text ? length : 0));
}

}  // namespace

COleVariant::COleVariant(const VARIANT& src) {
  ::VariantInit(this);
  ::VariantCopy(this, const_cast<VARIANT*>(&src));
}

COleVariant::COleVariant(const COleVariant& src) : COleVariant(static_cast<const VARIANT&>(src)) {}

COleVariant::COleVariant(PCXSTR text) {
  ::VariantInit(this);
  vt = VT_BSTR;
  bstrVal = AllocText(text, text ? static_cast<int>(std::char_traits<char16_t>::length(text)) : 0);
}

COleVariant::COleVariant(const CString& text) {
  ::VariantInit(this);
  vt = VT_BSTR;
  bstrVal = AllocText(text.GetString(), text.GetLength());
}

COleVariant::COleVariant(long value, VARTYPE type) {
  ::VariantInit(this);
  if (type == VT_BOOL) {
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  } else {
    vt = VT_I4;
    lVal = value;
  }
}

COleVariant::COleVariant(double value) noexcept {
  ::VariantInit(this);
  vt = VT_R8;
  dblVal = value;
}

COleVariant::COleVariant(bool value) noexcept {
  ::VariantInit(this);
  vt = VT_BOOL;
  boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

COleVariant& COleVariant::operator=(const VARIANT& src) {
  if (&src != this) ::VariantCopy(this, const_cast<VARIANT*>(&src));
  return *this;
}

bool COleVariant::operator==(const VARIANT& other) const {
  if (vt != other.vt) return false;
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
      return true;
    case VT_BSTR: {
      const UINT n = ::SysStringLen(bstrVal);
      return n == ::SysStringLen(other.bstrVal) &&
             (n == 0 || std::char_traits<wchar_t>::compare(bstrVal, other.bstrVal, n) == 0);
    }
    case VT_I4:
      return lVal == other.lVal;
    case VT_R8:
      return dblVal == other.dblVal;
    case VT_BOOL:
      return boolVal == other.boolVal;
    default:
      return ::VarCmp(const_cast<COleVariant*>(this), const_cast<LPVARIANT>(&other), LOCALE_USER_DEFAULT, 0) ==
             static_cast<HRESULT>(VARCMP_EQ);
  }
}

BOOL COleVariant::ChangeType(VARTYPE type, LPVARIANT src) {
  VARIANT converted;
  ::VariantInit(&converted);
  if (FAILED(::VariantChangeType(&converted, src ? src : this, 0, type))) return FALSE;
  ::VariantClear(this);
  *static_cast<VARIANT*>(this) = converted;  // takes over the converted contents
  return TRUE;
}

COleVariant::operator CString() const {
  if (vt == VT_BSTR) return CString(afx::U(bstrVal), static_cast<int>(::SysStringLen(bstrVal)));
  COleVariant text;
  if (!text.ChangeType(VT_BSTR, const_cast<COleVariant*>(this))) return CString();
  return CString(afx::U(text.bstrVal), static_cast<int>(::SysStringLen(text.bstrVal)));
}
