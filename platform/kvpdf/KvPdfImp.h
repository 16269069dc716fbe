// KvPdfImp: the object of the module the drawing library loads as "KvDwgNew52(202105).dll" and
// reaches through IOdbdNew2. It imports one page of a PDF file into a database (importPdf) and counts
// a file's pages (pdfProperties); every other operation is the DWG bridge's (IOdbd2), which it forwards
// to, the context of its read passed over. Natively the library is static and the program calls
// KvPdfModule::Init; on Windows the DLL exports "Init" and "Uninit".
#pragma once

#include "kvpdf/KvPdf52Export.h"

#include "drawing/database/KvFormatLibraries.h"

class KVPDF52_API KvPdfImp : public IOdbdNew2 {
 public:
  static KvPdfImp& instance();

  void releaseState() override;
  CBitmap* preview(const XCHAR* path) override;
  Kcad::ErrorStatus read(KcDbDatabase* database, const XCHAR* path, int shareMode, bool flag, const XCHAR* password,
                         Kcad::ReadContent content, const std::uint8_t* data, long length, bool lastFlag,
                         const XCHAR* text, void* context) override;
  //! Imports the page `option` names (1 the first; 0 and below the first too) into the model space of
  //! `database`; without a database only checks that the page reads. 0 done, 3 failed with the reason
  //! in the error object (the database keeps what it had when the file did not read).
  Kcad::ErrorStatus importPdf(KcDbDatabase* database, const XCHAR* path, int option) override;
  //! The page count of the file into `value`; false when the file does not read.
  bool pdfProperties(const XCHAR* path, int* value) override;
  IOdbdCommon* common() override;
};

namespace KvPdfModule {
//! Registers the module's object; true.
KVPDF52_API bool Init();
KVPDF52_API void Uninit();
}  // namespace KvPdfModule
