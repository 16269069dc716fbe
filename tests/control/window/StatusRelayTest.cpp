// The status information relay, the coordinate text and the custom status bar: receivers get the
// progress and the text of the document's status face, a receiver's text wins over the host's event
// and the precision format, coordinates are truncated toward zero at precision 0, and a tip is shown
// once.
#include "control/window/CCustomStatusBarDlg.h"
#include "control/window/CStatusBarInformationManager.h"
#include "tests/control/window/PanelTestKit.h"

#include "control/api/TarvoEvents.h"

#include "drawing/document/KvResbuf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Checks how the coordinate text is chosen and how the document's information face reaches its
// receivers. MakeStatusText asks the relay's receivers first, then the host's event if it is
// switched on, and formats the numbers last. Each Notify on the face makes the relay or the custom
// bar pass on progress or text. The recording classes turn calls into lines of text, so that a
// test can compare content and order at once. The precision and the event switch are shared
// settings, which tear-down puts back.
std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }

// Takes a zero-terminated, non-null text. Characters from 128 up become '?', so the recorded lines
// stay plain ASCII.
std::string Ascii(const wchar_t* text) {
  std::string out;
  for (const wchar_t* c = text; *c != 0; ++c) {
    out += static_cast<char>(*c < 128 ? *c : '?');
  }
  return out;
}

//! Notes every call as one line; answers the coordinate text when `text` is set.
class RecordingReceiver : public CStatusBarInformationReactor {
 public:
  // All kinds of call go into one list, so their order relative to each other can be tested as
  // well.
  void ShowProgressBar(int show) override { calls.push_back("show " + std::to_string(show)); }
  void SetProgressBarRange(int range) override { calls.push_back("range " + std::to_string(range)); }
  void SetProgressBarPos(int pos) override { calls.push_back("pos " + std::to_string(pos)); }
  void SetProgressBarText(const wchar_t* value) override { calls.push_back("text " + Ascii(value)); }
  // With no text set, `out` is left untouched and false passes the question on to the next
  // receiver.
  bool CreateProgressBarText(double, double, double, CString& out) override {
    if (text.IsEmpty()) {
      return false;
    }
    out = text;
    return true;
  }
  std::vector<std::string> calls;
  CString text;
};

class CoordinateSink : public ITarvoCustomEventBase {
 public:
  // Reports the call as handled even when the answer is empty, so the caller has to look at
  // `result` to decide on the fallback.
  bool CallCustomEvent(COcxDlg*, const wchar_t* name, KvResbuf* params, CString& result) override {
    events.push_back(Ascii(name) + " " + std::to_string(params->GetCount()));
    result = answer;
    return true;
  }
  std::vector<std::string> events;
  CString answer;
};

class StatusRelayTest : public PanelTest {
 protected:
  void TearDown() override {
    Tarvo52::Data().m_coordPrecision = 6;
    Tarvo52::Data().m_statusTextEvent = false;
    PanelTest::TearDown();
  }
  CInformationFace* Face() { return m_doc->GetInformationFace(); }
};

}  // namespace

TEST_F(StatusRelayTest, CoordinateTextFollowsThePrecisionAndTruncatesTowardZero) {
  struct Case {
    int precision;
    double x, y, z;
  };
  // The cast drops the fraction: -3.7 gives -3, not -4, and -0.99 gives a plain 0 without a minus
  // sign.
  const Case cases[] = {{0, 12.9, -3.7, 0.0}, {0, -0.99, 0.99, -7.5}, {3, 12.9, -3.7, 0.0}, {6, 1.0 / 3.0, -2.5, 1e6}};
  for (const Case& c : cases) {
    Tarvo52::Data().m_coordPrecision = c.precision;
    CString text;
    // Without a relay there is no receiver to ask.
    EXPECT_TRUE(MakeStatusText(text, nullptr, c.x, c.y, c.z));
    char expected[128];
    if (c.precision > 0) {
      std::snprintf(expected, sizeof expected, "%.*f,  %.*f,  %.*f", c.precision, c.x, c.precision, c.y, c.precision,
                    c.z);
    } else {
      std::snprintf(expected, sizeof expected, "%lld,  %lld,  %lld", static_cast<long long>(c.x),
                    static_cast<long long>(c.y), static_cast<long long>(c.z));
    }
    EXPECT_EQ(Narrow(text), expected) << "precision " << c.precision;
  }
  // Repeated against a literal, so that the separators and the rounding do not rest on the
  // snprintf calls above alone.
  Tarvo52::Data().m_coordPrecision = 0;
  CString text;
  MakeStatusText(text, nullptr, 12.9, -3.7, 0.0);
  EXPECT_EQ(Narrow(text), "12,  -3,  0");
}

TEST_F(StatusRelayTest, AReceiverWinsOverTheHostsEventWhichWinsOverTheFormat) {
  CoordinateSink sink;
  Tarvo52::Data().m_customEvent = &sink;
  CStatusBarInformationManager relay(m_doc.get(), nullptr);
  CString text;

  // The event is off by default: the format.
  sink.answer = u"from host";
  // The sink is installed already; only the switch keeps it from being asked.
  MakeStatusText(text, &relay, 1, 2, 3);
  EXPECT_TRUE(sink.events.empty());
  EXPECT_EQ(Narrow(text), "1.000000,  2.000000,  3.000000");

  Tarvo52::Data().m_statusTextEvent = true;
  MakeStatusText(text, &relay, 1, 2, 3);
  EXPECT_EQ(Narrow(text), "from host");
  // One event carries all three coordinates; the 3 is the parameter count that the sink noted.
  EXPECT_EQ(sink.events, std::vector<std::string>{"Kv_SendStatustText 3"});

  // An empty answer falls back to the format.
  sink.answer.Empty();
  MakeStatusText(text, &relay, 1, 2, 3);
  EXPECT_EQ(Narrow(text), "1.000000,  2.000000,  3.000000");

  RecordingReceiver silent;
  RecordingReceiver maker;
  maker.text = u"mine";
  // The receiver without an answer is registered first, to show that its false does not end the
  // search.
  relay.RegisterReactor(&silent);
  relay.RegisterReactor(&maker);
  sink.answer = u"from host";
  MakeStatusText(text, &relay, 1, 2, 3);
  EXPECT_EQ(Narrow(text), "mine");
  // The two events come from the "from host" call and the empty answer; the call answered by
  // `maker` adds none.
  EXPECT_EQ(sink.events.size(), 2u) << "the host is not asked once a receiver answered";
}

TEST_F(StatusRelayTest, TheRelayPassesProgressAndTheTipOnceToItsReceivers) {
  Tarvo52::Data().m_coordPrecision = 0;
  CStatusBarInformationManager relay(m_doc.get(), nullptr);
  // Constructing the relay is enough for it to be found by its document.
  EXPECT_EQ(CStatusBarInformationManager::Of(m_doc.get()), &relay);
  CInformationFace* face = Face();
  face->SetTipInfo(u"tip");
  face->Notify();  // no receiver: nothing, and the tip stays for the others
  EXPECT_EQ(Narrow(face->GetTipInfo()), "tip");

  RecordingReceiver a;
  RecordingReceiver b;
  relay.RegisterReactor(&a);
  relay.RegisterReactor(&b);
  // The tip is still pending here, yet the lists below hold no text line: while progress is shown,
  // the text has to wait.
  face->ShowProgressBar(true);
  face->SetProgressBarRange(50000);
  face->SetProgressBarPos(20000);
  face->Notify();
  // Each step to every receiver in turn, with the face's own range (not the scaled one).
  EXPECT_EQ(a.calls, (std::vector<std::string>{"show 1", "range 50000", "pos 20000"}));
  EXPECT_EQ(b.calls, a.calls);

  a.calls.clear();
  face->ShowProgressBar(false);
  face->SetCursorCoord(15.5, 7.25, 0);
  // Coordinates are shown relative to this origin: 15.5 - 10 = 5.5 and 7.25 - 10 = -2.75, which
  // precision 0 cuts to 5 and -2.
  face->SetUcs(KcGePoint3d(10, 10, 0));
  // The first call sends the hidden progress and the tip and uses the tip up; the second sends the
  // hidden progress again and then the coordinates.
  face->Notify();
  face->Notify();
  EXPECT_EQ(a.calls, (std::vector<std::string>{"show 0", "text tip", "show 0", "text 5,  -2,  0"}));
  EXPECT_TRUE(face->GetTipInfo().IsEmpty()) << "the tip is used up";
}

TEST_F(StatusRelayTest, TheCustomStatusBarShowsTextAndProgress) {
  Tarvo52::Data().m_coordPrecision = 1;
  CCustomStatusBarDlg bar(m_doc.get());
  EXPECT_FALSE(bar.Show(true)) << "no window yet";
  // The height can be asked for before there is a window.
  EXPECT_EQ(bar.GetHeight(), CCustomStatusBarDlg::kDefaultHeight);
  ASSERT_TRUE(bar.Create(m_host.Parent()));
  EXPECT_TRUE(bar.IsShown());
  CInformationFace* face = Face();
  face->SetTipInfo(u"hello");
  face->Notify();
  EXPECT_EQ(Narrow(bar.GetText()), "hello");
  face->SetCursorCoord(1, 2, 3);
  face->Notify();
  EXPECT_EQ(Narrow(bar.GetText()), "1.0,  2.0,  3.0");

  face->ShowProgressBar(true);
  face->SetProgressBarRange(40);
  face->SetProgressBarPos(10);
  face->Notify();
  EXPECT_TRUE(bar.IsProgressShown());
  EXPECT_EQ(bar.GetProgressUpper(), 40);
  EXPECT_EQ(bar.GetProgressPos(), 10);
#if defined(_WIN32)
  // A quarter of the bar is filled with the bar's colour, the rest is left alone.
  const HWND progress = ::GetDlgItem(bar.GetSafeHwnd(), CCustomStatusBarDlg::kProgressId);
  ASSERT_NE(progress, nullptr);
  ::UpdateWindow(progress);
  // Gives pending paint work time to finish before the pixels are read.
  PumpPanels(20);
  RECT client{};
  ::GetClientRect(progress, &client);
  HDC dc = ::GetDC(progress);
  HDC copy = ::CreateCompatibleDC(dc);
  HBITMAP pixels = ::CreateCompatibleBitmap(dc, client.right, client.bottom);
  // The previous object is kept because a bitmap must be selected out of its device context before
  // it can be deleted.
  HGDIOBJ old = ::SelectObject(copy, pixels);
  ::BitBlt(copy, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  // Position 10 of 40 fills a quarter. In a client area 200 wide the fill ends at 50, so the
  // samples at 25 and 175 lie well inside and well beyond it.
  const COLORREF filled = ::GetPixel(copy, client.right / 8, client.bottom / 2);
  const COLORREF beyond = ::GetPixel(copy, client.right * 7 / 8, client.bottom / 2);
  ::SelectObject(copy, old);
  ::DeleteObject(pixels);
  ::DeleteDC(copy);
  ::ReleaseDC(progress, dc);
  EXPECT_EQ(filled, RGB(0, 55, 111));
  EXPECT_NE(beyond, RGB(0, 55, 111));
#endif
  face->ShowProgressBar(false);
  face->Notify();
  EXPECT_FALSE(bar.IsProgressShown());
  // The result tells that the call worked, not that the bar is visible.
  EXPECT_TRUE(bar.Show(false));
  EXPECT_FALSE(bar.IsShown());
}

TEST_F(StatusRelayTest, ProgressFillsItsShareOfTheWidth) {
  for (int width : {1, 7, 100, 333}) {
    for (int lower : {0, 5}) {
      for (int upper : {lower, lower + 1, lower + 3, lower + 1000}) {
        // The step grows with the range: 1 for short ranges, 59 for 1000, which gives 17 positions
        // from 0 to 944.
        for (int pos = lower; pos <= upper; pos += 1 + (upper - lower) / 17) {
          const int right = CCustomStatusBarDlg::ProgressFillRight(10, 10 + width, pos, lower, upper);
          // A range without length counts as full, which also avoids dividing by zero.
          const double share = upper == lower ? 1.0 : double(pos - lower) / double(upper - lower);
          // The edge is rounded down: width 7 at position 1 of 3 is 2.33, so the fill ends at 12.
          // The small addend keeps a product that should be whole from dropping to the number
          // below.
          const int expected = 10 + static_cast<int>(share * width + 1e-9);
          EXPECT_EQ(right, expected) << width << " " << lower << " " << upper << " " << pos;
        }
      }
    }
  }
}
