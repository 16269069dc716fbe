// The definitions of what CommonDialogScript.h declares (described there).
#include "afx/test/win/CommonDialogScript.h"

#include <gtest/gtest.h>

namespace afx::test {

namespace {

// The double-NUL list of a filter back in the constructor's form ("A|*.a||").
CString FilterText(const wchar_t* filter) {
  // Strings stored as "Text", "*.txt" and an empty one come back as "Text|*.txt||": one '|' after
  // each string and one for the end of the list. A null filter gives an empty text, an empty list
  // a single '|'.
  CString text;
  if (filter == nullptr) return text;
  for (const wchar_t* p = filter; *p; p += wcslen(p) + 1) {
    text += afx::U(p);
    text += u'|';
  }
  text += u'|';
  return text;
}

// Tries the dialog classes one after the other and copies the fields of the first that matches. A
// dialog of none of these classes keeps the defaults of Seen, so its kind reads as File.
CommonDialogScript::Seen Describe(CCommonDialog& dlg) {
  CommonDialogScript::Seen seen;
  if (auto* file = DYNAMIC_DOWNCAST(CFileDialog, &dlg)) {
    const OPENFILENAMEW& ofn = file->m_ofn;
    seen.flags = ofn.Flags;
    seen.open = file->m_bOpenFileDialog;
    seen.filter = FilterText(ofn.lpstrFilter);
    seen.initialFolder = CString(afx::U(ofn.lpstrInitialDir));
    seen.fileName = CString(afx::U(ofn.lpstrFile));
    seen.defExt = CString(afx::U(ofn.lpstrDefExt));
    // lpTemplateName holds either a string pointer or an id packed into the pointer; only the
    // packed form is turned into a number, a named template leaves templateId at 0.
    if ((ofn.Flags & OFN_ENABLETEMPLATE) && IS_INTRESOURCE(ofn.lpTemplateName)) {
      seen.templateId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(ofn.lpTemplateName));
    }
  } else if (auto* color = DYNAMIC_DOWNCAST(CColorDialog, &dlg)) {
    seen.kind = CommonDialogScript::Kind::Color;
    seen.flags = color->m_cc.Flags;
    seen.color = color->m_cc.rgbResult;
  } else if (auto* print = DYNAMIC_DOWNCAST(CPrintDialog, &dlg)) {
    seen.kind = CommonDialogScript::Kind::Print;
    seen.flags = print->m_pd.Flags;
  } else if (auto* page = DYNAMIC_DOWNCAST(CPageSetupDialog, &dlg)) {
    seen.kind = CommonDialogScript::Kind::PageSetup;
    seen.flags = page->m_psd.Flags;
  }
  return seen;
}

}  // namespace

CommonDialogScript::CommonDialogScript() {
  // The hook captures this, so the object must stay at its address until the destructor puts the
  // previous hook back. Nested scripts have to end in reverse order of their creation.
  m_previous = AfxSetCommonDialogHook([this](CCommonDialog& dlg) -> std::optional<INT_PTR> { return answer(dlg); });
}

CommonDialogScript::~CommonDialogScript() {
  AfxSetCommonDialogHook(m_previous);
  EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted common dialogs did not appear";
}

INT_PTR CommonDialogScript::answer(CCommonDialog& dlg) {
  const Seen seen = Describe(dlg);
  // Recorded before the script is consulted, so a dialog that fails the test still appears in
  // seen().
  m_seen.push_back(seen);
  // Only the front answer is compared, which makes the order of the script binding. On a mismatch
  // that answer stays queued, and the destructor reports it too if no later dialog takes it.
  if (m_answers.empty() || m_answers.front().kind != seen.kind) {
    ADD_FAILURE() << "a common dialog (kind " << static_cast<int>(seen.kind) << ") appeared without a scripted answer";
    return IDCANCEL;
  }
  // The answer leaves the queue before it runs, so a dialog opened from within a fill callback
  // meets the next answer and not this one again.
  Answer next = std::move(m_answers.front());
  m_answers.pop_front();
  return next.run(dlg);
}

CommonDialogScript& CommonDialogScript::file(PCXSTR path) {
  // A CString copy is captured because the answer runs later, when the caller's buffer may be
  // gone.
  const CString chosen(path);
  m_answers.push_back(Answer{Kind::File, [chosen](CCommonDialog& dlg) {
                               static_cast<CFileDialog&>(dlg).SetResultPath(chosen);
                               return static_cast<INT_PTR>(IDOK);
                             }});
  return *this;
}

CommonDialogScript& CommonDialogScript::color(COLORREF chosen) {
  m_answers.push_back(Answer{Kind::Color, [chosen](CCommonDialog& dlg) {
                               // The cast holds because answer() runs this only for a dialog that
                               // Describe() found to be a CColorDialog.
                               static_cast<CColorDialog&>(dlg).m_cc.rgbResult = chosen;
                               return static_cast<INT_PTR>(IDOK);
                             }});
  return *this;
}

CommonDialogScript& CommonDialogScript::print(std::function<void(PRINTDLGW&)> fill) {
  m_answers.push_back(Answer{Kind::Print, [fill](CCommonDialog& dlg) {
                               // An empty fill is allowed: the record stays as the dialog had it
                               // and the result is still IDOK.
                               if (fill) fill(static_cast<CPrintDialog&>(dlg).m_pd);
                               return static_cast<INT_PTR>(IDOK);
                             }});
  return *this;
}

CommonDialogScript& CommonDialogScript::pageSetup(std::function<void(PAGESETUPDLGW&)> fill) {
  m_answers.push_back(Answer{Kind::PageSetup, [fill](CCommonDialog& dlg) {
                               if (fill) fill(static_cast<CPageSetupDialog&>(dlg).m_psd);
                               return static_cast<INT_PTR>(IDOK);
                             }});
  return *this;
}

CommonDialogScript& CommonDialogScript::cancel(Kind kind) {
  m_answers.push_back(Answer{kind, [](CCommonDialog&) { return static_cast<INT_PTR>(IDCANCEL); }});
  return *this;
}

}  // namespace afx::test
