// The dialog with command bars and the kit's edit class.
#include "afx/cmdbars/KvDialogBase.h"

IMPLEMENT_DYNAMIC(KvDialog, CDialog)

KvDialog::KvDialog() = default;
KvDialog::KvDialog(UINT idTemplate, CWnd* parent) : KvDialogBase<CDialog>(idTemplate, parent) {}
KvDialog::~KvDialog() = default;

IMPLEMENT_DYNAMIC(CKvBarEdit, CEdit)

CKvBarEdit::CKvBarEdit() = default;
CKvBarEdit::~CKvBarEdit() = default;
