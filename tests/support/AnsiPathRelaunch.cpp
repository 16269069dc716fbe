// The relaunch of a test program through paths the system code page spells (see AnsiPathRelaunch.h).
#include "tests/support/AnsiPathRelaunch.h"

#if defined(_WIN32)
#  include <windows.h>

#  include <string>
#  include <vector>
#endif

namespace kvtest {

#if defined(_WIN32)

namespace {

// Set in the child: it never runs itself again, whatever path it is given.
constexpr const wchar_t* kRelaunched = L"KVTEST_RELAUNCHED";

std::wstring ModulePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::wstring();
    if (n < buffer.size()) return std::wstring(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

std::wstring WorkingFolder() {
  const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return std::wstring();
  std::wstring folder(n, L'\0');
  folder.resize(::GetCurrentDirectoryW(n, folder.data()));
  while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
  return folder;
}

std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD n = ::GetTempPathW(MAX_PATH + 1, buffer);
  return n == 0 || n > MAX_PATH ? std::wstring() : std::wstring(buffer, n);
}

// A folder of its own in the temporary folder holding the files of `folder` (hard links where the file
// system allows, else copies), removed again with them; empty when it cannot be made.
class FolderMirror {
 public:
  explicit FolderMirror(const std::wstring& folder) {
    const std::wstring temp = TempFolder();
    if (temp.empty() || !SpeltInAnsiCodePage(temp.c_str())) return;
    const std::wstring mirror = temp + L"kvtest-run-" + std::to_wstring(::GetCurrentProcessId());
    if (!::CreateDirectoryW(mirror.c_str(), nullptr)) return;
    m_path = mirror;
    WIN32_FIND_DATAW found;
    const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      const std::wstring from = folder + L"\\" + found.cFileName;
      const std::wstring to = mirror + L"\\" + found.cFileName;
      if (::CreateHardLinkW(to.c_str(), from.c_str(), nullptr) || ::CopyFileW(from.c_str(), to.c_str(), TRUE)) {
        m_files.push_back(to);
      }
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
  }
  ~FolderMirror() {
    for (const std::wstring& file : m_files) ::DeleteFileW(file.c_str());
    if (!m_path.empty()) ::RemoveDirectoryW(m_path.c_str());
  }
  FolderMirror(const FolderMirror&) = delete;
  FolderMirror& operator=(const FolderMirror&) = delete;
  const std::wstring& path() const { return m_path; }

 private:
  std::wstring m_path;
  std::vector<std::wstring> m_files;
};

int RunAndWait(const std::wstring& program, const std::wstring& folder) {
  std::wstring commandLine = ::GetCommandLineW();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
    return -1;
  }
  ::CloseHandle(process.hThread);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

}  // namespace

bool SpeltInAnsiCodePage(const wchar_t* path) {
  const int n = ::WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return false;
  std::string narrow(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, path, -1, narrow.data(), n, nullptr, nullptr);
  const int m = ::MultiByteToWideChar(CP_ACP, 0, narrow.c_str(), -1, nullptr, 0);
  if (m <= 0) return false;
  std::wstring back(static_cast<size_t>(m), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, narrow.c_str(), -1, back.data(), m);
  return back == std::wstring(path) + L'\0';
}

bool RelaunchUnderAnsiPath(int& exitCode) {
  if (::GetEnvironmentVariableW(kRelaunched, nullptr, 0) != 0) return false;
  const std::wstring program = ModulePath();
  const std::wstring folder = WorkingFolder();
  const size_t slash = program.find_last_of(L'\\');
  if (slash == std::wstring::npos || folder.empty()) return false;
  const bool programSpelt = SpeltInAnsiCodePage(program.c_str());
  const bool folderSpelt = SpeltInAnsiCodePage(folder.c_str());
  if (programSpelt && folderSpelt) return false;
  // The program runs from a mirror of its folder, so that the libraries beside it are found as before; a
  // working folder the code page cannot spell becomes the mirror too.
  const FolderMirror mirror(program.substr(0, slash));
  if (mirror.path().empty()) return false;  // nothing better: the death tests will say they cannot start
  const std::wstring runProgram = programSpelt ? program : mirror.path() + program.substr(slash);
  const std::wstring runFolder = folderSpelt ? folder : mirror.path();
  ::SetEnvironmentVariableW(kRelaunched, L"1");
  exitCode = RunAndWait(runProgram, runFolder);
  ::SetEnvironmentVariableW(kRelaunched, nullptr);
  return exitCode != -1;
}

#else

bool RelaunchUnderAnsiPath(int&) { return false; }
bool SpeltInAnsiCodePage(const wchar_t*) { return true; }

#endif

}  // namespace kvtest
