// KvLOGFile: a plain-text log in the system's temporary folder, named after the date and hour;
// every line is appended by opening and closing the file, so the log survives a crash.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxstr.h"

#include <span>

class KVBASE52_API KvLOGFile {
 public:
  KvLOGFile();
  KvLOGFile(const KvLOGFile& other);
  KvLOGFile& operator=(const KvLOGFile& other);
  virtual ~KvLOGFile();

  //! Chooses a fresh name, creates the file and writes "KvLogFile Begin,<code>". Problems are shown
  //! in message boxes unless in server mode.
  bool Create();
  //! Appends `text` and a line end; false when no log is set or the file cannot be opened.
  bool Write(const char* text);
  //! Formats (printf rules, 8-bit) up to 2047 bytes (a longer text is cut at a character boundary)
  //! and appends it as Write does.
  template <class... A>
  bool WriteEx(const char* fmt, const A&... args) {
    return WriteExArgs(fmt, afx::MakeFormatArgs(args...));
  }
  //! Deletes the file; the name stays, so a later Write starts a new file of the same name.
  void Erase();

 protected:
  //! A free name "<folder>KvLog<y>_<m>_<d>_<h>-<n>.log"; `separatorCode` tells how the folder ended:
  //! 1 backslash, 2 forward slash, 0 neither (a backslash was added).
  CString GetTmpFileName(int& separatorCode);

 private:
  bool WriteExArgs(const char* fmt, std::span<const afx::FormatArg> args);

  CStringA m_strPath;  //!< ANSI path; empty until Create succeeds
};
