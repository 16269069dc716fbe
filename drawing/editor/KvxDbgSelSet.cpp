// The selection-set wrapper for plug-ins.
#include "drawing/editor/KvxDbgSelSet.h"

#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvSSGetSubEntity.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

namespace {
constexpr int kKeywordCode = -5005;
constexpr std::int16_t kPoint3dCode = 5009;

void NameOf(const KcDbObjectId& id, std::int32_t name[2]) {
  const auto value = static_cast<std::uint64_t>(id.asOldId());
  name[0] = static_cast<std::int32_t>(value & 0xFFFFFFFFu);
  name[1] = static_cast<std::int32_t>(value >> 32);
}

//! The points as a chain of 3D-point nodes (the caller releases it).
resbuf* PointChain(const KcArray<KcGePoint3d>& points) {
  resbuf* head = nullptr;
  resbuf* last = nullptr;
  for (int i = 0; i < points.length(); ++i) {
    resbuf* node = Kv::kcutNewRb(kPoint3dCode);
    node->resval.rpoint[0] = points[i].x;
    node->resval.rpoint[1] = points[i].y;
    node->resval.rpoint[2] = points[i].z;
    (last ? last->rbnext : head) = node;
    last = node;
  }
  return head;
}

}  // namespace

KvxDbgSelSet::KvxDbgSelSet() = default;

KvxDbgSelSet::~KvxDbgSelSet() {
  clear();
  delete m_pSubEntities;
}

// The collector stays: the next selection refreshes it, so what setSelectSubEntitys asked for is
// collected by the selection that follows.
void KvxDbgSelSet::clear() {
  if (isInitialized()) {
    Kv::kcedSSFree(m_name);
  }
  m_name[0] = m_name[1] = 0;
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::createEmptySet() {
  if (isInitialized()) {
    Kv::kcedSSFree(m_name);
  }
  Kv::MakeSelectionSet(KcArray<KcDbObjectId>(), m_name);
  m_nLastStatus = kSelected;
  return kSelected;
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::handleResult(int code) {
  switch (code) {
    case KvRb::kRtNorm:
      m_nLastStatus = kSelected;
      break;
    case kKeywordCode:
      m_nLastStatus = kKeyword;
      break;
    case KvRb::kRtRejected:
      m_nLastStatus = kRejected;
      break;
    case KvRb::kRtCancel:
      m_nLastStatus = kCancelled;
      break;
    default:
      createEmptySet();
      m_nLastStatus = kNone;
      break;
  }
  return m_nLastStatus;
}

void KvxDbgSelSet::setFlags(bool prompts) {
  m_options = u"_";
  if (prompts) {
    m_options += u":$";
  }
  if (m_pKeywordCallback) {
    m_options += u":K";
  }
  if (m_bSingleOnly) {
    if (m_bUsePreSelection) {
      m_options += u"+L";
    }
    m_options += u"+.:S";
  } else if (!m_bUsePreSelection) {
    m_options += u":NL";
  }
  if (!m_bWhileSelect) {
    m_options += u":NW";
  }
  if (!m_bSelectHighlight) {
    m_options += u":NH";
  }
  if (m_bFilterLockedLayers) {
    m_options += u":L";
  }
  if (m_bClearOnEscape) {
    m_options += u":Q";
  }
}

int KvxDbgSelSet::SSGetImp(const XCHAR* mode, const void* first, const void* second, const resbuf* filter,
                           std::int32_t out[2], int interactive) {
  out[0] = out[1] = 0;
  if (m_pSubEntities) {
    delete m_pSubEntities;
    m_pSubEntities = new KvSSGetSubEntity;
  }
  const int code = Kv::ImpSSGet(filter, out, mode, first, second, &m_firstPoint, &m_secondPoint,
                                m_pSubEntities ? m_pSubEntities->Data() : nullptr, interactive != 0, m_bSelectHidden);
  return code;
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::select(const XCHAR* mode, const void* first, const void* second,
                                                const resbuf* filter) {
  clear();
  return handleResult(SSGetImp(mode, first, second, filter, m_name, 0));
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::selectPolygon(const XCHAR* mode, const KcArray<KcGePoint3d>& points,
                                                       const resbuf* filter) {
  clear();
  if (points.isEmpty()) {
    m_nLastStatus = kCancelled;
    return kCancelled;
  }
  resbuf* chain = PointChain(points);
  const int code = SSGetImp(mode, chain, nullptr, filter, m_name, 0);
  Kv::kcutRelRb(chain);
  return handleResult(code);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::selectInteractively(const void* first, const resbuf* filter) {
  if (KvDocArx* doc = Kv::ActiveArxDoc()) {
    if (m_pKeywordCallback) {
      doc->KcedSSGetKwordCallbackPtr(m_pKeywordCallback);
    }
    if (m_pHighlightCallback) {
      doc->KcedSSGetHighlightFunPtr(m_pHighlightCallback, m_pHighlightData);
    }
  }
  const XCHAR* keywords = m_pKeywordCallback ? m_keywords.GetString() : nullptr;
  return handleResult(SSGetImp(m_options.GetString(), first, keywords, filter, m_name, 1));
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::userSelect(const resbuf* filter) {
  clear();
  setFlags(false);
  return selectInteractively(nullptr, filter);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::userSelect(const XCHAR* prompt, const XCHAR* secondText,
                                                    const resbuf* filter) {
  clear();
  setFlags(true);
  const XCHAR* prompts[2] = {prompt, secondText};
  return selectInteractively(prompts, filter);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::impliedSelect(const resbuf* filter) {
  return select(u"_I", nullptr, nullptr, filter);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::crossingSelect(const KcGePoint3d& first, const KcGePoint3d& second,
                                                        const resbuf* filter) {
  return select(u"_C", &first, &second, filter);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::windowSelect(const KcGePoint3d& first, const KcGePoint3d& second,
                                                      const resbuf* filter) {
  return select(u"_W", &first, &second, filter);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::boxSelect(const KcGePoint3d& first, const KcGePoint3d& second,
                                                   const resbuf* filter) {
  return select(u"_B", &first, &second, filter);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::crossingPolygonSelect(const KcArray<KcGePoint3d>& points,
                                                               const resbuf* filter) {
  return selectPolygon(u"_CP", points, filter);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::windowPolygonSelect(const KcArray<KcGePoint3d>& points, const resbuf* filter) {
  return selectPolygon(u"_WP", points, filter);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::fenceSelect(const KcArray<KcGePoint3d>& points, const resbuf* filter) {
  return selectPolygon(u"_F", points, filter);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::pointSelect(const KcGePoint3d& point, const resbuf* filter) {
  return select(u"_POINT", &point, nullptr, filter);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::lastSelect(const resbuf* filter) {
  return select(u"_L", nullptr, nullptr, filter);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::previousSelect(const resbuf* filter) {
  return select(u"_P", nullptr, nullptr, filter);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::allSelect(const resbuf* filter) {
  return select(u"_A", nullptr, nullptr, filter);
}

KvxDbgSelSet::SelSetStatus KvxDbgSelSet::filterOnlySelect(const resbuf* filter) {
  return select(u"_X", nullptr, nullptr, filter);
}

std::int32_t KvxDbgSelSet::length() const {
  std::int32_t count = 0;
  return isInitialized() && Kv::kcedSSLength(m_name, &count) == KvRb::kRtNorm ? count : 0;
}

void KvxDbgSelSet::add(const std::int32_t entity[2]) {
  if (isInitialized()) {
    std::int32_t out[2];
    Kv::kcedSSAdd(entity, m_name, out);
  }
}

void KvxDbgSelSet::add(const KcDbObjectId& id) {
  std::int32_t entity[2];
  NameOf(id, entity);
  add(entity);
}

void KvxDbgSelSet::remove(const std::int32_t entity[2]) { Kv::kcedSSDel(entity, m_name); }

void KvxDbgSelSet::remove(const KcDbObjectId& id) {
  KcArray<KcDbObjectId>* ids = isInitialized() ? Kv::SelectionSetIds(m_name) : nullptr;
  if (ids && !id.isNull()) {
    const int index = ids->find(id);
    if (index >= 0) {
      ids->removeAt(index);
    }
  }
}

bool KvxDbgSelSet::member(const std::int32_t*) const { return false; }

bool KvxDbgSelSet::member(const KcDbObjectId&) const { return false; }

bool KvxDbgSelSet::subEntMarkerAt(std::int32_t, KcDbObjectId&, std::int32_t&) const { return false; }

void KvxDbgSelSet::asArray(KcArray<KcDbObjectId>& ids) const {
  const KcArray<KcDbObjectId>* held = isInitialized() ? Kv::SelectionSetIds(m_name) : nullptr;
  for (int i = 0; held && i < held->length(); ++i) {
    ids.append((*held)[i]);
  }
}

void KvxDbgSelSet::asAdsName(std::int32_t name[2]) const {
  name[0] = m_name[0];
  name[1] = m_name[1];
}

void KvxDbgSelSet::getSelectPoint(KcGePoint3d& first, KcGePoint3d& second) const {
  first = m_firstPoint;
  second = m_secondPoint;
}

void KvxDbgSelSet::setSelectSubEntitys(bool on) {
  if (on && !m_pSubEntities) {
    m_pSubEntities = new KvSSGetSubEntity;
  } else if (!on) {
    delete m_pSubEntities;
    m_pSubEntities = nullptr;
  }
}

void KvxDbgSelSet::getSubEntitys(std::map<KcDbObjectId, KcGeMatrix3d*>& entities) const {
  if (m_pSubEntities) {
    m_pSubEntities->GetEntitys(entities);
  }
}

void KvxDbgSelSet::setAllowSingleOnly(bool single, bool usePreSelection) {
  m_bSingleOnly = single;
  m_bUsePreSelection = usePreSelection;
}

void KvxDbgSelSet::setKeywordCallback(const XCHAR* keywords, KeywordCallback callback) {
  m_keywords = keywords ? keywords : u"";
  m_pKeywordCallback = callback;
}

void KvxDbgSelSet::setHighlightCallback(HighlightCallback callback, void* data) {
  m_pHighlightCallback = callback;
  m_pHighlightData = data;
}
