// The kernel log: one line per call, appended to a dated file, only while enabled. Writing never
// fails loudly: a log that cannot be written is skipped.
#include "kernel/core/KvKernelKv.h"

#include "kernel/core/KvKernelPlatform_p.h"
#include "kernel/core/KvKernelState_p.h"

#include "afx/core/afxfile.h"

#include <chrono>
#include <cstdio>
#include <ctime>

using kvkernel::State;

namespace {

// Fills a caller-owned std::tm rather than the buffer std::localtime shares between calls. The two
// platform functions take their arguments in opposite order, hence the two branches.
std::tm LocalTime(std::time_t t) {
  std::tm out{};
#if defined(_WIN32)
  localtime_s(&out, &t);
#else
  localtime_r(&t, &out);
#endif
  return out;
}

// The folder is kept as 8-bit text and decoded on each call, so the code page in force at that
// moment decides the path.
CString LogFolder() {
  if (!State().logFolder.empty()) {
    return CString::FromAnsi(State().logFolder.c_str(), -1, Kv::SystemCodePage());
  }
  return kvkernel::platform::TempFolder() + u"\\TarvoLog";
}

// A null or empty name falls back to the stored base name. tm_year counts from 1900 and tm_mon
// from 0, so 126, 0 and 5 give "_20260105.log".
CString LogFile(const char* name, const std::tm& now) {
  const std::string base = (name != nullptr && name[0] != 0) ? std::string(name) : State().logName;
  char date[32];
  std::snprintf(date, sizeof date, "_%04d%02d%02d.log", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
  return LogFolder() + u'\\' + CString::FromAnsi(base.c_str(), -1, Kv::SystemCodePage()) + CString::FromAnsi(date);
}

}  // namespace

namespace Kv {

void InitLogNew() { kvkernel::platform::CreateFolder(LogFolder()); }

void EnableLogNew(bool on) { State().logEnabled = on; }

bool isEnableLogNew() { return State().logEnabled; }

// An empty argument leaves its own setting alone, so either one can be changed by itself.
void SetLogPathNew(std::string folder, std::string name) {
  if (!folder.empty()) {
    State().logFolder = std::move(folder);
  }
  if (!name.empty()) {
    State().logName = std::move(name);
  }
}

CString GetLogFileNew(const char* name) { return LogFile(name, LocalTime(std::time(nullptr))); }

void WriteLogNew(std::string text, const char* name) {
  if (!State().logEnabled) {
    return;
  }
  const auto clock = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(clock);
  // Keeps only the part below one second: 1234567 ms gives 567.
  const long long millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(clock.time_since_epoch()).count() % 1000;
  // The file's date and the line's stamp come from this one reading, so a line written around
  // midnight lands in the file of the day it shows.
  const std::tm now = LocalTime(seconds);

  // Done for each line, so logging works without InitLogNew and after the folder has been deleted.
  kvkernel::platform::CreateFolder(LogFolder());
  FILE* file = afx::wfopen(LogFile(name, now), "ab");
  if (file == nullptr) {
    return;
  }
  std::fprintf(file, "[%04d-%02d-%02d %02d:%02d:%02d.%03d][%u:%u] ", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
               now.tm_hour, now.tm_min, now.tm_sec, static_cast<int>(millis),
               static_cast<unsigned>(kvkernel::platform::ProcessId()),
               static_cast<unsigned>(kvkernel::platform::ThreadId()));
  // Written by length and not as a format, so percent signs and zero bytes in the text come
  // through unchanged.
  std::fwrite(text.data(), 1, text.size(), file);
  std::fputc('\n', file);
  std::fclose(file);
}

}  // namespace Kv
