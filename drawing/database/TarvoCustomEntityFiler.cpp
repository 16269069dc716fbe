// The custom-entity filer (ids to handle texts and back) and the id-replacing filer.
#include "drawing/database/TarvoCustomEntityFiler.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KvIdList.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/runtime/ResbufPool_p.h"

#include <cstring>

// Translates the id items of a filer's chain into texts and back. Both sweeps detach the whole
// chain, walk it behind a head node on the stack, swap each matching item for a newly made one and
// attach the result again, so the number and order of the items stay the same. One table ties each
// id kind to its prefix and serves both directions. The id-replacing filter at the end only
// forwards to the filer's implementation object.
const XCHAR* const TarvoCustomEntityFiler::kObjectIdPrefix = u"TarvoHandleRTId";
const XCHAR* const TarvoCustomEntityFiler::kHardOwnershipIdPrefix = u"TarvoHandleHOId";
const XCHAR* const TarvoCustomEntityFiler::kSoftOwnershipIdPrefix = u"TarvoHandleSOId";
const XCHAR* const TarvoCustomEntityFiler::kHardPointerIdPrefix = u"TarvoHandleHPId";
const XCHAR* const TarvoCustomEntityFiler::kSoftPointerIdPrefix = u"TarvoHandleSPId";

namespace {

using Item = KcDbDwgFilerImp;

// Characters in each prefix above, without the terminator. The reading sweep compares this many
// and takes the handle from what follows, so a prefix of another length would break both steps.
constexpr int kPrefixLength = 15;

struct PrefixKind {
  const XCHAR* prefix;
  std::int16_t type;
};

const PrefixKind kPrefixes[] = {
    {TarvoCustomEntityFiler::kObjectIdPrefix, Item::kItemObjectId},
    {TarvoCustomEntityFiler::kHardOwnershipIdPrefix, Item::kItemHardOwnershipId},
    {TarvoCustomEntityFiler::kSoftOwnershipIdPrefix, Item::kItemSoftOwnershipId},
    {TarvoCustomEntityFiler::kHardPointerIdPrefix, Item::kItemHardPointerId},
    {TarvoCustomEntityFiler::kSoftPointerIdPrefix, Item::kItemSoftPointerId},
};

const XCHAR* prefixOf(std::int16_t type) {
  for (const PrefixKind& kind : kPrefixes) {
    if (kind.type == type) {
      return kind.prefix;
    }
  }
  // An id kind without a row in the table is written as a plain object id and therefore comes back
  // as one.
  return TarvoCustomEntityFiler::kObjectIdPrefix;
}

//! Puts `replacement` in the place of the item after `previous` and releases the old item.
void replaceAfter(resbuf* previous, resbuf* replacement) {
  resbuf* old = previous->rbnext;
  replacement->rbnext = old->rbnext;
  // Cut the old item loose first: kcutRelRb releases a whole chain from the node it is given, so
  // the items that follow would go with it.
  old->rbnext = nullptr;
  previous->rbnext = replacement;
  Kv::kcutRelRb(old);
}

}  // namespace

TarvoCustomEntityFiler::TarvoCustomEntityFiler()
    : KcDbDwgFiler(KcDb::kCustomEntityFiler, KcDb::kKvEntityVersionCurrent) {}

TarvoCustomEntityFiler::~TarvoCustomEntityFiler() = default;

resbuf* TarvoCustomEntityFiler::GetData() const { return imp()->firstItem(); }

void TarvoCustomEntityFiler::SetData(resbuf*& chain) {
  imp()->attachChain(chain);
  chain = nullptr;
}

void TarvoCustomEntityFiler::RelpaceIdToHandle() {
  // A head node in front of the chain lets every item be replaced the same way.
  resbuf head{};
  head.rbnext = imp()->detachChain();
  // After a swap `previous->rbnext` is the replacement, so the step moves onto it and the next
  // pass looks at the item behind it.
  for (resbuf* previous = &head; previous->rbnext; previous = previous->rbnext) {
    const resbuf* item = previous->rbnext;
    if (!Item::isIdItem(item->restype)) {
      continue;
    }
    // A soft pointer to an object with handle 1F becomes "TarvoHandleSPId1F". If the id is null or
    // the object does not open, the text stays at the bare prefix.
    CString text = prefixOf(item->restype);
    KcDbObjectId id;
    id.setFromOldId(item->resval.rint64);
    KcDbObject* object = nullptr;
    if (!id.isNull() && KvIdList::openObject(id, object, KcDb::kForRead, false) == Kcad::eOk && object) {
      KcDbHandle handle;
      object->getAcDbHandle(handle);
      XCHAR buffer[KcDbHandle::kTextBufferLength] = {};
      handle.getIntoAsciiBuffer(buffer);
      text += buffer;
      object->close();
    }
    resbuf* replacement = KvRbPool::newNode(Item::kItemString);
    Kv::kcutNewString(text.GetString(), replacement->resval.rstring);
    replaceAfter(previous, replacement);
  }
  imp()->attachChain(head.rbnext);
}

void TarvoCustomEntityFiler::RelpaceHandleToId(KcDbDatabase* database,
                                               const std::map<KcDbHandle, KcDbHandle>* handleMap) {
  KcDbHandleTable* handles = database ? database->GetImp()->GetKcDbHandleTable() : nullptr;
  resbuf head{};
  head.rbnext = imp()->detachChain();
  for (resbuf* previous = &head; previous->rbnext; previous = previous->rbnext) {
    const resbuf* item = previous->rbnext;
    if (item->restype != Item::kItemString || !item->resval.rstring) {
      continue;
    }
    const XCHAR* text = item->resval.rstring;
    // Shorter texts cannot hold a prefix, and the comparison below needs this many characters to
    // read.
    if (std::char_traits<XCHAR>::length(text) < static_cast<std::size_t>(kPrefixLength)) {
      continue;
    }
    std::int16_t type = 0;
    for (const PrefixKind& kind : kPrefixes) {
      if (std::char_traits<XCHAR>::compare(text, kind.prefix, kPrefixLength) == 0) {
        type = kind.type;
        break;
      }
    }
    // Zero marks "no prefix matched", which works because no id kind has that value; such strings
    // stay in the chain untouched.
    if (type == 0) {
      continue;
    }
    KcDbObjectId id;
    const XCHAR* rest = text + kPrefixLength;
    // With "TarvoHandleHPId2A" the rest is "2A". If the map sends 2A to 5C, the table is asked for
    // 5C; without an entry it is asked for 2A. Without a database there is no table and the id
    // stays null.
    if (*rest != 0 && handles) {
      KcDbHandle handle(rest);
      if (handleMap) {
        const auto mapped = handleMap->find(handle);
        if (mapped != handleMap->end()) {
          handle = mapped->second;
        }
      }
      if (!handle.isNull()) {
        id = handles->getObjectId(handle);
      }
    }
    // The item is replaced even when no id was found, so the fields read after it keep their
    // places in the chain.
    resbuf* replacement = KvRbPool::newNode(type);
    replacement->resval.rint64 = id.asOldId();
    replaceAfter(previous, replacement);
  }
  imp()->attachChain(head.rbnext);
}

KCRX_DEFINE_MEMBERS(KvFileRelpaceIdFilter, KcDbDwgFiler, nullptr)

KvFileRelpaceIdFilter::KvFileRelpaceIdFilter(KcDb::KcDbKvEntityVersion version)
    : KcDbDwgFiler(KcDb::kFileFiler, version) {}

KvFileRelpaceIdFilter::~KvFileRelpaceIdFilter() = default;

bool KvFileRelpaceIdFilter::replaceId(const KcArray<KcDbObjectId>& ids) { return imp()->replaceIds(ids); }
