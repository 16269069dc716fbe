// The run-time classes of the entity library, registered by the database module after OdDbEntity.
#include "kit/entities/OdDbEntityClasses_p.h"

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbOle2Frame.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSpline.h"
#include "kit/OdDbText.h"
#include "kit/OdDbViewport.h"
#include "kit/OdRxClass.h"

#include <iterator>

namespace {

// Registers and unregisters the run-time classes of the entities from one table of function pairs.
// Initialisation walks the table forwards and then attaches the annotative extension object to
// OdDbEntity; shutdown detaches it first and walks the table backwards. If a step of the
// initialisation throws, the classes already registered are taken out again and the exception goes
// on to the caller. OdDbEntity itself is not in the table and has to be registered beforehand.
struct EntityClass {
  void (*init)();
  void (*uninit)();
};

#define KIT_ENTITY_CLASS(ClassName) \
  { &ClassName::rxInit, &ClassName::rxUninit }

// The order matters: a base class must stand above the classes derived from it, as OdDbDimension
// does above its nine kinds. A new class goes below its base.
constexpr EntityClass kEntityClasses[] = {
    KIT_ENTITY_CLASS(OdDbLine),
    KIT_ENTITY_CLASS(OdDbXline),
    KIT_ENTITY_CLASS(OdDbRay),
    KIT_ENTITY_CLASS(OdDbCircle),
    KIT_ENTITY_CLASS(OdDbArc),
    KIT_ENTITY_CLASS(OdDbEllipse),
    KIT_ENTITY_CLASS(OdDbPoint),
    KIT_ENTITY_CLASS(OdDbSolid),
    KIT_ENTITY_CLASS(OdDbTrace),
    KIT_ENTITY_CLASS(OdDbFace),
    KIT_ENTITY_CLASS(OdDbMText),
    KIT_ENTITY_CLASS(OdDbText),
    KIT_ENTITY_CLASS(OdDbAttributeDefinition),
    KIT_ENTITY_CLASS(OdDbAttribute),
    KIT_ENTITY_CLASS(OdDbBlockReference),
    KIT_ENTITY_CLASS(OdDbMInsertBlock),
    KIT_ENTITY_CLASS(OdDbPolyline),
    KIT_ENTITY_CLASS(OdDb2dVertex),
    KIT_ENTITY_CLASS(OdDbVertexOwner),
    KIT_ENTITY_CLASS(OdDb2dPolyline),
    KIT_ENTITY_CLASS(OdDb3dPolylineVertex),
    KIT_ENTITY_CLASS(OdDb3dPolyline),
    KIT_ENTITY_CLASS(OdDbPolyFaceMeshVertex),
    KIT_ENTITY_CLASS(OdDbFaceRecord),
    KIT_ENTITY_CLASS(OdDbPolyFaceMesh),
    KIT_ENTITY_CLASS(OdDbPolygonMeshVertex),
    KIT_ENTITY_CLASS(OdDbPolygonMesh),
    KIT_ENTITY_CLASS(OdDbSequenceEnd),
    KIT_ENTITY_CLASS(OdDbSpline),
    KIT_ENTITY_CLASS(OdDbHatch),
    KIT_ENTITY_CLASS(OdDbDimension),
    KIT_ENTITY_CLASS(OdDbAlignedDimension),
    KIT_ENTITY_CLASS(OdDbRotatedDimension),
    KIT_ENTITY_CLASS(OdDb3PointAngularDimension),
    KIT_ENTITY_CLASS(OdDb2LineAngularDimension),
    KIT_ENTITY_CLASS(OdDbDiametricDimension),
    KIT_ENTITY_CLASS(OdDbRadialDimension),
    KIT_ENTITY_CLASS(OdDbOrdinateDimension),
    KIT_ENTITY_CLASS(OdDbArcDimension),
    KIT_ENTITY_CLASS(OdDbRadialDimensionLarge),
    KIT_ENTITY_CLASS(OdDbLeader),
    KIT_ENTITY_CLASS(OdDbFcf),
    KIT_ENTITY_CLASS(OdDbMLeader),
    KIT_ENTITY_CLASS(OdDbRasterImage),
    KIT_ENTITY_CLASS(OdDbWipeout),
    KIT_ENTITY_CLASS(OdDbViewport),
    KIT_ENTITY_CLASS(OdDbOle2Frame),
    KIT_ENTITY_CLASS(OdDbMline),
    KIT_ENTITY_CLASS(OdDbAcisEntity),
    KIT_ENTITY_CLASS(OdDbRegion),
    KIT_ENTITY_CLASS(OdDb3dSolid),
    KIT_ENTITY_CLASS(OdDbBody),
    KIT_ENTITY_CLASS(OdDbArcAlignedText),
    KIT_ENTITY_CLASS(OdDbTable),
    KIT_ENTITY_CLASS(OdDbHelix),
    KIT_ENTITY_CLASS(OdDbShape),
    KIT_ENTITY_CLASS(OdDbProxyEntity),
    KIT_ENTITY_CLASS(OdDbUnsupportedEntity),
    KIT_ENTITY_CLASS(OdDbAnnotativeObjectPE),
};

}  // namespace

void odDbEntityClassesInit() {
  std::size_t done = 0;
  try {
    for (const EntityClass& cls : kEntityClasses) {
      cls.init();
      // Counted after init() returns, so a class whose init() throws is not passed to uninit(). If
      // the third one fails, done is 2 and entries 1 and 0 are undone.
      ++done;
    }
    // This has to wait for the loop, because the extension's own class is the last entry of the
    // table. A failure here undoes the whole table.
    OdDbEntity::desc()->addX(OdDbAnnotativeObjectPE::desc(),
                             OdDbAnnotativeObjectPEPtr(new OdDbAnnotativeObjectPE).get());
  } catch (...) {
    while (done > 0) {
      kEntityClasses[--done].uninit();
    }
    throw;
  }
}

void odDbEntityClassesUninit() {
  // The extension must go while both class descriptions still exist, that is, before the loop
  // unregisters its class.
  OdDbEntity::desc()->delX(OdDbAnnotativeObjectPE::desc());
  // Going backwards removes derived classes before their bases.
  for (auto cls = std::rbegin(kEntityClasses); cls != std::rend(kEntityClasses); ++cls) {
    cls->uninit();
  }
}
