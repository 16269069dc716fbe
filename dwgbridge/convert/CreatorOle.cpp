// OLE frames between the kit and the program: the item settings sit on the kit frame's item handler and
// directly on the program frame; the compound document travels through a kit memory stream.
#include "dwgbridge/convert/CreatorOle.h"

#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/convert/KvConvertedEntity.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "drawing/complex/KcDbOle2Frame.h"

#include "kit/OdDbOle2Frame.h"
#include "kit/OdError.h"
#include "kit/OdStreamBuf.h"

#include <cstdlib>
#include <memory>
#include <vector>

using kvconvert::kc;
using kvconvert::od;

namespace {

void readDocument(OdOleItemHandler* item, KcDbOle2Frame* frame) {
  OdSmartPtr<OdMemoryStream> stream = OdMemoryStream::createNew(2048);
  item->getCompoundDocument(*stream);
  const OdUInt64 length = stream->length();
  if (length == 0 || length > OdOleItemHandler::kMaxCompoundDocumentSize) {
    return;
  }
  try {
    std::vector<unsigned char> block(static_cast<std::size_t>(length), 0);
    stream->rewind();
    stream->getBytes(block.data(), static_cast<OdUInt32>(length));
    frame->setCompoundDocument(block.data(), static_cast<long>(length));
  } catch (...) {
    // the frame is finished without its document
  }
}

void writeDocument(KcDbOle2Frame* source, OdOleItemHandler* item) {
  unsigned char* bytes = nullptr;
  long length = 0;
  source->getCompoundDocument(&bytes, &length);
  if (!bytes) {
    return;
  }
  std::unique_ptr<unsigned char, decltype(&std::free)> held(bytes, &std::free);
  OdSmartPtr<OdMemoryStream> stream = OdMemoryStream::createNew(2048);
  stream->putBytes(held.get(), static_cast<OdUInt32>(length));
  stream->rewind();
  item->setCompoundDocument(static_cast<OdUInt32>(length), *stream);
}

}  // namespace

KcDbEntity* CreatorOdDbOle2Frame::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbOle2FramePtr source(static_cast<const OdRxObject*>(entity));
  auto frame = MakeConverted<KcDbOle2Frame>();
  OdOleItemHandler* item = source->getItemHandler();
  frame->unhandled_setUnknown(static_cast<std::int32_t>(source->unhandled_unknown0()),
                              static_cast<std::uint8_t>(source->unhandled_unknown1()),
                              static_cast<std::uint8_t>(source->unhandled_unknown2()));
  OdRectangle3d kitPlace;
  source->position(kitPlace);
  KcRectangle3d place;
  place.corners[0] = kc(kitPlace.upLeft);
  place.corners[1] = kc(kitPlace.upRight);
  place.corners[2] = kc(kitPlace.lowLeft);
  place.corners[3] = kc(kitPlace.lowRight);
  frame->setPosition(place);
  OdString userType;
  try {
    userType = source->userType();
  } catch (const OdError&) {
    userType = OdString();
  }
  frame->setUserType(userType.c_str());
  frame->setType(static_cast<KcDbOle2Frame::Type>(item->type()));
  frame->unhandled_setHimetricSize(static_cast<std::uint16_t>(source->unhandled_himetricWidth()),
                                   static_cast<std::uint16_t>(source->unhandled_himetricHeight()));
  frame->setItemId(item->getItemId());
  frame->setAdviseType(static_cast<KcDbOle2Frame::DvAspect>(item->adviseType()));
  frame->setMonikerAssigned(item->monikerAssigned());
  frame->setDrawAspect(static_cast<KcDbOle2Frame::DvAspect>(item->drawAspect()));
  frame->setOutputQuality(static_cast<KcDbOle2Frame::PlotQuality>(source->outputQuality()));
  readDocument(item, frame.get());
  ReadEntityDataOd2Kv(frame.get(), entity, record, false, false);
  return frame.release();
}

OdDbEntityPtr CreatorOdDbOle2Frame::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  KcDbOle2Frame* source = KcDbOle2Frame::cast(entity);
  OdDbOle2FramePtr frame = OdDbOle2Frame::createObject();
  frame->setDatabaseDefaults(transfer()->kitDatabase());
  OdOleItemHandler* item = frame->getItemHandler();
  frame->unhandled_setUnknown(static_cast<OdUInt32>(source->unhandled_unknown0()), source->unhandled_unknown1(),
                              source->unhandled_unknown2());
  frame->setOutputQuality(static_cast<OdUInt8>(source->outputQuality()));
  item->setDrawAspect(static_cast<OdUInt32>(source->drawAspect()));
  item->setItemId(source->itemId());
  frame->unhandled_setHimetricSize(source->unhandled_himetricWidth(), source->unhandled_himetricHeight());
  item->setAdviseType(static_cast<OdUInt32>(source->adviseType()));
  item->setMonikerAssigned(source->monikerAssigned());
  KcRectangle3d place;
  source->position(place);
  OdRectangle3d kitPlace;
  kitPlace.upLeft = od(place.corners[0]);
  kitPlace.upRight = od(place.corners[1]);
  kitPlace.lowLeft = od(place.corners[2]);
  kitPlace.lowRight = od(place.corners[3]);
  frame->setPosition(kitPlace);
  writeDocument(source, item);
  ReadEntityDataKv2Od(frame.get(), entity, owner, true, true);
  return frame;
}
