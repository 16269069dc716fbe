// The scoped helpers: object snap off, an entity highlighted, a system variable set.
#include "kvxdbg/KvxDbgGuards.h"

#include "drawing/database/CKvSysVar.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbFullSubentPath.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/Resbuf.h"

namespace {

//! Highlights or unhighlights the entity; nothing when it does not open for write.
void SetHighlight(const KcDbObjectId& id, bool on) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
  if (entity.openStatus() != Kcad::eOk) {
    return;
  }
  const KcDbFullSubentPath whole;
  if (on) {
    entity->highlight(whole);
  } else {
    entity->unhighlight(whole);
  }
}

//! Writes an integer of the type code `type` (short or long) into the system variable.
void WriteInteger(const CString& name, std::int16_t type, std::int32_t value) {
  resbuf node = {};
  node.restype = type;
  if (type == KvRb::kShort) {
    node.resval.rint = static_cast<std::int16_t>(value);
  } else {
    node.resval.rlong = value;
  }
  Kv::kcedSetVar(name.GetString(), &node, Kv::kcdbCurDwg());
}

}  // namespace

KvxDbgTmpDisableSnap::KvxDbgTmpDisableSnap() : m_switch(new KcEdImpJigOsnapTmpDisable(Kv::kcdbCurDwg())) {}

KvxDbgTmpDisableSnap::~KvxDbgTmpDisableSnap() = default;

KvxDbgHighlightEntity::KvxDbgHighlightEntity(const KcDbObjectId& id) : m_id(id) { SetHighlight(m_id, true); }

KvxDbgHighlightEntity::~KvxDbgHighlightEntity() { SetHighlight(m_id, false); }

KvxDbgTempSetVar::KvxDbgTempSetVar(PCXSTR name, long value) : m_name(name) {
  resbuf current = {};
  if (name == nullptr || CKvSysVar::kcedGetVar(name, &current, Kv::kcdbCurDwg()) != KvRb::kRtNorm) {
    return;
  }
  if (current.restype == KvRb::kShort) {
    m_nSaved = current.resval.rint;
  } else if (current.restype == KvRb::kLong) {
    m_nSaved = current.resval.rlong;
  } else {
    Kv::DeleteRbMem(&current);
    return;
  }
  m_nType = current.restype;
  WriteInteger(m_name, m_nType, static_cast<std::int32_t>(value));
}

KvxDbgTempSetVar::~KvxDbgTempSetVar() {
  if (m_nType != 0) {
    WriteInteger(m_name, m_nType, m_nSaved);
  }
}
