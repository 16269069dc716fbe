// Test double: answers message boxes from a script and records every box shown.
#pragma once

#include "afx/core/afxhost.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace afx::test {

//! Installs itself as the message-box handler; the destructor puts the previous handler back. Each
//! box takes the next scripted answer, whose text must occur in the box's text and whose type must
//! equal the box's type. A box without a scripted answer, a box that does not match, and answers
//! left over at the end fail the current test.
class MessageBoxScript {
 public:
  struct Box {
    CString text;
    UINT type;
    HWND owner;
  };

  MessageBoxScript();
  ~MessageBoxScript();
  MessageBoxScript(const MessageBoxScript&) = delete;
  MessageBoxScript& operator=(const MessageBoxScript&) = delete;

  //! Queues the answer to the next box.
  MessageBoxScript& expect(PCXSTR textSubstring, UINT type, int answer);
  //! Every box shown so far, in order.
  std::vector<Box> boxes() const;
  //! Scripted answers not used yet.
  std::size_t pending() const;

 private:
  struct Expectation {
    CString text;
    UINT type;
    int answer;
  };
  int answer(const CString& text, UINT type, HWND owner);

  mutable std::mutex m_mutex;
  std::deque<Expectation> m_script;
  std::vector<Box> m_boxes;
  AfxMessageBoxHandler m_previous;
};

}  // namespace afx::test
