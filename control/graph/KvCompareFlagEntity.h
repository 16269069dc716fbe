// KvCompareFlagEntity: the marker with which a drawing comparison flags a difference. A flag draws
// one block (the marker) at a position, scale and rotation, and remembers which entity it marks and
// that entity's extents when the flag was made. RegisterKvCompareFlagEntityClass enters the class
// into the drawing library's class tree (start-up does it once), after which flags are filed,
// copied, undone and carried through drawing files like any other entity.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcGeScale3d.h"

class KcDbBlockReference;

class TARVO52_API KvCompareFlagEntity : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KvCompareFlagEntity);

  //! The version of the flag's own record.
  static constexpr std::int32_t kDataVersion = 1;

  //! At the origin, scale 1, no rotation, no block, no compared entity, zero extents.
  KvCompareFlagEntity();
  ~KvCompareFlagEntity() override;

  //! The marker block at the flag's placement; nothing (and true) without a block.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! The common entity record unless the filer carries only the class's own data (the custom-entity
  //! filer), then the flag's own items in their fixed order.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The position is the only grip.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! Moves the position by the offset, whichever grips are named.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  //! One new block reference (in no database) with the flag's placement and block.
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;
  //! A flag offers no snap points.
  Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, int gsMarker, const KcGePoint3d& pick, const KcGePoint3d& last,
                                   const KcGeMatrix3d& view, KcArray<KcGePoint3d>& points,
                                   KcArray<int>& geomIds) const override;

  //! The block record drawn as the marker.
  virtual Kcad::ErrorStatus setFlagBlock(KcDbObjectId block);

  //! Where, how large and how turned (radians) the marker is drawn.
  void setPlacement(const KcGePoint3d& position, const KcGeScale3d& scale, double rotation);
  //! The entity the flag marks and the corners of its geometric extents.
  void setComparedEntity(KcDbObjectId entity, const KcGePoint3d& extentsMin, const KcGePoint3d& extentsMax);

  KcGePoint3d position() const;
  KcDbObjectId flagBlock() const;
  KcGeScale3d scale() const;
  double rotation() const;
  KcDbObjectId comparedEntity() const;
  KcGePoint3d extentsMin() const;
  KcGePoint3d extentsMax() const;

 private:
  //! A block reference with the flag's placement and block.
  void placeReference(KcDbBlockReference& reference) const;

  KcGePoint3d m_position;
  KcDbHardPointerId m_flagBlock;
  KcGeScale3d m_scale;
  double m_rotation = 0.0;
  KcDbHardPointerId m_comparedEntity;
  KcGePoint3d m_extentsMin;
  KcGePoint3d m_extentsMax;
};

//! Registers the class (name "KvCompareFlagEntity" under "KcDbEntity", DXF name "KvCompareFlagEntity",
//! application "TarvoObj Compare Custom Entity"); a class already registered under the name stays.
TARVO52_API void RegisterKvCompareFlagEntityClass();
