// KvFileImp: the .kvg module's object, registered with the drawing library through IKvFile::Init.
// Natively the library is static and the program calls KvFileModule::Init itself; on Windows the
// DLL KvFile52.dll exports "Init" and "Uninit", which the drawing library calls when it loads it.
#pragma once

#include "kvfile/KvFile52Export.h"

#include "kvfile/KvgFormat.h"

#include "drawing/database/KvFormatLibraries.h"

class KVFILE52_API KvFileImp : public IKvFile {
 public:
  static KvFileImp& instance();

  //! The picture stored with the drawing (Windows; natively null: there are no bitmaps).
  CBitmap* preview(const XCHAR* path) override;
  //! Reads the file at `path` or the `length` bytes at `data`. Without a database it only checks
  //! that the file reads whole with this password (the database's entry point asks first, so that
  //! a bad file leaves the open drawing as it is).
  Kcad::ErrorStatus read(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, const std::uint8_t* data,
                         long length) override;
  //! Saves to `path` through a temporary file, or with `toMemory` into a new block (malloc) in
  //! `*buffer` of `*length` bytes. Every version is saved as version 1, the one this module writes.
  Kcad::ErrorStatus save(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, int version,
                         std::uint8_t** buffer, long* length, bool toMemory) override;
  Kcad::ErrorStatus reserved() override;
  bool hasPassword(const XCHAR* path) override;

 private:
  //! The drawing the last check read, kept with the file's bytes and the password it was read
  //! with, so that the read which follows a check unpacks the file only once when nothing changed.
  struct Checked {
    KvgBuffer bytes;
    std::u16string password;
    Kvg::Drawing drawing;
  };
  Kvg::Result readDrawing(const XCHAR* path, const XCHAR* password, const std::uint8_t* data, long length,
                          Kvg::Drawing& drawing, KvgBuffer& bytes);
  Checked m_checked;
};

namespace KvFileModule {
//! Registers the module's object; true.
KVFILE52_API bool Init();
KVFILE52_API void Uninit();
}  // namespace KvFileModule
