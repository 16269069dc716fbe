// KvDebug: debugger-output lines with an optional location prefix.
#include "base/KvDebug.h"

#include "base/KvDebugLock.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxhost.h"

KvDebug::KvDebug() { KvDebugLock::Init(); }

KvDebug::KvDebug(const KvDebug& other) {
  KvDebugLock::Init();
  KvDebugLock lock;
  m_strPrefix = other.m_strPrefix;
}

KvDebug& KvDebug::operator=(const KvDebug& other) {
  KvDebugLock lock;
  if (this != &other) m_strPrefix = other.m_strPrefix;
  return *this;
}

KvDebug::~KvDebug() = default;

void KvDebug::OutArgs(PCXSTR fmt, std::span<const afx::FormatArg> args) {
  CString message;
  afx::FormatTo(message, fmt, args);
  _Out(message);
}

void KvDebug::_Out(PCXSTR text) {
  // One call per line, so that a line never mixes with another thread's output.
  CString line(_T("\n "));
  line += text;
  AfxOutputDebugString(line);
}

void KvDebug::OutNoFormat(PCXSTR text) { _Out(text); }

void KvDebug::OutInfoBeginArgs(PCXSTR fmt, std::span<const afx::FormatArg> args) {
  KvDebugLock lock;
  afx::FormatTo(m_strPrefix, fmt, args);
}

void KvDebug::OutInfoEndArgs(PCXSTR fmt, std::span<const afx::FormatArg> args) {
  KvDebugLock lock;
  CString message;
  afx::FormatTo(message, fmt, args);
  WriteWithPrefix(message);
}

void KvDebug::OutInfoEndNoFormat(PCXSTR text) {
  KvDebugLock lock;
  WriteWithPrefix(CString(text));
}

// Caller holds the debug lock.
void KvDebug::WriteWithPrefix(const CString& message) {
  Out(_T("(%s) %s"), m_strPrefix, message);
  m_strPrefix.Empty();
}

CStringA KvDebug::ProcFilePath2(const char* path) {
  if (path == nullptr) return CStringA();
  // Double-byte characters of the ANSI code page may carry a 0x5C ('\') trail byte: step over them.
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    const unsigned char b = static_cast<unsigned char>(*p);
    if (afx::IsLeadByte(CP_ACP, b) && p[1] != '\0') {
      ++p;
      continue;
    }
    if (b == '\\' || b == '/' || b == ':') name = p + 1;
  }
  return CStringA(name);
}

CString KvDebug::ProcFilePath(const char* path) {
  if (path == nullptr) return CString();
  const CStringA name = ProcFilePath2(path);
  return CString::FromAnsi(name.GetString(), name.GetLength());
}
