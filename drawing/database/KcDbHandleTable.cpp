// KcDbHandleTable: entering, allocating and looking up handles.
#include "drawing/database/KcDbHandleTable.h"

#include "drawing/database/KvIdStub.h"
#include "drawing/runtime/ArxData.h"

namespace {

// Low words count up to this value and then carry into the high word.
constexpr std::uint32_t kLowWordLimit = 0x7FFFFFFFu;

//! The handle after (low, high). A low word at or above the limit (only an entered handle can
//! hold one above it) carries, so counting never wraps back to a smaller or the null handle.
void stepHandle(std::uint32_t& low, std::uint32_t& high) {
  if (low >= kLowWordLimit) {
    low = 0;
    ++high;
  } else {
    ++low;
  }
}

}  // namespace

KcDbHandleTable::KcDbHandleTable() = default;

KcDbHandleTable::~KcDbHandleTable() = default;

bool KcDbHandleTable::addHandle(const KcDbHandle& handle, const KcDbObjectId& id) {
  if (handle == KcDbHandle::kInvalidHandle) {
    return true;
  }
  if (handle.isNull()) {
    return false;
  }
  // Handles are mostly handed out in increasing order: one past the largest goes in at the end
  // without a search of the tree.
  if (m_handles.empty() || m_handles.rbegin()->first < handle) {
    m_handles.emplace_hint(m_handles.end(), handle, id);
  } else if (!m_handles.emplace(handle, id).second) {
    return false;
  }
  if (handle.high() >= kTempObjectHighWord) {
    m_bSearching = true;
  } else if (KcDbHandle(m_nMaxLow, m_nMaxHigh) < handle) {
    m_nMaxLow = handle.low();
    m_nMaxHigh = handle.high();
  }
  return true;
}

KcDbHandle KcDbHandleTable::allocHandle() {
  if (ArxData::current()->switches().m_bNoHandleAlloc) {
    return KcDbHandle();
  }
  std::uint32_t low = m_nMaxLow;
  std::uint32_t high = m_nMaxHigh;
  stepHandle(low, high);
  if (m_bSearching) {
    while (m_handles.count(KcDbHandle(low, high)) != 0) {
      stepHandle(low, high);
    }
  }
  m_nMaxLow = low;
  m_nMaxHigh = high;
  return KcDbHandle(low, high);
}

KcDbObjectId KcDbHandleTable::getObjectId(const KcDbHandle& handle) const {
  const auto found = m_handles.find(handle);
  return found == m_handles.end() ? KcDbObjectId::kNull : found->second;
}

void KcDbHandleTable::eraseHandle(const KcDbHandle& handle) {
  if (!handle.isNull()) {
    m_handles.erase(handle);
  }
}

bool KcDbHandleTable::moveAside(const KcDbHandle& handle) {
  if (handle.isNull() || handle == KcDbHandle::kInvalidHandle || handle.high() >= kTempObjectHighWord) {
    return false;
  }
  const auto found = m_handles.find(handle);
  if (found == m_handles.end()) {
    return true;
  }
  const KcDbObjectId id = found->second;
  m_handles.erase(found);
  KvIdStub* stub = KvIdStub::of(id);
  if (!stub || !stub->isLinked() || stub->m_nHandleLow != handle.low() || stub->m_nHandleHigh != handle.high()) {
    return true;  // the entry of a destroyed object
  }
  const KcDbHandle fresh = allocHandle();
  if (fresh.isNull() || !addHandle(fresh, id)) {
    m_handles.emplace(handle, id);  // no handle to give (allocation switched off): it stays
    return false;
  }
  stub->m_nHandleLow = fresh.low();
  stub->m_nHandleHigh = fresh.high();
  return true;
}

bool KcDbHandleTable::moveTo(const KcDbObjectId& id, const KcDbHandle& handle) {
  KvIdStub* stub = KvIdStub::of(id);
  if (!stub || !stub->isLinked() || handle.isNull() || handle == KcDbHandle::kInvalidHandle ||
      handle.high() >= kTempObjectHighWord) {
    return false;
  }
  const KcDbHandle current(stub->m_nHandleLow, stub->m_nHandleHigh);
  if (current == handle) {
    return true;
  }
  if (getObjectId(handle) != id && !moveAside(handle)) {
    return false;
  }
  eraseHandle(current);
  if (!addHandle(handle, id)) {
    addHandle(current, id);
    return false;
  }
  stub->m_nHandleLow = handle.low();
  stub->m_nHandleHigh = handle.high();
  return true;
}
