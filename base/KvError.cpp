// KvError: the process's last error text and running error log, guarded by the error lock.
#include "base/KvError.h"

#include "base/KvBaseDll.h"
#include "base/KvErrorLock.h"

#include "afx/core/afxhost.h"

KvError::KvError() { KvErrorLock::Init(); }

KvError::KvError(const KvError& other) {
  KvErrorLock::Init();
  KvErrorLock lock;
  m_strError = other.m_strError;
  m_strLog = other.m_strLog;
}

KvError& KvError::operator=(const KvError& other) {
  KvErrorLock lock;
  if (this != &other) {
    m_strError = other.m_strError;
    m_strLog = other.m_strLog;
  }
  return *this;
}

KvError::~KvError() = default;

void KvError::Set1Args(PCXSTR fmt, std::span<const afx::FormatArg> args) {
  KvErrorLock lock;
  afx::FormatTo(m_strError, fmt, args);
}

void KvError::Set2(PCXSTR text) {
  KvErrorLock lock;
  m_strError = text;
}

void KvError::_Set(PCXSTR text) { Set2(text); }

CString KvError::Get() const {
  KvErrorLock lock;
  return m_strError;
}

void KvError::Clear() {
  KvErrorLock lock;
  m_strError.Empty();
}

CString KvError::FormatErrHelp(const CString& text) { return text.IsEmpty() ? CString(_T("unknown error")) : text; }

void KvError::Out() {
  CString text;
  {
    KvErrorLock lock;
    text = m_strError;
  }
  Report(text);
}

void KvError::OutArgs(PCXSTR fmt, std::span<const afx::FormatArg> args) {
  CString text;
  {
    KvErrorLock lock;
    afx::FormatTo(m_strError, fmt, args);
    text = m_strError;
  }
  Report(text);
}

// Runs without the error lock: a modal box may stay open for minutes, and other threads that set
// their errors meanwhile must not wait for the user.
void KvError::Report(const CString& text) {
  if (Kv::isServerMode()) {
    AfxOutputDebugString(text);
    return;
  }
  AfxMessageBox(FormatErrHelp(text), MB_OK, 0);
}

void KvError::AddLog1Args(PCXSTR fmt, std::span<const afx::FormatArg> args) {
  KvErrorLock lock;
  CString message;
  afx::FormatTo(message, fmt, args);
  AppendLog(message);
}

void KvError::AddLog2(PCXSTR text) {
  KvErrorLock lock;
  AppendLog(CString(text));
}

// Caller holds the error lock.
void KvError::AppendLog(const CString& message) {
  if (m_strLog.IsEmpty()) {
    m_strLog.Format(_T("<%s>"), message);
  } else {
    m_strLog.AppendFormat(_T(",<%s>"), message);
  }
}

CString KvError::GetLog() const {
  KvErrorLock lock;
  return m_strLog;
}

void KvError::ClearLog() {
  KvErrorLock lock;
  m_strLog.Empty();
}
