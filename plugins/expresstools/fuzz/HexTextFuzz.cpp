// Fuzz entry for the hexadecimal file text readers: each input byte is one character of the text.
// Whatever the text, the reader either refuses it and writes no file, or writes the bytes it spells,
// which read back as the same text in upper case.
#include "plugins/expresstools/HexText.h"

#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

//! One scratch file per process, removed at exit.
struct ScratchFile {
  ScratchFile() : name(KvT::GetTmpFileNameEx(u"kvhex")) { afx::wremove(name); }
  ~ScratchFile() { afx::wremove(name); }
  CString name;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScratchFile scratch;
  CString text;
  for (size_t i = 0; i < size; ++i) {
    text += static_cast<XCHAR>(data[i]);
  }
  std::vector<std::uint8_t> bytes;
  const bool spelled = HexTextToBytes(text, bytes);
  if (spelled != (size > 0 && bytes.size() * 2 == size)) {
    std::abort();
  }
  afx::wremove(scratch.name);
  if (HexStringToFile(text, scratch.name) != spelled) {
    std::abort();
  }
  CString back;
  const bool read = FileToHexString(scratch.name, back);
  if (read != spelled) {
    std::abort();  // a refused text left a file, or a written one cannot be read
  }
  CString upper = text;
  upper.MakeUpper();
  if (spelled && back != upper) {
    std::abort();
  }
  return 0;
}
