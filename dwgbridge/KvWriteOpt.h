// The write driver: builds a new kit database from the program database (summary information, time
// stamps, the program-to-kit transfer) and saves it to a file or a memory block.
#pragma once

#include "dwgbridge/KvDwg52Export.h"
#include "dwgbridge/KvExports.h"

#include "afx/core/afx.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbObjectId.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class KcDbDatabase;
class KvDocBase;

class KVDWG52_API KvWriteOpt {
 public:
  KvWriteOpt() = default;
  virtual ~KvWriteOpt();

  //! A new kit database with default contents in `kitDatabase`, filled from `database`. False with the
  //! reason in the error text; the kit database stays in the cell for the caller to release.
  bool ConvertToOd(KcDbDatabase* database, OdDbDatabasePtr& kitDatabase, KvDocBase* document, bool forDwf, bool forPdf);
  //! Builds the kit database and saves it into a malloc'ed block (`memory`, `size`), or to `path` when
  //! the outputs are missing. "文件路径为空" when there is neither.
  bool WriteMemory(const XCHAR* path, const XCHAR* password, int version, int saveType, void** memory, long* size,
                   KcDbDatabase* database);
  //! Builds the kit database and saves it to `path` (the file save of the bridge object).
  bool WriteFile(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, int version, int saveType);
  //! Builds the kit database for a DWF export and hands it to the DWF exporter.
  bool WriteDwf(KcDbDatabase* database, const XCHAR* path);
  //! Builds the kit database for a PDF export (drawing files also looked for beside the output and the
  //! drawing), gives its text styles fonts this machine has for the export and hands it to the PDF
  //! exporter. The search folders are empty afterwards.
  bool WritePdf(KcDbDatabase* database, const XCHAR* path, const CString texts[5], bool layouts,
                const std::vector<CString>* layoutNames, const std::vector<std::pair<int, int>>* pairs,
                const std::map<CString, CString>* settings, double paperWidth, double paperHeight);

  CString m_error;

 private:
  //! The program's preview as the kit database's thumbnail; true when there was one.
  static bool applyPreview(KcDbDatabase* database, OdDbDatabase* kitDatabase);
};

//! For the length of a PDF export, the text styles of a kit database use fonts this machine has: a
//! TrueType face that is not installed becomes "宋体"; a missing big font "hztxt.shx", a missing font
//! "txt.shx" (either with ".shx" appended when it has no extension). The end puts every changed name
//! back.
class KVDWG52_API KvPdfFontFix {
 public:
  explicit KvPdfFontFix(OdDbDatabase* database);
  virtual ~KvPdfFontFix();
  KvPdfFontFix(const KvPdfFontFix&) = delete;
  KvPdfFontFix& operator=(const KvPdfFontFix&) = delete;

 private:
  std::map<OdDbObjectId, CString> m_bigFonts;
  std::map<OdDbObjectId, CString> m_fonts;
  std::map<OdDbObjectId, CString> m_faces;
};

//! A font file name with ".shx" appended unless its last part after a dot is a non-empty extension
//! without a backslash ("a.b\\font" gets one; an empty name stays empty).
KVDWG52_API CString EnsureShxExtension(const CString& name);
//! The folder of `path` (slashes read as backslashes); false when it has none.
KVDWG52_API bool GetFolderOfPath(const CString& path, CString& folder);

//! The comment every written drawing carries.
KVDWG52_API CString KvCreatorNote();
