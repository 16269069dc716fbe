// The facade's web-module and browser members (members of Tarvo through this base): plug-in modules
// loaded by local name or fetched once from a web server into a cache folder and loaded there only
// after their code signature verified against the publishers the settings trust; browser mode with
// its own toolbar; opening a URL or file with the shell; closing the UI kit's popup menus.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

class COcxDlg;

class TARVO52_API TarvoWebModuleApi {
 public:
  //! A module text without "http://", "ftp://" or "https://" (any case) loads as a local module;
  //! otherwise the module is fetched (once per file name, build and tag), verified and loaded from
  //! the cache. True when it loaded.
  static bool LoadWebModule(CString module, CString tag);
  //! Loads the three outside plug-ins KvPublic, KvCADTools and Glossa from the control's folder;
  //! a missing one only fails to load.
  static void LoadKvCADModule();
  //! The document's browser-mode flag; 0 for a null control.
  static int IsBrowner(COcxDlg* control);
  //! On: the flag is set, every toolbar hidden and the browser toolbar of the resource folder shown;
  //! off: the flag cleared, every toolbar shown and the "浏览" toolbar hidden. 0 for a null control,
  //! else 1 (also when the browser toolbar does not load).
  static int SetBrowner(COcxDlg* control, int on);
  //! Opens the file or URL with the shell's "open" verb; true when the shell took it.
  static bool GotoURL(const wchar_t* file, int show, const wchar_t* parameters, const wchar_t* directory);
  //! Ends the tracking of every popup menu or bar of the UI kit on the calling thread.
  static void SendTrackLost(COcxDlg* control);
  //! The SHA-1 thumbprints (hexadecimal, separated by ";" or ",") of the publishers whose signed web
  //! modules load; none by default, so no web module loads until the host names its publishers.
  static void SetTrustedModulePublishers(CString thumbprints);
  static CString GetTrustedModulePublishers();
};
