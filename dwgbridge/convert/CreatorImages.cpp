// Raster images and wipeouts, both directions.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvResBufConvert.h"
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "dwgbridge/convert/KvConvertedEntity.h"

#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbWipeout.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvResultList.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdError.h"

#include <cmath>
#include <memory>

using kvconvert::kc;
using kvconvert::od;

namespace {

// Used in two ways: correctSize compares the vectors' components with it, and GetKvEntity squares
// it to test their squared lengths.
constexpr double kVectorTolerance = 1e-10;
// Kept apart from kDisplayOptions because the kit has its own calls for this state, isClipInverted
// and setClipInverted, while the program holds it as one more display option.
constexpr std::int32_t kClipInverted = 16;
// The same numbers are passed to both sides unchanged, so a value added here must mean the same
// option in the kit and in the program.
constexpr std::int32_t kDisplayOptions[] = {1, 2, 4, 8};

//! The transfer's pixel size of a program definition; 0 counts as 1.
std::pair<double, double> heldPixels(const KvOptDatabase& transfer, const KcDbObjectId& definition) {
  // The zero test lets correctSize multiply and ReadImageDataKv2Od divide by the result without a
  // check of their own.
  const auto [width, height] = transfer.FindIdMapping(definition);
  return {width == 0 ? 1.0 : width, height == 0 ? 1.0 : height};
}

//! Vectors given per pixel are scaled up to the whole picture.
void correctSize(const KvOptDatabase& transfer, OdDbRasterImage* source, const KcDbObjectId& definition,
                 KcGeVector3d& u, KcGeVector3d& v) {
  const OdGeVector2d pixels = source->imageSize(false);
  // An image size of about one pixel each way gives nothing to scale by, so the size held by the
  // transfer for this definition is used instead.
  if (pixels.x < 1.1 && pixels.y < 1.1) {
    const auto [width, height] = heldPixels(transfer, definition);
    u *= width;
    // Short vectors with equal x of u and y of v are taken as the size of one square pixel. For
    // 640 by 480 pixels, u = (0.5, 0, 0) and v = (0, 0.5, 0) become (320, 0, 0) and (0, 240, 0).
    // Vectors of 100 or more are left as the whole picture.
    v *= height;
  } else if (u.x < 100.0 && v.y < 100.0 && std::fabs(u.x - v.y) <= kVectorTolerance) {
    u *= pixels.x;
    v *= pixels.y;
  }
}

}  // namespace

// Fills an image the caller has already made, so the raster image and wipeout creators share it.
// The caller keeps ownership of the image, and the returned pointer is the same one that was
// passed in.
KcDbRasterImage* CreatorOdDbRasterImage::ReadImageDataOd2Kv(EntityCreator* creator, OdDbRasterImage* source,
                                                            KcDbRasterImage* image, KcDbBlockTableRecord* record) {
  KvOptDatabase* transfer = creator->transfer();
  OdGePoint3d origin;
  OdGeVector3d kitU;
  OdGeVector3d kitV;
  source->getOrientation(origin, kitU, kitV);
  const KcDbObjectId definition = transfer->ImageDefIdOd2Kc(source->imageDefId());
  KcGeVector3d u = kc(kitU);
  KcGeVector3d v = kc(kitV);
  // With extraReadData set, the vectors go over exactly as the kit gives them.
  if (!transfer->extraReadData()) {
    correctSize(*transfer, source, definition, u, v);
  }
  image->setOrientation(kc(origin), u, v);
  if (!definition.isNull()) {
    image->setImageDefId(definition);
  }
  KcArray<KcGePoint3d> vertices;
  // A kit error while fetching the vertices costs only the vertices: setVertices then gets an
  // empty array and the rest of the image is still read.
  try {
    OdGePoint3dArray kitVertices;
    source->getVertices(kitVertices);
    for (const OdGePoint3d& point : kitVertices) {
      vertices.append(kc(point));
    }
  } catch (const OdError&) {
    AfxOutputDebugString(u"Error CreatorOdDbRasterImage pOd->getVertices(aryOdGeVertices)");
  }
  image->setVertices(vertices);
  // The boundary points are asked for only when the kit reports a usable type. The type itself is
  // set again further down in either case, so an image without a boundary carries that state over
  // too.
  if (source->clipBoundaryType() != OdDbRasterImage::kInvalid) {
    KcArray<KcGePoint2d> boundary;
    for (const OdGePoint2d& point : source->clipBoundary()) {
      boundary.append(kc(point));
    }
    image->setClipBoundary(source->clipBoundaryType(), boundary);
  }
  image->setDisplayOpt(kClipInverted, source->isClipInverted());
  for (std::int32_t option : kDisplayOptions) {
    image->setDisplayOpt(option, source->isSetDisplayOpt(static_cast<OdDbRasterImage::ImageDisplayOpt>(option)));
  }
  image->setClipBoundaryType(source->clipBoundaryType());
  image->setBrightness(source->brightness());
  image->setContrast(source->contrast());
  image->setFade(source->fade());
  creator->ReadEntityDataOd2Kv(image, source, record, false, false);
  return image;
}

// An image with a u or v vector of practically no length has no area to draw, so it is refused
// before any program object is made.
KcDbEntity* CreatorOdDbRasterImage::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdSmartPtr<OdDbRasterImage> source(static_cast<const OdRxObject*>(entity));
  OdGePoint3d origin;
  OdGeVector3d u;
  OdGeVector3d v;
  source->getOrientation(origin, u, v);
  // Squared because it is compared with squared lengths: 1e-10 becomes 1e-20, which spares two
  // square roots.
  const double tolerance = kVectorTolerance * kVectorTolerance;
  if (u.lengthSqrd() <= tolerance || v.lengthSqrd() <= tolerance) {
    return nullptr;
  }
  auto image = MakeConverted<KcDbRasterImage>();
  ReadImageDataOd2Kv(this, source.get(), image.get(), record);
  // Until here the holder owns the image; release hands it to the caller.
  return image.release();
}

// The reverse of ReadImageDataOd2Kv. The defaults come first so that the values set after them are
// not overwritten.
void CreatorOdDbRasterImage::ReadImageDataKv2Od(EntityCreator* creator, OdDbRasterImage* target, KcDbRasterImage* image,
                                                OdDbBlockTableRecord* owner) {
  KvOptDatabase* transfer = creator->transfer();
  target->setDatabaseDefaults(transfer->kitDatabase());
  target->setClipInverted(image->isSetDisplayOpt(kClipInverted));
  for (std::int32_t option : kDisplayOptions) {
    target->setDisplayOpt(static_cast<OdDbRasterImage::ImageDisplayOpt>(option), image->isSetDisplayOpt(option));
  }
  // The kit stores these three settings in eight signed bits, so only values from -128 to 127 pass
  // through the casts unchanged.
  target->setBrightness(static_cast<OdInt8>(image->brightness()));
  target->setContrast(static_cast<OdInt8>(image->contrast()));
  target->setFade(static_cast<OdInt8>(image->fade()));
  KcGePoint3d origin;
  KcGeVector3d u;
  KcGeVector3d v;
  image->getOrientation(origin, u, v);
  const OdDbObjectId definition = transfer->ImageDefIdKc2Od(image->imageDefId());
  if (!definition.isNull()) {
    target->setImageDefId(definition);
  }
  // Undoes the scaling of correctSize when the switch is on: a u of (320, 0, 0) over a held width
  // of 640 goes back to (0.5, 0, 0). The size is looked up by the program's definition id, not by
  // the kit's.
  if (Kv::IsCorrectImageSize()) {
    const auto [width, height] = heldPixels(*transfer, image->imageDefId());
    u /= width;
    v /= height;
  }
  target->setOrientation(od(origin), od(u), od(v));
  // Type 0 means there is no boundary to hand over, so the kit's own state is left alone.
  if (image->clipBoundaryType() != 0) {
    OdGePoint2dArray boundary;
    const KcArray<KcGePoint2d>& points = image->clipBoundary();
    for (int i = 0; i < points.logicalLength(); ++i) {
      boundary.append(od(points[i]));
    }
    // A boundary the kit refuses is only logged, so that the image still reaches the common entity
    // data below.
    try {
      target->setClipBoundary(static_cast<OdDbRasterImage::ClipBoundaryType>(image->clipBoundaryType()), boundary);
    } catch (const OdError&) {
      AfxOutputDebugString(u"pOd->setClipBoundary error");
    }
  }
  creator->ReadEntityDataKv2Od(target, image, owner, true, true);
}

OdDbEntityPtr CreatorOdDbRasterImage::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  KcDbRasterImage* image = KcDbRasterImage::cast(entity);
  // When the transfer is for PDF, an image without a loaded picture is left out, as there would be
  // nothing to show.
  if (!image || (transfer()->m_bForPdf && !image->isHaveImage())) {
    return OdDbEntityPtr();
  }
  OdSmartPtr<OdDbRasterImage> target = OdDbRasterImage::createObject();
  ReadImageDataKv2Od(this, target.get(), image, owner);
  return target;
}

// ---- wipeouts -------------------------------------------------------------------------------------------

KcDbEntity* CreatorOdDbWipeout::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdSmartPtr<OdDbWipeout> source(static_cast<const OdRxObject*>(entity));
  auto wipeout = MakeConverted<KcDbWipeout>();
  // A wipeout is a raster image on both sides, so the shared image routine does all of the
  // reading.
  ReadImageDataOd2Kv(this, source.get(), wipeout.get(), record);
  return wipeout.release();
}

// Does not go through ReadImageDataKv2Od. The defaults, the handle, the appending and the extended
// data are therefore all dealt with here, and the boundary is built from the vertices instead of
// from a clip boundary.
OdDbEntityPtr CreatorOdDbWipeout::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  KcDbRasterImage* wipeout = KcDbRasterImage::cast(entity);
  if (!wipeout) {
    return OdDbEntityPtr();
  }
  OdSmartPtr<OdDbWipeout> target = OdDbWipeout::createObject();
  target->setDatabaseDefaults(transfer()->kitDatabase());
  transfer()->AddOdObjectWithHandle(OdDbObjectId::kNull, entity, target.get());
  owner->appendOdDbEntity(target.get());
  // Tells the caller that the wipeout is already in its block. CreatorKvCustomEntity::writeParts,
  // for one, tests this flag before it appends a converted part.
  setAppended(true);
  // The wipeout is already in the block at this point, so if the kit refuses the boundary it stays
  // there and the remaining properties are still set.
  try {
    KcArray<KcGePoint3d> vertices;
    wipeout->getVertices(vertices);
    OdGePoint3dArray boundary;
    for (int i = 0; i < vertices.logicalLength(); ++i) {
      boundary.append(od(vertices[i]));
    }
    target->setBoundary(boundary);
  } catch (const OdError&) {
    AfxOutputDebugString(u"pOd->setBoundary(boundary) error");
  }
  // These three options are fixed here and not taken from the source.
  target->setDisplayOpt(OdDbRasterImage::kShow, true);
  target->setDisplayOpt(OdDbRasterImage::kClip, true);
  target->setDisplayOpt(OdDbRasterImage::kTransparent, false);
  resbuf* chain = entity->xData(nullptr);
  if (chain) {
    // Extended data may only name registered applications, so the names in the chain are
    // registered before setXData runs.
    RegisterApplications(chain);
    OdResBufPtr converted = KcResBuf2OdResBuf(chain);
    // The chain from xData belongs to this code and is freed as soon as the kit has its converted
    // form, whether or not the conversion gave anything.
    Kv::kcutRelRb(chain);
    if (!converted.isNull()) {
      target->setXData(converted.get());
    }
  }
  return target;
}
