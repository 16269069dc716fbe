// Single-line texts and attribute definitions, and the text properties they share with attributes.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "dwgbridge/convert/KvConvertedEntity.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbText.h"

#include "base/KvConstants.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbText.h"
#include "kit/OdError.h"

#include <cmath>
#include <memory>

using kvconvert::kc;
using kvconvert::od;

namespace {

//! Oblique angles beyond this share of a right angle are written as 0 (the kit refuses them).
constexpr double kObliqueLimit = 0.95 * KvConst::kHalfPi;

//! The position the program's own alignment gives a centred or middle text whose alignment point was
//! never set apart from its position; `position` otherwise.
KcGePoint3d writtenPosition(const KcDbText* source, const KcGePoint3d& alignment, const KcGePoint3d& position) {
  const bool aligned = source->horizontalMode() == KcDb::kTextCenter || source->verticalMode() == KcDb::kTextTop ||
                       source->verticalMode() == KcDb::kTextVertMid;
  if (!aligned || !alignment.isEqualTo(position)) {
    return position;
  }
  std::unique_ptr<KcDbText> copy(static_cast<KcDbText*>(source->clone()));
  if (!copy || copy->adjustAlignment(source->database()) != Kcad::eOk) {
    return position;
  }
  return copy->position();
}

//! A point of a text in the object coordinate system of `normal` in world coordinates, and back.
KcGePoint3d ocsToWorld(const KcGeVector3d& normal, const KcGePoint3d& p) {
  return normal.isEqualTo(KcGeVector3d::kZAxis) ? p : KcGeMatrix3d::planeToWorld(normal) * p;
}
KcGePoint3d worldToOcs(const KcGeVector3d& normal, const KcGePoint3d& p) {
  return normal.isEqualTo(KcGeVector3d::kZAxis) ? p : KcGeMatrix3d::worldToPlane(normal) * p;
}

//! An aligned or fit text whose rotation does not run along its two points: the file left its
//! rotation, and its height or width, to the reader (as a DXF file may), which fits it between them.
bool leftToTheReader(const KcDbText* text) {
  const int horz = text->horizontalMode();
  if ((horz != KcDb::kTextAlign && horz != KcDb::kTextFit) || text->verticalMode() != KcDb::kTextBase) {
    return false;
  }
  const KcGeVector3d run = text->alignmentPoint() - text->position();
  if (std::hypot(run.x, run.y) <= KvConst::kTinyLength) {
    return false;
  }
  constexpr double kAcross = 1e-6;  // of a radian
  const double off = std::atan2(run.y, run.x) - text->rotation();
  return std::fabs(std::sin(off)) > kAcross;
}

}  // namespace

bool CreatorText::AttachMTextOd2Kv(EntityCreator* creator, OdDbMText* source, KcDbEntity* owner) {
  auto text = MakeConverted<KcDbMText>();
  KvOptDatabase* transfer = creator->transfer();
  CreatorOdDbMText::ReadMTextDataOd2Kv(text.get(), source, transfer);
  text->setColor(ConvertColorOd2Kc(source->color()), true);
  const KcDbObjectId layer = transfer->LayerIdOd2Kc(source->layerId());
  if (!layer.isNull()) {
    text->setLayer(layer);
  }
  Kcad::ErrorStatus status = Kcad::eInvalidInput;
  if (KcDbAttribute* attribute = KcDbAttribute::cast(owner)) {
    status = attribute->appendMTextAttribute(text.get());
  } else if (KcDbAttributeDefinition* definition = KcDbAttributeDefinition::cast(owner)) {
    status = definition->appendMTextAttribute(text.get());
  }
  if (status != Kcad::eOk || text->objectId().isNull()) {
    return false;  // not in a database: the pointer deletes it
  }
  text.release()->close();
  return true;
}

OdDbMTextPtr CreatorText::NewMTextKv2Od(KvOptDatabase* transfer, const KcDbObjectId& programText) {
  KcDbObjectPointer<KcDbMText> source(programText, KcDb::kForRead);
  if (source.openStatus() != Kcad::eOk) {
    return OdDbMTextPtr();
  }
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setDatabaseDefaults(transfer->kitDatabase());
  transfer->kitDatabase()->addOdDbObject(text.get());
  CreatorOdDbMText::ReadMTextDataKv2Od(source.object(), text.get(), transfer);
  return text;
}

void CreatorText::ReadTextDataOd2Kv(OdDbText* source, KcDbText* text, KvOptDatabase* transfer) {
  // An OdString holds wide text only (8-bit text is decoded when it is read).
  text->setTextString(source->textString().c_str());
  text->setHeight(source->height());
  text->setWidthFactor(source->widthFactor());
  // The kit keeps a text's points in its object coordinate system, the program in world coordinates.
  const KcGeVector3d normal = kc(source->normal());
  text->setPosition(ocsToWorld(normal, kc(source->position())));
  text->setAlignmentPoint(ocsToWorld(normal, kc(source->alignmentPoint())));
  text->setRotation(source->rotation());
  text->setOblique(source->oblique());
  text->setVerticalMode(static_cast<KcDb::TextVertMode>(source->verticalMode()));
  text->setHorizontalMode(static_cast<KcDb::TextHorzMode>(source->horizontalMode()));
  text->mirrorInX(source->isMirroredInX());
  text->mirrorInY(source->isMirroredInY());
  const KcDbObjectId style = transfer->TextStyleIdOd2Kc(source->textStyle());
  if (!style.isNull()) {
    text->setTextStyle(style);
  }
  if (normal.isEqualTo(KcGeVector3d::kZAxis) && leftToTheReader(text)) {
    text->adjustAlignment(transfer->database());
  }
}

void CreatorText::ReadTextDataKv2Od(KvOptDatabase* transfer, KcDbText* source, OdDbText* text) {
  text->setDatabaseDefaults(transfer->kitDatabase());
  const OdDbObjectId style = transfer->TextStyleIdKc2Od(source->textStyle());
  if (!style.isNull()) {
    text->setTextStyle(style);
  }
  text->setTextString(OdString(source->textStringConst()));
  text->setHeight(source->height());
  text->setWidthFactor(source->widthFactor());
  text->setPosition(od(worldToOcs(source->normal(), source->position())));
  text->setAlignmentPoint(od(worldToOcs(source->normal(), source->alignmentPoint())));
  text->setRotation(source->rotation());
  const double oblique = source->oblique();
  text->setOblique(oblique > kObliqueLimit || oblique < -kObliqueLimit ? 0.0 : oblique);
  text->setVerticalMode(static_cast<OdDbText::TextVertMode>(source->verticalMode()));
  text->setHorizontalMode(static_cast<OdDbText::TextHorzMode>(source->horizontalMode()));
  text->mirrorInX(source->isMirroredInX());
  text->mirrorInY(source->isMirroredInY());
}

KcDbEntity* CreatorText::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbTextPtr source(static_cast<const OdRxObject*>(entity));
  auto text = MakeConverted<KcDbText>();
  ReadTextDataOd2Kv(source.get(), text.get(), transfer());
  text->setNormal(kc(source->normal()));
  text->setThickness(source->thickness());
  ReadEntityDataOd2Kv(text.get(), entity, record, false, false);
  return text.release();
}

OdDbEntityPtr CreatorText::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  OdDbTextPtr text = OdDbText::createObject();
  KcDbText* source = KcDbText::cast(entity);
  text->setNormal(od(entity->normal()));
  ReadTextDataKv2Od(transfer(), source, text.get());
  text->setThickness(entity->thickness());
  ReadEntityDataKv2Od(text.get(), entity, owner, true, true);
  const KcGePoint3d alignment = worldToOcs(source->normal(), source->alignmentPoint());
  const KcGePoint3d position =
      worldToOcs(source->normal(), writtenPosition(source, source->alignmentPoint(), source->position()));
  text->setAlignmentPoint(od(alignment));
  text->setPosition(od(position));
  try {
    AppendResident(text.get(), entity, owner);
    text->setAlignmentPoint(od(alignment));
    text->setPosition(od(position));
    text->setHeight(source->height());
    text->setWidthFactor(source->widthFactor());
  } catch (const OdError&) {
    AfxOutputDebugString(u"CreatorText::GetOdEntity error");
  }
  return text;
}

KcDbEntity* CreatorOdDbAttributeDefinition::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbAttributeDefinitionPtr source(static_cast<const OdRxObject*>(entity));
  auto definition = MakeConverted<KcDbAttributeDefinition>();
  CreatorText::ReadTextDataOd2Kv(source.get(), definition.get(), transfer());
  definition->setTag(source->tag().c_str());
  definition->setPrompt(source->prompt().c_str());
  definition->setFieldLength(source->fieldLength());
  definition->setInvisible(source->isInvisible());
  definition->setConstant(source->isConstant());
  definition->setVerifiable(source->isVerifiable());
  definition->setPreset(source->isPreset());
  definition->setNormal(kc(source->normal()));
  definition->setThickness(source->thickness());
  ReadEntityDataOd2Kv(definition.get(), entity, record, false, false);
  if (source->isMTextAttributeDefinition()) {
    OdDbMTextPtr text = source->getMTextAttributeDefinition();
    if (!text.isNull()) {
      CreatorText::AttachMTextOd2Kv(this, text.get(), definition.get());
    }
  }
  return definition.release();
}

OdDbEntityPtr CreatorOdDbAttributeDefinition::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  KcDbAttributeDefinition* source = KcDbAttributeDefinition::cast(entity);
  CreatorText::ReadTextDataKv2Od(transfer(), source, definition.get());
  definition->setTag(OdString(source->tagConst()));
  definition->setPrompt(OdString(source->promptConst()));
  definition->setFieldLength(source->fieldLength());
  definition->setInvisible(source->isInvisible());
  definition->setConstant(source->isConstant());
  definition->setVerifiable(source->isVerifiable());
  definition->setPreset(source->isPreset());
  definition->setNormal(od(entity->normal()));
  definition->setThickness(entity->thickness());
  try {
    const KcDbObjectId programText = source->getMTextAttribute();
    if (!programText.isNull()) {
      if (KcDbObjectPointer<KcDbMText>(programText, KcDb::kForRead).openStatus() == Kcad::eOk) {
        definition->updateMTextAttributeDefinition();
        definition->convertIntoMTextAttributeDefinition(true);
        OdDbMTextPtr text = CreatorText::NewMTextKv2Od(transfer(), programText);
        if (!text.isNull()) {
          definition->setMTextAttributeDefinition(text.get());
        }
      }
    }
  } catch (const OdError&) {
    AfxOutputDebugString(u"CreatorText::ReadTextDataKv2Od error");
  }
  ReadEntityDataKv2Od(definition.get(), entity, owner, true, true);
  return definition;
}
