// Multi-line text layout: measuring the runs, breaking them into lines, the extent and pitch of each
// line, placement by the attachment point, and the fragments made of the placed runs.
#include "drawing/complex/KvMTextLayout.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/KvTextMeasure.h"

#include "afx/core/afxcodepage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

//! One line of the layout: a row of runs with one line number, or a line number without runs (an
//! empty paragraph) whose pitch follows a reference run.
struct Line {
  bool empty = false;
  int first = 0;
  int last = 0;
  int number = 0;
  double along = 0.0;
  double across = 0.0;
  double maxHeight = 0.0;
};

class Layout {
 public:
  Layout(const MTextLayoutInput& in, MTextRunLists& lists, const MTextMeasurer& measure, MTextFragmentOutput& sink)
      : m_in(in), m_lists(lists), m_runs(lists.runs), m_measure(measure), m_sink(sink) {}

  void run();
  void setOrigin(const KcGePoint3d& origin) { m_origin = origin; }

 private:
  int count() const { return static_cast<int>(m_runs.size()); }
  const MTextParagraphFormat& paragraphFormat(int paragraph) const {
    const std::vector<MTextParagraph>& paragraphs = m_lists.paragraphs;
    const std::size_t p =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(paragraph, 0)), paragraphs.size() - 1);
    const std::size_t f = std::min<std::size_t>(static_cast<std::size_t>(std::max(paragraphs[p].formatIndex, 0)),
                                                m_lists.paragraphFormats.size() - 1);
    return m_lists.paragraphFormats[f];
  }
  double sizeAlong(const MTextRun& r) const { return m_vertical ? r.height : r.width; }
  double measuredAlong(const MTextRun& r) const { return m_vertical ? r.measuredHeight : r.measuredWidth; }
  bool lowerFollows(int i, int kind) const { return i + 1 < count() && m_runs[i + 1].kind == kind; }
  double advance(int i) const;
  void breakLines();
  void buildLines();
  void measureLine(Line& line, bool lastLine) const;
  void place();

  const MTextLayoutInput& m_in;
  MTextRunLists& m_lists;
  std::vector<MTextRun>& m_runs;
  const MTextMeasurer& m_measure;
  MTextFragmentOutput& m_sink;
  std::vector<Line> m_lines;
  bool m_vertical = false;
  double m_limit = 0.0;
  double m_spacing = 1.0;
  KcGePoint3d m_origin;
};

// The advance of a run along the line. Vertical text advances downward by positive amounts.
double Layout::advance(int i) const {
  const MTextRun& r = m_runs[static_cast<std::size_t>(i)];
  const double h = r.format.height;
  // The part above a stack's lower part: the run just before it.
  const double upperWidth = i >= 1 ? m_runs[static_cast<std::size_t>(i - 1)].width : 0.0;
  if (m_vertical) {
    switch (r.kind) {
      case kMTextRunStackUpper:
        return lowerFollows(i, kMTextRunStackLower) ? 1.3333 * h : h;
      default:
        return r.height;
    }
  }
  switch (r.kind) {
    case kMTextRunStackUpper:
      if (lowerFollows(i, kMTextRunStackLower)) {
        return 0.0;
      }
      return i + 1 == count() ? r.measuredWidth : r.width;
    case kMTextRunStackLower:
      return std::max(r.width, upperWidth);
    case kMTextRunStackDiagonal:
      return r.width + 0.2 * h;
    default:
      return r.width;
  }
}

void Layout::breakLines() {
  const int n = count();
  int L = m_runs[0].line;
  bool atLineStart = true;
  int previousParagraph = -1;
  double x = 0.0;
  for (int i = 0; i < n;) {
    MTextRun& r = m_runs[static_cast<std::size_t>(i)];
    const MTextParagraphFormat& pf = paragraphFormat(r.paragraph);
    if (r.paragraph != previousParagraph) {
      x = pf.leftIndent + pf.firstIndent;
      if (!atLineStart && previousParagraph >= 0) {
        L += r.paragraph - previousParagraph;
        atLineStart = true;
      }
      m_lists.paragraphs[static_cast<std::size_t>(r.paragraph)].firstLine = L;
      previousParagraph = r.paragraph;
    }
    if (r.kind == kMTextRunTab) {
      double a = 0.0;
      const double t = pf.nextTabStop(x);
      if (t < pf.width) {
        a = t - x;
      } else {
        const double t2 = pf.nextTabStop(pf.leftIndent);
        a = t2 < pf.width ? t2 - pf.leftIndent : pf.width;
      }
      (m_vertical ? r.height : r.width) = a;
    }
    const double A = advance(i);
    if (x + A < m_limit) {
      r.line = L;
      x += A;
      atLineStart = atLineStart && r.kind == kMTextRunStackUpper;
      ++i;
      continue;
    }
    // The run does not fit.
    if (r.kind == kMTextRunText && i >= 2 && m_runs[static_cast<std::size_t>(i - 1)].kind == kMTextRunTab &&
        m_runs[static_cast<std::size_t>(i - 2)].line == m_runs[static_cast<std::size_t>(i - 1)].line &&
        m_runs[static_cast<std::size_t>(i - 1)].paragraph == r.paragraph && !atLineStart) {
      // A tab and the text after it move to the next line together.
      ++L;
      x = pf.leftIndent;
      atLineStart = true;
      --i;
      continue;
    }
    const bool lower = r.kind == kMTextRunStackLower || r.kind == kMTextRunStackDiagonal;
    const int before =
        lower && i >= 1 && m_runs[static_cast<std::size_t>(i - 1)].kind == kMTextRunStackUpper ? i - 2 : i - 1;
    if (!atLineStart && before >= 0 && m_runs[static_cast<std::size_t>(before)].paragraph == r.paragraph) {
      if (x + measuredAlong(r) > m_limit) {
        ++L;
        x = pf.leftIndent;
        atLineStart = true;
        if (before == i - 2) {
          --i;  // the stack moves as a whole
        }
        continue;
      }
      r.line = L;
      x += A;
      ++i;
      continue;
    }
    // Alone at the start of its line.
    r.line = L;
    ++L;
    atLineStart = true;
    ++i;
  }
}

void Layout::buildLines() {
  const int n = count();
  int previous = 0;
  int reference = 0;
  for (int i = 0; i < n;) {
    const int number = m_runs[static_cast<std::size_t>(i)].line;
    for (int k = previous + 1; k < number; ++k) {
      Line empty;
      empty.empty = true;
      empty.first = empty.last = reference;
      empty.number = k;
      m_lines.push_back(empty);
    }
    Line line;
    line.first = i;
    while (i < n && m_runs[static_cast<std::size_t>(i)].line == number) {
      ++i;
    }
    line.last = i - 1;
    line.number = number;
    m_lines.push_back(line);
    reference = line.last;
    previous = number;
  }
}

void Layout::measureLine(Line& line, bool lastLine) const {
  const double T = m_in.textHeight;
  const double F = m_spacing;
  const bool exact = m_in.lineSpacingStyle == 2;
  if (line.empty) {
    const double h = m_runs[static_cast<std::size_t>(line.first)].format.height;
    line.across = F * h + (T - h) / 3.0;
    line.along = 0.0;
    line.maxHeight = h;
    return;
  }
  double along = 0.0, across = 0.0, maxHeight = 0.0;
  for (int i = line.first; i <= line.last; ++i) {
    const MTextRun& r = m_runs[static_cast<std::size_t>(i)];
    const double h = r.format.height;
    double p = 0.0;
    if (r.kind == kMTextRunStackUpper) {
      const bool hasLower = i < line.last && (m_runs[static_cast<std::size_t>(i + 1)].kind == kMTextRunStackLower ||
                                              m_runs[static_cast<std::size_t>(i + 1)].kind == kMTextRunStackDiagonal);
      if (!hasLower) {
        along += m_vertical ? 2.333 * h : r.width;
        p = m_vertical ? r.width : 2.333 * h;
        maxHeight = std::max(maxHeight, 2.33333 * h);
      } else {
        const MTextRun& l = m_runs[static_cast<std::size_t>(i + 1)];
        if (l.kind == kMTextRunStackLower) {
          along += m_vertical ? 2.333 * h : std::max(r.width, l.width);
          p = m_vertical ? std::max(r.width, l.width) : 2.333 * h;
          maxHeight = std::max(maxHeight, 2.33333 * h);
        } else {
          along += m_vertical ? 2.0 * h : r.width + l.width;
          p = m_vertical ? r.width + l.width : 2.0 * h;
          maxHeight = std::max(maxHeight, 2.0 * h);
        }
        ++i;  // the lower part is counted with its upper part
      }
    } else {
      along += i == line.last ? measuredAlong(r) : sizeAlong(r);
      if (m_vertical) {
        p = lastLine ? r.measuredWidth : r.width;
      } else if (exact) {
        p = lastLine ? T * 1.3333333 : T * 1.5;
      } else {
        p = lastLine ? r.measuredHeight : (T - h) / 3.0 + F * r.format.linePitchRatio * h;
      }
      maxHeight = std::max(maxHeight, exact ? T : h);
    }
    across = std::max(across, p);
  }
  line.along = along;
  line.across = across;
  line.maxHeight = maxHeight;
}

void Layout::place() {
  const int lineCount = static_cast<int>(m_lines.size());
  double totalAlong = 0.0, totalAcross = 0.0;
  for (int k = 0; k < lineCount; ++k) {
    measureLine(m_lines[static_cast<std::size_t>(k)], k + 1 == lineCount);
    totalAlong = std::max(totalAlong, m_lines[static_cast<std::size_t>(k)].along);
    totalAcross += m_lines[static_cast<std::size_t>(k)].across;
  }
  const int attachment = std::clamp(m_in.attachment, 1, 9);
  const int hAtt = (attachment - 1) % 3;
  const int vAtt = (attachment - 1) / 3;
  double m = 0.0;
  if (m_vertical) {
    m = hAtt == 0 ? 0.0 : hAtt == 1 ? totalAcross / 2.0 : totalAcross;
  } else {
    m = vAtt == 0 ? 0.0 : vAtt == 1 ? totalAcross / 2.0 : totalAcross;
  }
  double before = 0.0;
  for (const Line& line : m_lines) {
    const double lineStart = m_vertical ? before - m : m - before;
    before += line.across;
    if (line.empty) {
      continue;
    }
    const MTextRun& head = m_runs[static_cast<std::size_t>(line.first)];
    const MTextParagraphFormat& pf = paragraphFormat(head.paragraph);
    double offset = 0.0;
    if (m_vertical) {
      offset = vAtt == 0 ? 0.0 : vAtt == 1 ? line.along / 2.0 : line.along;
    } else {
      double indent = pf.leftIndent;
      if (m_lists.paragraphs[static_cast<std::size_t>(head.paragraph)].firstLine == line.number) {
        indent += pf.firstIndent;
      }
      offset = hAtt == 0 ? indent : hAtt == 1 ? (indent - line.along) / 2.0 : -line.along;
    }
    const double M = line.maxHeight;
    const double H = line.across;
    double c = 0.0;
    for (int i = line.first; i <= line.last; ++i) {
      const MTextRun& r = m_runs[static_cast<std::size_t>(i)];
      const double h = r.format.height;
      const double A = advance(i);
      const bool beforeDiagonal = r.kind == kMTextRunStackUpper && i < line.last &&
                                  m_runs[static_cast<std::size_t>(i + 1)].kind == kMTextRunStackDiagonal;
      const bool beforeLower = r.kind == kMTextRunStackUpper && i < line.last &&
                               m_runs[static_cast<std::size_t>(i + 1)].kind == kMTextRunStackLower;
      KcGePoint3d pen;
      double size[2] = {A, -0.2 * M};
      if (m_vertical) {
        double pre = 0.5 * r.measuredWidth;
        if (r.kind == kMTextRunStackDiagonal && i >= 1) {
          pre += m_runs[static_cast<std::size_t>(i - 1)].width + 0.2 * h;
        }
        pen = KcGePoint3d(lineStart + pre, offset - c - A, 0.0);
        size[0] = -0.2 * M;
        size[1] = A;
      } else {
        double drop = 0.0;
        switch (r.format.alignment) {
          case 1:
            switch (r.kind) {
              case kMTextRunStackUpper:
                drop = beforeDiagonal ? H * 0.5 : (H - 0.333 * h) * 0.5;
                break;
              case kMTextRunStackLower:
                drop = (2.333 * h + H) * 0.5;
                break;
              case kMTextRunStackDiagonal:
                drop = (2.0 * h + H) * 0.5;
                break;
              default:
                drop = (M - h) * 0.5 + h;
                break;
            }
            break;
          case 2:
            drop = r.kind == kMTextRunStackLower ? 2.333 * h : h;
            break;
          default:
            drop = r.kind == kMTextRunStackUpper ? (beforeDiagonal ? M - h : M - 1.3333 * h) : M;
            break;
        }
        const double pre = r.kind == kMTextRunStackDiagonal ? 0.2 * h : 0.0;
        pen = KcGePoint3d(c + offset + pre, lineStart - drop, 0.0);
      }
      MTextCharFormat format = r.format;
      format.origin = m_origin;
      m_sink.addRun(pen, format, m_lists.runText(r), size);
      if (r.bar && (beforeLower || beforeDiagonal)) {
        const MTextRun& l = m_runs[static_cast<std::size_t>(i + 1)];
        const double drop = m_vertical ? h : 0.0;
        KcGePoint3d a, b;
        if (beforeLower) {
          const double y = pen.y - 0.3333 * h * 0.5 - drop;
          a = KcGePoint3d(pen.x, y, 0.0);
          b = KcGePoint3d(pen.x + std::max(r.measuredWidth, l.measuredWidth), y, 0.0);
        } else {
          const double x0 = pen.x + (r.measuredWidth + A) / 2.0;
          a = KcGePoint3d(x0 - 0.4 * h, pen.y - 0.8 * h - drop, 0.0);
          b = KcGePoint3d(x0 + 0.8 * h, pen.y + 0.8 * h - drop, 0.0);
        }
        m_sink.addLine(1, a, b, format);
      }
      c += A;
    }
  }
}

void Layout::run() {
  m_vertical = m_runs[0].format.vertical != 0;
  m_limit = m_in.width <= 0.001 ? 999999999.0 : m_in.width;
  m_spacing = m_in.lineSpacingFactor <= 0.0 ? 1.0 : m_in.lineSpacingFactor;
  for (MTextParagraphFormat& pf : m_lists.paragraphFormats) {
    pf.width = m_limit;
  }
  for (MTextRun& r : m_runs) {
    r.width = r.height = r.measuredWidth = r.measuredHeight = r.textHeight = 0.0;
    const char* text = m_lists.runText(r);
    double w = 0.0, h = 0.0;
    if (*text && m_measure(r, text, w, h)) {
      r.width = r.measuredWidth = w;
      r.height = r.measuredHeight = h;
      r.textHeight = r.format.height;
    }
  }
  breakLines();
  buildLines();
  place();
}

KcGeVector3d unit(KcGeVector3d v) {
  if (std::fabs(v.lengthSqrd() - 1.0) >= 2.220446e-16 && v.length() > 0.0) {
    v.normalize();
  }
  return v;
}

KcCmColor colorOf(const MTextCharFormat& f) {
  KcCmColor color;
  if (f.rgb == MTextCharFormat::kUseIndex) {
    color.setColorIndex(static_cast<std::uint16_t>(std::clamp(f.colorIndex, 0, 256)));
  } else {
    color.setColor(f.rgb);
    if (static_cast<std::uint8_t>(color.colorMethod()) == 0) {
      color.setColorMethod(KcCmColor::kByColor);
    }
  }
  return color;
}

}  // namespace

MTextFragmentOutput::~MTextFragmentOutput() = default;

int MTextFragmentOutput::addRun(const KcGePoint3d& pen, const MTextCharFormat& f, const char* text,
                                const double size[2]) {
  KcDbMTextFragment fragment;
  fragment.underlined = (f.flags & 2u) != 0;
  fragment.overlined = (f.flags & 1u) != 0;
  fragment.location = KcGePoint3d(pen.x + f.origin.x, pen.y + f.origin.y, pen.z + f.origin.z);
  const KcGePoint3d& p = fragment.location;
  fragment.underlineStart = KcGePoint3d(p.x, p.y + size[1], p.z);
  fragment.underlineEnd = KcGePoint3d(p.x + size[0], p.y + size[1], p.z);
  fragment.text = afx::ToWide(text, -1, m_codePage);
  fragment.font = f.fontFile;
  fragment.bigFont = f.bigFontFile;
  fragment.faceName = f.faceName;
  if (!f.faceName.IsEmpty() && f.fontFile == f.faceName) {
    fragment.font.Empty();
  }
  fragment.height = f.height;
  fragment.widthFactor = f.widthFactor;
  fragment.obliquingAngle = f.obliquingAngle;
  fragment.bold = f.bold;
  fragment.italic = f.italic;
  fragment.color = colorOf(f);
  fragment.location.transformBy(m_matrix);
  fragment.underlineStart.transformBy(m_matrix);
  fragment.underlineEnd.transformBy(m_matrix);
  addFragment(fragment);
  return 1;
}

void MTextFragmentOutput::addLine(int, const KcGePoint3d& start, const KcGePoint3d& end, const MTextCharFormat& f) {
  KcDbMTextFragment stroke;
  stroke.underlined = true;
  stroke.underlineStart = KcGePoint3d(start.x + f.origin.x, start.y + f.origin.y, start.z + f.origin.z);
  stroke.underlineEnd = KcGePoint3d(end.x + f.origin.x, end.y + f.origin.y, end.z + f.origin.z);
  stroke.underlineStart.transformBy(m_matrix);
  stroke.underlineEnd.transformBy(m_matrix);
  stroke.location = stroke.underlineStart;
  stroke.height = f.height;
  stroke.widthFactor = f.widthFactor;
  stroke.color = colorOf(f);
  addFragment(stroke);
}

void MTextFragmentOutput::addFragment(const KcDbMTextFragment& fragment) { m_fragments.push_back(fragment); }

int MTextFragmentOutput::layout(const MTextLayoutInput& in, const MTextMeasurer* measure) {
  KvTempMemoryBuffer* pool = Kv::GetTempMemoryBuffer();
  if (!pool || !pool->GetUseRight(0x8000)) {
    return 0;  // another layout is running
  }
  struct Release {
    KvTempMemoryBuffer* pool;
    ~Release() { pool->FreeUseRight(); }
  } release{pool};

  m_codePage = in.codePage;
  const KcGeVector3d n = unit(in.normal);
  const KcGeVector3d d = unit(in.direction);
  const KcGeVector3d u = n.crossProduct(d);
  m_matrix.setCoordSystem(KcGePoint3d::kOrigin, d, u, n);

  MTextRunLists lists;
  if (Kv::parseMTextContents(in.contents, in.initial, m_codePage, lists) <= 0) {
    return -3;
  }
  const KcGeVector3d l = in.location - KcGePoint3d::kOrigin;
  const MTextMeasurer kernel = [this](const MTextRun& run, const char* text, double& w, double& h) {
    return Kv::measureMTextRun(run, text, m_codePage, w, h);
  };
  Layout layout(in, lists, measure ? *measure : kernel, *this);
  layout.setOrigin(KcGePoint3d(l.dotProduct(d), l.dotProduct(u), l.dotProduct(n)));
  layout.run();
  return 0;
}

bool Kv::measureMTextRun(const MTextRun& run, const char* text, unsigned codePage, double& width, double& height) {
  width = height = 0.0;
  const CString wide = afx::ToWide(text, -1, codePage);
  if (wide.IsEmpty()) {
    return false;
  }
  const MTextCharFormat& f = run.format;
  KvShxFilesManage* fonts = Kv::ShxFilesManager();
  const long fontId = fonts->GetIdForShxFileName(f.fontFile.GetString());
  const long bigFontId = fonts->GetIdForShxFileName(f.bigFontFile.GetString());
  KvExtents box;
  if (!KvT::CalcTextWidth(box, KcGePoint3d::kOrigin, KcGeVector3d::kZAxis, f.rotation, f.height, f.widthFactor,
                          f.obliquingAngle, wide.GetString(), false, false, false, GraphUnitOpt::kTextLeft,
                          GraphUnitOpt::kTextBottom, fontId, bigFontId, nullptr, f.faceName.GetString(), f.bold,
                          f.italic, f.charset, f.pitchAndFamily, nullptr, nullptr, nullptr, nullptr, false, 0.0)) {
    return false;
  }
  width = box.maxx - box.minx;
  height = box.maxy - box.miny;
  return true;
}
