// The batch PDF conversion behind Tarvo::MultiDwgConvertPdf: every drawing file ("*.dwg", any case) of
// a source folder printed to the PDF printer "Foxit PDF Printer", whose driver data in the registry is
// set for the time of the batch to save silently into a new temporary folder (files named after the
// job's document name, overwritten, not opened); afterwards the folder is copied into the target
// folder and removed, and the driver data that was there before is written back.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/export/CKvConvertPdfParam.h"

#include "afx/core/afxstr.h"

#include <filesystem>
#include <utility>
#include <vector>

class COcxDlg;

//! The four values of one key of the PDF printer's driver data.
struct KvPrinterDriverData {
  CString folder;
  bool overwrite = false;
  bool useDefFileName = false;
  bool openFile = false;

  bool operator==(const KvPrinterDriverData&) const = default;
};

//! The three registry keys of the driver data (under HKEY_LOCAL_MACHINE), by index 0 to 2; natively a
//! table in memory that tests fill.
namespace KvPrinterDriverRegistry {
//! False when the key cannot be opened; else the flags false first, then what the key holds.
TARVO52_API bool Read(int key, KvPrinterDriverData& data);
//! "Folder" first; the flags only when it was written. False when "Folder" was not written.
TARVO52_API bool Write(int key, const KvPrinterDriverData& data);
//! The key's path under HKEY_LOCAL_MACHINE.
TARVO52_API CString KeyPath(int key);
//! Natively: whether the key exists and whether it refuses writes (tests); nothing on Windows.
TARVO52_API void SetForTest(int key, bool exists, bool refusesWrites);
//! A hidden file (Windows: its attribute; natively a name beginning with a point).
TARVO52_API bool IsHidden(const std::filesystem::path& path);
}  // namespace KvPrinterDriverRegistry

class TARVO52_API TarvoConvertPdf {
 public:
  //! The PDF printer the batch prints to.
  static const XCHAR* const kPrinter;

  //! The whole batch; true when it ran to its end (single drawings may have failed), false when it
  //! stopped before the first drawing with the reason in Message().
  bool Run(const CString& source, const CString& target, CKvConvertPdfParam* param);
  //! Reads the three keys' records, then writes the batch's values; false with the message set.
  bool SetPrinterData(const CString& folder);
  //! Writes the saved records back; false when key 1 refused.
  bool RestorePrinterData();
  //! Prints the pages of the control's drawing on the PDF printer, in order; false at the first page
  //! that does not print.
  static bool PrintPages(COcxDlg* control, std::vector<CKvConvertPdfParam::stuParam>& pages);
  //! The drawing files of the folder (not hidden, not folders, extension "dwg" in any case): folder and
  //! file name, in the order of the file search.
  static std::vector<std::pair<CString, CString>> ListDrawingFiles(const CString& folder);
  //! A document name without the characters a file name cannot hold.
  static CString FileSafeName(const CString& name);

  const CString& Message() const { return m_message; }
  //! How long a drawing's PDF files may take to appear at a stable size (60 s; tests shorten it).
  static void SetPdfWait(int milliseconds);
  //! Writes back the driver data a batch that ended abruptly left in its recovery file; false when
  //! there is none (or it cannot be written back, the file then kept).
  static bool RestoreLeftRecovery();

 private:
  void SaveRecovery() const;
  static void ForgetRecovery();
  bool MakeTempFolder(CString& folder);
  void ConvertOne(int index, const CString& folder, const CString& file, const CString& temporary,
                  CKvConvertPdfParam& param);

  KvPrinterDriverData m_saved[3];
  CString m_message;
};
