// Sort tables: the draw order of a block as sort handles per entity.
#include "kit/OdDbSortentsTable.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"

#include <algorithm>
#include <unordered_set>

// Keeps a block's draw order as pairs of entity id and sort handle. m_entries holds the pairs and
// m_index maps an id to its position there, so the two must change together. drawOrder() sorts the
// block's entities by these handles. The three reordering methods take that order, have
// checkedSubset verify the caller's ids, build a new list and give both lists to reorder(), which
// rewrites the pairs. The block finds or creates its table in its extension dictionary.
KIT_DB_DEFINE_CREATE(OdDbSortentsTable, OdDbObject, u"SORTENTSTABLE")

namespace {

struct OdDbSortentsTableIdHash {
  std::size_t operator()(const OdDbObjectId& id) const noexcept {
    return std::hash<OdUInt64>()(id.getHandle().value());
  }
};

}  // namespace

OdDbSortentsTable::OdDbSortentsTable() = default;
OdDbSortentsTable::~OdDbSortentsTable() = default;

// Needed whenever m_entries is replaced as a whole, since the stored positions are then stale. If
// an id occurs twice, the later position wins.
void OdDbSortentsTable::reindex() {
  m_index.clear();
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    m_index[m_entries[i].first] = i;
  }
}

OdDbHandle OdDbSortentsTable::sortHandle(OdDbObjectId entityId) const {
  auto it = m_index.find(entityId);
  // An entity without an entry sorts by its own handle, so an empty table gives plain handle
  // order.
  return it == m_index.end() ? entityId.getHandle() : m_entries[it->second].second;
}

void OdDbSortentsTable::setSortHandle(OdDbObjectId entityId, const OdDbHandle& sortHandle) {
  auto it = m_index.find(entityId);
  if (it != m_index.end()) {
    m_entries[it->second].second = sortHandle;
    return;
  }
  // The size before the append is the position the new pair will get; after the append it would
  // point one past it.
  m_index.emplace(entityId, m_entries.size());
  m_entries.emplace_back(entityId, sortHandle);
}

std::vector<OdDbObjectId> OdDbSortentsTable::drawOrder(bool includeErased) const {
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_blockId.openObject(OdDb::kForRead, true));
  if (!block) {
    return ids;
  }
  std::vector<std::pair<OdUInt64, OdDbObjectId>> keyed;
  for (const OdDbObjectId& id : block->entityIds()) {
    if (includeErased || !id.isErased()) {
      keyed.emplace_back(sortHandle(id).value(), id);
    }
  }
  // Entities with handles 10, 11 and 12, the first with sort handle 20, come out as 11, 12, 10.
  // Stability keeps entities with equal sort handles in block order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  ids.reserve(keyed.size());
  for (const auto& item : keyed) {
    ids.push_back(item.second);
  }
  return ids;
}

void OdDbSortentsTable::getFullDrawOrder(OdDbObjectIdArray& ids, OdUInt8 honorSortentsMask) const {
  KIT_FAULT_POINT("OdDbSortentsTable::getFullDrawOrder");
  ids.clear();
  // A zero mask ignores the sort handles and gives the block's own order; every other mask value
  // gives the same sorted order.
  if (honorSortentsMask == 0) {
    if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_blockId.openObject())) {
      for (const OdDbObjectId& id : block->entityIds()) {
        if (!id.isErased()) {
          ids.append(id);
        }
      }
    }
    return;
  }
  for (const OdDbObjectId& id : drawOrder(false)) {
    ids.append(id);
  }
}

// newOrder must be a permutation of oldOrder, because handles[i] is read for each of its
// positions, and oldOrder must come from drawOrder() for the handles to ascend.
void OdDbSortentsTable::reorder(const std::vector<OdDbObjectId>& newOrder, const std::vector<OdDbObjectId>& oldOrder) {
  // The sort handles of the current order, ascending, are handed out along the new order; every live
  // entity gets an entry, so ties between equal handles cannot undo the order.
  std::vector<OdDbHandle> handles;
  handles.reserve(oldOrder.size());
  for (const OdDbObjectId& id : oldOrder) {
    handles.push_back(sortHandle(id));
  }
  std::vector<std::pair<OdDbObjectId, OdDbHandle>> entries;
  entries.reserve(newOrder.size());
  OdUInt64 previous = 0;
  for (std::size_t i = 0; i < newOrder.size(); ++i) {
    OdUInt64 value = handles[i].value();
    if (i > 0 && value <= previous) {
      // Handles 5, 5, 6 become 5, 6, 7: each raised value is compared with the one after it in
      // turn.
      value = previous + 1;  // equal handles in a file's table: keep the order strict
    }
    previous = value;
    entries.emplace_back(newOrder[i], OdDbHandle(value));
  }
  // Entries of erased entities are kept as they were.
  const std::unordered_map<OdDbObjectId, std::size_t, IdHash> ordered = [&] {
    std::unordered_map<OdDbObjectId, std::size_t, IdHash> map;
    for (std::size_t i = 0; i < newOrder.size(); ++i) {
      map.emplace(newOrder[i], i);
    }
    return map;
  }();
  for (const auto& entry : m_entries) {
    // Entities in newOrder already have their new pair. Copying the old one behind it would let
    // reindex() pick the old handle.
    if (!ordered.count(entry.first)) {
      entries.push_back(entry);
    }
  }
  m_entries = std::move(entries);
  reindex();
}

namespace {

using IdSet = std::unordered_set<OdDbObjectId, OdDbSortentsTableIdHash>;

// Returns the ids in the caller's order, and throws before the table has been touched.
std::vector<OdDbObjectId> checkedSubset(const std::vector<OdDbObjectId>& order, const OdDbObjectIdArray& ids) {
  IdSet live(order.begin(), order.end());
  IdSet seen;
  std::vector<OdDbObjectId> subset;
  for (const OdDbObjectId& id : ids) {
    if (!live.count(id)) {
      throw OdError(eInvalidInput, u"The draw order lists an entity that is not a live entity of the block");
    }
    if (!seen.insert(id).second) {
      throw OdError(eInvalidInput, u"The draw order lists an entity twice");
    }
    subset.push_back(id);
  }
  return subset;
}

}  // namespace

void OdDbSortentsTable::setRelativeDrawOrder(const OdDbObjectIdArray& ids) {
  KIT_FAULT_POINT("OdDbSortentsTable::setRelativeDrawOrder");
  const std::vector<OdDbObjectId> order = drawOrder(false);
  const std::vector<OdDbObjectId> subset = checkedSubset(order, ids);
  IdSet members(subset.begin(), subset.end());
  std::vector<OdDbObjectId> newOrder = order;
  std::size_t next = 0;
  for (OdDbObjectId& slot : newOrder) {
    if (members.count(slot)) {
      // Listed entities trade places among the slots they already hold. With the order A B C D and
      // the ids D, B the result is A D C B.
      slot = subset[next++];
    }
  }
  reorder(newOrder, order);
}

void OdDbSortentsTable::moveToTop(const OdDbObjectIdArray& ids) {
  const std::vector<OdDbObjectId> order = drawOrder(false);
  const std::vector<OdDbObjectId> subset = checkedSubset(order, ids);
  IdSet members(subset.begin(), subset.end());
  std::vector<OdDbObjectId> newOrder;
  for (const OdDbObjectId& id : order) {
    if (!members.count(id)) {
      newOrder.push_back(id);
    }
  }
  // The end of the list has the highest sort handles and is the top: A B C with the id A becomes B
  // C A.
  newOrder.insert(newOrder.end(), subset.begin(), subset.end());
  reorder(newOrder, order);
}

void OdDbSortentsTable::moveToBottom(const OdDbObjectIdArray& ids) {
  const std::vector<OdDbObjectId> order = drawOrder(false);
  const std::vector<OdDbObjectId> subset = checkedSubset(order, ids);
  IdSet members(subset.begin(), subset.end());
  // The listed ids come first, in the caller's order, and the others follow unchanged: A B C with
  // the id C becomes C A B.
  std::vector<OdDbObjectId> newOrder = subset;
  for (const OdDbObjectId& id : order) {
    if (!members.count(id)) {
      newOrder.push_back(id);
    }
  }
  reorder(newOrder, order);
}

// ---- the block's side ----

OdDbSortentsTablePtr OdDbBlockTableRecord::getSortentsTable(OdDb::OpenMode mode, bool createIfNotFound) {
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(extensionDictionary().openObject(OdDb::kForWrite));
  if (!dictionary) {
    if (!createIfNotFound) {
      return OdDbSortentsTablePtr();
    }
    createExtensionDictionary();
    dictionary = OdDbDictionary::cast(extensionDictionary().safeOpenObject(OdDb::kForWrite));
  }
  OdDbSortentsTablePtr table = OdDbSortentsTable::cast(dictionary->getAt(u"ACAD_SORTENTS", mode));
  if (!table && createIfNotFound) {
    table = OdDbSortentsTable::createObject();
    // drawOrder() starts from this id; without it a new table would find no block and return an
    // empty order.
    table->setBlockId(objectId());
    dictionary->setAt(u"ACAD_SORTENTS", table);
  }
  return table;
}
