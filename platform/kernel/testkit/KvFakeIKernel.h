// KvFakeIKernel: an IKernel for tests: a language table, a URL -> file map for web fetches,
// counters of the control calls and a cursor state.
#pragma once

#include "kernel/core/IKernel.h"

#include "afx/core/afx.h"

#include <map>
#include <string>

class KvFakeIKernel : public IKernel {
 public:
  KvFakeIKernel();
  ~KvFakeIKernel() override;

  // --- Test set-up and probes.
  void SetLanguageText(const std::string& key, const CString& text) { m_texts[key] = text; }
  void SetLanguageKeyText(const CString& key) { m_languageKey = key; }
  //! `FetchWebFile(url, local)` copies `sourceFile` to `local` (a new name when local is empty) and answers 1.
  void SetWebFile(const CString& url, const CString& sourceFile) { m_webFiles[url] = sourceFile; }
  int m_freeControlCount = 0;
  int m_clearSelectionCount = 0;
  int m_drawTwinkleCount = 0;
  int m_drawViewCount = 0;
  int m_fetchCount = 0;
  HCURSOR m_cursor = nullptr;
  unsigned m_lastCursorIndex = 0;
  //! Set to true by the destructor when the test passes a flag to watch deletion.
  bool* m_deletedFlag = nullptr;

  // --- IKernel.
  void DrawViewToDC(KvDisplay* display, CDC* dc, double x1, double y1, double x2, double y2, double a,
                    double b) override;
  int FetchWebFile(CString url, CString& localFile) override;
  int FreeControl(KvDocBase* doc) override;
  HCURSOR GetCurrentCursor(KvDocBase* doc) override;
  HCURSOR SetViewCursor(KvDocBase* doc, HCURSOR cursor) override;
  HCURSOR SetViewCursorByIndex(KvDocBase* doc, unsigned index) override;
  int ClearSelection(KvDocBase* doc) override;
  PCXSTR LanguageText(const char* key, PCXSTR def) override;
  CString& LanguageKey(CString& key) override;
  void IgnoredNotification(void* data) override;
  void DrawTwinkle(KvDocBase* doc, CDC* dc) override;
  bool AskWhetherToConvertTz() override;
  int PostConvertTzEvent(HWND wnd, int a, int b) override;

 private:
  std::map<std::string, CString> m_texts;
  CString m_languageKey{u"zh"};
  std::map<CString, CString> m_webFiles;
};
