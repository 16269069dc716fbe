// EntityWorldDrawOption: draws entities one at a time into one graph-unit builder through a world
// draw of its own (sink, traits, context), filing the units under the right id. KvWorldDrawInitOCS:
// while it lives, primitives drawn through a world draw are taken from an entity's object
// coordinate system (given by its normal) into drawing coordinates.
#pragma once

#include "drawing/entities/KcDbEntity.h"
#include "drawing/graphics/KcGiWorldGeometryImpWithEcs.h"

class KVARX52_API EntityWorldDrawOption {
 public:
  EntityWorldDrawOption(GraphUnitOpt* builder, KcDbDatabase* database, bool keepResult = false,
                        bool textToCurve = false, bool dragging = false, double traitsScale = 1.0,
                        KcGiRegenType regenType = kKcGiStandardDisplay, bool stepDraw = false);
  virtual ~EntityWorldDrawOption();
  EntityWorldDrawOption(const EntityWorldDrawOption&) = delete;
  EntityWorldDrawOption& operator=(const EntityWorldDrawOption&) = delete;

  //! Draws one entity (open, or not in a database); its units are filed under `fileUnder`, or
  //! under the entity's own id when that is null.
  void WorldDraw(KcDbEntity* entity, bool freeOldUnits = false, KcDbObjectId fileUnder = KcDbObjectId());
  //! WorldDraw, then the units made go beneath everything else (display order 0).
  void WorldDrawForBackground(KcDbEntity* entity);
  KcGiSubEntityTraitsImp* GetEntityTraits() const { return m_pTraits; }
  KcGiWorldDraw* GetWorldDraw() const { return m_pWorldDraw; }
  GraphUnitOpt* GetBuilder() const { return m_pBuilder; }
  KcDbDatabase* GetDatabase() const { return m_pDatabase; }
  //! Whether the units made are to be kept as the entity's cached display data.
  bool IsKeepResult() const { return m_bKeepResult; }

 private:
  GraphUnitOpt* m_pBuilder;
  KcDbDatabase* m_pDatabase;
  KcGiWorldGeometryImp* m_pGeometry = nullptr;
  KcGiSubEntityTraitsImp* m_pTraits = nullptr;
  KcGiWorldDrawImp* m_pWorldDraw = nullptr;
  bool m_bKeepResult;
};

class KVARX52_API KvWorldDrawInitOCS {
 public:
  //! Nothing is installed for the normal +Z (within 1e-6) or a world draw of another kind.
  KvWorldDrawInitOCS(const KcGeVector3d& normal, KcGiWorldDraw* worldDraw, KcGePoint3d origin);
  virtual ~KvWorldDrawInitOCS();
  KvWorldDrawInitOCS(const KvWorldDrawInitOCS&) = delete;
  KvWorldDrawInitOCS& operator=(const KvWorldDrawInitOCS&) = delete;

  //! The matrix from an object coordinate system with this normal to drawing coordinates, after
  //! the arbitrary-axis rule (origin kept).
  static KcGeMatrix3d ocsToWcs(const KcGeVector3d& normal);

 private:
  KcGiWorldGeometryImp* m_pPrevious = nullptr;
  KcGiWorldGeometryImpWithEcs* m_pInstalled = nullptr;
  KcGiWorldDrawImp* m_pWorldDraw = nullptr;
};
