// The exported multi-line text editor: forwards to its rich-edit control and the converter there.
#include "control/commands/win/KvMTextEdit.h"

#include "control/commands/win/KvMTextEditImp.h"

#include "drawing/runtime/KcCmColor.h"

#include "afx/win/afxgdi.h"

// Forwards each call to a rich-edit control that this object owns, either to the window itself or
// to the converter inside it. Create must come before loading or editing, because the converter
// reads and changes the text through that window. Formats cross this layer by being copied between
// the Windows structure and the converter's own one.
KvMTextEdit::KvMTextEdit() : m_pImp(new KvMTextEditImp()) {}

KvMTextEdit::~KvMTextEdit() { delete m_pImp; }

int KvMTextEdit::Create(unsigned long style, CRect rect, CWnd* parent, unsigned int id) {
  return m_pImp->Create(style, rect, parent, id);
}

int KvMTextEdit::InitData(KcDbMText* entity, std::map<long, double>& heights) {
  const int result = m_pImp->Converter().InitData(entity, heights);
  m_pImp->UpdateData(TRUE);
  return result;
}

CString KvMTextEdit::GetMTextString(CString styleFont, const std::map<long, double>& heights, double& height) {
  return m_pImp->Converter().GetMTextString(styleFont, heights, height);
}

void KvMTextEdit::SetFont(CFont* font) {
  // A null font goes through as a null handle, which makes the control use the system font.
  m_pImp->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), TRUE);
}

void KvMTextEdit::GetSel(long& start, long& end) { m_pImp->CRichEditCtrl::GetSel(start, end); }

void KvMTextEdit::SetSel(long start, long end) { m_pImp->CRichEditCtrl::SetSel(start, end); }

void KvMTextEdit::GetSel(CHARRANGE& range) { m_pImp->CRichEditCtrl::GetSel(range); }

// The control class declares a SetSel with two positions, which hides this overload, so the base
// class has to be named.
void KvMTextEdit::SetSel(CHARRANGE& range) { m_pImp->CRichEditCtrl::SetSel(range); }

unsigned long KvMTextEdit::GetSelectionCharFormat(CHARFORMAT2W& format) {
  KvMTextCharFormat read;
  const uint32_t mask = m_pImp->Converter().GetSelectionCharFormat(read);
  // ToRichEdit clears the whole structure, so the caller's size is saved first and put back; a
  // size of 0 becomes the full structure size.
  const DWORD cbSize = format.cbSize;
  KvMTextEditImp::ToRichEdit(read, format);
  format.cbSize = cbSize ? cbSize : sizeof format;
  return mask;
}

int KvMTextEdit::SetSelectionCharFormat(CHARFORMAT2W& format) {
  KvMTextCharFormat copy;
  // The converter gets a copy, so a face name it replaces there doesn't show up in the caller's
  // format.
  KvMTextEditImp::FromRichEdit(format, copy);
  return m_pImp->Converter().SetSelectionCharFormat(copy) ? 1 : 0;
}

int KvMTextEdit::SetDefaultCharFormat(CHARFORMAT2W& format) {
  KvMTextCharFormat copy;
  KvMTextEditImp::FromRichEdit(format, copy);
  return m_pImp->Converter().SetDefaultCharFormat(copy) ? 1 : 0;
}

long KvMTextEdit::TextHeightToShowHeight(double height) { return m_pImp->Converter().TextHeightToShowHeight(height); }

long KvMTextEdit::GetTextLength() { return static_cast<long>(m_pImp->SendMessage(WM_GETTEXTLENGTH)); }

CWnd* KvMTextEdit::SetFocus() { return m_pImp->SetFocus(); }

void KvMTextEdit::SetZoom(double zoom) { m_pImp->Converter().SetZoom(zoom); }

KcCmColor KvMTextEdit::GetTextColor() { return m_pImp->Converter().GetTextColor(); }

void KvMTextEdit::SetTextColor(KcCmColor color) { m_pImp->Converter().SetTextColor(color); }

CWnd* KvMTextEdit::Window() { return m_pImp->GetSafeHwnd() ? m_pImp : nullptr; }
