// KV_CLASSINIT: static registration of a class record in the process-wide list.
#pragma once

#include "base/KvBaseExport.h"

struct KvDynCreate;

//! Constructed statically beside a record: puts the record at the head of KvDynCreate::pFirstClass.
struct KVBASE52_API KV_CLASSINIT {
  explicit KV_CLASSINIT(KvDynCreate* pNewClass);
};
