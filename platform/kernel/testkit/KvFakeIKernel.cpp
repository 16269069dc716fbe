// The test double of the control core's callback object.
#include "kernel/testkit/KvFakeIKernel.h"

#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"

#include <cstdio>
#include <vector>

// Answers the control's callbacks from plain members that a test fills in or reads: maps for texts
// and web files, a cursor, and call counters. No window or network is involved, and the only
// outside effect is the file copy in FetchWebFile.
KvFakeIKernel::KvFakeIKernel() = default;

KvFakeIKernel::~KvFakeIKernel() {
  if (m_deletedFlag != nullptr) {
    *m_deletedFlag = true;
  }
}

void KvFakeIKernel::DrawViewToDC(KvDisplay*, CDC*, double, double, double, double, double, double) {
  ++m_drawViewCount;
}

int KvFakeIKernel::FetchWebFile(CString url, CString& localFile) {
  // Counts attempts, so a fetch of an unknown URL that returns 0 is included.
  ++m_fetchCount;
  const auto it = m_webFiles.find(url);
  if (it == m_webFiles.end()) {
    return 0;
  }
  // The chosen name goes back through the reference and stays set even if opening a file fails
  // below.
  if (localFile.IsEmpty()) {
    localFile = KvT::GetTmpFileName();
  }
  FILE* in = afx::wfopen(it->second, "rb");
  if (in == nullptr) {
    return 0;
  }
  FILE* out = afx::wfopen(localFile, "wb");
  if (out == nullptr) {
    std::fclose(in);
    return 0;
  }
  std::vector<char> buffer(1 << 16);
  std::size_t n = 0;
  // A 150000-byte file takes passes of 65536, 65536 and 18928 bytes. An empty source leaves an
  // empty copy and still returns 1.
  while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
    std::fwrite(buffer.data(), 1, n, out);
  }
  std::fclose(in);
  std::fclose(out);
  return 1;
}

int KvFakeIKernel::FreeControl(KvDocBase*) { return ++m_freeControlCount; }

HCURSOR KvFakeIKernel::GetCurrentCursor(KvDocBase*) { return m_cursor; }

HCURSOR KvFakeIKernel::SetViewCursor(KvDocBase*, HCURSOR cursor) {
  HCURSOR previous = m_cursor;
  m_cursor = cursor;
  return previous;
}

HCURSOR KvFakeIKernel::SetViewCursorByIndex(KvDocBase*, unsigned index) {
  // Only the index is noted; the current cursor stays and is returned.
  m_lastCursorIndex = index;
  return m_cursor;
}

int KvFakeIKernel::ClearSelection(KvDocBase*) { return ++m_clearSelectionCount; }

PCXSTR KvFakeIKernel::LanguageText(const char* key, PCXSTR def) {
  if (key == nullptr) {
    return def;
  }
  const auto it = m_texts.find(key);
  // The pointer refers to the string held in the map, so it is good only until that key's text is
  // replaced or this object is destroyed.
  return it == m_texts.end() ? def : it->second.GetString();
}

CString& KvFakeIKernel::LanguageKey(CString& key) {
  key = m_languageKey;
  return key;
}

void KvFakeIKernel::IgnoredNotification(void*) {}

void KvFakeIKernel::DrawTwinkle(KvDocBase*, CDC*) { ++m_drawTwinkleCount; }

bool KvFakeIKernel::AskWhetherToConvertTz() { return false; }

int KvFakeIKernel::PostConvertTzEvent(HWND, int, int) { return 0; }
