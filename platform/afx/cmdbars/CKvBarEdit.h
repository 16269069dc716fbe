// CKvBarEdit: the kit's edit control class (edit controls inside bars). Dialogs with command bars leave
// its keys untranslated.
#pragma once

#include "afx/win/afxctl.h"

class CKvBarEdit : public CEdit {
  DECLARE_DYNAMIC(CKvBarEdit)

 public:
  CKvBarEdit();
  ~CKvBarEdit() override;
};
