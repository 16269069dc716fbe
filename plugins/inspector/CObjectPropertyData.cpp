// CObjectPropertyData and CObjectPropertyDatas: the definitions of what CObjectPropertyData.h
// declares (described there).
#include "plugins/inspector/CObjectPropertyData.h"

#include "plugins/inspector/CObjectPropertyKcDbEntity.h"
#include "plugins/inspector/KvPropertyValues.h"

#include "control/api/Tarvo.h"

#include "drawing/editor/KvTextHelpers.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"

#include "geometry/KcGeContext.h"

#include <utility>

namespace {

constexpr double kAxisTolerance = 1e-10;

//! The provider's first node of the row's value, owned for the scope.
struct ReadValue {
  ReadValue(CObjectPropertyKcDbEntity* provider, std::int32_t key, KcRxClass* cls, const KcDbObjectId& id,
            std::int32_t subIndex)
      : list(provider != nullptr ? provider->readValue(key, cls, id, subIndex) : nullptr) {}
  const resbuf* node() const { return list.data(); }
  KvxDbgRbList list;
};

}  // namespace

CObjectPropertyData::CObjectPropertyData(std::int32_t key_, std::int32_t kind, std::int32_t groupIndex_,
                                         KcRxClass* propertyClass, const KcDbObjectId& objectId,
                                         CObjectPropertyKcDbEntity* provider, bool readOnly)
    : key(key_),
      groupIndex(groupIndex_),
      m_kind(kind),
      m_propertyClass(propertyClass),
      m_objectId(objectId),
      m_provider(provider),
      m_readOnly(readOnly) {}

CObjectPropertyData::CObjectPropertyData()
    : key(-1),
      groupIndex(-1),
      m_kind(-1),
      m_propertyClass(KcRxObject::desc()),
      m_provider(nullptr),
      m_readOnly(false) {}

CObjectPropertyData::~CObjectPropertyData() = default;

std::int32_t CObjectPropertyData::getInt() {
  ReadValue value(m_provider, key, m_propertyClass, m_objectId, -1);
  return KvPropertyValues::Is(value.node(), KvRb::kLong) ? value.node()->resval.rlong : 0;
}

void CObjectPropertyData::setInt(std::int32_t value) {
  if (m_provider == nullptr) {
    return;
  }
  resbuf node{};
  node.restype = KvRb::kLong;
  node.resval.rlong = value;
  m_provider->writeValue(key, &node, m_propertyClass, m_objectId, -1);
}

bool CObjectPropertyData::isSameValue() { return true; }
bool CObjectPropertyData::isSameX() { return true; }
bool CObjectPropertyData::isSameY() { return true; }
bool CObjectPropertyData::isSameZ() { return true; }

KcCmColor CObjectPropertyData::getColor() {
  return m_provider != nullptr ? m_provider->getColor(key, m_propertyClass, m_objectId) : KcCmColor();
}

void CObjectPropertyData::setColor(const KcCmColor& color) {
  if (m_provider != nullptr) {
    m_provider->setColor(key, color, m_propertyClass, m_objectId);
  }
}

CString CObjectPropertyData::getString() {
  ReadValue value(m_provider, key, m_propertyClass, m_objectId, -1);
  return KvPropertyValues::TextOf(value.node());
}

void CObjectPropertyData::setString(CString value) {
  if (m_provider == nullptr) {
    return;
  }
  KvxDbgRbList chain(KvPropertyValues::Text(value.GetString()));
  m_provider->writeValue(key, chain.data(), m_propertyClass, m_objectId, -1);
}

double CObjectPropertyData::getReal(std::int32_t subIndex) {
  ReadValue value(m_provider, key, m_propertyClass, m_objectId, subIndex);
  return KvPropertyValues::Is(value.node(), KvRb::kReal) ? value.node()->resval.rreal : 0.0;
}

void CObjectPropertyData::setReal(double value, std::int32_t subIndex) {
  if (m_provider == nullptr) {
    return;
  }
  KvxDbgRbList chain(KvPropertyValues::Real(value));
  m_provider->writeValue(key, chain.data(), m_propertyClass, m_objectId, subIndex);
}

KcGePoint3d CObjectPropertyData::getPoint(std::int32_t subIndex) {
  ReadValue value(m_provider, key, m_propertyClass, m_objectId, subIndex);
  return KvPropertyValues::Is(value.node(), KvRb::kPoint3d) ? KvPropertyValues::PointOf(value.node())
                                                            : KcGePoint3d::kOrigin;
}

void CObjectPropertyData::setPoint(KcGePoint3d point, std::int32_t subIndex) {
  if (m_provider == nullptr) {
    return;
  }
  KvxDbgRbList chain(KvPropertyValues::Point(point));
  m_provider->writeValue(key, chain.data(), m_propertyClass, m_objectId, subIndex);
}

void CObjectPropertyData::setPointCoord(double value, std::int32_t axis, std::int32_t subIndex) {
  if (axis < 0 || axis > 2) {
    return;
  }
  KcGePoint3d point = getPoint(subIndex);
  (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = value;
  setPoint(point, subIndex);
}

std::int32_t CObjectPropertyData::kind() { return m_kind; }
KcRxClass* CObjectPropertyData::propertyClass() { return m_propertyClass; }

void CObjectPropertyData::getNameAndDescription(CString& name, CString& description) {
  if (m_provider == nullptr) {
    return;
  }
  for (ObjectPropertyMap* map = m_provider->propertyDefinitions(); map != nullptr;
       map = map->base != nullptr ? map->base() : nullptr) {
    for (const ObjectPropertyEntry* entry = map->entries; entry != nullptr && entry->propertyClass != nullptr;
         ++entry) {
      if (entry->key == key && entry->propertyClass == m_propertyClass) {
        name = entry->name;
        description = entry->description;
        return;
      }
    }
  }
}

bool CObjectPropertyData::isReadOnly() { return m_readOnly; }

bool CObjectPropertyData::isEditable() { return m_provider != nullptr && m_provider->isEditable(key, m_propertyClass); }

void CObjectPropertyData::appendObjectIds(KcArray<KcDbObjectId>& ids) { ids.append(m_objectId); }

// --- CObjectPropertyDatas.

CObjectPropertyDatas::CObjectPropertyDatas(std::vector<CObjectPropertyData*> rows) : m_rows(std::move(rows)) {}

CObjectPropertyDatas::~CObjectPropertyDatas() {
  for (CObjectPropertyData* row : m_rows) {
    delete row;
  }
}

std::int32_t CObjectPropertyDatas::getInt() { return m_rows.front()->getInt(); }

void CObjectPropertyDatas::setInt(std::int32_t value) {
  for (CObjectPropertyData* row : m_rows) {
    row->setInt(value);
  }
}

bool CObjectPropertyDatas::isSameValue() {
  using namespace KvPropertyKind;
  CObjectPropertyData* first = m_rows.front();
  const std::int32_t k = first->kind();
  for (std::size_t i = 1; i < m_rows.size(); ++i) {
    CObjectPropertyData* other = m_rows[i];
    bool same = true;
    switch (k) {
      case kInteger:
        same = other->getInt() == first->getInt();
        break;
      case kColor:
        same = other->getColor().color() == first->getColor().color();
        break;
      case kLayer:
      case kText:
      case kLinetype:
      case kTextStyle:
      case kLineWeight:
      case kYesNo:
      case kAttachment:
        same = other->getString() == first->getString();
        break;
      case kReal:
        same = other->getReal(-1) == first->getReal(-1);
        break;
      case kPoint:
        same = other->getPoint(-1).isEqualTo(first->getPoint(-1), KcGeContext::gTol);
        break;
      case kVertices:
        return false;
      default:
        return true;
    }
    if (!same) {
      return false;
    }
  }
  return true;
}

bool CObjectPropertyDatas::isSameAxis(int axis) {
  if (kind() != KvPropertyKind::kPoint) {
    return true;
  }
  const KcGePoint3d first = m_rows.front()->getPoint(-1);
  const double a = axis == 0 ? first.x : axis == 1 ? first.y : first.z;
  for (std::size_t i = 1; i < m_rows.size(); ++i) {
    const KcGePoint3d p = m_rows[i]->getPoint(-1);
    const double b = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    if (!Tarvo::IsEqual(a, b, kAxisTolerance)) {
      return false;
    }
  }
  return true;
}

bool CObjectPropertyDatas::isSameX() { return isSameAxis(0); }
bool CObjectPropertyDatas::isSameY() { return isSameAxis(1); }
bool CObjectPropertyDatas::isSameZ() { return isSameAxis(2); }

KcCmColor CObjectPropertyDatas::getColor() { return m_rows.front()->getColor(); }

void CObjectPropertyDatas::setColor(const KcCmColor& color) {
  Kv::kcedSetStatusBarProgressMeter(u"修改对象颜色..", static_cast<int>(m_rows.size()));
  for (CObjectPropertyData* row : m_rows) {
    Kv::kcedSetStatusBarProgressStep();
    row->setColor(color);
  }
  Kv::kcedRestoreStatusBar();
}

CString CObjectPropertyDatas::getString() { return m_rows.front()->getString(); }

void CObjectPropertyDatas::setString(CString value) {
  for (CObjectPropertyData* row : m_rows) {
    row->setString(value);
  }
}

double CObjectPropertyDatas::getReal(std::int32_t subIndex) { return m_rows.front()->getReal(subIndex); }

void CObjectPropertyDatas::setReal(double value, std::int32_t subIndex) {
  for (CObjectPropertyData* row : m_rows) {
    row->setReal(value, subIndex);
  }
}

KcGePoint3d CObjectPropertyDatas::getPoint(std::int32_t subIndex) { return m_rows.front()->getPoint(subIndex); }

void CObjectPropertyDatas::setPoint(KcGePoint3d point, std::int32_t subIndex) {
  for (CObjectPropertyData* row : m_rows) {
    row->setPoint(point, subIndex);
  }
}

void CObjectPropertyDatas::setPointCoord(double value, std::int32_t axis, std::int32_t subIndex) {
  for (CObjectPropertyData* row : m_rows) {
    row->setPointCoord(value, axis, subIndex);
  }
}

std::int32_t CObjectPropertyDatas::kind() { return m_rows.front()->kind(); }
KcRxClass* CObjectPropertyDatas::propertyClass() { return m_rows.front()->propertyClass(); }

void CObjectPropertyDatas::getNameAndDescription(CString& name, CString& description) {
  m_rows.front()->getNameAndDescription(name, description);
}

bool CObjectPropertyDatas::isReadOnly() { return m_rows.front()->isReadOnly(); }
bool CObjectPropertyDatas::isEditable() { return m_rows.front()->isEditable(); }

void CObjectPropertyDatas::appendObjectIds(KcArray<KcDbObjectId>& ids) {
  for (CObjectPropertyData* row : m_rows) {
    row->appendObjectIds(ids);
  }
}
