// Natively a print has no windows: the progress "dialog" writes its texts into the recording
// spooler's calls ("Progress 201 ...", "Progress 204 PAGE").
#include "control/print/KvPrintProgress_p.h"
#include "control/print/KvPrintRoad.h"
#include "control/print/native/KvRecordingSpooler.h"

struct KvPrintProgress::Imp {};

namespace {

std::string Utf8(const CString& text) { return std::string(text.ToUtf8().GetString()); }

}  // namespace

KvPrintProgress::KvPrintProgress(HWND /*parent*/, const CString& document, const CString& device, const CString& port)
    : m_imp(std::make_unique<Imp>()) {
  Kv::SetPrintAborted(false);
  KvRecordingSpooler::Note("Progress 201 " + Utf8(document));
  KvRecordingSpooler::Note("Progress 202 " + Utf8(device));
  KvRecordingSpooler::Note("Progress 203 " + Utf8(port));
}

KvPrintProgress::~KvPrintProgress() = default;

void KvPrintProgress::ShowPage(int page) { KvRecordingSpooler::Note("Progress 204 " + std::to_string(page)); }

KvPrintWindowLock::KvPrintWindowLock(KvDocBase* /*document*/) {}

KvPrintWindowLock::~KvPrintWindowLock() = default;
