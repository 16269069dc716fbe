// Decoding of view messages by the message interface: which handler hears each message, with what
// point, and OnViewMsg answering first.
#include "kernel/core/IMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tests build a MSG by hand and pass it to ViewMsg, which offers it to OnViewMsg and then
// decodes it for the handler of that message. The overrides here write a tag and their arguments
// into one string, so a single comparison shows both which handler ran and what it received.
// Handlers return 1 and OnViewMsg returns 7 or 0, so the result of ViewMsg tells who answered.
class HandlerLog : public IMessage {
 public:
  long OnViewMsg(MSG* msg) override { return msg->message == swallow ? 7 : 0; }
  long OnViewLButtonDown(unsigned f, KcGePoint2d p) override { return Note("LDown", f, p); }
  long OnViewLButtonUp(unsigned f, KcGePoint2d p) override { return Note("LUp", f, p); }
  long OnViewMouseMove(unsigned f, KcGePoint2d p) override { return Note("Move", f, p); }
  long OnViewMButtonDown(unsigned f, KcGePoint2d p) override { return Note("MDown", f, p); }
  long OnViewMButtonUp(unsigned f, KcGePoint2d p) override { return Note("MUp", f, p); }
  long OnViewMouseWheel(unsigned f, short delta, KcGePoint2d p) override {
    return Note("Wheel" + std::to_string(delta), f, p);
  }
  long OnViewMButtonDblClk(unsigned f, KcGePoint2d p) override { return Note("MDbl", f, p); }
  long OnViewLButtonDblClk(unsigned f, KcGePoint2d p) override { return Note("LDbl", f, p); }
  long OnViewRButtonDown(unsigned f, KcGePoint2d p) override { return Note("RDown", f, p); }
  long OnViewRButtonUp(unsigned f, KcGePoint2d p) override { return Note("RUp", f, p); }
  long OnSetCursor(HWND, unsigned hitTest, unsigned message) override {
    last = "Cursor " + std::to_string(hitTest) + " " + std::to_string(message);
    return 1;
  }

  UINT swallow = 0;
  std::string last;

 private:
  // The casts to int drop any fraction, which keeps the text short enough to compare: flags 1 and
  // point (10, 20) under "LDown" become "LDown 1 10,20".
  long Note(const std::string& what, unsigned flags, KcGePoint2d p) {
    last = what + " " + std::to_string(flags) + " " + std::to_string(static_cast<int>(p.x)) + "," +
           std::to_string(static_cast<int>(p.y));
    return 1;
  }
};

// Each coordinate is cut to 16 bits before joining, otherwise the sign bits of a negative x would
// overwrite y. Pack(-3, 5) gives 0x0005FFFD, and the decoder must read the low half back as -3.
LPARAM Pack(int x, int y) {
  return static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(y)) << 16) | static_cast<WORD>(x));
}

TEST(IMessageTest, ViewMessagesReachTheirHandlersWithSignedPoints) {
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* heard;
  };
  // Two rows pack more than a point. The wheel row holds delta -120 as 0xFF88 in the high word of
  // wParam and flags 4 in the low word. The cursor row holds hit test 1 and the mouse message,
  // 0x200 or 512, in lParam.
  const Case cases[] = {
      {WM_LBUTTONDOWN, 1, Pack(10, 20), "LDown 1 10,20"},
      {WM_LBUTTONUP, 0, Pack(-3, 5), "LUp 0 -3,5"},
      {WM_MOUSEMOVE, 8, Pack(400, -1), "Move 8 400,-1"},
      {WM_MBUTTONDOWN, 16, Pack(1, 2), "MDown 16 1,2"},
      {WM_MBUTTONUP, 0, Pack(1, 2), "MUp 0 1,2"},
      {WM_MOUSEWHEEL, (static_cast<WPARAM>(static_cast<WORD>(-120)) << 16) | 4, Pack(900, 700), "Wheel-120 4 900,700"},
      {WM_MBUTTONDBLCLK, 0, Pack(5, 6), "MDbl 0 5,6"},
      {WM_LBUTTONDBLCLK, 0, Pack(5, 6), "LDbl 0 5,6"},
      {WM_RBUTTONDOWN, 2, Pack(7, 8), "RDown 2 7,8"},
      {WM_RBUTTONUP, 0, Pack(7, 8), "RUp 0 7,8"},
      {WM_SETCURSOR, 0, Pack(1, WM_MOUSEMOVE), "Cursor 1 512"},
  };
  for (const Case& c : cases) {
    // A fresh log for each row keeps text left by an earlier row from passing the comparison.
    HandlerLog log;
    MSG msg{};
    msg.message = c.message;
    msg.wParam = c.wParam;
    msg.lParam = c.lParam;
    EXPECT_EQ(log.ViewMsg(&msg), 1) << c.heard;
    EXPECT_EQ(log.last, c.heard);
  }
}

TEST(IMessageTest, OnViewMsgAnswersFirstAndDefaultsAnswerNothing) {
  HandlerLog log;
  log.swallow = WM_LBUTTONDOWN;
  MSG msg{};
  msg.message = WM_LBUTTONDOWN;
  EXPECT_EQ(log.ViewMsg(&msg), 7);
  // An empty log proves that the nonzero answer stopped the message before OnViewLButtonDown.
  EXPECT_TRUE(log.last.empty());

  IMessage plain;
  EXPECT_EQ(plain.ViewMsg(&msg), 0);
  EXPECT_EQ(plain.CmdEditMsg(&msg), 0);
  EXPECT_EQ(plain.ViewMsg(nullptr), 0);
  msg.message = WM_KEYDOWN;  // not a view-handler message
  EXPECT_EQ(log.ViewMsg(&msg), 0);
}

}  // namespace
