// Fuzz entry: DXF file bytes (ASCII or binary; the reader tells them apart by the binary sentinel), read
// once strictly and, when that refuses, once in recovery mode, without writing anything back (the round
// trip is DxfFuzz.cpp's), and their preview read on its own, which answers or refuses them. Either a read succeeds or
// it throws OdError, never a crash, a sanitizer report or another exception; a strict refusal is always the DXF
// sequence error. Every other input is read through a small window of blocks (64 bytes and up), so that
// values and damage fall on the blocks' edges. The multileaders and modeller entities of a drawing that read
// are exploded too, which reads the data they keep from the file: eOk or a refusal, never a crash.
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/dxf/DxfInput_p.h"
#include "kit/fuzz/KitReadFuzz_p.h"

#include <cstdint>
#include <cstdlib>

namespace {

//! True when the drawing read; false when the reader refused it. A strict refusal is always the DXF
//! sequence error (or a version the reader does not take), or for bytes read as DWG the DWG read error.
bool read(kitfuzz::Kit& kit, const uint8_t* data, size_t size, bool recover, OdDbDatabasePtr* db) {
  const bool dwg = kitfuzz::looksLikeDwg(data, size);
  return kitfuzz::readDrawing(
      kit, data, size, recover,
      [&](const OdError& error) {
        return recover || error.code() == eBadDxfSequence || error.code() == eNotImplementedYet ||
               (dwg && error.code() == eDwgObjectImproperlyRead);
      },
      db);
}

//! Explodes the model space's entities that draw from the data they keep from the file.
void explodeKeptData(const OdDbDatabasePtr& db) {
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject());
  if (!space) return;
  for (const OdDbObjectId& id : space->entityIds()) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    if (!entity || (OdDbMLeader::cast(entity).isNull() && OdDbAcisEntity::cast(entity).isNull())) continue;
    OdRxObjectPtrArray parts;
    try {
      entity->explode(parts);
    } catch (const OdError&) {
      // refused as damaged
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kitfuzz::Kit kit;
  if (size > 0xFFFFFFFFu) return 0;  // the memory stream counts in 32 bits
  odDxfSetReadWindowForTests(size % 2 ? 64 + size % 251 : 0);
  OdDbDatabasePtr db;
  if (!read(kit, data, size, false, &db)) read(kit, data, size, true, &db);
  if (db) explodeKeptData(db);
  kitfuzz::readPreview(data, size);
  return 0;
}
