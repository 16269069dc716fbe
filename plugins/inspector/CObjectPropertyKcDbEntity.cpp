// CObjectPropertyKcDbEntity: the definitions of what CObjectPropertyKcDbEntity.h declares (described
// there); the registration of all providers is in KvPropertyProviders.cpp.
#include "plugins/inspector/CObjectPropertyKcDbEntity.h"

#include "plugins/inspector/KvPropertyTable.h"
#include "plugins/inspector/KvPropertyValues.h"
#include "plugins/inspector/KvValueTextList.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvRxClassApi.h"

#include "geometry/KcGeVector3d.h"

namespace {

using namespace KvPropertyKind;

// The numbers are the identity of the common rows: the table, ReadCommon and WriteCommon select by
// them, and the manager merges and sorts the rows of a group by them. Lineweight has key 7, so it
// is shown after the other information (6) although the table lists it before the normal.
enum CommonKey : std::int32_t {
  kName = 0,
  kColorKey = 1,
  kLayerKey = 2,
  kLinetypeKey = 3,
  kLinetypeScale = 4,
  kNormal = 5,
  kOtherInfo = 6,
  kLineWeightKey = 7
};

// Built on the first call and shared from then on. Name, normal and other information, the entries
// with a trailing true, have no branch in WriteCommon.
KvPropertyTable& CommonTable() {
  static KvPropertyTable table("ID_ARXOPE_BASE", u"基本",
                               {{kName, kText, "ID_ARXOPE_NAME", u"名称", u"对象的名称", true},
                                {kColorKey, kColor, "ID_ARXOPE_COLOR", u"颜色", u"修改对象的颜色"},
                                {kLayerKey, kLayer, "ID_ARXOPE_LAYER", u"图层", u"修改对象的图层"},
                                {kLinetypeKey, kLinetype, "ID_ARXOPE_LINETYPE", u"线型", u"修改对象的线型"},
                                {kLinetypeScale, kReal, "ID_ARXOPE_LINETYPESCALE", u"线型比例", u"修改对象的线型比例"},
                                {kLineWeightKey, kLineWeight, "ID_ARXOPE_LINEWEIGHT", u"线宽", u"修改对象的线宽"},
                                {kNormal, kText, "ID_ARXOPE_NORMAL", u"法向坐标", u"对象的法向坐标", true},
                                {kOtherInfo, kText, "ID_ARXOPE_OTHERINFO", u"其它信息", u"对象的id和名柄", true}});
  return table;
}

// Null stands for "not looked up yet" as well as "not found", so a failed lookup is repeated at
// the next call.
KcRxClass* g_protocolClass = nullptr;

CString NormalText(const KcGeVector3d& normal) {
  CString text;
  // The temporary strings live until the end of this statement, so their pointers stay valid
  // during Format.
  text.Format(u"(%s,%s,%s)", Kv::kcdbRToS(normal.x, -1, -1, true).GetString(),
              Kv::kcdbRToS(normal.y, -1, -1, true).GetString(), Kv::kcdbRToS(normal.z, -1, -1, true).GetString());
  return text;
}

CString OtherInfoText(KcDbEntity* entity, const KcDbObjectId& id) {
  CString handle;
  KvxDbgUtils::objToHandleStr(entity, handle);
  CString text;
  // Format takes its arguments unchecked: the casts give them the widths that %I64d and %d expect.
  text.Format(u"(id:%I64d,handle:%s,order:%d)", static_cast<long long>(id.asOldId()), handle.GetString(),
              static_cast<int>(Tarvo::GetEntityDrawOrder(entity)));
  return text;
}

// An entity whose application name is null or empty is named by its class instead.
CString NameText(const KcDbEntity* entity) {
  CString name = entity->appName() != nullptr ? CString(entity->appName()) : CString();
  if (name.IsEmpty() && entity->isA() != nullptr) {
    name = entity->isA()->name();
  }
  return name;
}

// Colour has no case here and gives null, since it travels through getColor and setColor.
// Lineweight goes out as display text, which WriteCommon turns back into a number through the same
// list.
resbuf* ReadCommon(std::int32_t key, KcDbEntity* entity, const KcDbObjectId& id) {
  switch (key) {
    case kName:
      return KvPropertyValues::Text(NameText(entity));
    case kLayerKey:
      return KvPropertyValues::Text(entity->layerEx());
    case kLinetypeKey:
      return KvPropertyValues::Text(entity->linetypeEx());
    case kLinetypeScale:
      return KvPropertyValues::Real(entity->linetypeScale());
    case kNormal:
      return KvPropertyValues::Text(NormalText(entity->normal()));
    case kOtherInfo:
      return KvPropertyValues::Text(OtherInfoText(entity, id));
    case kLineWeightKey:
      return KvPropertyValues::Text(CKvLineWeightString::Instance().GetText(entity->lineWeight()));
    default:
      return nullptr;
  }
}

void WriteCommon(std::int32_t key, const resbuf* value, KcDbEntity* entity) {
  // The scale is the one numeric value, so it is handled before the string test below, which would
  // reject it. A scale of 0.5 is set; 0 or -1 leaves the entity as it was.
  if (key == kLinetypeScale) {
    if (KvPropertyValues::Is(value, KvRb::kReal) && value->resval.rreal > 0.0) {
      entity->setLinetypeScale(value->resval.rreal, true);
    }
    return;
  }
  if (!KvPropertyValues::Is(value, KvRb::kString)) {
    return;
  }
  const CString text = KvPropertyValues::TextOf(value);
  if (key == kLayerKey) {
    entity->setLayer(text.GetString(), true);
  } else if (key == kLinetypeKey) {
    entity->setLinetype(text.GetString(), true);
  } else if (key == kLineWeightKey) {
    // The default lineweight is what gets set should GetValue leave the variable untouched.
    std::int32_t weight = KcDb::kLnWtByLwDefault;
    CKvLineWeightString::Instance().GetValue(text, weight);
    entity->setLineWeight(static_cast<KcDb::LineWeight>(weight), true);
  }
}

}  // namespace

KcRxClass* CObjectPropertyKcDbEntity::protocolClass() {
  if (g_protocolClass == nullptr) {
    g_protocolClass = Kv::ClassDictionaryAt(CString(u"CObjectPropertyKcDbEntity"));
  }
  return g_protocolClass;
}

KcRxClass* CObjectPropertyKcDbEntity::isA() const { return protocolClass(); }

// Each call returns the same static object, which the caller must not free. Its entries are
// fetched anew each time, because the answer of IsEditLayerForPE, passed along for the layer key,
// may have changed since. The null base link ends the manager's walk over the map levels.
ObjectPropertyMap* CObjectPropertyKcDbEntity::commonMap() {
  static ObjectPropertyMap map{nullptr, nullptr};
  map.entries = CommonTable().entries(KcDbEntity::desc(), kLayerKey, !Tarvo::IsEditLayerForPE());
  return &map;
}

ObjectPropertyMap* CObjectPropertyKcDbEntity::propertyDefinitions() { return commonMap(); }

// A default colour comes back both for another key and for an entity that is not reached, so the
// caller cannot tell these cases from the result.
KcCmColor CObjectPropertyKcDbEntity::getColor(std::int32_t key, KcRxClass* /*propertyClass*/, KcDbObjectId id) {
  if (key != kColorKey) {
    return KcCmColor();
  }
  KcDbDirectRead read(id);
  const KcDbEntity* entity = KcDbEntity::cast(read.GetObjectW());
  return entity != nullptr ? entity->color() : KcCmColor();
}

bool CObjectPropertyKcDbEntity::setColor(std::int32_t key, const KcCmColor& color, KcRxClass* /*propertyClass*/,
                                         KcDbObjectId id) {
  if (key == kColorKey) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->setColor(color, true);
    }
  }
  return true;
}

resbuf* CObjectPropertyKcDbEntity::readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id,
                                             std::int32_t /*subIndex*/) {
  // The class must match exactly, not merely derive from the entity class: the rows made from
  // commonMap carry this very descriptor.
  if (propertyClass != KcDbEntity::desc()) {
    return nullptr;
  }
  // The reader stays in scope while ReadCommon uses the pointer obtained from it.
  KcDbDirectRead read(id);
  KcDbEntity* entity = KcDbEntity::cast(read.GetObjectW());
  return entity != nullptr ? ReadCommon(key, entity, id) : nullptr;
}

bool CObjectPropertyKcDbEntity::writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass,
                                           KcDbObjectId id, std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbEntity::desc()) {
    return false;
  }
  // The keys are tested before the open, so a key with nothing to write, such as name or colour,
  // never opens the entity for write. A new writable key needs an entry here as well as a branch
  // in WriteCommon.
  if (key == kLinetypeScale || key == kLayerKey || key == kLinetypeKey || key == kLineWeightKey) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      WriteCommon(key, value, entity.object());
    }
  }
  return true;
}

// Rows that may not be changed are marked by the readOnly flag of their map entry, not by this
// answer.
bool CObjectPropertyKcDbEntity::isEditable(std::int32_t /*key*/, KcRxClass* /*propertyClass*/) { return true; }

void CObjectPropertyKcDbEntity::forgetProtocolClass() { g_protocolClass = nullptr; }
