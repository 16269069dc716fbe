// The definitions of what LoopbackHttpServer.h declares (described there).
#include "afx/test/win/LoopbackHttpServer.h"

#include <winsock2.h>

#include <ws2tcpip.h>

#include <cstdlib>

namespace afx::test {

namespace {

// Runs an accept loop on a thread of its own and handles one connection at a time: read a request,
// record it, look up its route, reply, close. The constructor binds and starts the thread, the
// destructor stops and joins it. Routes and recorded requests are shared with the test's thread
// under m_mutex, so both may be used while the server runs. The timeout here applies to each
// single receive or send, not to a whole request.
constexpr DWORD kIoTimeoutMs = 5000;

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// The value of a header (ignoring case) in the received header lines; empty when missing.
std::string HeaderValue(const std::string& headers, const std::string& name) {
  size_t pos = 0;
  while (pos < headers.size()) {
    size_t end = headers.find("\r\n", pos);
    if (end == std::string::npos) end = headers.size();
    const std::string line = headers.substr(pos, end - pos);
    const size_t colon = line.find(':');
    // The colon must stand right after the name, so "Content-Length" matches only with the colon
    // at index 14 and a longer name with the same beginning does not.
    if (colon == name.size() && _strnicmp(line.c_str(), name.c_str(), name.size()) == 0) {
      size_t v = colon + 1;
      while (v < line.size() && line[v] == ' ') ++v;
      return line.substr(v);
    }
    // After a last line without CR LF this goes past the end of the text, which ends the loop.
    pos = end + 2;
  }
  return std::string();
}

bool SendAll(SOCKET s, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // send may take only part of the data, so the loop goes on from the first byte not yet sent.
    const int n = ::send(s, data.data() + sent, static_cast<int>(data.size() - sent), 0);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() : m_listen(INVALID_SOCKET) {
  WSADATA wsa;
  if (::WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return;
  SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, so servers running side by side do not collide;
  // getsockname below reads the number it chose.
  addr.sin_port = 0;
  int len = sizeof(addr);
  if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(s, 8) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::closesocket(s);
    return;
  }
  // Both members are set before the thread starts, because serve() reads m_listen without a lock.
  // On the early returns the port stays 0 and running() is false.
  m_listen = s;
  m_port = ntohs(addr.sin_port);
  m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  m_stop = true;
  // The join comes before closesocket, so the thread never selects or accepts on a closed handle.
  // An idle thread sees the flag within about 50 ms; one busy with a client finishes that first.
  if (m_thread.joinable()) m_thread.join();
  if (m_listen != INVALID_SOCKET) ::closesocket(static_cast<SOCKET>(m_listen));
  ::WSACleanup();
}

CString LoopbackHttpServer::base() const {
  CString url;
  url.Format(u"http://127.0.0.1:%u", static_cast<unsigned>(m_port));
  return url;
}

void LoopbackHttpServer::route(const std::string& path, Route answer) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_routes[path] = std::move(answer);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The copy is made under the lock, so the caller's list does not change while the server records
  // more.
  return m_requests;
}

void LoopbackHttpServer::serve() {
  const SOCKET listen = static_cast<SOCKET>(m_listen);
  while (!m_stop) {
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(listen, &ready);
    timeval wait{0, 50 * 1000};  // the stop flag is looked at every 50 ms
    if (::select(0, &ready, nullptr, nullptr, &wait) <= 0) continue;
    SOCKET client = ::accept(listen, nullptr, nullptr);
    if (client == INVALID_SOCKET) continue;
    answer(static_cast<uintptr_t>(client));
    ::closesocket(client);
  }
}

void LoopbackHttpServer::answer(uintptr_t handle) {
  const SOCKET client = static_cast<SOCKET>(handle);
  const DWORD timeout = kIoTimeoutMs;
  ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));
  ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));
  std::string data;
  char buf[4096];
  size_t headerEnd = std::string::npos;
  // The header block may arrive in several pieces, so the end mark is searched for in everything
  // received so far.
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    const int n = ::recv(client, buf, sizeof(buf), 0);
    // A closed or timed-out connection, or more than 1 MiB without the end of the headers, is
    // dropped with no reply and no record.
    if (n <= 0 || data.size() > (1u << 20)) return;
    data.append(buf, static_cast<size_t>(n));
  }
  Request request;
  const size_t lineEnd = data.find("\r\n");
  const std::string line = data.substr(0, lineEnd);
  // In "GET /a HTTP/1.1" the spaces are at 3 and 6, which gives the method "GET" and the path
  // "/a". A query string stays in the path and so takes part in the route lookup.
  const size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
  if (sp1 == std::string::npos || sp2 <= sp1) return;
  request.method = line.substr(0, sp1);
  request.path = line.substr(sp1 + 1, sp2 - sp1 - 1);
  // The extra 2 keeps the CR LF of the last header line; a request without headers gives an empty
  // string.
  request.headers = data.substr(lineEnd + 2, headerEnd + 2 - (lineEnd + 2));
  const size_t length = std::strtoul(HeaderValue(request.headers, "Content-Length").c_str(), nullptr, 10);
  // Body bytes may have come in with the headers; the loop below fetches the rest. Without a
  // Content-Length the length is 0 and nothing more is read.
  request.body = data.substr(headerEnd + 4);
  while (request.body.size() < length) {
    const int n = ::recv(client, buf, sizeof(buf), 0);
    // A body cut short is still recorded and answered.
    if (n <= 0) break;
    request.body.append(buf, static_cast<size_t>(n));
  }
  Route route;
  route.status = 404;
  route.body = "not found";
  {
    // The request is recorded before the reply goes out, so a test that has its response finds the
    // request in requests(). The route is copied, so the lock is not held while sending.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(request);
    auto it = m_routes.find(request.path);
    if (it != m_routes.end()) route = it->second;
  }
  std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
  // Without the length the client finds the end of the body by the connection closing.
  if (route.contentLength) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
  head += "Connection: close\r\n" + route.extraHeaders + "\r\n";
  SendAll(client, head + route.body);
  ::shutdown(client, SD_SEND);
}

}  // namespace afx::test
