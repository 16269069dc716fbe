// OdDbSortentsTable: the draw order of a block's entities, kept as sort handles in the block's
// extension dictionary under "ACAD_SORTENTS". An entity without an entry draws at its own handle.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbObject.h"

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

class KVKITDB_API OdDbSortentsTable : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbSortentsTable)
  KIT_RX_DECLARE_CREATE(OdDbSortentsTable)

 public:
  ~OdDbSortentsTable() override;

  OdDbObjectId blockId() const noexcept { return m_blockId; }
  void setBlockId(OdDbObjectId id) noexcept { m_blockId = id; }

  //! Every live entity of the block in drawing order: by sort handle, ties by entity order. A mask of 0
  //! (draw order not honoured) gives the entity order.
  void getFullDrawOrder(OdDbObjectIdArray& ids, OdUInt8 honorSortentsMask = 0xFF) const;
  //! The given entities take the positions that the same set holds in the current full order, in the
  //! given order; the others keep theirs. Refuses (eInvalidInput, nothing changed) an id that is not a
  //! live entity of the block, or one given twice.
  void setRelativeDrawOrder(const OdDbObjectIdArray& ids);
  //! The given entities move, in the given order, behind (top) or before (bottom) all others.
  void moveToTop(const OdDbObjectIdArray& ids);
  void moveToBottom(const OdDbObjectIdArray& ids);

  //! The sort handle of an entity (its own handle when it has no entry).
  OdDbHandle sortHandle(OdDbObjectId entityId) const;
  //! For readers: sets an entry as stored.
  void setSortHandle(OdDbObjectId entityId, const OdDbHandle& sortHandle);
  //! The entries (entity, sort handle) in the order they were set, for writers and dumps.
  const std::vector<std::pair<OdDbObjectId, OdDbHandle>>& entries() const noexcept { return m_entries; }

  //! All entities of the block (erased ones too when asked) in drawing order.
  std::vector<OdDbObjectId> drawOrder(bool includeErased) const;

 protected:
  OdDbSortentsTable();

 private:
  void reorder(const std::vector<OdDbObjectId>& newOrder, const std::vector<OdDbObjectId>& oldOrder);

  struct IdHash {
    std::size_t operator()(const OdDbObjectId& id) const noexcept {
      return std::hash<OdUInt64>()(id.getHandle().value());
    }
  };
  void reindex();

  OdDbObjectId m_blockId;
  std::vector<std::pair<OdDbObjectId, OdDbHandle>> m_entries;
  std::unordered_map<OdDbObjectId, std::size_t, IdHash> m_index;  //!< entity → position in m_entries
};

using OdDbSortentsTablePtr = OdSmartPtr<OdDbSortentsTable>;
