// Printing on the active document's command line: the text goes into the command face's history
// (a trailing non-empty line becomes the prompt) and the command-line windows are updated.
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDocBase.h"

#include <cstdarg>

namespace Kv {

int kcutPrompt(PCXSTR text) {
  KvDocBase* doc = Kv::ActiveDoc();
  if (doc != nullptr && text != nullptr) {
    CCmdFace* face = doc->GetCmdFace();
    face->AcutPrintfNoFormat(text, 0);
    face->Notify();
  }
  return KvRb::kRtNorm;
}

int kcutPrintf(PCXSTR format, ...) {
  if (format == nullptr) {
    return KvRb::kRtNorm;
  }
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  return kcutPrompt(text);
}

}  // namespace Kv
