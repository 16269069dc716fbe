// The process's print settings: the current printer's blocks, the page margins kept in the host's
// profile, and what the last print used (origin, rotation, scale, copies), with the page-setup and
// printer-setup dialogs that change them.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/window/KvPrintJob.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <functional>

class CWnd;

class TARVO52_API CKvPrintData {
 public:
  CKvPrintData() = default;
  //! Frees both blocks.
  virtual ~CKvPrintData();
  CKvPrintData(const CKvPrintData&) = delete;
  CKvPrintData& operator=(const CKvPrintData&) = delete;

  //! The first time: reads the four margins from the profile (defaults 1800, 1440, 1800, 1440) and
  //! clears `correctMargin`.
  void LoadMargins();
  //! Writes the four margins of `g_kvPrintData` to the profile.
  static void SaveMargins();
  //! Frees both blocks and takes the system's default printer setup.
  bool GetDefaults();
  //! Fetches the defaults when there is no device mode; hands out the margins and both blocks (still
  //! owned here) and the device's page size in millimetres. False without both blocks.
  bool GetPageInfo(CRect& outMargins, HGLOBAL& devMode, HGLOBAL& devNames, int& width, int& height);
  //! The job of the current settings: page size and blocks, a new device context (the caller deletes
  //! it), the margins, origin, rotation, scale and copies. False without a printer.
  bool MakeJobParams(KvPrintJob& job);
  //! Writes the orientation (1 portrait, 2 landscape) into the device mode; true when it changed.
  bool SetOrientation(int orientation);
  //! The page-setup and printer-setup dialogs; a stale setup the dialog refuses is dropped and the
  //! dialog shown again on the system defaults. The dialog's result.
  INT_PTR DoPageSetup(CWnd* parent);
  INT_PTR DoPrintSetup(CWnd* parent);
  //! Drops both blocks (the dialogs' retry).
  void FreeBlocks();

  bool marginsLoaded = false;
  HGLOBAL hDevMode = nullptr;
  HGLOBAL hDevNames = nullptr;
  CRect margins;
  bool correctMargin = false;
  double originX = 0, originY = 0, rotation = 0, scale = 1;
  int copies = 1;
};

TARVO52_API extern CKvPrintData g_kvPrintData;

namespace KvPrintSetup {
//! The common dialogs' extended errors after which a dialog is shown again on the defaults.
TARVO52_API bool IsRetryError(DWORD error);
//! Runs `run` (which answers the dialog's result and its extended error) until it ends with OK or
//! Cancel; after a retry error `drop` takes the stale blocks and the dialog runs again, once for each
//! time there were blocks to drop (without blocks the error stands). The last result.
TARVO52_API INT_PTR RunWithRetry(const std::function<INT_PTR(DWORD& error)>& run, const std::function<bool()>& drop);
}  // namespace KvPrintSetup
