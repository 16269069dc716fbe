// EntityWorldDrawOption and KvWorldDrawInitOCS.
#include "drawing/entities/EntityWorldDrawOption.h"

#include "drawing/database/KcDbObjectImp.h"
#include "drawing/document/KvEntityDisplayDataControl.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvPrefetch_p.h"

#include "base/KvConstants.h"
#include "kernel/core/KvAnimationStatus.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"

#include <cmath>
#include <new>

namespace {

//! The colour value of permanent grip markers.
constexpr std::int32_t kPermanentGripColour = 0x3CD2;

}  // namespace

// Draws entities into a graph-unit builder through one set of geometry, traits and world-draw
// objects that is made here and reused for each entity. WorldDraw resets the builder's per-entity
// fields, lets the entity draw itself, adds permanent grip markers and can store the units with
// the entity. KvWorldDrawInitOCS is a scope guard that swaps in a transforming geometry and
// restores the previous one when it ends. The builder is borrowed and must not be null; a failed
// allocation leaves a null member, which WorldDraw tests for.
EntityWorldDrawOption::EntityWorldDrawOption(GraphUnitOpt* builder, KcDbDatabase* database, bool keepResult,
                                             bool textToCurve, bool dragging, double traitsScale,
                                             KcGiRegenType regenType, bool stepDraw)
    : m_pBuilder(builder), m_pDatabase(database), m_bKeepResult(keepResult) {
  m_pGeometry = textToCurve ? new (std::nothrow) KcGiWorldGeometryImpTextToCurve(builder)
                            : new (std::nothrow) KcGiWorldGeometryImp(builder);
  m_pTraits = new (std::nothrow)
      KcGiSubEntityTraitsImp(database, builder->DisplayHandle(), traitsScale, (builder->m_byOption & 1) != 0);
  m_pWorldDraw = new (std::nothrow) KcGiWorldDrawImp(m_pGeometry, m_pTraits, dragging, regenType, stepDraw);
}

EntityWorldDrawOption::~EntityWorldDrawOption() {
  delete m_pGeometry;
  delete m_pTraits;
  delete m_pWorldDraw;
}

namespace {

// Null when the entity has no display data yet or its control is not an entity control.
KvEntityDisplayDataControl* displayControlOf(KcDbEntity* entity) {
  KvDisplayDataControl* control = entity->GetImp()->GetDisplayDataControl();
  return control ? control->entityControl() : nullptr;
}

}  // namespace

void EntityWorldDrawOption::WorldDraw(KcDbEntity* entity, bool freeOldUnits, KcDbObjectId fileUnder) {
  if (!entity || !m_pWorldDraw || !m_pTraits || !m_pGeometry) {
    return;
  }
  // The traits read the common entity data first: its cache lines are requested together here
  // rather than one after another as the fields are reached.
  Kv::PrefetchBytes(entity->GetEntityImp(), sizeof(KcDbEntityImp));
  if (freeOldUnits) {
    KcDbEntityImp::freeGraphUnits(displayControlOf(entity));
  }
  KvAnimationStatus* animation = KvAnimationStatus::Instance();
  const bool animated = animation && animation->IsAnimation();
  // Must precede worldDraw, so that the entity starts from its own properties and not from those
  // left by the previous one.
  m_pTraits->setFromEntity(entity, true);
  const KcDbObjectId own = entity->GetImp()->objectId();
  // Units can be filed under another object: an entity with id 12 drawn with fileUnder 7 gets file
  // id 7 but keeps entity id 12. A null fileUnder means its own id.
  m_pBuilder->m_nFileId = (fileUnder.isNull() ? own : fileUnder).asOldId();
  m_pBuilder->m_pEntityFirstUnit = nullptr;
  m_pBuilder->m_nEntityUnitCount = 0;
  m_pBuilder->m_nEntityId = own.asOldId();
  entity->worldDraw(m_pWorldDraw);

  // A null class skips the markers, which happens during animation or when permanent grips are
  // switched off.
  const KcRxClass* cls = (animated || !Kv::IsEnablePermanentGrid()) ? nullptr : entity->isA();
  if (cls && !cls->IsSystemEntity()) {
    KvDisplay* display = m_pBuilder->DisplayHandle();
    const int width = display ? KvDisplay::GetCursorRectWidth(KvDisplay::TraitsView(display)) : Kv::CursorRectWidth();
    // Integer division: a cursor box 10 wide gives size 6.
    const std::uint32_t size = static_cast<std::uint32_t>(width / 2 + 1);
    KcArray<KcGePoint3d> points;
    KcArray<int> modes;
    KcArray<int> ids;
    entity->getGripPoints(points, modes, ids);
    for (int i = 0; i < points.length(); ++i) {
      KcDbGridPointData* data = entity->getGripPointData(i);
      if (data && data->IsPermanentGrid()) {
        m_pWorldDraw->geometry().PermanentGrid(points[i], size, kPermanentGripColour);
      }
      // The grip data belongs to this loop and is freed whether or not a marker was drawn.
      delete data;
    }
  }
  if (m_bKeepResult) {
    if (KvEntityDisplayDataControl* control = displayControlOf(entity)) {
      control->setGraphUnits(m_pBuilder->GetLastGraphUnitData());
    }
  }
}

// Keeps the old units and files the new ones under the entity's own id, then sets their display
// order to 0.
void EntityWorldDrawOption::WorldDrawForBackground(KcDbEntity* entity) {
  WorldDraw(entity, false, KcDbObjectId());
  if (m_pBuilder) {
    SpaceData::ModifyDisplayOrder(m_pBuilder->GetLastGraphUnitData(), 0);
  }
}

KcGeMatrix3d KvWorldDrawInitOCS::ocsToWcs(const KcGeVector3d& normal) {
  const KcGeVector3d n = normal.normal();
  // The arbitrary-axis rule: the X axis is Wy × N when N lies near the Z axis, else Wz × N.
  const double limit = 1.0 / 64.0;
  // Near the Z axis the product with Wz would almost vanish, so Wy is used. For N = (1, 0, 0) the
  // X axis is Wz × N = (0, 1, 0) and the Y axis is N × X = (0, 0, 1).
  const KcGeVector3d ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit)
                              ? KcGeVector3d(0.0, 1.0, 0.0).crossProduct(n).normal()
                              : KcGeVector3d(0.0, 0.0, 1.0).crossProduct(n).normal();
  const KcGeVector3d ay = n.crossProduct(ax).normal();
  KcGeMatrix3d m;
  // The axes form the columns, so the matrix takes plane coordinates to world coordinates.
  m.entry[0][0] = ax.x;
  m.entry[1][0] = ax.y;
  m.entry[2][0] = ax.z;
  m.entry[0][1] = ay.x;
  m.entry[1][1] = ay.y;
  m.entry[2][1] = ay.z;
  m.entry[0][2] = n.x;
  m.entry[1][2] = n.y;
  m.entry[2][2] = n.z;
  return m;
}

KvWorldDrawInitOCS::KvWorldDrawInitOCS(const KcGeVector3d& normal, KcGiWorldDraw* worldDraw, KcGePoint3d origin) {
  // For a normal along +Z the transform would change nothing, so no geometry is installed and the
  // destructor has nothing to restore.
  if (std::fabs(normal.z - 1.0) <= KvConst::kNormalTol && std::fabs(normal.x) <= KvConst::kNormalTol &&
      std::fabs(normal.y) <= KvConst::kNormalTol) {
    return;
  }
  auto* imp = dynamic_cast<KcGiWorldDrawImp*>(worldDraw);
  // A zero normal has no direction to build axes from.
  if (!imp || !imp->geometryImp() || normal.length() == 0.0) {
    return;
  }
  const KcGeVector3d o(origin.x, origin.y, origin.z);
  // Read from right to left: the origin moves to zero, the axes turn, and the origin moves back,
  // so the origin itself stays fixed.
  const KcGeMatrix3d matrix = KcGeMatrix3d::translation(o) * ocsToWcs(normal) * KcGeMatrix3d::translation(-o);
  m_pInstalled = new KcGiWorldGeometryImpWithEcs(imp->geometryImp(), matrix, true, 1.0);
  m_pWorldDraw = imp;
  // setGeometry hands back the geometry in use until now, which the destructor needs.
  m_pPrevious = imp->setGeometry(m_pInstalled);
}

KvWorldDrawInitOCS::~KvWorldDrawInitOCS() {
  // The previous geometry is restored before the installed one is deleted, so the world draw does
  // not point at freed memory.
  if (m_pWorldDraw) {
    m_pWorldDraw->setGeometry(m_pPrevious);
  }
  delete m_pInstalled;
}
