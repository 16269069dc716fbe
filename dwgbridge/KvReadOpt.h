// The read driver: opens a drawing file or memory image into a new kit database, carries it into the
// program database with the whole-database transfer and releases the kit database, on a worker when
// the caller asks for it. Also the bridge's small string holder KvString.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afx.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdString.h"

#include <cstdint>
#include <memory>

class KcDbDatabase;
class KcDbSymbolTableRecord;
class KvDocBase;
class KvOptDatabase;
class KvOutTimeControl;

//! A text carried between program texts and kit strings.
//! The read data of a DWF import, handed to the transfer as its extra read data (an ordinary read
//! passes none): the background colour the import reported.
class KVDWG52_API KvReadDwfData {
 public:
  explicit KvReadDwfData(std::uint32_t background) : m_background(background) {}
  virtual ~KvReadDwfData();
  std::uint32_t background() const { return m_background; }

 private:
  std::uint32_t m_background;
};

class KVDWG52_API KvString {
 public:
  explicit KvString(const XCHAR* text) : m_text(text ? text : u"") {}
  explicit KvString(const OdString& text) : m_text(text.c_str()) {}
  virtual ~KvString();
  const CString& text() const { return m_text; }
  OdString odString() const { return OdString(m_text.GetString()); }

 private:
  CString m_text;
};

//! The name an open program table record lends out, carried to a kit string. The text belongs to the
//! record: the holder is used only while the record is open and frees nothing.
class KVDWG52_API KvGetString {
 public:
  KvGetString() = default;
  //! Borrows the name of `record` (none when it has none).
  explicit KvGetString(const KcDbSymbolTableRecord& record);
  virtual ~KvGetString();
  //! The borrowed text, to be filled by a record's getName.
  const XCHAR*& text() { return m_pText; }
  OdString odString() const { return OdString(m_pText ? m_pText : u""); }

 private:
  const XCHAR* m_pText = nullptr;
};

//! The read job: the one reference to the kit database and the transfer made for it. Deleting the
//! job releases both.
class KVDWG52_API KvFastReadContent {
 public:
  KvFastReadContent(OdDbDatabasePtr kitDatabase, KcDbDatabase* database, KvDocBase* document, const CString& folder,
                    const XCHAR* downloadBase, KvOutTimeControl* timeOut);
  virtual ~KvFastReadContent();
  KvFastReadContent(const KvFastReadContent&) = delete;
  KvFastReadContent& operator=(const KvFastReadContent&) = delete;

  KvOptDatabase& transfer() { return *m_pTransfer; }
  //! Ends the job: on a release worker of the application when `content` has 0x20000 (the application
  //! joins its workers when the library ends), else at once.
  static void Release(std::unique_ptr<KvFastReadContent> job, std::int32_t content);

 private:
  OdDbDatabasePtr m_kitDatabase;
  std::unique_ptr<KvOptDatabase> m_pTransfer;
};

class KVDWG52_API KvReadOpt {
 public:
  KvReadOpt() = default;
  virtual ~KvReadOpt();

  //! Reads the drawing at `path` (or `image` of `length` bytes) into `database`. False with the reason
  //! in the error text.
  bool ReadDwg(KcDbDatabase* database, const XCHAR* path, int shareMode, bool allowCPConversion, const XCHAR* password,
               std::int32_t content, const std::uint8_t* image, long length, bool partialLoad,
               const XCHAR* downloadBase, KvOutTimeControl* timeOut);
  //! Imports a DWF file through the kit's importer and carries it into `database`; `background` (may
  //! be null) gets the file's background colour. Without an importer the import fails.
  bool ReadDwf(const XCHAR* path, KcDbDatabase* database, unsigned long* background);

  //! Slashes become backslashes; the folder is the text before the last backslash. False with
  //! "文件路径为空" or "文件%s不存在" in `error`.
  static bool CheckFilePath(CString& folder, CString& error, const CString& path);

  CString m_error;
};

//! The display document of `database` (its document's view document), none while a threaded task runs.
KVDWG52_API KvDocBase* KvProgressDocumentOf(KcDbDatabase* database);
