// KvResbuf: the typed list over single resbuf nodes.
#include "drawing/document/KvResbuf.h"

#include "drawing/document/KvResbufImp.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/ResbufPool_p.h"

#include <cstdlib>
#include <cstring>

namespace {

// The readers and copyItem decide by this kind, not by the raw code, because many codes share one
// value type.
int kindOf(const resbuf* node) { return Kv::DXFToType(node->restype); }

bool isIdKind(int kind) { return kind >= -8004 && kind <= -8000; }
bool isRealKind(int kind) { return kind == KvRb::kReal || kind == KvRb::kAngle; }
bool isPointKind(int kind) { return kind == KvRb::kPoint2d || kind == KvRb::kPoint3d; }
bool isStringKind(int kind) { return kind == KvRb::kString || kind == KvRb::kDxf0 || kind == -4; }
bool isLongKind(int kind) { return kind == KvRb::kLong || kind == KvRb::kShort; }
bool isBinaryKind(int kind) { return (kind >= 310 && kind <= 319) || kind == 1004; }

//! The given code when its kind is accepted, else the standard code.
std::int16_t chooseCode(int code, bool (*accepts)(int), std::int16_t standard) {
  // The range is tested before the cast, since a code such as 70000 would otherwise wrap to 4464
  // and be stored as a different code; here it gives the standard code instead.
  if (code != KvResbuf::kStandardCode && code >= INT16_MIN && code <= INT16_MAX && accepts(Kv::DXFToType(code))) {
    return static_cast<std::int16_t>(code);
  }
  return standard;
}

//! A copy of one item by its kind, or null for a kind that is not copied.
resbuf* copyItem(const resbuf* item) {
  // The copy keeps the item's original code; the kind only selects which member of the value is
  // carried over. A kind with no branch below leaves `copy` null, and GetResbuf relies on that to
  // skip the item.
  const int kind = kindOf(item);
  resbuf* copy = nullptr;
  if (kind == KvRb::kShort) {
    copy = KvRbPool::newNode(item->restype);
    copy->resval.rint = item->resval.rint;
  } else if (kind == KvRb::kReal) {
    copy = KvRbPool::newNode(item->restype);
    copy->resval.rreal = item->resval.rreal;
  } else if (isPointKind(kind)) {
    copy = KvRbPool::newNode(item->restype);
    std::memcpy(copy->resval.rpoint, item->resval.rpoint, sizeof(copy->resval.rpoint));
  } else if (isStringKind(kind)) {
    copy = KvRbPool::newNode(item->restype);
    // The copy gets its own text, because the list and the caller of GetResbuf release their nodes
    // independently.
    Kv::kcutNewString(item->resval.rstring, copy->resval.rstring);
  } else if (kind == KvRb::kEntityName || kind == KvRb::kSelectionSet || kind == -1 || kind == -2 || isIdKind(kind)) {
    copy = KvRbPool::newNode(item->restype);
    // Both words are needed: an object id fills the 64-bit member over the same storage, and the
    // first word is only its low half.
    copy->resval.rlname[0] = item->resval.rlname[0];
    copy->resval.rlname[1] = item->resval.rlname[1];
  } else if (kind == KvRb::kLong) {
    copy = KvRbPool::newNode(item->restype);
    copy->resval.rlong = item->resval.rlong;
  } else if (kind == KvRb::kListBegin || kind == KvRb::kListEnd || kind == -3) {
    // These markers carry no value, so the code alone is copied.
    copy = KvRbPool::newNode(item->restype);
  } else if (isBinaryKind(kind)) {
    copy = KvRbPool::newNode(item->restype);
    const std::int32_t length = item->resval.rbinary.clen;
    // The bytes are duplicated for the same reason as texts. With no bytes, a length of zero or
    // less, or a failed allocation, the node is still returned but no buffer is attached to it.
    if (length > 0 && item->resval.rbinary.buf) {
      char* bytes = static_cast<char*>(std::malloc(static_cast<std::size_t>(length)));
      if (bytes) {
        std::memcpy(bytes, item->resval.rbinary.buf, static_cast<std::size_t>(length));
        copy->resval.rbinary.buf = bytes;
        copy->resval.rbinary.clen = length;
      }
    }
  }
  return copy;
}

}  // namespace

// --- KvResbufImp

KvResbufImp::~KvResbufImp() { removeAll(); }

resbuf* KvResbufImp::at(std::int32_t index) const {
  if (index < 0 || index >= count()) {
    return nullptr;
  }
  return m_items[static_cast<std::size_t>(index)];
}

void KvResbufImp::append(resbuf* node) {
  // Releasing a node with kcutRelRb releases the chain that hangs on it, so a link left in place
  // would let the removal of one item free its neighbours as well.
  node->rbnext = nullptr;
  m_items.push_back(node);
}

void KvResbufImp::remove(std::int32_t index) {
  resbuf* node = at(index);
  if (!node) {
    return;
  }
  // The slot goes before the node is released, so the list does not hold a pointer to a freed
  // node. Later items move down by one: after removing item 1 of four, the former item 2 answers
  // to index 1.
  m_items.erase(m_items.begin() + index);
  Kv::kcutRelRb(node);
}

void KvResbufImp::removeAll() {
  for (resbuf* node : m_items) {
    Kv::kcutRelRb(node);
  }
  m_items.clear();
}

// --- KvResbuf

KvResbuf::KvResbuf() : m_pImp(new KvResbufImp) {}

KvResbuf::~KvResbuf() { delete m_pImp; }

void KvResbuf::Init(resbuf* chain) {
  // The old items are released first, so `chain` must not contain nodes that this list already
  // owns.
  m_pImp->removeAll();
  while (chain) {
    // The link is read before append, which clears it. A chain A, B, C becomes items 0, 1 and 2.
    resbuf* next = chain->rbnext;
    m_pImp->append(chain);
    chain = next;
  }
}

resbuf* KvResbuf::GetResbuf() const {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (std::int32_t i = 0; i < m_pImp->count(); ++i) {
    resbuf* copy = copyItem(m_pImp->at(i));
    // Items that cannot be copied are left out without a gap, so the chain can be shorter than
    // GetCount() and positions in it need not match the indexes of the list.
    if (!copy) {
      continue;
    }
    (tail ? tail->rbnext : head) = copy;
    tail = copy;
  }
  return head;
}

std::int32_t KvResbuf::GetCount() const { return m_pImp->count(); }

// Gives the raw code, for example 1040 for a double added with the standard code, not the kind
// that the readers test.
int KvResbuf::ItemDataType(std::int32_t index) const {
  const resbuf* node = m_pImp->at(index);
  return node ? static_cast<int>(node->restype) : static_cast<int>(KvRb::kRtError);
}

// On failure `value` is left as the caller set it; the overload below relies on this to return its
// 0.0.
bool KvResbuf::AtDouble(std::int32_t index, double& value) const {
  const resbuf* node = m_pImp->at(index);
  if (!node || !isRealKind(kindOf(node))) {
    return false;
  }
  value = node->resval.rreal;
  return true;
}

// A stored 0.0 and a failed read return the same number, so only `found` tells them apart.
double KvResbuf::AtDouble(std::int32_t index, bool* found) const {
  double value = 0.0;
  const bool ok = AtDouble(index, value);
  if (found) {
    *found = ok;
  }
  return value;
}

std::int32_t KvResbuf::AtLong(std::int32_t index, bool* found) const {
  if (found) {
    *found = false;
  }
  const resbuf* node = m_pImp->at(index);
  if (!node || !isLongKind(kindOf(node))) {
    return 0;
  }
  if (found) {
    *found = true;
  }
  // A short item is read through its own member and widened, which keeps the sign: a stored short
  // of -1 comes back as -1.
  return kindOf(node) == KvRb::kShort ? node->resval.rint : node->resval.rlong;
}

bool KvResbuf::AtLong(std::int32_t index, std::int32_t& value) const {
  bool found = false;
  const std::int32_t read = AtLong(index, &found);
  if (found) {
    value = read;
    return true;
  }
  // Only this overload falls back to object ids. The first word is the low half of the id, so an
  // id beyond 32 bits does not come back whole; AtObjectId reads all 64 bits.
  const resbuf* node = m_pImp->at(index);
  if (node && isIdKind(kindOf(node))) {
    value = node->resval.rlname[0];
    return true;
  }
  return false;
}

bool KvResbuf::AtObjectId(std::int32_t index, std::int64_t& value) const {
  const resbuf* node = m_pImp->at(index);
  if (!node || !isIdKind(kindOf(node))) {
    return false;
  }
  value = node->resval.rint64;
  return true;
}

std::int64_t KvResbuf::AtObjectId(std::int32_t index, bool* found) const {
  std::int64_t value = 0;
  const bool ok = AtObjectId(index, value);
  if (found) {
    *found = ok;
  }
  return value;
}

bool KvResbuf::AtString(std::int32_t index, CString& value) const {
  const resbuf* node = m_pImp->at(index);
  if (!node || !isStringKind(kindOf(node))) {
    return false;
  }
  // A string item without text counts as found and gives the empty string, so true does not mean
  // that there is text.
  value = node->resval.rstring ? CString(node->resval.rstring) : CString();
  return true;
}

CString KvResbuf::AtString(std::int32_t index, bool* found) const {
  CString value;
  const bool ok = AtString(index, value);
  if (found) {
    *found = ok;
  }
  return value;
}

bool KvResbuf::AtPoint(std::int32_t index, KcGePoint3d& value) const {
  const resbuf* node = m_pImp->at(index);
  if (!node || !isPointKind(kindOf(node))) {
    return false;
  }
  // A 2D item is read the same way, with z taken from whatever the node holds in its third
  // coordinate.
  value = KcGePoint3d(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]);
  return true;
}

KcGePoint3d KvResbuf::AtPoint(std::int32_t index, bool* found) const {
  KcGePoint3d value(0.0, 0.0, 0.0);
  const bool ok = AtPoint(index, value);
  if (found) {
    *found = ok;
  }
  return value;
}

void KvResbuf::AddDouble(double value, int code) {
  resbuf* node = KvRbPool::newNode(chooseCode(code, isRealKind, 1040));
  node->resval.rreal = value;
  m_pImp->append(node);
}

void KvResbuf::AddLong(std::int32_t value, int code) {
  resbuf* node = KvRbPool::newNode(chooseCode(code, isLongKind, 1071));
  // Under a short code, AtLong and copyItem read the value back through the short member, so only
  // values that fit a short return unchanged.
  node->resval.rlong = value;
  m_pImp->append(node);
}

void KvResbuf::AddString(const XCHAR* text, int code) {
  resbuf* node = KvRbPool::newNode(chooseCode(code, isStringKind, 1000));
  // The node owns this copy, so the caller may free or change `text` after the call.
  Kv::kcutNewString(text, node->resval.rstring);
  m_pImp->append(node);
}

void KvResbuf::AddPoint(const KcGePoint3d& point, int code) {
  resbuf* node = KvRbPool::newNode(chooseCode(code, isPointKind, 1010));
  node->resval.rpoint[0] = point.x;
  node->resval.rpoint[1] = point.y;
  // z is stored under a 2D code too, so AtPoint gives it back.
  node->resval.rpoint[2] = point.z;
  m_pImp->append(node);
}

void KvResbuf::AddObjectId(std::int64_t idValue, int code) {
  resbuf* node = KvRbPool::newNode(chooseCode(code, isIdKind, -8000));
  node->resval.rint64 = idValue;
  m_pImp->append(node);
}

void KvResbuf::Remove(std::int32_t index) { m_pImp->remove(index); }

void KvResbuf::RemoveAll() { m_pImp->removeAll(); }
