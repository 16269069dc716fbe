// CObjectPropertyManager: turns the selected entity ids into the grouped property rows the palette
// shows. Every entity that opens for read gives one row per entry of its provider's map chain; the
// rows are then taken depth by depth from the common entity rows towards the most derived class, and
// the walk stops at the first depth where the selection holds rows of more than one class. Within a
// group the rows are put in ascending key order and the rows of one key of several entities are
// merged into one multi-entity row. The manager also counts the selected entities by class, and can
// build for the entities of exactly one class.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"

#include <cstdint>
#include <map>
#include <vector>

class CObjectPropertyData;
class KcRxClass;
struct ObjectPropertyMap;

class CObjectPropertyManager {
 public:
  CObjectPropertyManager() = default;
  virtual ~CObjectPropertyManager();
  CObjectPropertyManager(const CObjectPropertyManager&) = delete;
  CObjectPropertyManager& operator=(const CObjectPropertyManager&) = delete;

  //! Replaces the content with the rows of `ids` (only entities of exactly `filter` when it is not
  //! null); true when at least one group was made.
  bool buildFromSelection(const KcArray<KcDbObjectId>& ids, KcRxClass* filter);
  //! Deletes every row and empties the maps.
  void clear();

  //! Group index to group text.
  std::map<std::int32_t, CString> groupNames;
  //! Group index to its rows in display order (owned).
  std::map<std::int32_t, std::vector<CObjectPropertyData*>> groups;
  //! Class depth to the first group made at that depth.
  std::map<std::int32_t, std::int32_t> depthGroups;
  //! Class of a selected entity to the number of selected entities of exactly that class.
  std::map<KcRxClass*, std::int32_t> classCounts;

 private:
  void collectRows(const KcArray<KcDbObjectId>& ids, KcRxClass* filter, std::vector<CObjectPropertyData*>& rows);
  void addEntityRows(const KcDbObjectId& id, KcRxClass* filter, std::map<CString, std::int32_t>& indices,
                     std::vector<CObjectPropertyData*>& rows);
  void addMapLevelRows(const ObjectPropertyMap& level, const KcDbObjectId& id, void* provider,
                       std::map<CString, std::int32_t>& indices, std::vector<CObjectPropertyData*>& rows);
  void placeRows(std::vector<CObjectPropertyData*>& rows);
  static void mergeGroupRows(std::vector<CObjectPropertyData*>& rows);
};

//! The number of parent steps from `cls` up to the entity class (the steps taken when the walk runs
//! out of parents first).
std::int32_t propertyClassDepth(const KcRxClass* cls);
