// The format libraries that read and write drawing files are separate modules, loaded at run time
// from the folder of the base library: the DWG bridge (KvDwg52.dll), its two newer builds
// (KvDwgNew52.dll, "KvDwgNew52(202105).dll"), the container module (KvFile52.dll) and the own DXF
// module (KvDxf52.dll). Each module exports "Init", which registers the module's implementation
// object through the static Init of its interface class, and "Uninit", which takes it back.
//
// The wrappers (COdDbOpt, COdDbOptNew, COdDbOptNew2, CKvFileOpt) take the registered object when
// they are made and answer "not loaded" (status 3, false, null or the identity matrix) without one.
#pragma once

#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxcoll.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class CBitmap;
class KcDbDatabase;
class KcDbMText;
class KcGeMatrix3d;
class KcGeVector3d;
class KvOutTimeControl;
struct resbuf;

namespace Kcad {
//! What part of a drawing a format library reads; the value 2 also asks for small handles to be
//! renumbered after a DWG read.
using ReadContent = std::int32_t;
}  // namespace Kcad

namespace KcDb {
enum SaveType : std::int32_t;
using KcDbKvgVersion = std::int32_t;
}  // namespace KcDb

//! (key, value) texts of the custom summary information.
using KvSummaryPairs = std::vector<std::pair<CString, CString>>;
//! The further arguments of a PDF export.
struct KvPdfExportOptions {
  CString texts[5];
  double values[2] = {0.0, 0.0};
  bool flag = false;
  std::vector<CString> list;
  std::vector<std::pair<int, int>> pairs;
  std::map<CString, CString> map;
};

//! The operations the DWG bridges share after their read.
class KVARX52_API IOdbdCommon {
 public:
  virtual ~IOdbdCommon();
  //! 0 when `buffer` and `length` were produced; version 409 means the bridge's default.
  virtual Kcad::ErrorStatus saveToMemory(KcDbDatabase* database, std::uint8_t*& buffer, long& length, void* extra,
                                         const XCHAR* text, KcDb::KcDbDwgVersion version, KcDb::SaveType type) = 0;
  virtual Kcad::ErrorStatus saveToFile(KcDbDatabase* database, const XCHAR* path, void* extra, const XCHAR* text,
                                       KcDb::KcDbDwgVersion version, KcDb::SaveType type) = 0;
  virtual Kcad::ErrorStatus reserved() = 0;
  //! Releases an object the bridge handed out; null is ignored.
  virtual void releaseObject(void* object) = 0;
  virtual bool exportDwf(KcDbDatabase* database, const XCHAR* path) = 0;
  virtual bool importDwf(KcDbDatabase* database, const XCHAR* path, unsigned long* result) = 0;
  virtual bool exportPdf(KcDbDatabase* database, const XCHAR* path, const KvPdfExportOptions& options) = 0;
  virtual bool mtextTransformBy(KcDbMText* text, const KcGeMatrix3d& matrix) = 0;
  virtual void ocsToWcsMatrix(KcGeMatrix3d& matrix, const KcGeVector3d& normal) = 0;
  //! Fills the value of each pair it knows; false when it cannot read the file.
  virtual bool getCustomSummaryInfo(const XCHAR* path, KvSummaryPairs& pairs) = 0;
  virtual bool setCustomSummaryInfo(const XCHAR* path, const KvSummaryPairs& pairs) = 0;
  //! Kind 1: the area of the hatch given as `argument` into `out` (a double).
  virtual bool customCall(int kind, void* argument, void* out) = 0;
};

//! The DWG bridge.
class KVARX52_API IOdbd2 {
 public:
  virtual ~IOdbd2();
  //! A new bitmap of the file's thumbnail (the caller owns it), or null.
  virtual CBitmap* preview(const XCHAR* path) = 0;
  //! 0 read, 3 failed (the reason in the error object).
  virtual Kcad::ErrorStatus read(KcDbDatabase* database, const XCHAR* path, int shareMode, bool flag,
                                 const XCHAR* password, Kcad::ReadContent content, const std::uint8_t* data,
                                 long length, bool lastFlag, const XCHAR* text, KvOutTimeControl* timeOut) = 0;
  virtual IOdbdCommon* common() = 0;

  static void Init(IOdbd2* object);
  static void Uinit();
  static IOdbd2* registered();
  static bool AtuoLoadOdbd();
  static void UnLoadOdbd();
  static HMODULE s_hOdbdLib;
};

//! The newer DWG bridge: its read takes no time-out control.
class KVARX52_API IOdbdNew {
 public:
  virtual ~IOdbdNew();
  virtual CBitmap* preview(const XCHAR* path) = 0;
  virtual Kcad::ErrorStatus read(KcDbDatabase* database, const XCHAR* path, int shareMode, bool flag,
                                 const XCHAR* password, Kcad::ReadContent content, const std::uint8_t* data,
                                 long length, bool lastFlag, const XCHAR* text) = 0;
  virtual IOdbdCommon* common() = 0;

  static void Init(IOdbdNew* object);
  static void Uinit();
  static IOdbdNew* registered();
  static bool AtuoLoadOdbd();
  static void UnLoadOdbd();
  static HMODULE s_hOdbdNewLib;
};

//! The newest DWG bridge: its read takes a caller's context; it also imports PDF.
class KVARX52_API IOdbdNew2 {
 public:
  virtual ~IOdbdNew2();
  //! Releases the library's own state; called when the object is unregistered.
  virtual void releaseState() = 0;
  virtual CBitmap* preview(const XCHAR* path) = 0;
  virtual Kcad::ErrorStatus read(KcDbDatabase* database, const XCHAR* path, int shareMode, bool flag,
                                 const XCHAR* password, Kcad::ReadContent content, const std::uint8_t* data,
                                 long length, bool lastFlag, const XCHAR* text, void* context) = 0;
  virtual Kcad::ErrorStatus importPdf(KcDbDatabase* database, const XCHAR* path, int option) = 0;
  virtual bool pdfProperties(const XCHAR* path, int* value) = 0;
  virtual IOdbdCommon* common() = 0;

  static void Init(IOdbdNew2* object);
  static void Uinit();
  static IOdbdNew2* registered();
  static bool AtuoLoadOdbd();
  static void UnLoadOdbd();
  static HMODULE s_hOdbdNew2Lib;
};

//! The .kvg container module.
class KVARX52_API IKvFile {
 public:
  virtual ~IKvFile();
  virtual CBitmap* preview(const XCHAR* path) = 0;
  //! 0 for success. Without a database only checks that the whole file reads with this password
  //! (the database asks so before it gives up its drawing for the read).
  virtual Kcad::ErrorStatus read(KcDbDatabase* database, const XCHAR* path, const XCHAR* password,
                                 const std::uint8_t* data, long length) = 0;
  virtual Kcad::ErrorStatus save(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, int version,
                                 std::uint8_t** buffer, long* length, bool toMemory) = 0;
  virtual Kcad::ErrorStatus reserved() = 0;
  //! True when the file carries a password.
  virtual bool hasPassword(const XCHAR* path) = 0;

  static void Init(IKvFile* object);
  static void Uinit();
  static IKvFile* registered();
  static bool AtuoLoad();
  static void UnLoad();
  static HMODULE s_hKvFileLib;
};

//! The own DXF module.
class KVARX52_API IKvDxf {
 public:
  virtual ~IKvDxf();
  virtual Kcad::ErrorStatus readDxf(KcDbDatabase* database, const XCHAR* path) = 0;
  virtual Kcad::ErrorStatus writeDxf(KcDbDatabase* database, const XCHAR* path) = 0;
  virtual Kcad::ErrorStatus reserved() = 0;

  // The services the DXF module calls back (results 5100 success, -5001 failure).
  //! Variable `name` of `database` (null: the working one) into `result`, as Kv::kcedGetVar.
  static int GetSysVar(const XCHAR* name, resbuf* result, KcDbDatabase* database);
  //! Sets variable `name` of `database` from `value`, as Kv::kcedSetVar.
  static int SetSysVar(const XCHAR* name, const resbuf* value, KcDbDatabase* database);
  //! The names of every variable of the database's variable table (nothing without a table).
  static void GetAllSysVarName(CStringArray& names, KcDbDatabase* database);
  //! The value type of a group code, as Kv::DXFToType.
  static int DXFToType(int groupCode);

  static void Init(IKvDxf* object);
  static void Uinit();
  static IKvDxf* registered();
  static bool AtuoLoad();
  static void UnLoad();
  static HMODULE s_hKvDxfLib;
};

//! The DWG bridge as the drawing library calls it.
class KVARX52_API COdDbOpt {
 public:
  COdDbOpt();
  virtual ~COdDbOpt();
  bool isLoaded() const { return m_pOdbd != nullptr; }
  //! True when the wrapper holds a loaded bridge interface.
  bool IsValid() const { return isLoaded(); }

  //! 3 without bridge; otherwise the bridge's read inside the read guards, the error object cleared.
  Kcad::ErrorStatus readDwgFile(KcDbDatabase* database, const XCHAR* path, int shareMode, bool flag,
                                const XCHAR* password, Kcad::ReadContent content, const std::uint8_t* data, long length,
                                bool lastFlag, const XCHAR* text, KvOutTimeControl* timeOut);
  //! To memory when both out pointers are given, otherwise to the file.
  Kcad::ErrorStatus saveAs(KcDbDatabase* database, const XCHAR* path, void* extra, const XCHAR* text,
                           KcDb::KcDbDwgVersion version, KcDb::SaveType type, std::uint8_t** buffer = nullptr,
                           long* length = nullptr);
  //! 3 also when `ids` is given: saving a selection is not offered.
  Kcad::ErrorStatus saveAs(KcDbDatabase* database, const XCHAR* path, void* extra, const void* ids, const XCHAR* text,
                           KcDb::KcDbDwgVersion version, KcDb::SaveType type);
  CBitmap* GetPreviewBmp(const XCHAR* path);
  bool ExportDWF(KcDbDatabase* database, const XCHAR* path);
  bool ImportDWF(KcDbDatabase* database, const XCHAR* path, unsigned long* result);
  bool ExportPdf(KcDbDatabase* database, const XCHAR* path, const KvPdfExportOptions& options);
  //! The value of each pair the bridge answers replaces the pair's value; others stay.
  bool getCustomSummaryInfo(const XCHAR* path, KvSummaryPairs& pairs);
  bool setCustomSummaryInfo(const XCHAR* path, const KvSummaryPairs& pairs);
  bool MTextTransformBy(KcDbMText* text, const KcGeMatrix3d& matrix);
  KcGeMatrix3d GetOCSToWCSMatrix(const KcGeVector3d& normal);
  void ReleaseObject(void* object);
  bool customCall(int kind, void* argument, void* out);

 protected:
  explicit COdDbOpt(IOdbdCommon* common) : m_pCommon(common) {}
  IOdbdCommon* m_pCommon = nullptr;

 private:
  IOdbd2* m_pOdbd = nullptr;
};

//! The newer bridge, loaded on first use.
class KVARX52_API COdDbOptNew : public COdDbOpt {
 public:
  COdDbOptNew();
  ~COdDbOptNew() override;
  bool isLoaded() const { return m_pNew != nullptr; }
  bool IsValid() const { return isLoaded(); }
  Kcad::ErrorStatus readDwgFile(KcDbDatabase* database, const XCHAR* path, int shareMode, bool flag,
                                const XCHAR* password, Kcad::ReadContent content, const std::uint8_t* data, long length,
                                bool lastFlag, const XCHAR* text);
  CBitmap* GetPreviewBmp(const XCHAR* path);

 private:
  IOdbdNew* m_pNew = nullptr;
};

//! The newest bridge, loaded on first use; `context` goes with every read.
class KVARX52_API COdDbOptNew2 : public COdDbOpt {
 public:
  explicit COdDbOptNew2(void* context);
  ~COdDbOptNew2() override;
  bool isLoaded() const { return m_pNew2 != nullptr; }
  bool IsValid() const { return isLoaded(); }
  Kcad::ErrorStatus readDwgFile(KcDbDatabase* database, const XCHAR* path, int shareMode, bool flag,
                                const XCHAR* password, Kcad::ReadContent content, const std::uint8_t* data, long length,
                                bool lastFlag, const XCHAR* text);
  Kcad::ErrorStatus ImportPdf(KcDbDatabase* database, const XCHAR* path, int option);
  bool getPdfProperties(const XCHAR* path, int* value);
  CBitmap* GetPreviewBmp(const XCHAR* path);

 private:
  IOdbdNew2* m_pNew2 = nullptr;
  void* m_pContext = nullptr;
};

//! The container module as the drawing library calls it.
class KVARX52_API CKvFileOpt {
 public:
  CKvFileOpt();
  virtual ~CKvFileOpt();
  //! True when the container module's interface is loaded.
  bool IsValid() const { return m_pFile != nullptr; }
  //! 3268 without module (the error object says so); otherwise the module's result, a failure
  //! described in the error object.
  Kcad::ErrorStatus readFile(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, const std::uint8_t* data,
                             long length);
  Kcad::ErrorStatus saveAs(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, int version,
                           std::uint8_t** buffer, long* length, bool toMemory);
  bool IsHavePassword(const XCHAR* path);
  CBitmap* GetPreviewBmp(const XCHAR* path);

 private:
  IKvFile* m_pFile = nullptr;
};

namespace KvFormatLibraryFolder {
//! Tests: the format libraries are looked for in `folder` in place of the base library's folder, so
//! that stand-in modules need not take the real libraries' place; empty restores the base library's.
KVARX52_API void SetForTests(const CString& folder);
}  // namespace KvFormatLibraryFolder

namespace Kv {
//! True when `bytes` (more than 64 of them) begin with the UTF-16 text "Tarvo File" and its zero.
KVARX52_API bool IsKvgFile(const std::uint8_t* bytes, long length);
//! The same for the first 64 bytes of the file at `path`; false when it cannot be read.
KVARX52_API bool IsKvgFile(const CString& path);
}  // namespace Kv
