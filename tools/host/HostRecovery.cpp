// The log of the kit's recovery reports, over the kit's trace handler.
#include "tools/host/HostRecovery.h"

#include "kit/OdDiagnostics.h"

#include <cassert>

namespace {

//! The log that takes the trace now (the handler is a plain function).
std::vector<CString>* g_lines = nullptr;
std::vector<CString>* g_audit = nullptr;

bool StartsWith(const CString& text, const char16_t* lead) { return text.Left(CString(lead).GetLength()) == lead; }

void Collect(const OdChar* text) {
  if (!g_lines || !text) {
    return;
  }
  CString line(text);
  line.TrimRight(u"\r\n");
  if (StartsWith(line, u"DXF recovery: ") || StartsWith(line, u"DWG recovery: ")) {
    g_lines->push_back(line);
  } else if (StartsWith(line, u"Transfer: ")) {
    g_audit->push_back(line.Mid(10));
  } else if (StartsWith(line, u"DWG writing: ")) {
    g_audit->push_back(line.Mid(13));
  }
}

void Drop(const OdChar*) {}

}  // namespace

HostRecoveryLog::HostRecoveryLog() {
  assert(!g_lines && "one recovery log at a time");
  g_lines = &m_lines;
  g_audit = &m_audit;
  odSetTraceFunc(&Collect);
}

HostRecoveryLog::~HostRecoveryLog() {
  odSetTraceFunc(&Drop);
  g_lines = nullptr;
  g_audit = nullptr;
}
