// KvRunTime: the process-wide section timer.
#include "base/KvRunTime.h"

#include "base/KvDebug.h"
#include "base/KvRunTimeCounter.h"

#include "afx/core/afxstr.h"

#include <mutex>
#include <new>

namespace {

std::mutex& InstanceMutex() {
  static std::mutex* const mutex = new std::mutex;
  return *mutex;
}

KvRunTime*& Instance() {
  static KvRunTime* instance = nullptr;
  return instance;
}

}  // namespace

KvRunTime::KvRunTime() : m_pCounter(std::make_unique<KvRunTimeCounter>()) { m_pCounter->Open(); }

KvRunTime::~KvRunTime() = default;

KvRunTime* KvRunTime::getInstance() {
  std::lock_guard<std::mutex> lock(InstanceMutex());
  if (Instance() == nullptr) Instance() = new (std::nothrow) KvRunTime;
  return Instance();
}

void KvRunTime::destroyInstance() {
  KvRunTime* doomed = nullptr;
  {
    std::lock_guard<std::mutex> lock(InstanceMutex());
    doomed = Instance();
    Instance() = nullptr;
  }
  delete doomed;
}

void KvRunTime::ReInit() { m_pCounter->Restart(); }

void KvRunTime::OutTime(PCXSTR label) { m_pCounter->OutSection(label); }

CString KvRunTime::LocationLabel(const char* label, const char* sourcePath, int line) {
  CStringA text;
  text.Format("%s,(%s.%d)", label, KvDebug::ProcFilePath2(sourcePath), line);
  // Source paths and labels are ANSI text.
  return CString::FromAnsi(text.GetString(), text.GetLength());
}

void KvRunTime::OutTime(const char* label, const char* sourcePath, int line) {
  OutTime(LocationLabel(label, sourcePath, line));
}

void KvRunTime::OutAllTime(const char* label, const char* sourcePath, int line) {
  m_pCounter->OutTotal(LocationLabel(label, sourcePath, line));
}
