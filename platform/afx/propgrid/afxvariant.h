// COleVariant: a VARIANT that owns its contents, as the property grid stores item values (text, 32-bit
// integers, doubles, booleans). Windows only.
#pragma once

#include "afx/core/afxstr.h"

#include <oleauto.h>

class AFX_EXT_CLASS COleVariant : public tagVARIANT {
 public:
  COleVariant() noexcept { ::VariantInit(this); }
  COleVariant(const VARIANT& src);
  COleVariant(const COleVariant& src);
  //! VT_BSTR; a null text is the empty text.
  COleVariant(PCXSTR text);
  COleVariant(const CString& text);
  COleVariant(long value, VARTYPE type = VT_I4);
  COleVariant(int value) : COleVariant(static_cast<long>(value)) {}
  COleVariant(double value) noexcept;
  COleVariant(bool value) noexcept;
  ~COleVariant() { ::VariantClear(this); }

  COleVariant& operator=(const VARIANT& src);
  COleVariant& operator=(const COleVariant& src) { return *this = static_cast<const VARIANT&>(src); }
  COleVariant& operator=(PCXSTR text) { return *this = COleVariant(text); }
  COleVariant& operator=(const CString& text) { return *this = COleVariant(text); }
  COleVariant& operator=(long value) { return *this = COleVariant(value); }
  COleVariant& operator=(double value) { return *this = COleVariant(value); }

  //! Same type and same contents (texts compared code unit by code unit).
  bool operator==(const VARIANT& other) const;
  bool operator!=(const VARIANT& other) const { return !(*this == other); }

  //! Converts in place (from `src` when given) with VariantChangeType; FALSE leaves the value as it was.
  BOOL ChangeType(VARTYPE type, LPVARIANT src = nullptr);
  void Clear() { ::VariantClear(this); }
  //! The value as text: a VT_BSTR's text, other types converted as VariantChangeType does (empty when
  //! they do not convert).
  operator CString() const;
  operator LPVARIANT() { return this; }
  operator const VARIANT*() const { return this; }
};
