// The kit's assertion and trace hooks. The handlers are atomic because a kit object may be destroyed,
// and report, on a worker thread while the host thread replaces them.
#include "kit/OdDiagnostics.h"

#include "kit/OdString.h"
#include "kit/core/OdDiagnostics_p.h"

#include <atomic>
#include <cstdarg>

namespace {

void defaultTrace(const OdChar* text) { kit::writeDebugText(text); }

void defaultAssert(const char* expression, const char* fileName, int lineNo) {
  OdString text;
  text.format(u"Kit assertion failed: %hs (%hs:%d)\n", expression, fileName, lineNo);
  kit::writeDebugText(text.c_str());
}

std::atomic<OdTraceFunc> g_trace{&defaultTrace};
std::atomic<OdAssertFunc> g_assert{&defaultAssert};

}  // namespace

void odSetAssertFunc(OdAssertFunc func) { g_assert.store(func ? func : &defaultAssert); }

void odSetTraceFunc(OdTraceFunc func) { g_trace.store(func ? func : &defaultTrace); }

void odAssert(const char* expression, const char* fileName, int lineNo) {
  g_assert.load()(expression ? expression : "", fileName ? fileName : "", lineNo);
}

void odTrace(const OdChar* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  OdString text;
  text.formatV(fmt, args);
  va_end(args);
  g_trace.load()(text.c_str());
}
