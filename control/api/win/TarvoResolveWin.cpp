// Name resolution of upload servers through WinSock.
// winsock2.h goes before anything that brings windows.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "control/api/TarvoWebPlatform_p.h"

#include "afx/core/afx.h"

namespace TarvoWebPlatform {

CString ResolveIPv4(const CString& host) {
  WSADATA wsa;
  if (host.IsEmpty() || WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
    return CString();
  }
  ADDRINFOW hints{};
  hints.ai_family = AF_INET;
  ADDRINFOW* found = nullptr;
  CString address;
  if (GetAddrInfoW(afx::W(host.GetString()), nullptr, &hints, &found) == 0 && found != nullptr) {
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&ipv4->sin_addr);
    address.Format(u"%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    FreeAddrInfoW(found);
  }
  WSACleanup();
  return address;
}

}  // namespace TarvoWebPlatform
