// The show verb on Windows: the session (control system, frame, control, drawing) and the frame's
// message loop.
#include "tools/host/HostWindow.h"
#include "tools/host/win/HostWindowSession.h"

#include "tools/host/HostDrawing.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/print/CKvPrintObject.h"
#include "control/print/CKvPrintPageHeader.h"

#include "drawing/database/KcDbDatabase.h"

#include "base/KvError.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

//! What the control reads: everything (the drawing library's full read content).
constexpr int kReadAll = 0x11FFFF;
//! The message loop wakes this often to see whether the frame is gone.
constexpr UINT kWakeMs = 200;
//! Where the frame opens and its size.
constexpr int kLeft = 80;
constexpr int kTop = 60;
constexpr int kWidth = 1024;
constexpr int kHeight = 720;
//! How long the print verb lets the new window settle before printing.
constexpr DWORD kSettleMs = 2000;
//! The height of a printed title.
constexpr double kTitleMillimetres = 5.0;

const wchar_t* Wide(const CString& text) { return reinterpret_cast<const wchar_t*>(text.GetString()); }

CString NameOf(const CString& path) {
  const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
  return path.Mid(slash + 1);
}

//! Lets the frame and the control handle what waits (the first paint builds the view's display), for
//! at most `ms` milliseconds.
void HandleWaitingMessages(DWORD ms) {
  const DWORD end = ::GetTickCount() + ms;
  MSG msg;
  while (::GetTickCount() < end && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

//! The print's window: the given one, else the model space's extents.
bool PrintWindowOf(const HostCommand& command, COcxDlg* control, KcGePoint3d& first, KcGePoint3d& second) {
  if (command.hasWindow) {
    first = KcGePoint3d(command.window[0], command.window[1], 0);
    second = KcGePoint3d(command.window[2], command.window[3], 0);
    return true;
  }
  KcDbDatabase* database = Tarvo::GetDatabase(control);
  return database != nullptr && HostDrawing::ExtentsOf(HostDrawing::EntitiesOf(database->modelSpace()), first, second);
}

//! The printer's page as the print saw it: the physical size, the printable area's offset and size in
//! device pixels, the pixels per inch, the printable area in millimetres.
void TellPage(const CString& printerName, std::FILE* out) {
  CKvPrintObject printer;
  if (printer.SelectPrinter(printerName) == 0) {
    return;
  }
  HDC dc = Kv::CreatePrinterDC(printer.hDevNames, printer.hDevMode);
  if (dc == nullptr) {
    return;
  }
  std::fprintf(out, "page: %d %d %d %d %d %d %d %d %d\n", GetDeviceCaps(dc, PHYSICALWIDTH),
               GetDeviceCaps(dc, PHYSICALHEIGHT), GetDeviceCaps(dc, PHYSICALOFFSETX),
               GetDeviceCaps(dc, PHYSICALOFFSETY), GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES),
               GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, HORZSIZE), GetDeviceCaps(dc, VERTSIZE));
  DeleteDC(dc);
}

//! The read zooms to the drawing's extents while it lives (the show verb's view), whatever view the
//! drawing saved; the process-wide switch is put back afterwards.
class ZoomAllOnRead {
 public:
  ZoomAllOnRead() : m_saved(Tarvo::IsAutoZoomAll()) { Tarvo::SetIsAutoZoomAll(true); }
  ~ZoomAllOnRead() { Tarvo::SetIsAutoZoomAll(m_saved); }
  ZoomAllOnRead(const ZoomAllOnRead&) = delete;
  ZoomAllOnRead& operator=(const ZoomAllOnRead&) = delete;

 private:
  bool m_saved;
};

}  // namespace

HostWindowSession::~HostWindowSession() { Close(); }

bool HostWindowSession::Open(const CString& drawing, CString& error) {
  std::error_code ignored;
  const std::filesystem::path file(std::wstring(Wide(drawing)));
  if (!std::filesystem::is_regular_file(file, ignored)) {
    error.Format(u"%s: no such file", drawing.GetString());
    return false;
  }
  Tarvo::InitTarvo(true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  m_started = true;
  PCXSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  const CString title = NameOf(drawing) + u" - tarvo-host";
  if (!m_frame.CreateEx(0, cls, title.GetString(), WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                        CRect(kLeft, kTop, kLeft + kWidth, kTop + kHeight), nullptr, 0)) {
    error = u"the window could not be made";
    return false;
  }
  m_frame.GetClientRect(&m_placed);
  m_control = Tarvo::CreateTarvo(&m_frame, m_placed, COcxDlg::kShowCommandLine | COcxDlg::kShowModelBar, nullptr,
                                 nullptr, 0, 0);
  if (!m_control) {
    error = u"the control could not be made";
    return false;
  }
  const CString full(reinterpret_cast<const char16_t*>(std::filesystem::absolute(file, ignored).wstring().c_str()));
  const ZoomAllOnRead zoomAll;
  if (Tarvo::ReadDwg(m_control, Wide(full), false, kReadAll, nullptr, nullptr, 0, nullptr, false, 0) != 1) {
    const CString reason = Kv::ErrObj().Get();
    error.Format(u"%s: cannot be read (%s)", drawing.GetString(),
                 reason.IsEmpty() ? u"not a drawing the program reads" : reason.GetString());
    return false;
  }
  ::RedrawWindow(m_frame.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return true;
}

void HostWindowSession::FollowFrame() {
  if (!m_control || !::IsWindow(m_frame.GetSafeHwnd())) {
    return;
  }
  CRect client;
  m_frame.GetClientRect(&client);
  if (!client.EqualRect(&m_placed) && client.Width() > 0 && client.Height() > 0) {
    m_placed = client;
    m_control->PlaceAndShow(client);
  }
}

void HostWindowSession::Close() {
  if (m_control) {
    Tarvo::FreeTarvoMem(m_control);
    m_control = nullptr;
  }
  if (::IsWindow(m_frame.GetSafeHwnd())) {
    m_frame.DestroyWindow();
  }
  if (m_started) {
    Tarvo::UnInitTarvo();
    m_started = false;
  }
}

namespace HostWindow {

int Show(const CString& drawing, std::FILE* err) {
  HostWindowSession session;
  CString error;
  if (!session.Open(drawing, error)) {
    std::fprintf(err, "tarvo-host: %s\n", error.ToUtf8().GetString());
    return 1;
  }
  const UINT_PTR wake = ::SetTimer(nullptr, 0, kWakeMs, nullptr);
  MSG msg;
  while (::IsWindow(session.Frame().GetSafeHwnd()) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    session.FollowFrame();
  }
  ::KillTimer(nullptr, wake);
  return 0;
}

int Print(const HostCommand& command, std::FILE* out, std::FILE* err) {
  HostWindowSession session;
  CString error;
  if (!session.Open(command.drawing, error)) {
    std::fprintf(err, "tarvo-host: %s\n", error.ToUtf8().GetString());
    return 1;
  }
  HandleWaitingMessages(kSettleMs);
  KcGePoint3d first, second;
  if (!PrintWindowOf(command, session.Control(), first, second)) {
    std::fprintf(err, "tarvo-host: %s: nothing to print\n", command.drawing.ToUtf8().GetString());
    return 1;
  }
  const int orientation = std::fabs(second.x - first.x) > std::fabs(second.y - first.y) ? 2 : 1;
  const CString name = NameOf(command.drawing);
  CKvPrintPageHeader header;
  if (!command.title.IsEmpty()) {
    header.Add(command.title, u"DejaVu Sans", kTitleMillimetres, CKvPrintPageHeader::kTopCenter);
  }
  const auto start = std::chrono::steady_clock::now();
  if (Tarvo::Print(session.Control(), first, second, command.printer, command.paper, orientation, nullptr, u"", u"",
                   name, 0, 1, nullptr, 0.0, &header, false) != 1) {
    const CString reason = Kv::ErrObj().Get();
    std::fprintf(err, "tarvo-host: %s: not printed (%s)\n", command.drawing.ToUtf8().GetString(),
                 reason.IsEmpty() ? "stopped" : reason.ToUtf8().GetString());
    return 1;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(out, "%s: printed on %s in %.0f ms\n", command.drawing.ToUtf8().GetString(),
               command.printer.ToUtf8().GetString(), ms);
  std::fprintf(out, "window: %.17g %.17g %.17g %.17g\n", first.x, first.y, second.x, second.y);
  TellPage(command.printer, out);
  return 0;
}

}  // namespace HostWindow
