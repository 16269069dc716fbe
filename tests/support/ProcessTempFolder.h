// Every test program keeps its temporary files in a folder of its own: the temporary folder it was
// given (TMPDIR, or TMP and TEMP on Windows) is replaced for the process by a new folder inside it,
// named with the process id and a random number, and that folder goes with everything in it when the
// program ends. Fixed file names in the temporary folder are then unique per process, so two runs side
// by side (of one checkout or of two, natively or each under its own Wine) never meet.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kvtest {

class ProcessTempFolder {
 public:
  //! Makes the folder and points the process's temporary folder at it. A process that finds the
  //! folder of its parent already set (a death test's child) keeps that one and leaves it to the
  //! parent.
  ProcessTempFolder();
  //! Puts the variables back as they were given and removes the folder this process made.
  ~ProcessTempFolder();
  ProcessTempFolder(const ProcessTempFolder&) = delete;
  ProcessTempFolder& operator=(const ProcessTempFolder&) = delete;

  //! The process's temporary folder; empty when none could be made (the given one stays).
  const std::filesystem::path& path() const { return m_path; }

 private:
#if defined(_WIN32)
  using Value = std::optional<std::wstring>;
#else
  using Value = std::optional<std::string>;
#endif
  std::filesystem::path m_path;
  bool m_owned = false;
  std::vector<Value> m_given;
};

}  // namespace kvtest
