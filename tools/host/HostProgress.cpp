// The terminal's progress bar over a status face.
#include "tools/host/HostProgress.h"

#include <algorithm>

namespace {
constexpr int kBarWidth = 40;
}  // namespace

HostProgress::HostProgress(CInformationFace* face, std::FILE* out, bool enabled, const char* label)
    : m_face(face), m_out(out), m_enabled(enabled), m_label(label) {
  m_face->Attach(this);
}

HostProgress::~HostProgress() {
  m_face->Detach(this);
  // Each redraw stays on one terminal line, so a drawn bar needs this line end before other text
  // follows.
  if (m_drawn) {
    std::fputc('\n', m_out);
  }
}

void HostProgress::Line(const char* label, int permille, char* out, size_t size) {
  permille = std::clamp(permille, 0, 1000);
  // Rounds down, so the bar is full only at 1000: 999 gives 39 marks and 99%.
  const int filled = permille * kBarWidth / 1000;
  char bar[kBarWidth + 1];
  for (int i = 0; i < kBarWidth; ++i) {
    bar[i] = i < filled ? '#' : '.';
  }
  bar[kBarWidth] = '\0';
  std::snprintf(out, size, "%-8s [%s] %3d%%", label, bar, permille / 10);
}

void HostProgress::Update(CInformationFace* face) {
  if (!m_enabled || !face->IsShowProgressBar() || face->GetProgressBarRange() <= 0) {
    return;
  }
  // 1000LL widens the product: a position of 3,000,000 would overflow a 32-bit int.
  const int permille = static_cast<int>(1000LL * face->GetProgressBarPos() / std::max(1, face->GetProgressBarRange()));
  // Skips redraws that would change nothing; the initial -1 lets a first 0 through.
  if (permille == m_lastPermille) {
    return;
  }
  m_lastPermille = permille;
  char line[kBarWidth + 64];
  Line(m_label, permille, line, sizeof line);
  std::fprintf(m_out, "\r%s", line);
  std::fflush(m_out);
  m_drawn = true;
}
