// KvError: the last error text of the process, shown to the user or sent to the debugger, and a
// running error log. Reached process-wide through Kv::ErrObj(); safe to use from any thread.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxstr.h"

#include <span>

class KVBASE52_API KvError {
 public:
  KvError();
  KvError(const KvError& other);
  KvError& operator=(const KvError& other);
  virtual ~KvError();

  //! Formats (printf rules) into the error text.
  template <class... A>
  void Set1(PCXSTR fmt, const A&... args) {
    Set1Args(fmt, afx::MakeFormatArgs(args...));
  }
  //! Replaces the error text with `text` (null empties it).
  void Set2(PCXSTR text);
  //! The same as Set2.
  void _Set(PCXSTR text);
  //! A copy of the error text.
  CString Get() const;
  void Clear();

  //! Reports the error text: to the debugger output in server mode, otherwise in a modal message
  //! box (OK only), where an empty text reads "unknown error".
  void Out();
  //! Formats into the error text, then reports it as Out() does.
  template <class... A>
  void Out(PCXSTR fmt, const A&... args) {
    OutArgs(fmt, afx::MakeFormatArgs(args...));
  }

  //! Appends the formatted message to the log: "<a>" for the first, ",<b>" for each further one.
  template <class... A>
  void AddLog1(PCXSTR fmt, const A&... args) {
    AddLog1Args(fmt, afx::MakeFormatArgs(args...));
  }
  //! As AddLog1 with `text` taken unformatted.
  void AddLog2(PCXSTR text);
  //! A copy of the log.
  CString GetLog() const;
  void ClearLog();

 private:
  static CString FormatErrHelp(const CString& text);
  void Set1Args(PCXSTR fmt, std::span<const afx::FormatArg> args);
  void OutArgs(PCXSTR fmt, std::span<const afx::FormatArg> args);
  void AddLog1Args(PCXSTR fmt, std::span<const afx::FormatArg> args);
  void AppendLog(const CString& message);
  static void Report(const CString& text);

  CString m_strError;
  CString m_strLog;
};

namespace Kv {
//! The process's error object. Before Kv::InitBaseDll (or if it could not make one) a separate
//! process-wide object answers; it is the same object on every such call.
KVBASE52_API KvError& ErrObj();
}  // namespace Kv
