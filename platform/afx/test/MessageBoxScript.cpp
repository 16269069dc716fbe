// Test double: scripted message-box answers.
#include "afx/test/MessageBoxScript.h"

#include <gtest/gtest.h>

namespace afx::test {

MessageBoxScript::MessageBoxScript() {
  m_previous =
      AfxSetMessageBoxHandler([this](const CString& text, UINT type, HWND owner) { return answer(text, type, owner); });
}

MessageBoxScript::~MessageBoxScript() {
  AfxSetMessageBoxHandler(std::move(m_previous));
  for (const Expectation& e : m_script) {
    ADD_FAILURE() << "scripted message box never shown: \"" << e.text.ToUtf8().GetString() << "\", type " << e.type;
  }
}

MessageBoxScript& MessageBoxScript::expect(PCXSTR textSubstring, UINT type, int answer) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_script.push_back({CString(textSubstring), type, answer});
  return *this;
}

std::vector<MessageBoxScript::Box> MessageBoxScript::boxes() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_boxes;
}

std::size_t MessageBoxScript::pending() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_script.size();
}

int MessageBoxScript::answer(const CString& text, UINT type, HWND owner) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_boxes.push_back({text, type, owner});
  if (m_script.empty()) {
    ADD_FAILURE() << "unscripted message box: \"" << text.ToUtf8().GetString() << "\", type " << type;
    return HeadlessMessageBoxAnswer(type);
  }
  const Expectation e = m_script.front();
  m_script.pop_front();
  if (text.Find(e.text) < 0 || type != e.type) {
    ADD_FAILURE() << "message box \"" << text.ToUtf8().GetString() << "\" (type " << type
                  << ") where the script expects \"" << e.text.ToUtf8().GetString() << "\" (type " << e.type << ")";
  }
  return e.answer;
}

}  // namespace afx::test
