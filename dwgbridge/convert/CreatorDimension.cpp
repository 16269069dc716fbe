// Dimensions: the values every dimension shares, the font check of a write, and the defining values of
// each kind in both directions.
#include "dwgbridge/convert/CreatorDimension.h"

#include "dwgbridge/KvFontFaces_p.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/convert/KvConvertedEntity.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KvIdListDirectReadObject.h"
#include "drawing/dimensions/KcDbDimension.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdError.h"

#include <memory>

using kvconvert::kc;
using kvconvert::od;

namespace {

// ---- the installed-face answer ----------------------------------------------------------------------

enum class FaceAnswer { kNotTested, kInstalled, kNotInstalled };

FaceAnswer g_fangSong = FaceAnswer::kNotTested;
CreatorDimension::FaceProbe g_probe = &KvFontFaces::IsFaceInstalled;

//! Asked once per process: is FangSong_GB2312 installed under either of its names?
bool fangSongInstalled() {
  if (g_fangSong == FaceAnswer::kNotTested) {
    const bool installed = g_probe(CString(u"FangSong_GB2312")) || g_probe(CString(u"仿宋_GB2312"));
    g_fangSong = installed ? FaceAnswer::kInstalled : FaceAnswer::kNotInstalled;
  }
  return g_fangSong == FaceAnswer::kInstalled;
}

//! The TrueType face of the dimension's text style, empty when the style or its text style is missing.
CString textStyleFace(const KcDbDimension* dimension) {
  const KcDbObjectId styleId = dimension->dimensionStyle();
  if (!styleId.isValid()) {
    return CString();
  }
  KvIdListDirectReadObject style(styleId);
  auto* record = KcDbDimStyleTableRecord::cast(style.GetObjectW());
  if (!record || !record->dimtxsty().isValid()) {
    return CString();
  }
  KvIdListDirectReadObject textStyle(record->dimtxsty());
  auto* text = KcDbTextStyleTableRecord::cast(textStyle.GetObjectW());
  if (!text) {
    return CString();
  }
  const XCHAR* face = nullptr;
  bool bold = false;
  bool italic = false;
  std::int32_t charset = 0;
  std::int32_t pitch = 0;
  text->_font(face, bold, italic, charset, pitch);
  return CString(face ? face : u"");
}

// ---- the shared flow of every kind ------------------------------------------------------------------

//! A kit dimension that came without a display block: the kit builds none, so when the read asks for the
//! blocks of such dimensions the program builds it once the dimension is in its database.
void buildMissingBlock(EntityCreator* creator, KcDbDimension* dimension) {
  if (dimension->objectId().isNull() ||
      (creator->transfer()->content() & KvReadContentBits::kRecomputeDimBlocks) == 0) {
    return;
  }
  dimension->recomputeDimBlock(true);
}

//! Kit to program: the common values, the kind's own (`own`), the normal, the common step with the
//! extended data (where the style overrides are), appended to `record`.
template <class Program, class Kit, class Own>
KcDbEntity* readDimension(EntityCreator* creator, OdDbEntity* entity, KcDbBlockTableRecord* record, Own own) {
  OdSmartPtr<Kit> source(static_cast<const OdRxObject*>(entity));
  auto dimension = MakeConverted<Program>();
  CreatorDimension::BeginReadKvEntity(source.get(), creator, dimension.get());
  own(source.get(), dimension.get());
  dimension->setNormal(kc(source->normal()));
  creator->ReadEntityDataOd2Kv(dimension.get(), entity, record, false, true);
  if (source->dimBlockId().isNull()) {
    buildMissingBlock(creator, dimension.get());
  }
  return dimension.release();
}

//! Program to kit: a new kit dimension with the common values, the kind's own and the finishing steps;
//! resident and appended to `owner` on return.
template <class Kit, class Program, class Own>
OdDbEntityPtr writeDimension(EntityCreator* creator, KcDbEntity* entity, OdDbBlockTableRecord* owner, Own own) {
  Program* source = Program::cast(entity);
  OdSmartPtr<Kit> dimension = Kit::createObject();
  CreatorDimension::ReadDimensionDataKv2Od(creator, source, dimension.get());
  own(source, dimension.get());
  CreatorDimension::FinishOdDimension(dimension.get(), source, creator, owner);
  return OdDbEntityPtr(dimension.get());
}

}  // namespace

// ---- the shared routines -------------------------------------------------------------------------------

void CreatorDimension::BeginReadKvEntity(OdDbDimension* source, EntityCreator* creator, KcDbDimension* dimension) {
  KvOptDatabase* transfer = creator->transfer();
  try {
    dimension->setDimBlockId(transfer->BlockIdOd2Kc(source->dimBlockId()));
    dimension->setDimBlockPosition(kc(source->dimBlockPosition()));
    dimension->setDimBlockRotation(source->dimBlockRotation());
    const OdGeScale3d& scale = source->dimBlockScale();
    dimension->setDimBlockScale(KcGeScale3d(scale.sx, scale.sy, scale.sz));
    dimension->setTextPosition(kc(source->textPosition()));
    if (source->isUsingDefaultTextPosition()) {
      dimension->useDefaultTextPosition();
    } else {
      dimension->useSetTextPosition();
    }
    dimension->setElevation(source->elevation());
    dimension->setDimensionText(source->dimensionText().c_str());
    dimension->setTextRotation(source->textRotation());
    dimension->setDimensionStyle(transfer->DimStyleIdOd2Kc(source->dimensionStyle()));
    dimension->setTextAttachment(static_cast<KcDbMText::AttachmentPoint>(source->textAttachment()));
    dimension->setTextLineSpacingStyle(static_cast<KcDb::LineSpacingStyle>(source->textLineSpacingStyle()));
    dimension->setTextLineSpacingFactor(source->textLineSpacingFactor());
    dimension->setHorizontalRotation(source->horizontalRotation());
  } catch (...) {
    AfxOutputDebugString(u"BeginReadKvEntity error");
  }
}

void CreatorDimension::ReadDimensionDataKv2Od(EntityCreator* creator, KcDbDimension* source, OdDbDimension* dimension) {
  KvOptDatabase* transfer = creator->transfer();
  dimension->setDimBlockId(transfer->BlockIdKc2Od(source->dimBlockId()), true);
  dimension->setDimBlockPosition(od(source->dimBlockPosition()));
  dimension->setDimBlockRotation(source->dimBlockRotation());
  const KcGeScale3d scale = source->dimBlockScale();
  dimension->setDimBlockScale(OdGeScale3d(scale.sx, scale.sy, scale.sz));
  dimension->setTextPosition(od(source->textPosition()));
  if (source->isUsingDefaultTextPosition()) {
    dimension->useDefaultTextPosition();
  } else {
    dimension->useSetTextPosition();
  }
  dimension->setElevation(source->elevation());
  dimension->setDimensionText(OdString(source->dimensionText()));
  dimension->setTextRotation(source->textRotation());
  dimension->setDimensionStyle(transfer->DimStyleIdKc2Od(source->dimensionStyle()));
  dimension->setTextAttachment(static_cast<int>(source->textAttachment()));
  dimension->setTextLineSpacingStyle(static_cast<int>(source->textLineSpacingStyle()));
  dimension->setTextLineSpacingFactor(source->textLineSpacingFactor());
  dimension->setHorizontalRotation(source->horizontalRotation());
}

void CreatorDimension::FinishOdDimension(OdDbDimension* dimension, KcDbDimension* source, EntityCreator* creator,
                                         OdDbBlockTableRecord* owner) {
  dimension->setNormal(od(source->normal()));
  creator->ReadEntityDataKv2Od(dimension, source, owner, true, true);
  const CString face = textStyleFace(source);
  if (!face.IsEmpty() && face.CompareNoCase(u"FangSong_GB2312") == 0 && !fangSongInstalled()) {
    // Without the face the text would come out in a substitute of other widths: keep the plain scale.
    dimension->setDimscale(1.0);
  }
  if (!creator->appended()) {
    creator->AppendResident(dimension, source, owner);
  }
  creator->transfer()->writtenDimensions().push_back(dimension->objectId());
}

CreatorDimension::FaceProbe CreatorDimension::SetFaceProbe(FaceProbe probe) {
  const FaceProbe previous = g_probe;
  g_probe = probe;
  g_fangSong = FaceAnswer::kNotTested;
  return previous;
}

// ---- the kinds --------------------------------------------------------------------------------------------

KcDbEntity* CreatorOdDbAlignedDimension::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  return readDimension<KcDbAlignedDimension, OdDbAlignedDimension>(
      this, entity, record, [](OdDbAlignedDimension* from, KcDbAlignedDimension* to) {
        to->setXLine1Point(kc(from->xLine1Point()));
        to->setXLine2Point(kc(from->xLine2Point()));
        to->setDimLinePoint(kc(from->dimLinePoint()));
        to->setOblique(from->oblique());
      });
}

OdDbEntityPtr CreatorOdDbAlignedDimension::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  return writeDimension<OdDbAlignedDimension, KcDbAlignedDimension>(
      this, entity, owner, [](KcDbAlignedDimension* from, OdDbAlignedDimension* to) {
        to->setXLine1Point(od(from->xLine1Point()));
        to->setXLine2Point(od(from->xLine2Point()));
        to->setDimLinePoint(od(from->dimLinePoint()));
        to->setOblique(from->oblique());
      });
}

KcDbEntity* CreatorOdDbRotatedDimension::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  return readDimension<KcDbRotatedDimension, OdDbRotatedDimension>(
      this, entity, record, [](OdDbRotatedDimension* from, KcDbRotatedDimension* to) {
        to->setDimLinePoint(kc(from->dimLinePoint()));
        to->setRotation(from->rotation());
        to->setOblique(from->oblique());
        to->setXLine1Point(kc(from->xLine1Point()));
        to->setXLine2Point(kc(from->xLine2Point()));
      });
}

OdDbEntityPtr CreatorOdDbRotatedDimension::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  return writeDimension<OdDbRotatedDimension, KcDbRotatedDimension>(
      this, entity, owner, [](KcDbRotatedDimension* from, OdDbRotatedDimension* to) {
        to->setDimLinePoint(od(from->dimLinePoint()));
        to->setRotation(from->rotation());
        to->setOblique(from->oblique());
        to->setXLine1Point(od(from->xLine1Point()));
        to->setXLine2Point(od(from->xLine2Point()));
      });
}

KcDbEntity* CreatorOdDb3PointAngularDimension::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  return readDimension<KcDb3PointAngularDimension, OdDb3PointAngularDimension>(
      this, entity, record, [](OdDb3PointAngularDimension* from, KcDb3PointAngularDimension* to) {
        to->setArcPoint(kc(from->arcPoint()));
        to->setCenterPoint(kc(from->centerPoint()));
        to->setXLine1Point(kc(from->xLine1Point()));
        to->setXLine2Point(kc(from->xLine2Point()));
      });
}

OdDbEntityPtr CreatorOdDb3PointAngularDimension::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  return writeDimension<OdDb3PointAngularDimension, KcDb3PointAngularDimension>(
      this, entity, owner, [](KcDb3PointAngularDimension* from, OdDb3PointAngularDimension* to) {
        to->setArcPoint(od(from->arcPoint()));
        to->setCenterPoint(od(from->centerPoint()));
        to->setXLine1Point(od(from->xLine1Point()));
        to->setXLine2Point(od(from->xLine2Point()));
      });
}

KcDbEntity* CreatorOdDb2LineAngularDimension::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  return readDimension<KcDb2LineAngularDimension, OdDb2LineAngularDimension>(
      this, entity, record, [](OdDb2LineAngularDimension* from, KcDb2LineAngularDimension* to) {
        to->setXLine2End(kc(from->xLine2End()));
        to->setXLine1Start(kc(from->xLine1Start()));
        to->setXLine1End(kc(from->xLine1End()));
        to->setXLine2Start(kc(from->xLine2Start()));
        to->setArcPoint(kc(from->arcPoint()));
      });
}

OdDbEntityPtr CreatorOdDb2LineAngularDimension::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  return writeDimension<OdDb2LineAngularDimension, KcDb2LineAngularDimension>(
      this, entity, owner, [](KcDb2LineAngularDimension* from, OdDb2LineAngularDimension* to) {
        to->setXLine2End(od(from->xLine2End()));
        to->setXLine1Start(od(from->xLine1Start()));
        to->setXLine1End(od(from->xLine1End()));
        to->setXLine2Start(od(from->xLine2Start()));
        to->setArcPoint(od(from->arcPoint()));
      });
}

KcDbEntity* CreatorOdDbDiametricDimension::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  return readDimension<KcDbDiametricDimension, OdDbDiametricDimension>(
      this, entity, record, [](OdDbDiametricDimension* from, KcDbDiametricDimension* to) {
        to->setFarChordPoint(kc(from->farChordPoint()));
        to->setChordPoint(kc(from->chordPoint()));
        to->setLeaderLength(from->leaderLength());
      });
}

OdDbEntityPtr CreatorOdDbDiametricDimension::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  return writeDimension<OdDbDiametricDimension, KcDbDiametricDimension>(
      this, entity, owner, [](KcDbDiametricDimension* from, OdDbDiametricDimension* to) {
        to->setFarChordPoint(od(from->farChordPoint()));
        to->setChordPoint(od(from->chordPoint()));
        to->setLeaderLength(from->leaderLength());
      });
}

KcDbEntity* CreatorOdDbOrdinateDimension::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  return readDimension<KcDbOrdinateDimension, OdDbOrdinateDimension>(
      this, entity, record, [](OdDbOrdinateDimension* from, KcDbOrdinateDimension* to) {
        to->setOrigin(kc(from->origin()));
        to->setDefiningPoint(kc(from->definingPoint()));
        to->setLeaderEndPoint(kc(from->leaderEndPoint()));
        if (from->isUsingXAxis()) {
          to->useXAxis();
        }
        if (from->isUsingYAxis()) {
          to->useYAxis();
        }
      });
}

OdDbEntityPtr CreatorOdDbOrdinateDimension::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  return writeDimension<OdDbOrdinateDimension, KcDbOrdinateDimension>(
      this, entity, owner, [](KcDbOrdinateDimension* from, OdDbOrdinateDimension* to) {
        to->setOrigin(od(from->origin()));
        to->setDefiningPoint(od(from->definingPoint()));
        to->setLeaderEndPoint(od(from->leaderEndPoint()));
        if (from->isUsingXAxis()) {
          to->useXAxis();
        }
        if (from->isUsingYAxis()) {
          to->useYAxis();
        }
      });
}

KcDbEntity* CreatorOdDbRadialDimension::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  return readDimension<KcDbRadialDimension, OdDbRadialDimension>(
      this, entity, record, [](OdDbRadialDimension* from, KcDbRadialDimension* to) {
        to->setCenter(kc(from->center()));
        to->setChordPoint(kc(from->chordPoint()));
        to->setLeaderLength(from->leaderLength());
      });
}

OdDbEntityPtr CreatorOdDbRadialDimension::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  return writeDimension<OdDbRadialDimension, KcDbRadialDimension>(
      this, entity, owner, [](KcDbRadialDimension* from, OdDbRadialDimension* to) {
        to->setCenter(od(from->center()));
        to->setChordPoint(od(from->chordPoint()));
        to->setLeaderLength(from->leaderLength());
      });
}

KcDbEntity* CreatorOdDbArcDimension::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  return readDimension<KcDbArcDimension, OdDbArcDimension>(this, entity, record,
                                                           [](OdDbArcDimension* from, KcDbArcDimension* to) {
                                                             to->setArcPoint(kc(from->arcPoint()));
                                                             to->setXLine1Point(kc(from->xLine1Point()));
                                                             to->setXLine2Point(kc(from->xLine2Point()));
                                                             to->setCenterPoint(kc(from->centerPoint()));
                                                             to->setIsPartial(from->isPartial());
                                                             to->setArcStartParam(from->arcStartParam());
                                                             to->setArcEndParam(from->arcEndParam());
                                                             to->setHasLeader(from->hasLeader());
                                                             to->setLeader1Point(kc(from->leader1Point()));
                                                             to->setLeader2Point(kc(from->leader2Point()));
                                                             to->setArcSymbolType(from->arcSymbolType());
                                                           });
}

OdDbEntityPtr CreatorOdDbArcDimension::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  // The arc's parameters go back as read (a partial arc dimension's extent); the symbol type stays at the
  // kit's default.
  return writeDimension<OdDbArcDimension, KcDbArcDimension>(this, entity, owner,
                                                            [](KcDbArcDimension* from, OdDbArcDimension* to) {
                                                              to->setArcPoint(od(from->arcPoint()));
                                                              to->setXLine1Point(od(from->xLine1Point()));
                                                              to->setXLine2Point(od(from->xLine2Point()));
                                                              to->setCenterPoint(od(from->centerPoint()));
                                                              to->setIsPartial(from->isPartial());
                                                              to->setArcStartParam(from->arcStartParam());
                                                              to->setArcEndParam(from->arcEndParam());
                                                              to->setHasLeader(from->hasLeader());
                                                              to->setLeader1Point(od(from->leader1Point()));
                                                              to->setLeader2Point(od(from->leader2Point()));
                                                            });
}

KcDbEntity* CreatorOdDbRadialDimensionLarge::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  return readDimension<KcDbRadialDimensionLarge, OdDbRadialDimensionLarge>(
      this, entity, record, [](OdDbRadialDimensionLarge* from, KcDbRadialDimensionLarge* to) {
        to->setCenter(kc(from->center()));
        to->setChordPoint(kc(from->chordPoint()));
        to->setOverrideCenter(kc(from->overrideCenter()));
        to->setJogPoint(kc(from->jogPoint()));
        to->setJogAngle(from->jogAngle());
      });
}

OdDbEntityPtr CreatorOdDbRadialDimensionLarge::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  return writeDimension<OdDbRadialDimensionLarge, KcDbRadialDimensionLarge>(
      this, entity, owner, [](KcDbRadialDimensionLarge* from, OdDbRadialDimensionLarge* to) {
        to->setCenter(od(from->center()));
        to->setChordPoint(od(from->chordPoint()));
        to->setOverrideCenter(od(from->overrideCenter()));
        to->setJogPoint(od(from->jogPoint()));
        to->setJogAngle(from->jogAngle());
      });
}
