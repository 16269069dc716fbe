// The selected printer: a printer name and a paper name turned into the printer's device-mode and
// device-names blocks; the default printer, the printer's papers, printer device contexts and the
// list of installed printers.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxcoll.h"

#include <optional>

class TARVO52_API CKvPrintObject {
 public:
  CKvPrintObject() = default;
  //! Frees the blocks it owns.
  virtual ~CKvPrintObject();
  CKvPrintObject(const CKvPrintObject&) = delete;
  CKvPrintObject& operator=(const CKvPrintObject&) = delete;

  //! Frees owned blocks and resets the object, then selects the named printer, or with an empty
  //! name the system default through the print data (then `systemDefault` is 1). 1 on success, 0
  //! with the error text set.
  int SelectPrinter(const CString& name);
  //! Builds the blocks of the named printer (empty: the default printer) into `target`, owned.
  static int OpenNamedPrinter(const CString& name, CKvPrintObject& target);
  //! Borrows the print data's blocks of the system default printer.
  int UseSystemDefault();
  //! Writes paper (when the printer has a paper of exactly that name) and orientation (1 portrait, 2
  //! landscape) into the device mode; with the system default printer the paper changes only when
  //! forced. 1 when the device mode was written and the driver accepted it.
  int SetPaperAndOrientation(const CString& paperName, int orientation, bool force);

  //! Hands the blocks over: the object forgets them (the caller owns what the object owned).
  void Release();

  HGLOBAL hDevMode = nullptr;
  HGLOBAL hDevNames = nullptr;
  int ownsBlocks = 1;
  CString printerName;
  int systemDefault = 0;

 private:
  void Reset();
};

namespace Kv {
//! The default printer's name into `buffer` of `size` characters; `size` becomes the name's length
//! + 1. False when there is none or it does not fit.
TARVO52_API bool GetDefaultPrinterName(XCHAR* buffer, unsigned long& size);
//! The printer's paper code of the paper named exactly `paperName`; -1 when it has none.
TARVO52_API int FindPaperCode(const CString& device, const CString& port, const CString& paperName);
//! A device context of the printer of the blocks; null without device names or when none can be
//! made.
TARVO52_API HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode);
//! Unlocks the block as often as it is locked and frees it; nothing for null.
TARVO52_API void FreePrinterBlock(HGLOBAL block);
//! Appends the names of the local and connected printers; false when they cannot be listed.
TARVO52_API bool EnumPrinterNames(CStringArray& names);
//! The device-names block of a printer: the offsets 4, driver + 5 and driver + device + 6 (in
//! characters), not the default printer, then the three names with their zeros. Null on failure.
TARVO52_API HGLOBAL MakeDevNames(const CString& driver, const CString& device, const CString& port);
}  // namespace Kv
