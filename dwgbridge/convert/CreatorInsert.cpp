// Block references with their attributes.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "dwgbridge/convert/KvConvertedEntity.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"

#include "afx/core/afxhost.h"
#include "afx/core/afxstr.h"
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbText.h"
#include "kit/OdError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

using kvconvert::kc;
using kvconvert::od;

namespace {

// About 2.2e-16, so as a test for zero or for equal factors it lets through little more than
// rounding in the last digit.
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
//! Attributes read into the program are drawn above the entities of their reference.
constexpr long kAttributeDrawOrder = 30000;

//! The most copies an insert with rows and columns is read as (up to 65,535 rows of 65,535 columns
//! could be asked for).
constexpr std::int64_t kMostArrayCopies = 100000;

//! A zero factor becomes 1 (the kit refuses it).
double usableFactor(double factor) { return std::fabs(factor) <= kEpsilon ? 1.0 : factor; }

// The format must hold exactly one %s, which receives the kit's description of the error.
void outputKitError(const char16_t* format, const OdError& error) {
  CString message;
  message.Format(format, error.description().c_str());
  AfxOutputDebugString(message);
}

//! The program block the kit record stands for: the program block of the same name, else the block map's
//! partner; null when there is neither.
KcDbObjectId programBlock(KvOptDatabase* transfer, const OdDbObjectId& kitBlock, const OdString& name) {
  KcDbObjectId id;
  if (KcDbBlockTable* table = transfer->openBlockTable()) {
    // The result of getAt is not checked. A name that is not found leaves the id null, and that
    // sends the lookup on to the block map below.
    table->getAt(name.c_str(), id);
  } else {
    // Outside a whole read the table is not held open: look it up for read.
    KcDbSymbolTablePointer<KcDbBlockTable> own(transfer->database(), KcDb::kForRead);
    if (own.openStatus() == Kcad::eOk) {
      own->getAt(name.c_str(), id);
    }
  }
  return id.isNull() ? transfer->BlockIdOd2Kc(kitBlock) : id;
}

//! Copies of the attributes of `first`, moved by `move`, appended to `copy`.
void copyAttributes(const KcDbBlockReference* first, KcDbBlockReference* copy, const KcGeMatrix3d& move) {
  // The iterator belongs to this code. The loop also accepts a null one, which simply means there
  // is nothing to copy.
  std::unique_ptr<KcDbObjectIterator> attributes(first->attributeIterator());
  for (; attributes && !attributes->done(); attributes->step()) {
    KcDbObjectPointer<KcDbAttribute> attribute(attributes->objectId(), KcDb::kForRead);
    if (attribute.openStatus() != Kcad::eOk) {
      continue;
    }
    std::unique_ptr<KcDbAttribute> moved(static_cast<KcDbAttribute*>(attribute->clone()));
    // The order matters: the clone is moved first and then appended. Only after a successful
    // append does the database own it, so only then is it released and closed. After a failure on
    // the way the unique_ptr deletes the clone.
    if (moved && moved->transformBy(move) == Kcad::eOk && copy->appendAttribute(moved.get()) == Kcad::eOk) {
      moved.release()->close();
    }
  }
}

//! The copies of an insert with rows and columns beside its first (`insert`, appended to `record`),
//! each a reference of its own moved along the insert's rotated axes.
void appendArrayCopies(KvOptDatabase* transfer, const OdDbMInsertBlock* source, KcDbBlockReference* insert,
                       KcDbBlockTableRecord* record) {
  // Widened before multiplying: 65,535 times 65,535 is 4,294,836,225, which does not fit in 32
  // bits.
  const std::int64_t rows = source->rows(), columns = source->columns();
  const std::int64_t copies = std::min(rows * columns, kMostArrayCopies);
  if (rows * columns > copies) {
    transfer->noteAudit(u"INSERT with rows and columns: copies beyond the first 100,000 left out");
  }
  // Unit vectors along a row and along a column in the plane of the insert. With no rotation they
  // are (1, 0, 0) and (0, 1, 0).
  const double r = source->rotation();
  const KcGeVector3d along(std::cos(r), std::sin(r), 0.0), across(-std::sin(r), std::cos(r), 0.0);
  // The steps are worked out in the plane of the insert, so they must be turned by its normal
  // before they can move anything in world coordinates.
  const KcGeMatrix3d toWorld = KcGeMatrix3d::planeToWorld(insert->normal());
  // Counting starts at 1 because copy 0 is the insert itself. With 2 rows of 3 columns k runs from
  // 1 to 5, and k = 4 lands in column 1 of row 1. No rows or no columns give zero copies, so the
  // loop does not run and nothing is divided by zero.
  for (std::int64_t k = 1; k < copies; ++k) {
    const KcGeVector3d step = along * (static_cast<double>(k % columns) * source->columnSpacing()) +
                              across * (static_cast<double>(k / columns) * source->rowSpacing());
    std::unique_ptr<KcDbBlockReference> copy(static_cast<KcDbBlockReference*>(insert->clone()));
    if (!copy) {
      continue;
    }
    const KcGeMatrix3d move = KcGeMatrix3d::translation(toWorld * step);
    copy->transformBy(move);
    // A copy the record does not accept is still owned by the unique_ptr and is deleted on the way
    // to the next one.
    if (record->appendAcDbEntity(copy.get()) != Kcad::eOk) {
      continue;
    }
    // Done after the append, so that the attributes go onto a copy that is already in the
    // database. They get the same move as the copy itself.
    copyAttributes(insert, copy.get(), move);
    copy.release()->close();
    // Each copy is an INSERT of its own from here on.
    transfer->noteAudit(u"INSERT made of a copy of an insert with rows and columns");
  }
}

}  // namespace

// The steps depend on each other: the insert must be in the record before it takes attributes, and
// its attributes must be there before the array copies are made, since those copy them from the
// insert.
KcDbEntity* CreatorOdDbBlockReference::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbBlockReferencePtr source(static_cast<const OdRxObject*>(entity));
  const OdDbObjectId kitBlock = source->blockTableRecord();
  // A reference lying inside the very block it refers to would contain itself without end, so it
  // is dropped along with references to a missing or invalid block.
  if (kitBlock.isNull() || !kitBlock.isValid() || entity->ownerId() == kitBlock) {
    return nullptr;
  }
  OdString name;
  // The name is what programBlock looks for first, so a block record that cannot be opened ends
  // the reading of this reference.
  try {
    OdDbBlockTableRecordPtr block = kitBlock.safeOpenObject();
    name = block->getName();
  } catch (const OdError&) {
    AfxOutputDebugString(u"Error CreatorOdDbBlockReference pOd->blockTableRecord().safeOpenObject()");
    return nullptr;
  }
  const KcDbObjectId block = programBlock(transfer(), kitBlock, name);
  if (block.isNull()) {
    return nullptr;
  }
  transfer()->AddReferencedBlock(block);
  auto insert = MakeConverted<KcDbBlockReference>();
  insert->setPosition(kc(source->position()));
  insert->setRotation(source->rotation());
  const OdGeScale3d& scale = source->scaleFactors();
  insert->setScaleFactors(KcGeScale3d(scale.sx, scale.sy, scale.sz));
  insert->setBlockTableRecord(block);
  insert->setNormal(kc(source->normal()));
  // Cleared first because the flag lives on the creator and is tested twice below. It must tell
  // about this insert and not about an earlier one.
  setAppended(false);
  ReadEntityDataOd2Kv(insert.get(), entity, record, true, false);
  if (appended()) {
    ReadAttributes(source.get(), this, insert.get());
  }
  // Accepts OdDbMInsertBlock and classes derived from it, while the isA test further down compares
  // the exact class.
  const bool array = entity->isKindOf(OdDbMInsertBlock::desc());
  if (array && appended()) {
    appendArrayCopies(transfer(), static_cast<const OdDbMInsertBlock*>(entity), insert.get(), record);
  }
  if (entity->isA() != OdDbBlockReference::desc() && !array && transfer()) {
    // A kit class the program keeps as a plain reference to its block (a table).
    transfer()->noteAudit(CString(entity->isA()->dxfName().c_str()) + u" read as INSERT of its block");
  }
  return insert.release();
}

// Works through the creator passed in, for its transfer and its common entity routine. A null
// insert is accepted and does nothing.
void CreatorOdDbBlockReference::ReadAttributes(OdDbBlockReference* source, EntityCreator* creator,
                                               KcDbBlockReference* insert) {
  if (!insert) {
    return;
  }
  KvOptDatabase* transfer = creator->transfer();
  for (OdDbObjectIteratorPtr it = source->attributeIterator(); !it->done(); it->step()) {
    // Anything on the iterator that is not an attribute casts to null and is passed over.
    OdDbAttributePtr kitAttribute = OdDbAttribute::cast(it->entity());
    if (kitAttribute.isNull()) {
      continue;
    }
    auto attribute = MakeConverted<KcDbAttribute>();
    CreatorText::ReadTextDataOd2Kv(kitAttribute.get(), attribute.get(), transfer);
    attribute->setTag(kitAttribute->tag().c_str());
    attribute->setFieldLength(kitAttribute->fieldLength());
    attribute->setInvisible(kitAttribute->isInvisible());
    // The record is null because an attribute is owned by its insert, and appendAttribute below
    // puts it there.
    creator->ReadEntityDataOd2Kv(attribute.get(), kitAttribute.get(), nullptr, false, false);
    attribute->setLockPositionInBlock(kitAttribute->lockPositionInBlock());
    Kcad::ErrorStatus status = Kcad::eOk;
    // The handle helper has to stay alive while appendAttribute runs, so that the attribute enters
    // the database under the handle it had in the kit. That is why the append is written inside
    // each branch.
    if (transfer->keepHandles()) {
      CSetObjectHandle keep(attribute.get(), kitAttribute->handle(), transfer->database(), transfer);
      status = insert->appendAttribute(attribute.get());
    } else {
      status = insert->appendAttribute(attribute.get());
    }
    // An attribute that was not accepted is still held here, so the holder disposes of it and the
    // loop goes on with the next.
    if (status != Kcad::eOk) {
      continue;
    }
    Kv::SetEnityDrawOrder(attribute.get(), kAttributeDrawOrder);
    if (kitAttribute->isMTextAttribute()) {
      OdDbMTextPtr text = kitAttribute->getMTextAttribute();
      if (!text.isNull()) {
        CreatorText::AttachMTextOd2Kv(creator, text.get(), attribute.get());
      }
    }
    // The attribute now belongs to the database: the holder lets go of it and it is closed, not
    // deleted.
    attribute.release()->close();
  }
}

// The block must already have a partner in the kit, because a reference cannot be written without
// one. A null result means that nothing was made or appended.
OdDbEntityPtr CreatorOdDbBlockReference::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  KcDbBlockReference* source = KcDbBlockReference::cast(entity);
  const OdDbObjectId kitBlock = transfer()->BlockIdKc2Od(source->blockTableRecord());
  if (kitBlock.isNull()) {
    return OdDbEntityPtr();
  }
  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setBlockTableRecord(kitBlock);
  writeScale(source, insert.get());
  insert->setRotation(source->rotation());
  insert->setNormal(od(entity->normal()));
  ReadEntityDataKv2Od(insert.get(), entity, owner, true, true);
  insert->setPosition(od(source->position()));
  if (!source->attributeIds().empty()) {
    // The kit takes attributes only on a resident reference.
    AppendResident(insert.get(), entity, owner);
    writeAttributes(source, insert.get());
  }
  return insert;
}

// Tries the factors as they are, with zeros replaced, and falls back to a simpler set if the kit
// throws. No error leaves this method, so the reference is written in any case.
void CreatorOdDbBlockReference::writeScale(KcDbBlockReference* source, OdDbBlockReference* insert) {
  const KcGeScale3d programScale = source->scaleFactors();
  OdGeScale3d scale(usableFactor(programScale.sx), usableFactor(programScale.sy), usableFactor(programScale.sz));
  try {
    // Different x and y factors, such as 2 and 3, need the block's scaling reset before the kit is
    // given them. An error from the reset leads to the fallback as well.
    if (std::fabs(scale.sx - scale.sy) > kEpsilon) {
      transfer()->ResetBlockScaling(source->blockTableRecord());
    }
    insert->setScaleFactors(scale);
    return;
  } catch (const OdError& error) {
    outputKitError(u"explodeFragments错误: %s \n", error);
  } catch (...) {
  }
  // The fallback drops the signs of x and y and gives z the value of x: factors of -2, 3 and 1 are
  // tried again as 2, 3 and 2. Any mirroring is lost in this case.
  scale.sx = std::fabs(scale.sx);
  scale.sy = std::fabs(scale.sy);
  if (scale.sz != scale.sx) {
    scale.sz = scale.sx;
  }
  try {
    insert->setScaleFactors(scale);
  } catch (const OdError& error) {
    outputKitError(u"setScaleFactors error: %s \n", error);
  } catch (...) {
  }
}

// Expects a reference that is already in the kit database. Attributes that are erased or cannot be
// opened are left out, and the others are still written.
void CreatorOdDbBlockReference::writeAttributes(KcDbBlockReference* source, OdDbBlockReference* insert) {
  for (const KcDbObjectId& id : source->attributeIds()) {
    if (id.isErased()) {
      continue;
    }
    KcDbObjectPointer<KcDbAttribute> attribute(id, KcDb::kForRead);
    if (attribute.openStatus() != Kcad::eOk) {
      continue;
    }
    OdDbAttributePtr kitAttribute = OdDbAttribute::createObject();
    kitAttribute->setDatabaseDefaults(transfer()->kitDatabase());
    // Appended before it is filled, so an error in the text below leaves an attribute that still
    // gets its tag, field length and visibility.
    insert->appendAttribute(kitAttribute.get());
    try {
      // The text routine gives the database defaults first, then the attribute's own properties follow.
      CreatorText::ReadTextDataKv2Od(transfer(), attribute.object(), kitAttribute.get());
      // The owner is null because the attribute sits on the reference and not directly in a block
      // record.
      ReadEntityDataKv2Od(kitAttribute.get(), attribute.object(), nullptr, true, true);
    } catch (const OdError&) {
      AfxOutputDebugString(u"CreatorText::ReadTextDataKv2Od error");
    }
    kitAttribute->setTag(OdString(attribute->tagConst()));
    kitAttribute->setFieldLength(attribute->fieldLength());
    // The program can hide an attribute through the general entity visibility or through the
    // attribute's own flag. Either one makes it invisible in the kit.
    kitAttribute->setInvisible(attribute->visibility() == KcDb::kInvisible || attribute->isInvisible());
    // Both calls share one try: if the lock setting is refused, the multiline text is passed over
    // too, and the loop goes on with the next attribute.
    try {
      kitAttribute->setLockPositionInBlock(attribute->lockPositionInBlock());
      writeMText(attribute.object(), kitAttribute.get());
    } catch (const OdError&) {
      AfxOutputDebugString(u"CreatorText::ReadTextDataKv2Od error");
    }
  }
}

void CreatorOdDbBlockReference::writeMText(KcDbAttribute* source, OdDbAttribute* attribute) {
  if (!source->isMTextAttribute()) {
    return;
  }
  const KcDbObjectId programText = source->getMTextAttribute();
  // Opens the text only to see that it can be opened. The temporary pointer closes it again at the
  // end of the condition, before NewMTextKv2Od is given the id.
  if (KcDbObjectPointer<KcDbMText>(programText, KcDb::kForRead).openStatus() != Kcad::eOk) {
    return;
  }
  // The attribute is turned into a multiline one first and is given the converted text last. If no
  // text could be made, the attribute stays converted.
  attribute->updateMTextAttribute();
  attribute->convertIntoMTextAttribute(true);
  OdDbMTextPtr text = CreatorText::NewMTextKv2Od(transfer(), programText);
  if (!text.isNull()) {
    attribute->setMTextAttribute(text.get());
  }
}
