// The program drawing a kit copy was made from, for the export modules: the write driver fills a kit
// database from the program database before an export, and the bridge's exporters draw the program
// database's own graph units (the kernel's fonts, linetypes and fills) rather than the kit copy, which
// holds no glyphs. KvExportSource names the pair for the time of one export (UI thread only).
#pragma once

#include "dwgbridge/KvDwg52Export.h"

class KcDbDatabase;
class OdDbDatabase;

class KVDWG52_API KvExportSource {
 public:
  KvExportSource(const OdDbDatabase* kit, KcDbDatabase* program);
  ~KvExportSource();
  KvExportSource(const KvExportSource&) = delete;
  KvExportSource& operator=(const KvExportSource&) = delete;

  //! The program database of the export under way for `kit`; null when none is named.
  static KcDbDatabase* ProgramOf(const OdDbDatabase* kit);

 private:
  const OdDbDatabase* m_kit;
};
