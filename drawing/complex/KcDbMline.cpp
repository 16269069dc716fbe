// KcDbMline: definition, record and the proxy that holds read graphics (the lines built from the style
// when there is no proxy are in KcDbMlineStyleLines.cpp).
#include "drawing/complex/KcDbMline.h"

#include "base/KvConstants.h"
#include "drawing/complex/KcDbMlineImp.h"
#include "drawing/complex/KcDbMlineStyle.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvRecordLists_p.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/graphics/KcGiWorldDraw.h"

#include <algorithm>
#include <cmath>

namespace {

KcArray<double>* copyList(const KcArray<double>* list) {
  return list ? new KcArray<double>(*list) : new KcArray<double>();
}

void writeList(KcDbDwgFiler* filer, const KcArray<double>* list) {
  const int n = static_cast<int>(KvRecordLists::writtenCount(list ? static_cast<std::size_t>(list->length()) : 0));
  KvRecordLists::writeCount(filer, static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    filer->writeDouble((*list)[i]);
  }
}

KcArray<double>* readList(KcDbDwgFiler* filer) {
  auto* list = new KcArray<double>();
  KvRecordLists::Progress progress(filer);
  for (std::int32_t i = 0, n = KvRecordLists::readCount(filer); i < n && progress.next(); ++i) {
    double value = 0.0;
    filer->readDouble(&value);
    list->append(value);
  }
  return list;
}

}  // namespace

// --- Vertices.

KcDbMlineImp::Vertex::Vertex(const Vertex& other) : position(other.position) {
  for (int i = 0; i < other.params.length(); ++i) {
    params.append({copyList(other.params[i].params), copyList(other.params[i].fillParams)});
  }
}

KcDbMlineImp::Vertex& KcDbMlineImp::Vertex::operator=(const Vertex& other) {
  if (this != &other) {
    Vertex copy(other);
    freeParams();
    position = copy.position;
    params = copy.params;
    copy.params.setLogicalLength(0);  // the lists now belong to this vertex
  }
  return *this;
}

KcDbMlineImp::Vertex::~Vertex() { freeParams(); }

void KcDbMlineImp::Vertex::freeParams() {
  for (int i = 0; i < params.length(); ++i) {
    delete params[i].params;
    delete params[i].fillParams;
  }
  params.setLogicalLength(0);
}

// --- The implementation.

KcDbMlineImp::KcDbMlineImp(const KcDbMlineImp& other)
    : m_style(other.m_style),
      m_justification(other.m_justification),
      m_scale(other.m_scale),
      m_closed(other.m_closed),
      m_supressStartCaps(other.m_supressStartCaps),
      m_supressEndCaps(other.m_supressEndCaps),
      m_owner(other.m_owner),
      m_proxy(other.m_proxy),
      m_innerIds(other.m_innerIds) {
  for (const auto& v : other.m_vertices) {
    m_vertices.push_back(std::make_unique<Vertex>(*v));
  }
  std::copy(other.m_extents, other.m_extents + 4, m_extents);
}

KcDbMlineImp& KcDbMlineImp::operator=(const KcDbMlineImp& other) {
  if (this != &other) {
    KcDbMlineImp copy(other);
    m_style = copy.m_style;
    m_justification = copy.m_justification;
    m_scale = copy.m_scale;
    m_vertices.swap(copy.m_vertices);
    m_closed = copy.m_closed;
    m_supressStartCaps = copy.m_supressStartCaps;
    m_supressEndCaps = copy.m_supressEndCaps;
    m_owner = copy.m_owner;
    m_proxy = copy.m_proxy;
    std::copy(copy.m_extents, copy.m_extents + 4, m_extents);
    m_innerIds = copy.m_innerIds;
  }
  return *this;
}

KcDbMlineImp::~KcDbMlineImp() = default;

Kcad::ErrorStatus KcDbMlineImp::getParametersAt(int index, const KcArray<KcMLSegment>*& params) const {
  if (index < 0 || index >= static_cast<int>(m_vertices.size())) {
    return Kcad::eInvalidInput;
  }
  params = &m_vertices[static_cast<std::size_t>(index)]->params;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMlineImp::setParametersAtEx(int index, const KcArray<KcMLSegment>& params) {
  if (index < 0 || index >= static_cast<int>(m_vertices.size())) {
    return Kcad::eInvalidInput;
  }
  Vertex& v = *m_vertices[static_cast<std::size_t>(index)];
  for (int i = 0; i < params.length(); ++i) {
    v.params.append({copyList(params[i].params), copyList(params[i].fillParams)});
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMlineImp::setParametersAtEx(int index, const std::vector<KcMLSegmentPtr*>& params) {
  if (index < 0 || index >= static_cast<int>(m_vertices.size())) {
    return Kcad::eInvalidInput;
  }
  Vertex& v = *m_vertices[static_cast<std::size_t>(index)];
  for (const KcMLSegmentPtr* entry : params) {
    v.params.append({copyList(entry ? entry->params : nullptr), copyList(entry ? entry->fillParams : nullptr)});
  }
  return Kcad::eOk;
}

KcDbObjectId KcDbMlineImp::CreateProxyEntity() {
  const KcDbObjectId self = m_owner->objectId();
  KcDbDatabase* db = m_owner->database();
  if (self.isNull() || !db) {
    return KcDbObjectId();
  }
  if (!m_proxy.isNull() && m_proxy.isValid() && !m_proxy.isErased()) {
    return m_proxy;
  }
  auto* proxy = new KcDbProxyEntity();
  KcDbObjectId id;
  if (db->addKcDbObject(id, proxy) != Kcad::eOk) {
    delete proxy;
    return KcDbObjectId();
  }
  m_proxy = id;
  proxy->setOwnerId(self);
  proxy->close();
  return m_proxy;
}

Kcad::ErrorStatus KcDbMlineImp::setProxyEntityColor(const KcCmColor& color) {
  if (m_proxy.isNull()) {
    return Kcad::eOk;
  }
  KcDbObjectPointer<KcDbProxyEntity> proxy(m_proxy, KcDb::kForWrite);
  if (proxy.openStatus() != Kcad::eOk) {
    return Kcad::eInvalidInput;
  }
  return proxy->setSubEntityColor(color);
}

void KcDbMlineImp::FreeData() { m_vertices.clear(); }

// --- The entity.

KCRX_DEFINE_MEMBERS(KcDbMline, KcDbEntity, KcRxFamily::create<KcDbMline>)

KcDbMline::KcDbMline() : m_pImp(new KcDbMlineImp(this)) {}

KcDbMline::~KcDbMline() { delete m_pImp; }

Kcad::ErrorStatus KcDbMline::setStyle(const KcDbObjectId& style) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_style = style;
  return Kcad::eOk;
}

KcDbObjectId KcDbMline::style() const {
  readCheck();
  return m_pImp->m_style;
}

Kcad::ErrorStatus KcDbMline::setJustification(char justification) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_justification = static_cast<std::int8_t>(justification);
  return Kcad::eOk;
}

char KcDbMline::justification() const {
  readCheck();
  return static_cast<char>(m_pImp->m_justification);
}

Kcad::ErrorStatus KcDbMline::setScale(double scale) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_scale = scale;
  return Kcad::eOk;
}

double KcDbMline::scale() const {
  readCheck();
  return m_pImp->m_scale;
}

Kcad::ErrorStatus KcDbMline::setClosedMline(bool closed) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_closed = closed;
  return Kcad::eOk;
}

bool KcDbMline::closedMline() const {
  readCheck();
  return m_pImp->m_closed;
}

Kcad::ErrorStatus KcDbMline::setSupressStartCaps(bool on) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_supressStartCaps = on;
  return Kcad::eOk;
}

bool KcDbMline::supressStartCaps() const {
  readCheck();
  return m_pImp->m_supressStartCaps;
}

Kcad::ErrorStatus KcDbMline::setSupressEndCaps(bool on) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_supressEndCaps = on;
  return Kcad::eOk;
}

bool KcDbMline::supressEndCaps() const {
  readCheck();
  return m_pImp->m_supressEndCaps;
}

Kcad::ErrorStatus KcDbMline::appendSeg(const KcGePoint3d& point) {
  writeCheck(KvWrite::kUndoRedraw);
  auto vertex = std::make_unique<KcDbMlineImp::Vertex>();
  vertex->position = point;
  m_pImp->m_vertices.push_back(std::move(vertex));
  return Kcad::eOk;
}

int KcDbMline::numVertices() const {
  readCheck();
  return static_cast<int>(m_pImp->m_vertices.size());
}

KcGePoint3d KcDbMline::vertexAt(int index) const {
  readCheck();
  if (index < 0 || index >= static_cast<int>(m_pImp->m_vertices.size())) {
    return KcGePoint3d(0, 0, 0);
  }
  return m_pImp->m_vertices[static_cast<std::size_t>(index)]->position;
}

Kcad::ErrorStatus KcDbMline::getParametersAt(int index, KcArray<KcMLSegment>& params) const {
  readCheck();
  const KcArray<KcMLSegment>* own = nullptr;
  const Kcad::ErrorStatus status = m_pImp->getParametersAt(index, own);
  if (status == Kcad::eOk) {
    params = *own;
  }
  return status;
}

Kcad::ErrorStatus KcDbMline::setParametersAt(int index, const KcArray<KcMLSegment>& params) {
  writeCheck(KvWrite::kUndoRedraw);
  if (index < 0 || index >= static_cast<int>(m_pImp->m_vertices.size())) {
    return Kcad::eInvalidInput;
  }
  KcDbMlineImp::Vertex& v = *m_pImp->m_vertices[static_cast<std::size_t>(index)];
  // The former lists are freed unless the new entries hand them back (callers pass on what
  // getParametersAt gave them), so nothing is freed twice and nothing leaks.
  auto handedBack = [&params](const KcArray<double>* list) {
    for (int i = 0; i < params.length(); ++i) {
      if (params[i].params == list || params[i].fillParams == list) {
        return true;
      }
    }
    return false;
  };
  for (int i = 0; i < v.params.length(); ++i) {
    if (!handedBack(v.params[i].params)) {
      delete v.params[i].params;
    }
    if (!handedBack(v.params[i].fillParams)) {
      delete v.params[i].fillParams;
    }
  }
  v.params = params;
  return Kcad::eOk;
}

bool KcDbMline::worldDraw(KcGiWorldDraw* worldDraw) {
  if (!m_pImp->m_proxy.isNull()) {
    KcDbObjectPointer<KcDbEntity> proxy(m_pImp->m_proxy, KcDb::kForRead);
    return proxy.openStatus() == Kcad::eOk && proxy->worldDraw(worldDraw);
  }
  std::vector<KcDbEntity*> fills;
  std::vector<KcDbEntity*> lines;
  m_pImp->styleLines(lines, &fills);
  KcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  const KcCmColor own = traits.trueColor();
  // The fill first, under the lines.
  for (KcDbEntity* solid : fills) {
    const KcCmColor c = solid->color();
    traits.setTrueColor(c.isByLayer() || c.isByBlock() ? own : c);
    solid->worldDraw(worldDraw);
    delete solid;
  }
  for (KcDbEntity* line : lines) {
    const KcCmColor c = line->color();
    traits.setTrueColor(c.isByLayer() || c.isByBlock() ? own : c);
    line->worldDraw(worldDraw);
    delete line;
  }
  traits.setTrueColor(own);
  return !lines.empty();
}

Kcad::ErrorStatus KcDbMline::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  const KcDbMlineImp& m = *m_pImp;
  filer->writeObjectId(m.m_style);
  filer->writeInt16(m.m_justification);
  filer->writeDouble(m.m_scale);
  filer->writeBoolean(m.m_closed);
  filer->writeBoolean(m.m_supressStartCaps);
  filer->writeBoolean(m.m_supressEndCaps);
  // Counts past 32,766 take the escape form instead of being cut to 16 bits.
  const std::size_t vertices = KvRecordLists::writtenCount(m.m_vertices.size());
  KvRecordLists::writeCount(filer, vertices);
  for (std::size_t k = 0; k < vertices; ++k) {
    const KcDbMlineImp::Vertex* v = m.m_vertices[k].get();
    filer->writePoint3d(v->position);
    const std::size_t entries = KvRecordLists::writtenCount(static_cast<std::size_t>(v->params.length()));
    KvRecordLists::writeCount(filer, entries);
    for (int i = 0; i < static_cast<int>(entries); ++i) {
      writeList(filer, v->params[i].params);
      writeList(filer, v->params[i].fillParams);
    }
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMline::dwgInFields(KcDbDwgFiler* filer) {
  writeCheck(KvWrite::kUndoRedraw);
  const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  KcDbMlineImp& m = *m_pImp;
  filer->readObjectId(&m.m_style);
  std::int16_t justification = KcMline::kBottom;
  filer->readInt16(&justification);
  m.m_justification = static_cast<std::int8_t>(justification);
  filer->readDouble(&m.m_scale);
  m.m_closed = m.m_supressStartCaps = m.m_supressEndCaps = false;
  filer->readBoolean(&m.m_closed);
  filer->readBoolean(&m.m_supressStartCaps);
  filer->readBoolean(&m.m_supressEndCaps);
  m.FreeData();
  KvRecordLists::Progress vertices(filer);
  for (std::int32_t i = 0, n = KvRecordLists::readCount(filer); i < n && vertices.next(); ++i) {
    auto v = std::make_unique<KcDbMlineImp::Vertex>();
    filer->readPoint3d(&v->position);
    KvRecordLists::Progress entries(filer);
    for (std::int32_t k = 0, e = KvRecordLists::readCount(filer); k < e && entries.next(); ++k) {
      KcMLSegment entry;
      entry.params = readList(filer);
      entry.fillParams = readList(filer);
      v->params.append(entry);
    }
    m.m_vertices.push_back(std::move(v));
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMline::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  KcDbObjectImp* own = GetImp();
  double* cache = m_pImp->m_extents;
  if (own->extentsCached()) {
    extents.set(KcGePoint3d(cache[0], cache[1], 0.0), KcGePoint3d(cache[2], cache[3], 0.0));
    return Kcad::eOk;
  }
  KcDbExtents box;
  if (!m_pImp->m_proxy.isNull()) {
    KcDbObjectPointer<KcDbEntity> proxy(m_pImp->m_proxy, KcDb::kForRead);
    if (proxy.openStatus() != Kcad::eOk || proxy->getGeomExtents(box) != Kcad::eOk) {
      return Kcad::eNothingDone;
    }
  } else {
    std::vector<KcDbEntity*> lines;
    m_pImp->styleLines(lines);
    for (KcDbEntity* line : lines) {
      KcDbExtents one;
      if (line->getGeomExtents(one) == Kcad::eOk) {
        box.addExt(one);
      }
      delete line;
    }
    if (!box.IsValid()) {
      return Kcad::eNothingDone;
    }
  }
  extents = box;
  cache[0] = box.minPoint().x;
  cache[1] = box.minPoint().y;
  cache[2] = box.maxPoint().x;
  cache[3] = box.maxPoint().y;
  own->setExtentsCached(true);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMline::setColor(const KcCmColor& color, bool doSubents) {
  m_pImp->setProxyEntityColor(color);
  return KcDbEntity::setColor(color, doSubents);
}

Kcad::ErrorStatus KcDbMline::setColorIndex(std::uint16_t index, bool doSubents) {
  KcCmColor color;
  color.setColorIndex(index);
  m_pImp->setProxyEntityColor(color);
  return KcDbEntity::setColorIndex(index, doSubents);
}

Kcad::ErrorStatus KcDbMline::explode(KcArray<void*>& entities) const {
  readCheck();
  if (!m_pImp->m_proxy.isNull()) {
    KcDbObjectPointer<KcDbEntity> proxy(m_pImp->m_proxy, KcDb::kForRead);
    return proxy.openStatus() == Kcad::eOk ? proxy->explode(entities) : Kcad::eOk;
  }
  std::vector<KcDbEntity*> lines;
  m_pImp->styleLines(lines);
  for (KcDbEntity* line : lines) {
    entities.append(line);
  }
  return Kcad::eOk;
}

void* KcDbMline::GetInnerListId() const {
  m_pImp->m_innerIds.clear();
  const KcDbObjectId proxy = m_pImp->m_proxy;
  if (!proxy.isNull() && proxy.isValid() && !proxy.isErased()) {
    m_pImp->m_innerIds.push_back(proxy);
  }
  return &m_pImp->m_innerIds;
}

void KcDbMline::SetInnerListId(void* list) {
  if (!list) {
    return;
  }
  const auto& ids = *static_cast<const std::vector<KcDbObjectId>*>(list);
  if (ids.empty()) {
    return;
  }
  m_pImp->m_proxy = ids.front();
  KcDbDirectRead read(ids.front());
  if (KcDbObject* object = read.GetObjectW()) {
    object->setOwnerId(objectId());
  }
}
