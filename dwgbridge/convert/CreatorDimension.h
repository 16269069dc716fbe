// The dimension converters: one per dimension kind, over a shared base that carries what every
// dimension has (the display block with its placement, the text, the style). The kit's display block
// travels with the block table as an ordinary block record; the converters only carry its id through the
// block map, so a read dimension shows the block it came with; one that came without a block gets one
// built by the program when the read asks for missing dimension blocks. Style overrides live in the dimension's
// extended data ("ACAD", "DSTYLE") on both sides and travel with it.
#pragma once

#include "dwgbridge/convert/EntityCreator.h"

#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDb3PointAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbArcDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbOrdinateDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRadialDimensionLarge.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"

#include "afx/core/afxstr.h"
#include "kit/OdDbDimension.h"

class KcDbDimension;

class KVDWG52_API CreatorDimension : public EntityCreator {
 public:
  //! Whether a TrueType face is installed (the system's answer by default).
  using FaceProbe = bool (*)(const CString& face);

  //! Kit to program, what every dimension has: the block (through the block map) with its placement,
  //! the text, the style (through the style map), attachment and line spacing. A kit error ends the
  //! copy (reported on the debug output); what was not copied keeps the program's default.
  static void BeginReadKvEntity(OdDbDimension* source, EntityCreator* creator, KcDbDimension* dimension);
  //! Program to kit, the same values.
  static void ReadDimensionDataKv2Od(EntityCreator* creator, KcDbDimension* source, OdDbDimension* dimension);
  //! The end of every program-to-kit conversion: the normal, the common step, the font check (a style
  //! whose text face is FangSong_GB2312 on a machine without that face writes DIMSCALE 1), appending to
  //! `owner` unless the common step did, and the id in the transfer's list of written dimensions.
  static void FinishOdDimension(OdDbDimension* dimension, KcDbDimension* source, EntityCreator* creator,
                                OdDbBlockTableRecord* owner);
  //! Replaces the installed-face probe and forgets its answer (tests); the previous probe.
  static FaceProbe SetFaceProbe(FaceProbe probe);
};

//! OdDbAlignedDimension and KcDbAlignedDimension.
class KVDWG52_API CreatorOdDbAlignedDimension : public CreatorDimension {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbRotatedDimension and KcDbRotatedDimension.
class KVDWG52_API CreatorOdDbRotatedDimension : public CreatorDimension {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDb3PointAngularDimension and KcDb3PointAngularDimension.
class KVDWG52_API CreatorOdDb3PointAngularDimension : public CreatorDimension {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDb2LineAngularDimension and KcDb2LineAngularDimension.
class KVDWG52_API CreatorOdDb2LineAngularDimension : public CreatorDimension {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbDiametricDimension and KcDbDiametricDimension.
class KVDWG52_API CreatorOdDbDiametricDimension : public CreatorDimension {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbOrdinateDimension and KcDbOrdinateDimension; each axis flag the source reports is set.
class KVDWG52_API CreatorOdDbOrdinateDimension : public CreatorDimension {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbRadialDimension and KcDbRadialDimension.
class KVDWG52_API CreatorOdDbRadialDimension : public CreatorDimension {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbArcDimension and KcDbArcDimension; written back without the arc's parameters and symbol type,
//! which stay at the kit's defaults.
class KVDWG52_API CreatorOdDbArcDimension : public CreatorDimension {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};

//! OdDbRadialDimensionLarge and KcDbRadialDimensionLarge (the jogged radius).
class KVDWG52_API CreatorOdDbRadialDimensionLarge : public CreatorDimension {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;
};
