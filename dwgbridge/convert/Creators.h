// The entity converters of the registry, one class per kit class (solid and trace share their code,
// the heavy polylines write through the lightweight polyline's converter).
#pragma once

#include "dwgbridge/convert/EntityCreator.h"

#include "drawing/complex/KcDbPolyline.h"

#include <vector>

class OdDbPolyline;

//! OdDbLine and KcDbLine.
class KVDWG52_API CreatorLine : public EntityCreator {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbXline and KcDbXline.
class KVDWG52_API CreatorXLine : public EntityCreator {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbRay and KcDbRay.
class KVDWG52_API CreatorRay : public EntityCreator {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbPolyline to a lightweight KcDbPolyline; writes every KcDbPolyline, as the kit class its type asks.
class KVDWG52_API CreatorLWPLine : public EntityCreator {
 public:
  //! The program polyline types (KcDbPolyline::PolylineType values).
  enum : std::int32_t { kLightweight = 0, k2d = 1, k3d = 2 };

  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
  //! The reading routine, shared with the 2D polyline converter: a new polyline of `type`.
  static KcDbPolyline* GetKvEntityOfType(OdDbPolyline* polyline, EntityCreator* creator, KcDbBlockTableRecord* record,
                                         std::int32_t type);

 private:
  OdDbEntityPtr write3d(KcDbPolyline* polyline, OdDbBlockTableRecord* owner);
  OdDbEntityPtr write2d(KcDbPolyline* polyline, OdDbBlockTableRecord* owner);
  OdDbEntityPtr writeLightweight(KcDbPolyline* polyline);
  void writeVertexXData(KcDbPolyline* polyline, unsigned int index, OdDbEntity* vertex) const;
};

//! The writing operation the heavy polyline converters share (the registry never selects it).
class KVDWG52_API CreatorHeavyPolyline : public EntityCreator {
 public:
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDb2dPolyline to a KcDbPolyline of type 1.
class KVDWG52_API CreatorOdDb2dPolyline : public CreatorHeavyPolyline {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  static KcDbPolyline* Read2dPolyline(EntityCreator* creator, OdDbEntity* entity, KcDbBlockTableRecord* record);

 private:
  //! The extended data of every vertex but the spline control vertices, in order (null for none).
  std::vector<resbuf*> readVertexXData(OdDbEntity* entity) const;
};

//! OdDb3dPolyline to a KcDbPolyline of type 2.
class KVDWG52_API CreatorOdDb3dPolyline : public CreatorHeavyPolyline {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
};

//! OdDbCircle and KcDbCircle.
class KVDWG52_API CreatorOdDbCircle : public EntityCreator {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbArc and KcDbArc.
class KVDWG52_API CreatorOdDbArc : public EntityCreator {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbEllipse and KcDbEllipse.
class KVDWG52_API CreatorOdEllipse : public EntityCreator {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbPoint and KcDbPoint.
class KVDWG52_API CreatorOdDbPoint : public EntityCreator {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbSolid and KcDbSolid.
class KVDWG52_API CreatorOdDbSolid : public EntityCreator {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbTrace and KcDbTrace.
class KVDWG52_API CreatorOdDbTrace : public EntityCreator {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbShape and KcDbShape; the style travels through the text-style maps.
class KVDWG52_API CreatorOdDbShape : public EntityCreator {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};
