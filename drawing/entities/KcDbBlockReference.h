// KcDbBlockReference: the insert: the entities of a block table record shown at an insertion point,
// scaled, rotated about Z and oriented by the entity normal, with the attributes the reference owns.
// The block's entities are never copied: drawing, extents, explode and intersection walk the block's
// entity list at the time of the call under the block transform. Blocks that hold references to each
// other in a cycle are detected by every walk, which then stops with status 3 instead of recursing.
#pragma once

#include "drawing/database/KcDbObjectIterator.h"
#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcGeScale3d.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class KcDbAttribute;
class KcGiSubEntityTraitsImp;
class KcGiWorldDraw;
class KvFilter;

class KVARX52_API KcDbBlockReference : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbBlockReference);

  KcDbBlockReference();
  KcDbBlockReference(const KcGePoint3d& position, const KcDbObjectId& blockTableRecord);
  ~KcDbBlockReference() override;

  KcGePoint3d position() const;
  virtual Kcad::ErrorStatus setPosition(const KcGePoint3d& position);
  double rotation() const;
  //! Stored unchanged.
  virtual Kcad::ErrorStatus setRotation(double rotation);
  KcGeScale3d scaleFactors() const;
  //! Stored unchecked (zero and negative factors too).
  virtual Kcad::ErrorStatus setScaleFactors(const KcGeScale3d& scale);
  KcDbObjectId blockTableRecord() const;
  virtual Kcad::ErrorStatus setBlockTableRecord(const KcDbObjectId& id);

  //! Block coordinates to world coordinates; `flatten` takes the z of the insertion point and of the
  //! block's base point as 0.
  KcGeMatrix3d blockTransform(bool flatten = false) const;
  //! Position, rotation and x/y scale from a uniformly scaled orthogonal matrix (3 for any other).
  virtual Kcad::ErrorStatus setBlockTransform(const KcGeMatrix3d& matrix);

  //! The instance-world-draw flag of the block record, read in place (no mode check, whatever the
  //! record's open state); false without a block record.
  bool isInstanceworldDraw() const;

  //! The block's entities, then the attributes. False when the blocks nest in a cycle.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! The same drawing with `transform` in place of the block transform (a dimension draws its
  //! block through a reference with a transform of its own).
  bool worldDrawWithTransform(KcGiWorldDraw* worldDraw, const KcGeMatrix3d& transform);
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The insertion point, then one grip per visible attribute with text.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  //! 291 when nothing contributes; 3 when the blocks nest in a cycle.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus setColor(const KcCmColor& color, bool doSubents = true) override;
  Kcad::ErrorStatus setColorIndex(std::uint16_t index, bool doSubents = true) override;
  Kcad::ErrorStatus setVisibility(KcDb::Visibility visibility, bool doSubents = true) override;
  Kcad::ErrorStatus setLineWeight(KcDb::LineWeight weight, bool doSubents = true) override;
  using KcDbEntity::intersectWith;
  //! The intersections of the block's curves with `other`; 3 when none or refused.
  Kcad::ErrorStatus intersectWith(const KcDbEntity* other, KcDb::Intersect mode, KcArray<KcGePoint3d>& points,
                                  int thisGsMarker = 0, int otherGsMarker = 0, int flags = 0) const override;
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! Transformed copies of the block's entities and texts of the visible attributes. Always 0.
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;
  Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, int gsMarker, const KcGePoint3d& pick, const KcGePoint3d& last,
                                   const KcGeMatrix3d& view, KcArray<KcGePoint3d>& points,
                                   KcArray<int>& geomIds) const override;
  Kcad::ErrorStatus Mirror(KcGePoint3d p1, KcGePoint3d p2) override;
  KcDbObjectId GetInnerId() const override;
  void SetInnerId(KcDbObjectId id) override;
  void* GetInnerListId() const override;
  void SetInnerListId(void* list) override;

  // --- Attributes.

  //! Null when there are none; otherwise a new iterator on the first attribute (the caller deletes it).
  KcDbObjectIterator* attributeIterator() const;
  Kcad::ErrorStatus appendAttribute(KcDbAttribute* attribute);
  Kcad::ErrorStatus appendAttribute(KcDbObjectId& id, KcDbAttribute* attribute);
  //! One attribute from the definition, placed by the block transform.
  Kcad::ErrorStatus appendAttributeEx(const KcDbObjectId& definitionId);
  //! One attribute for every attribute definition of the block (26 when there are attributes).
  Kcad::ErrorStatus createAttribute();
  Kcad::ErrorStatus openAttribute(KcDbAttribute*& attribute, const KcDbObjectId& id, KcDb::OpenMode mode,
                                  bool openErased = false);
  //! This reference's attributes replaced by clones of `other`'s.
  Kcad::ErrorStatus copyAttribute(const KcDbBlockReference* other);
  //! The explode pieces appended to the reference's owner block, their ids to `ids`.
  Kcad::ErrorStatus addExplode(KcArray<KcDbObjectId>& ids) const;
  const KcDbObjectIdList& attributeIds() const { return m_attributes; }

  //! Extents ignoring the clip exclusions; nothing is cached.
  Kcad::ErrorStatus getGeomExtentsNoFilter(KcDbExtents& extents) const;
  //! The block's extents under q times the block transform.
  Kcad::ErrorStatus geomExtentsBestFit(KcDbExtents& extents, const KcGeMatrix3d& q) const;

  // --- Clipping: a spatial filter in the extension dictionary ("ACAD_FILTER", entry "SPATIAL").

  //! The id of the reference's spatial filter, null when it has none.
  KcDbObjectId spatialFilterId() const;
  //! The spatial filter's id, making the extension dictionary, "ACAD_FILTER" and the filter when
  //! missing (null outside a database or when a dictionary does not open for write).
  KcDbObjectId createSpatialFilter();
  //! Gives the (found or made) filter the boundary in block coordinates; false when there is none.
  bool setSpatialFilterBoundary(const KcArray<KcGePoint2d>& points);
  //! The filter's boundary in block coordinates (a two-point boundary as its rectangle's corners);
  //! `points` is left as it was when there is no filter.
  void getKcDbSpatialFilterBoundary(KcArray<KcGePoint2d>& points) const;
  //! The closed clip outline in drawing coordinates; false when the reference is not clipped.
  bool getClipPoints(KcArray<KcGePoint2d>& points) const;
  //! A copy of `other`'s filter; false when `other` has none or this reference has one already.
  bool copySpatialFilter(const KcDbBlockReference* other);
  //! The evaluator of the last draw (null when the reference was not drawn clipped).
  const KvFilter* clipFilter() const { return m_pClipFilter; }
  //! A new evaluator of the current filter for the reference's own coordinates (null: not clipped).
  KvFilter* newClipEvaluator() const;
  //! The block entities the clip excluded in the last draw, sorted.
  const std::vector<KcDbObjectId>& clipExcluded() const { return m_clipExcluded; }
  bool isClipExcluded(const KcDbObjectId& id) const;

  //! While set, the block's entities draw with the reference's properties, not their own.
  bool isColorByBlock() const { return m_colorByBlock; }
  void setColorByBlock(bool on) { m_colorByBlock = on; }

  //! While set (by a KcDbBlockReferenceFastWorldDraw), drawing gives way to the user: waiting mouse
  //! input is dropped as the draw starts, and input arriving during the draw ends it early.
  bool isFastWorldDraw() const { return m_fastDraw; }

  //! The explode walk; `intersection` keeps only curves and references (and makes no attribute
  //! copies). Nested-reference and piece maps record each piece's source.
  Kcad::ErrorStatus explodeWalk(KcArray<void*>& pieces, bool intersection,
                                std::map<const KcDbEntity*, KcDbObjectId>* nested,
                                std::map<const KcDbEntity*, KcDbObjectId>* sources) const;

 private:
  //! The block's content extents in world coordinates; nested mode stops at more than 300 entities
  //! and measures nested references by this same walk.
  Kcad::ErrorStatus contentExtents(KcDbExtents& extents, bool nested, const KcGeMatrix3d* outer) const;
  //! Builds or refills the clip evaluator for the block transform `block`; drops it when the filter
  //! is gone.
  void prepareClip(const KcGeMatrix3d& block);
  //! Draws one attribute of the reference (see the drawing routine).
  void drawAttribute(KcDbAttribute* attribute, KcGiWorldDraw* worldDraw, KcGiSubEntityTraitsImp* traits,
                     long highestWipeout) const;
  //! Appends an attribute as the two appendAttribute forms do.
  Kcad::ErrorStatus appendAttributeImp(KcDbAttribute* attribute);
  Kcad::ErrorStatus createAttributeFrom(const KcDbObjectId& definitionId, const KcGeMatrix3d* matrix);
  //! Each attribute that opens for write, handed to `apply` and closed.
  template <class F>
  void forEachAttributeForWrite(F apply);

  KcGePoint3d m_position;
  KcGeScale3d m_scale{1.0, 1.0, 1.0};
  double m_rotation = 0.0;
  KcDbObjectId m_blockId;
  KcDbObjectIdList m_attributes;
  mutable std::vector<KcDbObjectId> m_innerIds;
  std::int8_t m_selfContained = 0;           // 0 not yet known, 1 no, 2 the block holds this reference
  std::vector<KcDbObjectId> m_clipExcluded;  // sorted once a draw ends
  bool m_colorByBlock = false;
  KvFilter* m_pClipFilter = nullptr;
  bool m_clipReload = true;
  bool m_fastDraw = false;

  friend class KcDbBlockReferenceFastWorldDraw;
};

//! Makes a reference's drawing interruptible by mouse input while it lives (a reference being
//! dragged); the destructor puts the earlier state back. Guards on one reference nest.
class KVARX52_API KcDbBlockReferenceFastWorldDraw {
 public:
  explicit KcDbBlockReferenceFastWorldDraw(KcDbBlockReference* reference);
  virtual ~KcDbBlockReferenceFastWorldDraw();
  KcDbBlockReferenceFastWorldDraw(const KcDbBlockReferenceFastWorldDraw&) = default;
  KcDbBlockReferenceFastWorldDraw& operator=(const KcDbBlockReferenceFastWorldDraw&) = default;

  //! Ends the interruptible drawing now (the destructor still restores the saved state).
  void StopFastWorldDraw();

 private:
  KcDbBlockReference* m_pReference;
  bool m_saved;
};

//! While one exists, the extents of references do not skip the block entities that the last clip
//! excluded (the process-wide no-clip-exclusion switch is on; the destructor turns it off).
class KVARX52_API KcDbBlockReferenceImpNo {
 public:
  KcDbBlockReferenceImpNo();
  virtual ~KcDbBlockReferenceImpNo();
  KcDbBlockReferenceImpNo(const KcDbBlockReferenceImpNo&) = delete;
  KcDbBlockReferenceImpNo& operator=(const KcDbBlockReferenceImpNo&) = delete;
};

namespace Kv {
//! The reference's colour-by-block drawing switch (not filed with the reference).
KVARX52_API void kcdbSetBlockReferenceColorByBlock(KcDbBlockReference* reference, bool on);
KVARX52_API bool kcdbGetBlockReferenceColorByBlock(const KcDbBlockReference* reference);
}  // namespace Kv
