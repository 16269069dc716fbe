// Test double: a default printer for tests that need one. Wine without a print server has none; this
// adds a PostScript printer on the "FILE:" port for the life of the object when there is no default
// printer, and removes it again.
#pragma once

#include "afx/core/afxstr.h"

namespace afx::test {

class FilePrinter {
 public:
  FilePrinter();
  ~FilePrinter();
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  //! A default printer exists (the machine's or the one added here).
  bool available() const { return !m_name.IsEmpty(); }
  //! The default printer's name.
  const CString& name() const { return m_name; }
  //! Why no printer could be added (empty when one is available).
  const CString& error() const { return m_error; }

 private:
  CString m_name;
  CString m_error;
  bool m_added = false;
};

}  // namespace afx::test
