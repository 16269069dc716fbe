// Icons of toolbar and menu rows on Windows: bitmaps from resource modules, from bitmap files beside
// the bar file (or in the search path) and from the web folder a bar file came from. A resource
// module is only ever looked for as a plain file name in the system's search path or the control's
// own folder, and is mapped as a resource-only image (no code of it runs); never from the bar file's
// folder (a downloaded file's folder is the temporary folder) and never through the system's search
// order.
#pragma once

#include "control/window/KvBarFiles.h"

#include "afx/win/afximagelist.h"

#include <map>
#include <memory>
#include <vector>

class CDownLoadToTempFile;

//! The folders a resource module may come from, in the order they are tried.
std::vector<CString> KvBarModuleFolders();
//! Maps the resource module `name` (plain file name, without "52") from the allowed folders; null
//! when it is not there or does not map.
HMODULE KvLoadBarModule(const CString& name);

class KvBarIconLoader {
 public:
  //! `toolBar`: the toolbar rules (large-icon names, bitmaps beside the file, a debug line for a
  //! failed web icon); otherwise the menu rules (bitmaps in the search path, nothing reported).
  KvBarIconLoader(const KvBarFileHeader& header, const CString& fileFolder, const CString& webFolder, bool toolBar,
                  bool largeIcons);
  //! Frees every module mapped and removes every downloaded icon file.
  ~KvBarIconLoader();
  KvBarIconLoader(const KvBarIconLoader&) = delete;
  KvBarIconLoader& operator=(const KvBarIconLoader&) = delete;

  //! The row's icon added to `images`; its index, or -1 for none.
  int Load(const CString& icon, const KvIconSource& source, CImageList& images);

 private:
  HMODULE CachedModule(const CString& name);
  CString BitmapFile(const KvIconSource& source);

  COLORREF m_transparent;
  CString m_headerName;
  HMODULE m_header = nullptr;
  CString m_fileFolder;
  CString m_webFolder;
  bool m_toolBar;
  bool m_largeIcons;
  std::map<CString, HMODULE> m_modules;
  std::vector<std::unique_ptr<CDownLoadToTempFile>> m_downloads;
};
