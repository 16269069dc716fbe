// KvInteriorAssert: the process-wide interior-operation byte.
#include "drawing/database/KvInteriorAssert.h"

namespace {

// Each guard saves the switch and puts that value back, so of nested guards only the outermost
// turns it off.
bool s_bInterior = false;

}  // namespace

KvInteriorAssert::KvInteriorAssert() : m_bSaved(s_bInterior) { s_bInterior = true; }

KvInteriorAssert::~KvInteriorAssert() { s_bInterior = m_bSaved; }

bool KvInteriorAssert::IsInterior() { return s_bInterior; }
