// The DXF writer's BLOCKS section: each block record's block, entities and end marker.
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

// Writes each record of m_blocks as a BLOCK head, its entities and an ENDBLK, passing over ids
// that do not open as a block record. BLOCK and ENDBLK each take a handle from fresh() and name
// the record as their owner.
void Writer::writeBlocks() {
  section("BLOCKS");
  for (const OdDbObjectId& id : m_blocks) {
    OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject());
    if (!b) continue;
    const bool paper = isPaperBlock(*b);
    m_out.raw(0, "BLOCK");
    m_out.handle(5, fresh());
    m_out.handle(330, id);
    m_out.raw(100, "AcDbEntity");
    if (paper) m_out.integer(67, 1);
    m_out.raw(8, "0");
    m_out.raw(100, "AcDbBlockBegin");
    m_out.text(2, b->getName());
    int flags = 0;
    if (b->isAnonymous()) flags |= 1;
    if (b->hasAttributeDefinitions()) flags |= 2;
    if (b->isFromExternalReference()) flags |= 4;
    if (b->isFromOverlayReference()) flags |= 8;
    if (b->isUnloaded()) flags |= 32;
    m_out.integer(70, flags);
    m_out.point(10, b->origin());
    m_out.text(3, b->getName());
    m_out.text(1, b->pathName());
    if (!b->comments().isEmpty()) m_out.text(4, b->comments());
    // These two spaces get an empty block, because writeEntities puts their entities in ENTITIES
    // and they would otherwise appear twice under the same handles.
    if (id != m_modelSpace && id != m_paperSpace) {
      for (const OdDbObjectId& e : b->entityIds()) entity(e, paper);
    }
    m_out.raw(0, "ENDBLK");
    m_out.handle(5, fresh());
    m_out.handle(330, id);
    m_out.raw(100, "AcDbEntity");
    if (paper) m_out.integer(67, 1);
    m_out.raw(8, "0");
    m_out.raw(100, "AcDbBlockEnd");
  }
  endsec();
}

}  // namespace kitdxf::writing
