// Host services: message boxes, debug output and the wait cursor. Each is one process-wide,
// replaceable slot (the last Set wins), so that tests and the headless native build can answer
// them; on Windows the defaults are the real MessageBoxW, OutputDebugStringW and SetCursor.
#pragma once

#include "afx/core/afx.h"

#include <cstdint>
#include <functional>

//! Answers a message box in place of the system: text, MB_* type, owner window (null natively).
typedef std::function<int(const CString& text, UINT type, HWND owner)> AfxMessageBoxHandler;
//! Receives every AfxOutputDebugString text, after the system's debug output.
typedef std::function<void(const CString& text)> AfxDebugOutputSink;

//! Shows `text` with caption AfxGetAppName(), owned by the thread's active window (or none), and
//! returns the button chosen (IDOK, IDYES, ...). A handler, when set, answers instead. Natively the
//! default writes the text to the debug output and answers no: IDOK for MB_OK, IDCANCEL for
//! MB_OKCANCEL, IDNO for MB_YESNO and MB_YESNOCANCEL (see afx::HeadlessMessageBoxAnswer).
//! `helpId` is accepted and ignored: there is no help system.
AFX_EXT_API int AfxMessageBox(PCXSTR text, UINT type = MB_OK, UINT helpId = 0);
//! As above with string resource `idPrompt` (an empty text when it does not exist).
AFX_EXT_API int AfxMessageBox(UINT idPrompt, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
//! A message box owned by `owner` with `caption`: the handler answers when one is set, as for
//! AfxMessageBox, else the system shows it.
AFX_EXT_API int AfxMessageBoxOwned(HWND owner, PCXSTR text, PCXSTR caption, UINT type);
//! Installs `handler` (empty restores the default) and returns the previous one.
AFX_EXT_API AfxMessageBoxHandler AfxSetMessageBoxHandler(AfxMessageBoxHandler handler);

//! Debug output: OutputDebugStringW on Windows; natively stderr (as UTF-8) when the environment
//! variable KV_DEBUG_OUTPUT is set. Then the sink, if one is set. Null text is ignored.
AFX_EXT_API void AfxOutputDebugString(PCXSTR text);
//! Installs `sink` (empty removes it) and returns the previous one.
AFX_EXT_API AfxDebugOutputSink AfxSetDebugOutputSink(AfxDebugOutputSink sink);

//! Wait cursor, counted: Windows shows IDC_WAIT while the count is above 0 and restores the
//! previous cursor when it returns to 0; natively only the count is kept. An End without a Begin
//! leaves the count at 0 and writes a debug line.
AFX_EXT_API void AfxBeginWaitCursor();
AFX_EXT_API void AfxEndWaitCursor();
//! Shows the wait cursor again if the count is above 0 (after something else changed the cursor).
AFX_EXT_API void AfxRestoreWaitCursor();
AFX_EXT_API int AfxGetWaitCursorCount();

//! Scoped wait cursor: Begin in the constructor, End in the destructor.
class AFX_EXT_CLASS CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  //! Shows the wait cursor again (AfxRestoreWaitCursor).
  void Restore();
};

namespace afx {

//! The answer the headless default gives: the one that does not go ahead (IDOK for MB_OK,
//! IDCANCEL for MB_OKCANCEL, MB_RETRYCANCEL and MB_CANCELTRYCONTINUE, IDNO for MB_YESNO and
//! MB_YESNOCANCEL, IDABORT for MB_ABORTRETRYIGNORE).
AFX_EXT_API int HeadlessMessageBoxAnswer(UINT type);

//! Totals since the process started, for test probes that check Begin/End balance.
struct WaitCursorStats {
  std::int64_t begins = 0;
  std::int64_t ends = 0;  //!< every AfxEndWaitCursor, also unmatched ones
};
AFX_EXT_API WaitCursorStats GetWaitCursorStats();

}  // namespace afx
