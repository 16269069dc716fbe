// KvDialogBase: a dialog with command bars. The bars get the first look at the dialog's messages and
// its keyboard shortcuts; keys for the kit's edit controls stay untranslated.
#pragma once

#include "afx/cmdbars/CKvBarEdit.h"
#include "afx/cmdbars/KvCommandBars.h"

#include "afx/win/afxdlg.h"

template <class TBase>
class KvDialogBase : public TBase {
 public:
  using TBase::TBase;
  ~KvDialogBase() override {
    if (m_pCommandBars) m_pCommandBars->InternalRelease();
  }

  //! Creates the command bars from `cls` and attaches them to this window; FALSE when `cls` cannot
  //! create a KvCommandBars.
  BOOL InitCommandBars(CRuntimeClass* cls = RUNTIME_CLASS(KvCommandBars)) {
    if (m_pCommandBars) return TRUE;
    CObject* object = cls ? cls->CreateObject() : nullptr;
    if (object == nullptr) return FALSE;
    if (!object->IsKindOf(RUNTIME_CLASS(KvCommandBars))) {
      delete object;
      return FALSE;
    }
    m_pCommandBars = static_cast<KvCommandBars*>(object);
    m_pCommandBars->SetSite(this);
    return TRUE;
  }
  KvCommandBars* GetCommandBars() const { return m_pCommandBars; }

  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && msg->wParam != VK_TAB &&
        msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE) {
      CWnd* focus = CWnd::GetFocus();
      if (focus && focus->IsKindOf(RUNTIME_CLASS(CKvBarEdit))) return FALSE;
    }
    if (m_pCommandBars && m_pCommandBars->PreTranslateFrameMessage(msg)) return TRUE;
    return TBase::PreTranslateMessage(msg);
  }

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (m_pCommandBars && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, result)) return TRUE;
    return TBase::OnWndMsg(message, wParam, lParam, result);
  }

 protected:
  KvCommandBars* m_pCommandBars = nullptr;
};

class KvDialog : public KvDialogBase<CDialog> {
  DECLARE_DYNAMIC(KvDialog)

 public:
  KvDialog();
  explicit KvDialog(UINT idTemplate, CWnd* parent = nullptr);
  ~KvDialog() override;
};
