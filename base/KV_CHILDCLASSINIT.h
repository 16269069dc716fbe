// KV_CHILDCLASSINIT: static registration of a class record in its base record's child list.
#pragma once

#include "base/KvBaseExport.h"

struct KvDynCreate;

//! Constructed statically beside a record: puts the record at the head of its base's child list.
struct KVBASE52_API KV_CHILDCLASSINIT {
  KV_CHILDCLASSINIT(KvDynCreate* pNewClass, KvDynCreate* pBaseClass);
};
