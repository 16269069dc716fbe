// Small helpers shared by the class layer's fuzz entries: a scratch file for readers that take a
// path, and a debug sink that swallows the reports of deliberately bad input.
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxhost.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace kvfuzz {

//! Writes `data` to a file of its own in the temporary folder for the lifetime of the object.
class ScratchFile {
 public:
  ScratchFile(const uint8_t* data, size_t size, const char* suffix) {
    std::error_code ec;
    m_path = std::filesystem::temp_directory_path(ec) /
             ("kv-fuzz-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + suffix);
    if (FILE* f = std::fopen(m_path.string().c_str(), "wb")) {
      if (size > 0) std::fwrite(data, 1, size, f);
      std::fclose(f);
    }
  }
  ~ScratchFile() {
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
  }
  CString Path() const { return CString(std::u16string_view(m_path.u16string())); }

 private:
  std::filesystem::path m_path;
};

//! Silences the debug output while it lives (bad input is reported there on purpose).
class QuietDebugOutput {
 public:
  QuietDebugOutput() : m_previous(AfxSetDebugOutputSink([](const CString&) {})) {}
  ~QuietDebugOutput() { AfxSetDebugOutputSink(m_previous); }

 private:
  AfxDebugOutputSink m_previous;
};

}  // namespace kvfuzz
