// The per-process temporary folder of the test programs (described in ProcessTempFolder.h).
#include "tests/support/ProcessTempFolder.h"

#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <unistd.h>
#endif

namespace kvtest {

namespace {

// The process id comes first, then a dash and the digits of two random numbers run together:
// process 4711 drawing 12 and 345 gives "4711-12345".
std::string Tag() {
#if defined(_WIN32)
  const unsigned long pid = ::GetCurrentProcessId();
#else
  const unsigned long pid = static_cast<unsigned long>(::getpid());
#endif
  std::random_device random;
  return std::to_string(pid) + "-" + std::to_string(random()) + std::to_string(random());
}

#if defined(_WIN32)
// The variables GetTempPathW reads (TMP, then TEMP), and the one naming the folder a process made, for
// the processes it starts.
const wchar_t* const kNames[] = {L"TMP", L"TEMP", L"KV_TEST_PROCESS_TEMP"};

std::optional<std::wstring> Get(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value != nullptr ? std::optional<std::wstring>(value) : std::nullopt;
}

// The runtime's copy of the environment and the system's; no value removes the variable.
void Set(const wchar_t* name, const std::optional<std::wstring>& value) {
  ::SetEnvironmentVariableW(name, value ? value->c_str() : nullptr);
  _wputenv((std::wstring(name) + L"=" + value.value_or(std::wstring())).c_str());
}

// TMP and TEMP (0 and 1) end in a backslash; the last name holds the plain path, which a child
// tests with is_directory and takes as its own m_path.
std::wstring Spelling(const std::filesystem::path& folder, std::size_t which) {
  return which < 2 ? folder.wstring() + L"\\" : folder.wstring();
}
#else
const char* const kNames[] = {"TMPDIR", "KV_TEST_PROCESS_TEMP"};

std::optional<std::string> Get(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void Set(const char* name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

std::string Spelling(const std::filesystem::path& folder, std::size_t) { return folder.string(); }
#endif

// Index of KV_TEST_PROCESS_TEMP, 2 on Windows and 1 elsewhere, so that name must stay last in both
// lists.
constexpr std::size_t kOwner = std::size(kNames) - 1;

}  // namespace

ProcessTempFolder::ProcessTempFolder() {
  std::error_code error;
  // A variable naming a folder that no longer exists is passed over, and a new folder is made.
  if (const auto inherited = Get(kNames[kOwner]); inherited && std::filesystem::is_directory(*inherited, error)) {
    m_path = *inherited;
    return;
  }
  const std::filesystem::path given = std::filesystem::temp_directory_path(error);
  if (error) {
    return;
  }
  const std::filesystem::path folder = given / ("kvtest-" + Tag());
  // Also false without an error when the folder already exists, so a folder this process did not
  // make is never owned or removed.
  if (!std::filesystem::create_directories(folder, error)) {
    return;
  }
  m_path = folder;
  m_owned = true;
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    // Saved before Set overwrites it, at the same index as its name; an unset variable is kept as
    // nullopt.
    m_given.push_back(Get(kNames[i]));
    Set(kNames[i], Spelling(folder, i));
  }
}

ProcessTempFolder::~ProcessTempFolder() {
  // Without ownership m_given is empty, so the loop below must not run.
  if (!m_owned) {
    return;
  }
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    Set(kNames[i], m_given[i]);
  }
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(m_path, ignored);
}

}  // namespace kvtest
