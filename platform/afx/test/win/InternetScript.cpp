// The definitions of what InternetScript.h declares (described there).
#include "afx/test/win/InternetScript.h"

#include <gtest/gtest.h>

namespace afx::test {

// Puts itself in place as the transport and answers from a map, keeping the previous transport for
// the destructor. Scripts that overlap must be destroyed in reverse order.
InternetScript::InternetScript() : m_previous(AfxSetInternetTransport(this)) {}

InternetScript::~InternetScript() { AfxSetInternetTransport(m_previous); }

InternetScript& InternetScript::answer(PCXSTR verb, PCXSTR object, AfxInternetResponse response) {
  // A second answer for the same verb and object replaces the first.
  m_answers[{CString(verb), CString(object)}] = std::move(response);
  return *this;
}

AfxInternetResponse InternetScript::Send(const AfxInternetRequest& request) {
  m_requests.push_back(request);
  auto it = m_answers.find({request.verb, request.object});
  if (it == m_answers.end()) {
    ADD_FAILURE() << "unscripted internet request " << CStringA(request.verb.ToUtf8()).GetString() << " "
                  << CStringA(request.object.ToUtf8()).GetString();
    AfxInternetResponse failed;
    failed.error = ERROR_INTERNET_CANNOT_CONNECT;
    return failed;
  }
  // Returned as a copy and left in the table, so repeated requests get the same response.
  return it->second;
}

}  // namespace afx::test
