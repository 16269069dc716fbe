// The DXF reader's BLOCKS section: block records' blocks with their entities and end markers.
#include "kit/dxf/DxfReader_p.h"

namespace kitdxf::reading {

void Reader::readBlocks() {
  m_sawSection = true;
  // The block table must exist before any block is read, because readBlock adds records to it and
  // stray entities go to model space. A file may reach this section without having made one.
  if (m_db->getBlockTableId().isNull()) ensureStandardObjects();
  Group g;
  while (nextObject(g)) {
    if (g.text == "ENDSEC") return;
    if (sectionEnded(g)) return;
    if (g.text != "BLOCK") {
      if (!m_recover) bad(g, "BLOCK expected");
      recovering(g, [&] {
        readEntity(g.text, m_db->getModelSpaceId());
      });  // a block's content without its BLOCK: kept in model space
      continue;
    }
    recovering(g, [&] { readBlock(); });
  }
}

// Reads the BLOCK header first, then finds or makes the record, sets its properties and last reads
// entities into it until ENDBLK.
void Reader::readBlock() {
  Common c;
  OdString name;
  OdString name3;
  int flags = 0;
  OdGePoint3d base;
  OdString path;
  OdString description;
  readObject(c, true, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 2:
        name = str(g);
        return true;
      case 3:
        name3 = str(g);
        return true;
      case 70:
        flags = static_cast<int>(parseInt(g));
        return true;
      case 10:
        base = point(g);
        return true;
      case 1:
        path = str(g);
        return true;
      case 4:
        description = str(g);
        return true;
      default:
        // Any other group counts as taken and is dropped, since no raw list is passed to keep it.
        return true;
    }
  });
  if (name.isEmpty()) name = name3;
  // R12 writers name the layout blocks "$MODEL_SPACE" and "$PAPER_SPACE".
  if (upper(name) == u"$MODEL_SPACE") name = u"*Model_Space";
  if (upper(name) == u"$PAPER_SPACE") name = u"*Paper_Space";
  OdDbBlockTableRecordPtr block;
  const std::u16string key = upper(name);
  auto it = m_blocksByName.find(key);
  // The owner handle goes before the name, so a block whose name differs from its record's still
  // reaches that record. If the handle gives no block record, the cast is null and the name is
  // tried.
  if (c.owner) {
    block = OdDbBlockTableRecord::cast(idOf(c.owner).openObject(OdDb::kForWrite));
  }
  if (!block && it != m_blocksByName.end()) {
    block = OdDbBlockTableRecord::cast(it->second.openObject(OdDb::kForWrite));
  }
  if (!block) {
    // No record (R12, or a damaged file): made from the block.
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(m_db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    block = OdDbBlockTableRecord::createObject();
    Common none;
    addRecord(blocks.get(), block.get(), none, name);
    // Registered under the upper-case key, so a later BLOCK of the same name and the inserts
    // waiting in m_insertRefs find this record.
    m_blocksByName[key] = block->objectId();
    if (key == u"*MODEL_SPACE") m_db->setStandardObjectId(OdDbDatabase::kModelSpace, block->objectId());
    if (key == u"*PAPER_SPACE") m_db->setStandardObjectId(OdDbDatabase::kPaperSpace, block->objectId());
  }
  block->setOrigin(base);
  block->setPathName(path);
  block->setComments(description);
  block->setHasAttributeDefinitions(flags & 2);
  // Bit 8 counts only together with bit 4: flags 12 gives an external reference with the second
  // argument true, flags 4 with it false, and flags 8 alone changes nothing here.
  if (flags & 4) block->setIsFromExternalReference(true, flags & 8);
  if (flags & 32) block->setIsUnloaded(true);
  // The entities up to ENDBLK.
  Group g;
  while (nextObject(g)) {
    if (g.text == "ENDBLK") {
      Common end;
      readObject(end, true, [](const Group&, std::string_view) { return true; });
      return;
    }
    if (g.text == "ENDSEC" || g.text == "BLOCK" || g.text == "SECTION" || g.text == "EOF") {
      if (!m_recover) bad(g, "Missing ENDBLK");
      // The group goes back so that readBlocks sees it again: ENDSEC then ends the section and
      // BLOCK starts the next block.
      m_tok.pushBack();  // the block ends here
      return;
    }
    // With a block id given, placeEntity appends to this record and ignores the entity's
    // paper-space flag.
    const OdDbObjectId blockId = block->objectId();
    recovering(g, [&] { readEntity(g.text, blockId); });
  }
}

}  // namespace kitdxf::reading
