// The host of an upload address resolved to its first IPv4 address.
#include "control/api/ResolveHostAddress.h"

#include "control/api/TarvoWebNames.h"
#include "control/api/TarvoWebPlatform_p.h"

bool ResolveHostAddress(CString address, CString& result) {
  if (address.IsEmpty()) {
    return false;
  }
  const CString host = TarvoWebNames::HostPartOf(address);
  if (host.IsEmpty()) {
    return false;
  }
  const CString found = TarvoWebPlatform::ResolveIPv4(host);
  if (found.IsEmpty()) {
    return false;
  }
  result = found;
  return true;
}
