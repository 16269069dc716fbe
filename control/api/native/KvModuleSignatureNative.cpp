// Natively no module carries a signature the system can check: none verifies.
#include "control/api/KvModuleSignature_p.h"

namespace KvModuleSignature {

bool Verify(const CString&, const CString&) { return false; }

}  // namespace KvModuleSignature
