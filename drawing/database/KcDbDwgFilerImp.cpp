// KcDbDwgFilerImp: the definitions of what KcDbDwgFilerImp.h declares (described there).
#include "drawing/database/KcDbDwgFilerImp.h"

#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KvIdList.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/ResbufPool_p.h"

#include <algorithm>

KcDbDwgFilerImp::KcDbDwgFilerImp(KcDb::FilerType type, KcDb::KcDbKvEntityVersion version)
    : m_filerType(type), m_version(version) {
  m_head.restype = kItemHead;
}

// The head item is embedded in the object, so the release starts at the node after it.
KcDbDwgFilerImp::~KcDbDwgFilerImp() { Kv::kcutRelRb(m_head.rbnext); }

// Inserts rather than overwrites: after a seek into the middle, new items go in front of those
// that followed the cursor. The tail is joined to the rest of the record first, because relinking
// the cursor before that would lose the remaining nodes.
void KcDbDwgFilerImp::linkAfterCursor(resbuf* first, resbuf* last) {
  last->rbnext = m_pCursor->rbnext;
  m_pCursor->rbnext = first;
  m_pCursor = last;
}

resbuf* KcDbDwgFilerImp::appendItem(std::int16_t type) {
  resbuf* item = KvRbPool::newNode(type);
  linkAfterCursor(item, item);
  return item;
}

// A mismatch consumes nothing, so a caller can probe for one type and then try another at the same
// place.
const resbuf* KcDbDwgFilerImp::takeItem(std::int16_t type) {
  resbuf* next = m_pCursor->rbnext;
  if (!next || next->restype != type) {
    return nullptr;
  }
  m_pCursor = next;
  return next;
}

std::int32_t KcDbDwgFilerImp::itemCount() const {
  std::int32_t count = 0;
  for (const resbuf* item = m_head.rbnext; item; item = item->rbnext) {
    ++count;
  }
  return count;
}

// Positions count from the head item as 0, so position n means n items lie behind the cursor. With
// 5 items and the cursor on the third, offset -10 with whence 1 gives 3 - 10 = -7, clamped to 0,
// the head item.
void KcDbDwgFilerImp::seek(std::int64_t offset, int whence) {
  const std::int64_t count = itemCount();
  std::int64_t target = 0;
  if (whence == 0) {
    target = offset;
  } else if (whence == 1) {
    std::int64_t position = 0;
    for (const resbuf* item = &m_head; item != m_pCursor; item = item->rbnext) {
      ++position;
    }
    target = position + offset;
  } else if (whence == 2) {
    target = count + offset;
  }
  target = std::clamp<std::int64_t>(target, 0, count);
  m_pCursor = &m_head;
  for (std::int64_t i = 0; i < target; ++i) {
    m_pCursor = m_pCursor->rbnext;
  }
}

void KcDbDwgFilerImp::writeXData(const KcDbXDataMap& xdata) {
  appendItem(kItemXDataBegin);
  for (const auto& [name, chain] : xdata) {
    resbuf* app = appendItem(kItemXDataApp);
    Kv::kcutNewString(name.GetString(), app->resval.rstring);
    // The map keeps its own chain and the record owns the copy. A null result leaves the
    // application item with its name alone.
    if (resbuf* copy = Kv::DuplicateResBuf(chain)) {
      linkAfterCursor(copy, Kv::GetLastResBuf(copy));
    }
  }
  appendItem(kItemXDataEnd);
}

void KcDbDwgFilerImp::readXData(KcDbXDataMap& xdata) {
  xdata.clear();
  if (!takeItem(kItemXDataBegin)) {
    return;
  }
  while (const resbuf* app = takeItem(kItemXDataApp)) {
    const CString name(app->resval.rstring ? app->resval.rstring : u"");
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    // Also stops at the end of the record, so a block without its end item still finishes.
    for (const resbuf* item = peekItem(); item && item->restype != kItemXDataApp && item->restype != kItemXDataEnd;
         item = peekItem()) {
      if (resbuf* copy = Kv::DuplicateResBufNode(item)) {
        (tail ? tail->rbnext : head) = copy;
        tail = copy;
      }
      // Advances even when no copy was made; otherwise the loop would look at the same item
      // forever.
      m_pCursor = m_pCursor->rbnext;
    }
    if (head && !xdata.emplace(name, head).second) {
      Kv::kcutRelRb(head);  // the first block of a name wins; a repeated one would leak
    }
  }
  takeItem(kItemXDataEnd);
}

// Walks independently of the read and write cursor. The scan position stays on the last item
// visited, so items linked behind it later are still found by the next call. A null `id` just
// steps on.
bool KcDbDwgFilerImp::nextReferencedId(KcDbObjectId* id) {
  for (resbuf* item = m_pScan->rbnext; item; item = item->rbnext) {
    m_pScan = item;
    if (isIdItem(item->restype)) {
      if (id) {
        id->setFromOldId(item->resval.rint64);
      }
      return true;
    }
  }
  return false;
}

// Ids are stored as the walk proceeds, so a false result can leave changes behind: with 3 id items
// and 2 ids, the first two items are replaced before the third returns false.
bool KcDbDwgFilerImp::replaceIds(const KcArray<KcDbObjectId>& ids) {
  if (ids.isEmpty()) {
    return false;
  }
  std::int32_t index = 0;
  for (resbuf* item = m_head.rbnext; item; item = item->rbnext) {
    if (!isIdItem(item->restype)) {
      continue;
    }
    if (index >= ids.length()) {
      return false;
    }
    item->resval.rint64 = ids[index++].asOldId();
  }
  return index == ids.length();
}

bool KcDbDwgFilerImp::translateIds(const KcDbIdMapping* mapping) {
  if (!mapping) {
    return false;
  }
  KcDbDatabase* destination = nullptr;
  KcDbDatabase* origin = nullptr;
  mapping->destDb(destination);
  mapping->origDb(origin);
  bool changed = false;
  for (resbuf* item = m_head.rbnext; item; item = item->rbnext) {
    if (!isIdItem(item->restype)) {
      continue;
    }
    KcDbObjectId id;
    id.setFromOldId(item->resval.rint64);
    KcDbIdPair pair;
    pair.setKey(id);
    // A pair found counts as a change even if its value equals the old id.
    if (mapping->compute(pair)) {
      item->resval.rint64 = pair.value().asOldId();
      changed = true;
    } else if (destination != origin && !id.isNull()) {
      // A reference into the origin that was not copied has nothing to point at in the destination.
      KcDbObject* referenced = nullptr;
      if (KvIdList::openObject(id, referenced, KcDb::kForRead, false) == Kcad::eOk && referenced) {
        // The database is read before close, while the object is still open.
        const bool inOrigin = referenced->database() == origin;
        referenced->close();
        if (inOrigin) {
          item->resval.rint64 = 0;
          changed = true;
        }
      }
    }
  }
  return changed;
}

// Detaching first puts cursor and scan position back on the head item, so neither points into the
// old nodes when they are released.
void KcDbDwgFilerImp::attachChain(resbuf* chain) {
  Kv::kcutRelRb(detachChain());
  m_head.rbnext = chain;
}

resbuf* KcDbDwgFilerImp::detachChain() {
  resbuf* chain = m_head.rbnext;
  m_head.rbnext = nullptr;
  m_pCursor = &m_head;
  m_pScan = &m_head;
  return chain;
}
