// The files the installer carries and where it writes them: one row per file, in the order of the
// installation, each naming its resource (type "INSTALLDATA"), the file's name and the sub-folder of
// the root ("" for the root itself).
#pragma once

#include <cstddef>

namespace TarvoXInstall {

struct InstallRow {
  int resource;
  const char* file;
  const char* folder;
  //! False for a module outside this system: the library carries no resource for it.
  bool carried = true;
};

//! The root folder under the Windows directory.
inline constexpr const char* kRootFolder = "Tarvo52.11.0.0.2";

//! The rows in installation order: the root's first, then the shape-font sub-folders', then "Blk"'s.
const InstallRow* installRows(std::size_t& count);

//! The shape fonts copied from the root into "Shx".
const char* const* copiedFonts(std::size_t& count);

}  // namespace TarvoXInstall
