// The fuzz entries of file readers hand each input to the reader as a file: one scratch file per
// process, rewritten for every input and removed at exit.
#pragma once

#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

class FuzzScratchFile {
 public:
  explicit FuzzScratchFile(const XCHAR* prefix) : m_name(KvT::GetTmpFileNameEx(prefix)) {}
  ~FuzzScratchFile() { afx::wremove(m_name); }
  FuzzScratchFile(const FuzzScratchFile&) = delete;
  FuzzScratchFile& operator=(const FuzzScratchFile&) = delete;

  //! Replaces the file's bytes with the input; false when the file cannot be written.
  bool write(const uint8_t* data, size_t size) const {
    FILE* f = afx::wfopen(m_name, "wb");
    if (!f) {
      return false;
    }
    const bool whole = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && whole;
  }

  const CString& name() const { return m_name; }

 private:
  CString m_name;
};
