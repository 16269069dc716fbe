// Run-time class definitions of the database library's concrete classes (with their DXF names).
#pragma once

#include "kit/OdRxClass.h"

#define KIT_DB_DEFINE_CREATE(ClassName, ParentName, DxfName)                                                       \
  KIT_RX_DEFINE_MEMBERS_EX(ClassName, ParentName, &odrxPseudoConstructor<ClassName>, 0, 0, 0, DxfName, OdString()) \
  OdSmartPtr<ClassName> ClassName::createObject() { return OdSmartPtr<ClassName>(new ClassName); }
