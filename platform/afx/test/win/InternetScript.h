// Test double: a scripted transport below the internet classes. Each request is answered from a table
// (verb and object -> response; an unscripted request fails the test and gets a connection error) and
// recorded whole: verb, server, port, object, headers, flags and body bytes.
#pragma once

#include "afx/win/afxinet.h"

#include <map>
#include <utility>
#include <vector>

namespace afx::test {

//! Installs itself with AfxSetInternetTransport; the destructor restores the previous transport.
class InternetScript : public IInternetTransport {
 public:
  InternetScript();
  ~InternetScript() override;
  InternetScript(const InternetScript&) = delete;
  InternetScript& operator=(const InternetScript&) = delete;

  //! Answers every `verb` request for `object` (on any server) with `response`.
  InternetScript& answer(PCXSTR verb, PCXSTR object, AfxInternetResponse response);
  const std::vector<AfxInternetRequest>& requests() const { return m_requests; }

  AfxInternetResponse Send(const AfxInternetRequest& request) override;

 private:
  std::map<std::pair<CString, CString>, AfxInternetResponse> m_answers;
  std::vector<AfxInternetRequest> m_requests;
  IInternetTransport* m_previous;
};

}  // namespace afx::test
