// Name resolution of upload servers through WinSock, which is started once for the process.
// winsock2.h goes before anything that brings windows.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "control/api/TarvoWebPlatform_p.h"

#include "afx/core/afx.h"

#include <mutex>

namespace TarvoWebPlatform {

namespace {

//! Whether WinSock started; the first caller starts it, a failed start is never tried again. It is
//! left running for the life of the process.
bool SocketsStarted() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] {
    WSADATA wsa;
    started = WSAStartup(MAKEWORD(2, 2), &wsa) == 0;
  });
  return started;
}

}  // namespace

CString ResolveIPv4(const CString& host) {
  if (host.IsEmpty() || !SocketsStarted()) {
    return CString();
  }
  ADDRINFOW hints{};
  hints.ai_family = AF_INET;
  ADDRINFOW* found = nullptr;
  CString address;
  if (GetAddrInfoW(afx::W(host.GetString()), nullptr, &hints, &found) != 0) {
    return address;
  }
  for (const ADDRINFOW* at = found; at != nullptr && address.IsEmpty(); at = at->ai_next) {
    if (at->ai_family != AF_INET || at->ai_addr == nullptr) {
      continue;
    }
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(at->ai_addr);
    const auto* b = reinterpret_cast<const unsigned char*>(&ipv4->sin_addr);
    address.Format(u"%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
  }
  FreeAddrInfoW(found);
  return address;
}

}  // namespace TarvoWebPlatform
