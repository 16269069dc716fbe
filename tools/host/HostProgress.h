// A progress bar on the terminal: follows the progress bar of a document's status face (where the DWG
// bridge reports a read's progress) and draws "reading [#####.....]  50%" on the error stream, only when
// that stream is a terminal; the label says what is under way.
#pragma once

#include "kernel/core/KvFaces.h"

#include <cstdio>

class HostProgress : public CInformationObserver {
 public:
  //! Draws on `out` when `enabled` (the stream is a terminal), each line led by `label` (a static text);
  //! follows `face` for its own life.
  HostProgress(CInformationFace* face, std::FILE* out, bool enabled, const char* label);
  ~HostProgress() override;
  HostProgress(const HostProgress&) = delete;
  HostProgress& operator=(const HostProgress&) = delete;

  void Update(CInformationFace* face) override;
  //! The bar's line as drawn for `permille` of the whole (0..1000), without the carriage return.
  static void Line(const char* label, int permille, char* out, size_t size);

 private:
  CInformationFace* m_face;
  std::FILE* m_out;
  bool m_enabled;
  const char* m_label;
  bool m_drawn = false;
  int m_lastPermille = -1;
};
