// Test double: answers the common dialogs (file, colour, print, page setup) from a script without
// showing them, and records what each was asked with.
#pragma once

#include "afx/win/afxdlgs.h"

#include <deque>
#include <functional>
#include <vector>

namespace afx::test {

//! Installs itself as the common-dialog hook; the destructor restores the previous one. A dialog without
//! a scripted answer, an answer for another kind of dialog, and answers left over fail the current test
//! (an unscripted dialog is cancelled).
class CommonDialogScript {
 public:
  enum class Kind { File, Color, Print, PageSetup };

  //! What a dialog was asked with.
  struct Seen {
    Kind kind = Kind::File;
    DWORD flags = 0;
    BOOL open = FALSE;      //!< file dialogs: open (TRUE) or save
    CString filter;         //!< file dialogs: the filter with '|' separators, as given to the constructor
    CString initialFolder;  //!< file dialogs: m_ofn.lpstrInitialDir
    CString fileName;       //!< file dialogs: the initial file name
    CString defExt;
    UINT templateId = 0;  //!< file dialogs with OFN_ENABLETEMPLATE: the child template's id
    COLORREF color = 0;   //!< colour dialogs: the initial colour
  };

  CommonDialogScript();
  ~CommonDialogScript();
  CommonDialogScript(const CommonDialogScript&) = delete;
  CommonDialogScript& operator=(const CommonDialogScript&) = delete;

  //! The next file dialog ends with IDOK and `path` chosen.
  CommonDialogScript& file(PCXSTR path);
  //! The next colour dialog ends with IDOK and `color` chosen.
  CommonDialogScript& color(COLORREF color);
  //! The next print or page-setup dialog: `fill` sets its record (blocks, margins) and IDOK ends it.
  CommonDialogScript& print(std::function<void(PRINTDLGW&)> fill);
  CommonDialogScript& pageSetup(std::function<void(PAGESETUPDLGW&)> fill);
  //! The next dialog of `kind` is cancelled.
  CommonDialogScript& cancel(Kind kind);

  const std::vector<Seen>& seen() const { return m_seen; }

 private:
  struct Answer {
    Kind kind;
    std::function<INT_PTR(CCommonDialog&)> run;
  };
  INT_PTR answer(CCommonDialog& dlg);
  std::deque<Answer> m_answers;
  std::vector<Seen> m_seen;
  AfxCommonDialogHook m_previous;
};

}  // namespace afx::test
