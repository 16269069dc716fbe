// KvMTextEditImp: the rich-edit control behind KvMTextEdit. It offers the control's operations to the
// portable converter (KvMTextConverter) and turns Tab into a tab character; key and button releases
// tell the parent (message 4576) so that it can refresh its formatting controls.
#pragma once

#include "control/commands/KvMTextConverter.h"
#include "control/commands/KvMTextRichText.h"

#include "afx/win/afxcmn.h"

class KvMTextEditImp : public CRichEditCtrl, public IKvMTextRichText {
 public:
  //! Sent to the parent after a key or button release, both parameters 0.
  static constexpr UINT kSelectionMayHaveChanged = 4576;

  KvMTextEditImp();
  ~KvMTextEditImp() override;

  KvMTextConverter& Converter() { return m_converter; }

  static void ToRichEdit(const KvMTextCharFormat& from, CHARFORMAT2W& to);
  static void FromRichEdit(const CHARFORMAT2W& from, KvMTextCharFormat& to);

  // IKvMTextRichText
  long TextLength() const override;
  char16_t CharAt(long pos) const override;
  void SetSel(long start, long end) override { CRichEditCtrl::SetSel(start, end); }
  void ReplaceSel(const CString& text) override { CRichEditCtrl::ReplaceSel(text.GetString(), FALSE); }
  void StreamInSel(const CString& text) override;
  uint32_t GetSelFormat(KvMTextCharFormat& format) const override;
  bool SetSelFormat(const KvMTextCharFormat& format) override;
  uint32_t GetDefaultFormat(KvMTextCharFormat& format) const override;
  bool SetDefaultFormat(const KvMTextCharFormat& format) override;
  void GetParaFormat(KvMTextParaFormat& format) const override;
  bool SetParaFormat(const KvMTextParaFormat& format) override;
  void SetBackgroundColor(uint32_t color) override { CRichEditCtrl::SetBackgroundColor(FALSE, color); }
  void LimitText(long characters) override { CRichEditCtrl::LimitText(characters); }
  void NotifySelectionChanges() override { SetEventMask(GetEventMask() | ENM_SELCHANGE); }
  void EmptyUndoBuffer() override { CRichEditCtrl::EmptyUndoBuffer(); }

 protected:
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void TellParent();

  KvMTextConverter m_converter;
};
