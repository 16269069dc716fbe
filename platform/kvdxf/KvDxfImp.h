// KvDxfImp: the own DXF module's object, registered with the drawing library through IKvDxf::Init.
// It reads and writes DXF files through the DWG bridge: the kit's DXF reader and writer and the
// bridge's whole-database transfer (no parser of its own). Its read is the fallback for a DXF file
// the bridge's ordinary read refused: it reads in the kit's recovery mode, which passes over damage
// and repairs what the damage left dangling. Natively the library is static and the program calls
// KvDxfModule::Init; on Windows the DLL KvDxf52.dll exports "Init" and "Uninit".
#pragma once

#include "kvdxf/KvDxf52Export.h"

#include "drawing/database/KvFormatLibraries.h"

class KVDXF52_API KvDxfImp : public IKvDxf {
 public:
  //! The DXF version the module writes (AC1027, as the control's DXF saves).
  static constexpr KcDb::KcDbDwgVersion kDxfVersion = static_cast<KcDb::KcDbDwgVersion>(31);

  static KvDxfImp& instance();

  //! 3 without the bridge, for a file that is no DXF (a DWG, or not there) and when the read fails
  //! (the bridge's reason in the error object).
  Kcad::ErrorStatus readDxf(KcDbDatabase* database, const XCHAR* path) override;
  //! An ASCII DXF of kDxfVersion through the bridge's save; 3 without the bridge or on failure.
  Kcad::ErrorStatus writeDxf(KcDbDatabase* database, const XCHAR* path) override;
  Kcad::ErrorStatus reserved() override;
};

namespace KvDxfModule {
//! Registers the module's object; true.
KVDXF52_API bool Init();
KVDXF52_API void Uninit();
}  // namespace KvDxfModule
