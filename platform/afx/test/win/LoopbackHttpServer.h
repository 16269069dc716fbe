// Test double: a small HTTP/1.1 server on the loopback address, run on its own thread for the life of
// the object. It answers each request from a table of routes (path -> status, body, headers; 404 for
// the rest), closes the connection after each answer, and records what it received. Every wait is
// bounded, so a test never hangs on it.
#pragma once

#include "afx/core/afxstr.h"

#include <windows.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace afx::test {

class LoopbackHttpServer {
 public:
  struct Request {
    std::string method, path;
    std::string headers;  //!< header lines as received, each ended by CR LF
    std::string body;
  };
  struct Route {
    int status = 200;
    std::string body;
    std::string extraHeaders;   //!< more header lines, each ended by CR LF
    bool contentLength = true;  //!< FALSE: no Content-Length, the body ends with the connection
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  //! Listening (the port is known).
  bool running() const { return m_port != 0; }
  unsigned short port() const { return m_port; }
  //! "http://127.0.0.1:<port>".
  CString base() const;
  void route(const std::string& path, Route answer);
  std::vector<Request> requests() const;

 private:
  void serve();
  void answer(uintptr_t client);
  uintptr_t m_listen;
  unsigned short m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::map<std::string, Route> m_routes;
  std::vector<Request> m_requests;
  std::thread m_thread;
};

}  // namespace afx::test
