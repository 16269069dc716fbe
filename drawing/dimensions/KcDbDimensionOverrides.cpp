// KcDbDimensionImp: the dimension's own values of dimension variables. They live in the entity's
// extended data as the items 1001 "ACAD" .. 1000 "DSTYLE", 1002 "{", then pairs of a 1070 code
// item (the variable's DXF group code) and a value item, and 1002 "}". A new pair goes directly
// behind the "{", so the newest pair comes first. Reading takes the first pair whose value item is
// of the kind asked for; without one the dimension's style answers.
#include "drawing/dimensions/KcDbDimensionImp.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"

#include <cstdint>

namespace {

constexpr std::int16_t kAppName = 1001;
constexpr std::int16_t kControl = 1002;
constexpr std::int16_t kText = 1000;
constexpr std::int16_t kCodeItem = 1070;
constexpr int kDimsah = 173;
const XCHAR* const kApplication = u"ACAD";
const XCHAR* const kGroup = u"DSTYLE";

//! The kind of a value item, as the accessors ask for it.
enum class ValueKind { kInt, kReal, kString };

bool isIntItem(const resbuf* rb) { return rb->restype >= 1060 && rb->restype <= 1071; }
bool isRealItem(const resbuf* rb) {
  return rb->restype >= 1038 && rb->restype <= 1059 && Kv::DXFToType(rb->restype) == KvRb::kReal;
}
bool isStringItem(const resbuf* rb) {
  return ((rb->restype >= 1000 && rb->restype <= 1003) || (rb->restype >= 1005 && rb->restype <= 1009)) &&
         Kv::DXFToType(rb->restype) == KvRb::kString;
}
bool isKind(const resbuf* rb, ValueKind kind) {
  switch (kind) {
    case ValueKind::kInt:
      return isIntItem(rb);
    case ValueKind::kReal:
      return isRealItem(rb);
    default:
      return isStringItem(rb);
  }
}

//! The low 16 bits of an integer item, sign-extended.
std::int32_t intOf(const resbuf* rb) {
  const std::int32_t raw = Kv::DXFToType(rb->restype) == KvRb::kLong ? rb->resval.rlong : rb->resval.rint;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(raw & 0xFFFF));
}

bool isClosing(const resbuf* rb) {
  return rb->restype == kControl && rb->resval.rstring && CString(rb->resval.rstring) == u"}";
}

//! The opening "{" item of the override group, or null when the chain has none.
resbuf* findOpening(resbuf* chain) {
  resbuf* rb = chain;
  while (rb && rb->restype != kAppName) {
    rb = rb->rbnext;
  }
  for (; rb; rb = rb->rbnext) {
    if (rb->restype == kText && rb->resval.rstring && CString(rb->resval.rstring).CompareNoCase(kGroup) == 0) {
      break;
    }
  }
  for (; rb; rb = rb->rbnext) {
    if (rb->restype == kControl) {
      return rb;
    }
  }
  return nullptr;
}

//! One pair of the group: the node before the code item (to splice behind), the code and value item.
struct Pair {
  resbuf* before;
  resbuf* code;
  resbuf* value;
};

//! Calls `visit` for every pair behind `opening` up to the closing item; it returns true to stop.
template <class F>
void forEachPair(resbuf* opening, F visit) {
  resbuf* before = opening;
  for (resbuf* code = opening->rbnext; code && !isClosing(code);) {
    resbuf* value = code->rbnext;
    if (!value || isClosing(value)) {
      return;
    }
    if (visit(Pair{before, code, value})) {
      return;
    }
    before = value;
    code = value->rbnext;
  }
}

bool hasCode(const resbuf* code, int c) { return isIntItem(code) && intOf(code) == c; }

//! The dimension's "ACAD" extended data (a copy the caller releases).
resbuf* acadData(const KcDbDimension* dimension) { return dimension->GetEntityImp()->xData(kApplication); }

//! The value item of the override of `c` of the kind asked for, in the chain; null without one.
const resbuf* findOverride(resbuf* chain, int c, ValueKind kind) {
  resbuf* opening = findOpening(chain);
  if (!opening) {
    return nullptr;
  }
  const resbuf* found = nullptr;
  forEachPair(opening, [&](const Pair& p) {
    if (hasCode(p.code, c) && isKind(p.value, kind)) {
      found = p.value;
      return true;
    }
    return false;
  });
  return found;
}

//! Releases one node (and what it owns) that has been taken out of its chain.
void releaseNode(resbuf* node) {
  node->rbnext = nullptr;
  Kv::kcutRelRb(node);
}

//! Stores `item` (a single new node) as the value of the override of `c`: in place of the value
//! of the first pair of that kind, else in place of the value of the first pair of the code whose
//! value has another kind (the override then changes kind: a value that would not be read back is
//! worth nothing), else as a new pair directly behind the opening item. The chain goes back to the
//! entity. Takes `item`.
void storeOverride(KcDbDimension* dimension, int c, ValueKind kind, resbuf* item) {
  if (!item) {
    return;
  }
  resbuf* chain = acadData(dimension);
  resbuf* opening = findOpening(chain);
  if (!opening) {
    resbuf* group = Kv::kcutBuildList(kText, kGroup, kControl, u"{", kControl, u"}", 0);
    if (!group) {
      Kv::kcutRelRb(chain);
      releaseNode(item);
      return;
    }
    if (chain) {
      Kv::GetLastResBuf(chain)->rbnext = group;
    } else {
      chain = Kv::kcutBuildList(kAppName, kApplication, 0);
      if (!chain) {
        Kv::kcutRelRb(group);
        releaseNode(item);
        return;
      }
      chain->rbnext = group;
    }
    opening = group->rbnext;
  }
  Pair same{nullptr, nullptr, nullptr};
  Pair other{nullptr, nullptr, nullptr};
  forEachPair(opening, [&](const Pair& p) {
    if (!hasCode(p.code, c)) {
      return false;
    }
    if (isKind(p.value, kind)) {
      same = p;
      return true;
    }
    if (!other.code) {
      other = p;
    }
    return false;
  });
  const Pair target = same.code ? same : other;
  if (target.code) {
    item->rbnext = target.value->rbnext;
    target.code->rbnext = item;
    releaseNode(target.value);
  } else {
    resbuf* code = Kv::kcutBuildList(kCodeItem, c, 0);
    if (!code) {
      Kv::kcutRelRb(chain);
      releaseNode(item);
      return;
    }
    code->rbnext = item;
    item->rbnext = opening->rbnext;
    opening->rbnext = code;
  }
  dimension->GetEntityImp()->setXData(chain);
  Kv::kcutRelRb(chain);
}

//! The dimension's style record open for read, when it has a style that opens.
struct StyleRecord {
  explicit StyleRecord(const KcDbObjectId& id) {
    if (!id.isNull()) {
      record = std::make_unique<KcDbObjectPointer<KcDbDimStyleTableRecord>>(id, KcDb::kForRead);
    }
  }
  const KcDbDimStyleTableRecord* get() const {
    return record && record->openStatus() == Kcad::eOk ? record->object() : nullptr;
  }
  std::unique_ptr<KcDbObjectPointer<KcDbDimStyleTableRecord>> record;
};

//! The handle text of an id ("0" for the null id). The ids are records (blocks, styles, linetypes)
//! that may be open for write while the override is set, so the record is read without opening it.
CString handleText(const KcDbObjectId& id) {
  KcDbHandle handle;
  if (id.isValid()) {
    const KcDbDirectRead read(id);
    if (const KcDbObject* object = read.GetObjectW()) {
      object->getAcDbHandle(handle);
    }
  }
  XCHAR buffer[KcDbHandle::kTextBufferLength] = {};
  handle.getIntoAsciiBuffer(buffer);
  return CString(buffer);
}

}  // namespace

bool KcDbDimensionImp::overridePairs(std::vector<OverridePair>& pairs) const {
  pairs.clear();
  resbuf* chain = acadData(m_pOwner);
  resbuf* opening = findOpening(chain);
  if (!opening) {
    Kv::kcutRelRb(chain);
    return false;
  }
  forEachPair(opening, [&](const Pair& p) {
    if (!isIntItem(p.code)) {
      return false;
    }
    OverridePair pair;
    pair.code = intOf(p.code);
    pair.isInt = isIntItem(p.value);
    pair.isReal = isRealItem(p.value);
    pair.isText = isStringItem(p.value);
    if (pair.isInt) {
      pair.intValue = intOf(p.value);
    } else if (pair.isReal) {
      pair.realValue = p.value->resval.rreal;
    } else if (pair.isText && p.value->resval.rstring) {
      pair.text = p.value->resval.rstring;
    }
    pairs.push_back(pair);
    return false;
  });
  Kv::kcutRelRb(chain);
  return true;
}

KcDbDatabase* KcDbDimensionImp::ownerDatabase() const { return m_pOwner->GetImp()->database(); }

std::int32_t KcDbDimensionImp::GetDimVarInt(int code) const {
  resbuf* chain = acadData(m_pOwner);
  const resbuf* item = findOverride(chain, code, ValueKind::kInt);
  if (item) {
    const std::int32_t value = intOf(item);
    Kv::kcutRelRb(chain);
    return value;
  }
  Kv::kcutRelRb(chain);
  const StyleRecord style(m_style);
  return style.get() ? style.get()->GetDimVarInt(code) : 0;
}

double KcDbDimensionImp::GetDimVarDouble(int code) const {
  resbuf* chain = acadData(m_pOwner);
  const resbuf* item = findOverride(chain, code, ValueKind::kReal);
  if (item) {
    const double value = item->resval.rreal;
    Kv::kcutRelRb(chain);
    return value;
  }
  Kv::kcutRelRb(chain);
  const StyleRecord style(m_style);
  return style.get() ? style.get()->GetDimVarDouble(code) : 0.0;
}

CString KcDbDimensionImp::GetDimVarString(int code) const {
  switch (code) {
    case 342:
      return m_pending[kDimblk];
    case 343:
      return m_pending[kDimblk1];
    case 344:
      return m_pending[kDimblk2];
    default:
      break;
  }
  resbuf* chain = acadData(m_pOwner);
  const resbuf* item = findOverride(chain, code, ValueKind::kString);
  if (item) {
    const CString value(item->resval.rstring);
    Kv::kcutRelRb(chain);
    return value;
  }
  Kv::kcutRelRb(chain);
  const StyleRecord style(m_style);
  return style.get() ? style.get()->GetDimVarString(code) : CString();
}

KcDbObjectId KcDbDimensionImp::GetDimVarObjectId(int code) const {
  resbuf* chain = acadData(m_pOwner);
  const resbuf* item = findOverride(chain, code, ValueKind::kString);
  if (item) {
    const KcDbHandle handle(item->resval.rstring);
    Kv::kcutRelRb(chain);
    KcDbObjectId id;
    if (KcDbDatabase* database = ownerDatabase()) {
      database->getAcDbObjectId(id, false, handle);
    }
    return id;
  }
  Kv::kcutRelRb(chain);
  const StyleRecord style(m_style);
  return style.get() ? style.get()->GetDimVarObjectId(code) : KcDbObjectId();
}

void KcDbDimensionImp::SetDimVarInt(int code, std::int32_t value) {
  storeOverride(m_pOwner, code, ValueKind::kInt,
                Kv::kcutBuildList(kCodeItem, static_cast<int>(static_cast<std::int16_t>(value)), 0));
}

void KcDbDimensionImp::SetDimVarDouble(int code, double value) {
  storeOverride(m_pOwner, code, ValueKind::kReal, Kv::kcutBuildList(1040, value, 0));
}

void KcDbDimensionImp::SetDimVarObjectId(int code, const KcDbObjectId& value) {
  storeOverride(m_pOwner, code, ValueKind::kString, Kv::kcutBuildList(1005, handleText(value).GetString(), 0));
}

void KcDbDimensionImp::SetDimVarString(int code, const XCHAR* value) {
  const XCHAR* name = value ? value : u"";
  switch (code) {
    case 342:
      m_pending[kDimblk1] = name;
      m_pending[kDimblk2] = name;
      SetDimVarObjectId(342, KcDbObjectId());
      resolveArrowBlock(kDimblk, name);
      SetDimVarInt(kDimsah, 0);
      return;
    case 343:
      SetDimVarInt(kDimsah, 1);
      SetDimVarObjectId(343, KcDbObjectId());
      resolveArrowBlock(kDimblk1, name);
      resolveArrowBlock(kDimblk, u"");
      SetDimVarObjectId(342, KcDbObjectId());
      SetDimVarObjectId(344, KcDbObjectId());
      resolveArrowBlock(kDimblk2, u"");
      return;
    case 344:
      SetDimVarObjectId(344, KcDbObjectId());
      resolveArrowBlock(kDimblk2, name);
      resolveArrowBlock(kDimblk, u"");
      SetDimVarObjectId(342, KcDbObjectId());
      return;
    default:
      storeOverride(m_pOwner, code, ValueKind::kString, Kv::kcutBuildList(kText, name, 0));
      return;
  }
}

Kcad::ErrorStatus KcDbDimensionImp::resolveArrowBlock(ArrowBlock which, const XCHAR* name) {
  static const int kCodes[4] = {342, 343, 344, 341};
  KcDbObjectId id;
  if (KcDbDatabase* database = ownerDatabase(); database && name && *name) {
    KcDbSymbolTableRecordPointer<KcDbBlockTableRecord> record(name, database, KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      id = record->objectId();
    }
  }
  if (id.isNull()) {
    m_pending[which] = name ? name : u"";
    return Kcad::eOk;
  }
  m_pending[which].Empty();
  SetDimVarObjectId(kCodes[which], id);
  return Kcad::eOk;
}
