// KvDebug: diagnostic lines to the debugger output, optionally prefixed by a location such as
// "File:x.cpp,Line:12". Reached process-wide through Kv::BugObj().
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxstr.h"

#include <span>

class KVBASE52_API KvDebug {
 public:
  KvDebug();
  KvDebug(const KvDebug& other);
  KvDebug& operator=(const KvDebug& other);
  virtual ~KvDebug();

  //! Formats the message (printf rules) and writes "\n " plus the message to the debugger output.
  template <class... A>
  void Out(PCXSTR fmt, const A&... args) {
    OutArgs(fmt, afx::MakeFormatArgs(args...));
  }
  //! Writes "\n " plus `text` unformatted ('%' stays as it is).
  void _Out(PCXSTR text);
  //! The same as _Out.
  void OutNoFormat(PCXSTR text);

  //! Formats the prefix (usually a source location), replacing the previous one.
  template <class... A>
  void OutInfoBegin(PCXSTR fmt, const A&... args) {
    OutInfoBeginArgs(fmt, afx::MakeFormatArgs(args...));
  }
  //! Writes "(prefix) message" through Out, then empties the prefix.
  template <class... A>
  void OutInfoEnd(PCXSTR fmt, const A&... args) {
    OutInfoEndArgs(fmt, afx::MakeFormatArgs(args...));
  }
  //! As OutInfoEnd with `text` taken unformatted.
  void OutInfoEndNoFormat(PCXSTR text);

  //! File name and extension of an 8-bit (ANSI) path, typically __FILE__; empty for null.
  static CString ProcFilePath(const char* path);
  //! The same, kept as 8-bit text.
  static CStringA ProcFilePath2(const char* path);

 private:
  void OutArgs(PCXSTR fmt, std::span<const afx::FormatArg> args);
  void OutInfoBeginArgs(PCXSTR fmt, std::span<const afx::FormatArg> args);
  void OutInfoEndArgs(PCXSTR fmt, std::span<const afx::FormatArg> args);
  void WriteWithPrefix(const CString& message);

  CString m_strPrefix;
};

namespace Kv {
//! The process's debug object, made by Kv::InitBaseDll. Before that call a process-wide stand-in
//! answers, so that an early diagnostic is not lost.
KVBASE52_API KvDebug& BugObj();
}  // namespace Kv
