// KvCompare: compares the drawing of one control (the first drawing) with the drawing of another (the
// second). Every visible entity of the first drawing is looked for near its place in the second; an
// entity without an identical counterpart is recorded with a marker position and the kind of its
// difference, found by looking its handle up in the second drawing. DrawFlag then puts a flag
// (KvCompareFlagEntity with a marker block from the "blk" folder beside the libraries) next to each
// recorded entity of the first drawing.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <map>
#include <vector>

class COcxDlg;
class KcDbEntity;

//! What differs. Only kGeometry, kColor, kLinetype, kLayer, kErased, kTextContent and kTextStyle are
//! ever recorded; the others are steps of the search.
enum KvCompareDiffKind : std::int32_t {
  kSame = 0,
  kUndecided = 1,
  kGeometry = 2,
  kColor = 3,
  kLinetype = 4,
  kNotCompared = 5,
  kNoExtents = 6,
  kNoCounterpart = 7,
  kLayer = 8,
  kErased = 9,
  kTextContent = 10,
  kTextStyle = 11,
};

//! Where a difference's flag goes (world coordinates of the first drawing) and its kind.
struct KvCompareDiff {
  KcGePoint3d position;
  std::int32_t kind = kUndecided;
};

//! The results of one comparison.
class TARVO52_API KvCompareData {
 public:
  virtual ~KvCompareData() = default;

  //! Ids of the first drawing's differing entities in the order found.
  std::vector<KcDbObjectId> differentIds;
  //! One record per id; a second record for an id is ignored.
  std::map<KcDbObjectId, KvCompareDiff> diffs;
  //! The first drawing's control (not owned); null until a comparison got past its first check.
  COcxDlg* firstControl = nullptr;
  //! First-drawing to second-drawing coordinates (not owned), read only during Do.
  const KcGeMatrix3d* transform = nullptr;
};

class TARVO52_API KvCompare {
 public:
  KvCompare();
  virtual ~KvCompare();
  //! Copies own their results: a copy never shares its source's store.
  KvCompare(const KvCompare& other);
  KvCompare& operator=(const KvCompare& other);

  //! Compares the first control's drawing (all of it with a null area or fewer than two points, a
  //! crossing window with two, a crossing polygon with more) with the second's, entities and
  //! candidates both passing `filter`; `transform` (may be null) maps first-drawing coordinates to
  //! second-drawing ones. Replaces every earlier result. False when the two controls are the same or
  //! the second is null; otherwise true, also when nothing was selected or nothing differs.
  bool Do(COcxDlg* first, COcxDlg* second, KcArray<KcGePoint3d>* area, resbuf* filter, KcGeMatrix3d* transform);

  const std::vector<KcDbObjectId>& GetCurveIdsOfTheDifferent() const;
  //! The flag position of the id's record; the origin without one.
  KcGePoint3d GetPos(KcDbObjectId id) const;
  //! True when the second drawing has no entity of the class under the id's handle.
  bool IsErase(KcDbObjectId id) const;
  //! Flags every record (at most 101) in the first drawing after removing its earlier flags. `size`
  //! is the flag's scale in screen pixels (below 0.0001: from the drawing's extents); `added` chooses
  //! the "added" marker for erased records, else the "erased" one.
  void DrawFlag(double size, bool added);

  //! The results of the last comparison (for readers beside the queries).
  const KvCompareData& Data() const { return *m_pData; }

 private:
  KvCompareData* m_pData;
};

//! The comparison's rules, open to callers that check single entities.
class TARVO52_API KvCompareRules {
 public:
  //! The candidate against the entity: kSame when identical; kNoCounterpart when the candidate does
  //! not open or is of another class; otherwise the kind of the first difference.
  static std::int32_t EvaluateCandidate(const KcDbEntity& entity, const KcDbObjectId& candidate);
  //! The type rules alone: kSame, kGeometry, or for texts kTextContent or kTextStyle.
  static std::int32_t CompareGeometry(const KcDbEntity& entity, const KcDbEntity& candidate);
  //! Every "\U+XXXX" (or "\u+XXXX") ending inside the text becomes the one UTF-16 unit XXXX; a hex pair
  //! that does not read counts 0.
  static CString DecodeEscapes(const CString& text);
  //! Empty, or two or more characters starting with "*" or (upper-cased) with "A$" or "$D".
  static bool IsGeneratedBlockName(const CString& name);
  //! Whether the class is one the comparison looks at (exactly, not a subclass).
  static bool IsComparedClass(const KcDbEntity& entity);
};
