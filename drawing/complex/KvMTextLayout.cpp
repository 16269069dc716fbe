// Multi-line text layout: measuring the runs, breaking them into lines, the extent and pitch of each
// line, placement by the attachment point, and the fragments made of the placed runs.
#include "drawing/complex/KvMTextLayout.h"
#include "drawing/complex/KvMTextLines_p.h"

#include "drawing/complex/KcDbMText.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/KvTextMeasure.h"

#include "afx/core/afxcodepage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Clamps both indices into their lists, so a negative or too large ordinal gives the first or last
// entry. Both lists must hold at least one entry, because size() - 1 of an empty one wraps round
// and bounds nothing.
const MTextParagraphFormat& MTextLayoutContext::paragraphFormat(int paragraph) const {
  const std::vector<MTextParagraph>& paragraphs = lists.paragraphs;
  const std::size_t p = std::min<std::size_t>(static_cast<std::size_t>(std::max(paragraph, 0)), paragraphs.size() - 1);
  const std::size_t f = std::min<std::size_t>(static_cast<std::size_t>(std::max(paragraphs[p].formatIndex, 0)),
                                              lists.paragraphFormats.size() - 1);
  return lists.paragraphFormats[f];
}

// How far the pen moves on after run i, along the line: a width in horizontal text, a height in
// vertical text. breakLines and CMTextLine::output both use it, so the wrapping and the drawn
// positions agree.
double MTextLayoutContext::advance(int i) const {
  const MTextRun& r = run(i);
  const double h = r.format().height;
  // The part above a stack's lower part: the run just before it.
  const double upperWidth = i >= 1 ? run(i - 1).width : 0.0;
  if (vertical) {
    switch (r.kind) {
      case kMTextRunStackUpper:
        return lowerFollows(i, kMTextRunStackLower) ? 1.3333 * h : h;
      default:
        return r.height;
    }
  }
  switch (r.kind) {
    case kMTextRunStackUpper:
      // An upper part over a lower one does not move the pen, so both parts start at the same x.
      // The lower part then takes the wider of the two: with an upper width of 3 and a lower width
      // of 5 the advances are 0 and 5.
      if (lowerFollows(i, kMTextRunStackLower)) {
        return 0.0;
      }
      return i + 1 == count() ? r.measuredWidth : r.width;
    case kMTextRunStackLower:
      return std::max(r.width, upperWidth);
    case kMTextRunStackDiagonal:
      // The added 0.2 of the height is the room for the slanted bar. CMTextLine::output shifts the
      // pen of this part by the same amount, so the two must change together.
      return r.width + 0.2 * h;
    default:
      return r.width;
  }
}

// True for a text run made of spaces alone. An empty text is not blank, and neither is a tab or a
// stack part, so these are never taken for a gap between words or dropped as trailing space.
bool MTextLayoutContext::blank(int i) const {
  const MTextRun& r = run(i);
  if (r.kind != kMTextRunText) {
    return false;
  }
  const char* text = lists.runText(r);
  if (!*text) {
    return false;
  }
  while (*text == ' ') {
    ++text;
  }
  return *text == '\0';
}

MTextLine::~MTextLine() = default;

// An empty line has no run of its own, so it takes its height from the reference run that
// buildLines gave it. With along at 0 it never widens the column.
void CEmptyMTextLine::size(bool) {
  const double T = m_context.in.textHeight;
  const double h = m_context.run(reference).format().height;
  across = m_context.spacing * h + (T - h) / 3.0;
  along = 0.0;
  maxHeight = h;
}

// Computes along (the length), across (the pitch to the next line) and maxHeight (the tallest
// part). drop, startOffset, gapWidening and output read these, so every line must be sized before
// it is output.
void CMTextLine::size(bool lastLine) {
  const MTextLayoutContext& c = m_context;
  const double T = c.in.textHeight;
  const double F = c.spacing;
  const bool exact = c.in.lineSpacingStyle == 2;
  const bool vertical = c.vertical;
  along = across = maxHeight = 0.0;
  const int inked = lastInked();
  for (int i = first; i <= last; ++i) {
    const MTextRun& r = c.run(i);
    const double h = r.format().height;
    double p = 0.0;
    if (r.kind == kMTextRunStackUpper) {
      // A lower or diagonal part counts as belonging to this stack when it stands on the same
      // line. The two parts are side by side before a diagonal, so their widths add up; above a
      // bar the wider one counts.
      const bool hasLower =
          i < last && (c.run(i + 1).kind == kMTextRunStackLower || c.run(i + 1).kind == kMTextRunStackDiagonal);
      if (!hasLower) {
        along += vertical ? 2.333 * h : r.width;
        p = vertical ? r.width : 2.333 * h;
        maxHeight = std::max(maxHeight, 2.33333 * h);
      } else {
        const MTextRun& l = c.run(i + 1);
        if (l.kind == kMTextRunStackLower) {
          along += vertical ? 2.333 * h : std::max(r.width, l.width);
          p = vertical ? std::max(r.width, l.width) : 2.333 * h;
          maxHeight = std::max(maxHeight, 2.33333 * h);
        } else {
          along += vertical ? 2.0 * h : r.width + l.width;
          p = vertical ? r.width + l.width : 2.0 * h;
          maxHeight = std::max(maxHeight, 2.0 * h);
        }
        ++i;  // the lower part is counted with its upper part
      }
    } else {
      // Trailing spaces add nothing to the length, so centred and right-aligned lines are placed
      // by their visible text. The last inked run counts with its measured size, without any extra
      // advance after it.
      if (i <= inked) {
        along += i == inked ? c.measuredAlong(r) : c.sizeAlong(r);
      }
      if (vertical) {
        p = lastLine ? r.measuredWidth : r.width;
      } else if (exact) {
        // Exact spacing depends on the text height alone, whatever the run's own height: a text
        // height of 3 gives a pitch of 4.5, and 4 for the last line.
        p = lastLine ? T * 1.3333333 : T * 1.5;
      } else {
        // The last line has nothing below it, so its measured height is enough. For the others, a
        // text height of 3, a run height of 6, a factor of 1 and a ratio of 5/3 give -1 + 10 = 9.
        p = lastLine ? r.measuredHeight : (T - h) / 3.0 + F * r.format().linePitchRatio * h;
      }
      maxHeight = std::max(maxHeight, exact ? T : h);
    }
    across = std::max(across, p);
  }
}

// Distance from the line's start edge down to the pen of run i in horizontal text; output
// subtracts it from lineStart. The result depends on the run's vertical alignment and on its part
// in a stack.
double CMTextLine::drop(int i) const {
  const MTextRun& r = m_context.run(i);
  const double h = r.format().height;
  const double M = maxHeight;
  const double H = across;
  const bool beforeDiagonal =
      r.kind == kMTextRunStackUpper && i < last && m_context.lowerFollows(i, kMTextRunStackDiagonal);
  switch (r.format().alignment) {
    case 1:
      switch (r.kind) {
        case kMTextRunStackUpper:
          return beforeDiagonal ? H * 0.5 : (H - 0.333 * h) * 0.5;
        case kMTextRunStackLower:
          return (2.333 * h + H) * 0.5;
        case kMTextRunStackDiagonal:
          return (2.0 * h + H) * 0.5;
        default:
          return (M - h) * 0.5 + h;
      }
    case 2:
      return r.kind == kMTextRunStackLower ? 2.333 * h : h;
    default:
      // Bottom alignment puts plain text and lower parts at maxHeight. For a stack alone with
      // height 3, maxHeight is 7: the upper part drops 7 - 4 = 3 and the lower part 7, which
      // leaves a gap of 1 for the bar.
      return r.kind == kMTextRunStackUpper ? (beforeDiagonal ? M - h : M - 1.3333 * h) : M;
  }
}

// Draws the bar between upper part i and the part after it. Run i + 1 is read unchecked, so the
// caller must have found that it is a lower or diagonal part; pen is the pen of the upper part.
void CMTextLine::outputBar(int i, const KcGePoint3d& pen, double advance, const MTextCharFormat& format) const {
  const MTextRun& r = m_context.run(i);
  const MTextRun& l = m_context.run(i + 1);
  const double h = r.format().height;
  const double drop = m_context.vertical ? h : 0.0;
  KcGePoint3d a, b;
  if (l.kind == kMTextRunStackLower) {
    // The bar lies in the middle of the gap of a third of the height below the upper part: with
    // height 3 it is 0.5 below the pen. It is as long as the wider part.
    const double y = pen.y - 0.3333 * h * 0.5 - drop;
    a = KcGePoint3d(pen.x, y, 0.0);
    b = KcGePoint3d(pen.x + std::max(r.measuredWidth, l.measuredWidth), y, 0.0);
  } else {
    // The slanted bar rises from left to right through the end of the upper part. With height 1,
    // pen at 0, and measured width and advance both 2, x0 is 2 and the stroke goes from (1.6,
    // -0.8) to (2.8, 0.8).
    const double x0 = pen.x + (r.measuredWidth + advance) / 2.0;
    a = KcGePoint3d(x0 - 0.4 * h, pen.y - 0.8 * h - drop, 0.0);
    b = KcGePoint3d(x0 + 0.8 * h, pen.y + 0.8 * h - drop, 0.0);
  }
  m_context.sink.addLine(1, a, b, format);
}

int CMTextLine::lastInked() const {
  int k = last;
  // Stops at the first run even when that is blank, so a line of spaces alone still has a valid
  // index and keeps the length of its first run.
  while (k > first && m_context.blank(k)) {
    --k;
  }
  return k;
}

namespace {

double lineIndent(const MTextLayoutContext& c, const MTextParagraphFormat& pf, int paragraph, int number) {
  double indent = pf.leftIndent;
  // The first-line indent is added on the paragraph's first line only. breakLines sets firstLine,
  // so this gives the right indent only once the runs have been broken.
  if (c.lists.paragraphs[static_cast<std::size_t>(paragraph)].firstLine == number) {
    indent += pf.firstIndent;
  }
  return indent;
}

}  // namespace

// Where the line begins along its own direction, relative to the attachment point. It needs along,
// columnWidth and both attachment values, which placeLines sets before any output.
double CMTextLine::startOffset() const {
  const MTextLayoutContext& c = m_context;
  if (c.vertical) {
    // In vertical text output subtracts the advances from this offset, so the text runs down from
    // 0 for a top attachment, from half the length for a middle one and from the full length for a
    // bottom one.
    return c.vAttachment == 0 ? 0.0 : c.vAttachment == 1 ? along / 2.0 : along;
  }
  const int paragraph = c.run(first).paragraph;
  const MTextParagraphFormat& pf = c.paragraphFormat(paragraph);
  const double indent = lineIndent(c, pf, paragraph, number);
  // 0 left, 1 centre, 2 right, as the attachment counts them; justified lines start at the left.
  int align = c.hAttachment;
  switch (pf.alignment) {
    case MTextParagraphFormat::kAlignCentre:
      align = 1;
      break;
    case MTextParagraphFormat::kAlignRight:
      align = 2;
      break;
    case MTextParagraphFormat::kAlignLeft:
    case MTextParagraphFormat::kAlignJustified:
    case MTextParagraphFormat::kAlignDistributed:
      align = 0;
      break;
    default:
      break;
  }
  if (align == c.hAttachment) {
    // With the attachment's own alignment the line is placed straight from the attachment point,
    // and the column width does not matter.
    return align == 0 ? indent : align == 1 ? (indent - along) / 2.0 : -along;
  }
  // Another alignment than the attachment's: within the column, which the attachment places.
  const double w = c.columnWidth;
  const double columnLeft = c.hAttachment == 0 ? 0.0 : c.hAttachment == 1 ? -w / 2.0 : -w;
  return columnLeft + (align == 0 ? indent : align == 1 ? (w + indent - along) / 2.0 : w - along);
}

// Extra advance for each gap of a justified line, 0 when the line is not widened. Vertical text is
// never widened, and a justified paragraph's last line keeps its natural gaps unless the alignment
// is distributed.
double CMTextLine::gapWidening() const {
  const MTextLayoutContext& c = m_context;
  const int paragraph = c.run(first).paragraph;
  const MTextParagraphFormat& pf = c.paragraphFormat(paragraph);
  const bool paragraphEnds = last + 1 >= c.count() || c.run(last + 1).paragraph != paragraph;
  if (c.vertical || !(pf.alignment == MTextParagraphFormat::kAlignDistributed ||
                      (pf.alignment == MTextParagraphFormat::kAlignJustified && !paragraphEnds))) {
    return 0.0;
  }
  const int inked = lastInked();
  int gaps = 0;
  // A row of spaces is one run and so counts as one gap, however many spaces it has. Trailing
  // spaces lie beyond the last inked run and are left out, as they are from along.
  for (int i = first; i < inked; ++i) {
    gaps += c.blank(i) ? 1 : 0;
  }
  const double room = c.columnWidth - lineIndent(c, pf, paragraph, number) - along;
  return gaps > 0 && room > 0.0 ? room / gaps : 0.0;
}

// Walks the runs in order, turns the accumulated advance into a pen position in the text's frame
// and hands each run to the sink. lineStart is the line's edge across the text, as placeLines
// stacked it.
void CMTextLine::output(double lineStart) const {
  const MTextLayoutContext& c = m_context;
  const double offset = startOffset();
  const double widening = gapWidening();
  const int inked = lastInked();
  double advanced = 0.0;
  for (int i = first; i <= last; ++i) {
    const MTextRun& r = c.run(i);
    const double h = r.format().height;
    const double A = c.advance(i);
    const bool beforeBar = r.kind == kMTextRunStackUpper && i < last &&
                           (c.run(i + 1).kind == kMTextRunStackLower || c.run(i + 1).kind == kMTextRunStackDiagonal);
    KcGePoint3d pen;
    // The box given to the sink holds the advance and the underline offset. The offset uses the
    // line's maxHeight rather than the run's height, so the underlines of mixed heights in a line
    // get the same offset.
    double size[2] = {A, -0.2 * maxHeight};
    if (c.vertical) {
      double pre = 0.5 * r.measuredWidth;
      if (r.kind == kMTextRunStackDiagonal && i >= 1) {
        pre += c.run(i - 1).width + 0.2 * h;
      }
      pen = KcGePoint3d(lineStart + pre, offset - advanced - A, 0.0);
      size[0] = -0.2 * maxHeight;
      size[1] = A;
    } else {
      const double pre = r.kind == kMTextRunStackDiagonal ? 0.2 * h : 0.0;
      pen = KcGePoint3d(advanced + offset + pre, lineStart - drop(i), 0.0);
    }
    // The format is shared between runs and constant, so the origin goes into a copy.
    MTextCharFormat format = r.format();
    format.origin = c.origin;
    c.sink.addRun(pen, format, c.lists.runText(r), size);
    if (r.bar && beforeBar) {
      outputBar(i, pen, A, format);
    }
    advanced += A;
    // The condition matches the count in gapWidening: blank runs before the last inked one. If the
    // two differed, a justified line would miss the right edge of the column.
    if (widening > 0.0 && i < inked && c.blank(i)) {
      advanced += widening;
    }
  }
}

namespace {

//! A direction off unit length by more than the double's epsilon is normalised.
constexpr double kUnitSlack = 2.220446e-16;

//! The width (or height) a tab takes: up to the next stop within the wrap width, else from the
//! left indent to the first stop.
double tabAdvance(const MTextParagraphFormat& pf, double x) {
  // With stops every 4 and a width of 10, a tab at x = 5 goes to 8 and takes 3. At x = 9 the next
  // stop, 12, is past the width, so the tab takes the distance from the left indent to its first
  // stop.
  const double t = pf.nextTabStop(x);
  if (t < pf.width) {
    return t - x;
  }
  const double t2 = pf.nextTabStop(pf.leftIndent);
  return t2 < pf.width ? t2 - pf.leftIndent : pf.width;
}

//! The first run of the word that run i belongs to, when something before the word stands on line L
//! of the same paragraph (spaces, a tab, a stack); else -1: the word starts its line.
int wordStart(const MTextLayoutContext& c, int i, int L) {
  const int paragraph = c.run(i).paragraph;
  int j = i;
  // Each character is a run of its own, so the word is found by walking back over non-blank text
  // runs already placed on line L. A run on another line or in another paragraph ends the walk.
  while (j >= 1 && c.run(j - 1).kind == kMTextRunText && !c.blank(j - 1) && c.run(j - 1).line == L &&
         c.run(j - 1).paragraph == paragraph) {
    --j;
  }
  return j >= 1 && c.run(j - 1).line == L && c.run(j - 1).paragraph == paragraph ? j : -1;
}

//! Gives every run its line number: runs go on while they fit in the wrap width; a word that does not
//! fit moves to the next line whole, and spaces stay at the end of theirs; a tab and the text after it,
//! and a stack, move to the next line together; a word longer than a line breaks between characters;
//! a run alone at the start of its line stays there however wide.
void breakLines(MTextLayoutContext& c) {
  std::vector<MTextRun>& runs = c.runs;
  const int n = c.count();
  int L = runs[0].line;
  bool atLineStart = true;
  int previousParagraph = -1;
  double x = 0.0;
  for (int i = 0; i < n;) {
    MTextRun& r = runs[static_cast<std::size_t>(i)];
    const MTextParagraphFormat& pf = c.paragraphFormat(r.paragraph);
    if (r.paragraph != previousParagraph) {
      x = pf.leftIndent + pf.firstIndent;
      if (!atLineStart && previousParagraph >= 0) {
        L += r.paragraph - previousParagraph;
        atLineStart = true;
      }
      c.lists.paragraphs[static_cast<std::size_t>(r.paragraph)].firstLine = L;
      previousParagraph = r.paragraph;
    }
    // A tab's size depends on where it stands, so it is set here and not while measuring, and set
    // again whenever the tab is moved to another line.
    if (r.kind == kMTextRunTab) {
      (c.vertical ? r.height : r.width) = tabAdvance(pf, x);
    }
    const double A = c.advance(i);
    // The comparison is strict: a run that ends exactly at the limit goes on to the cases below,
    // where measured sizes may still keep it on the line.
    if (x + A < c.limit) {
      r.line = L;
      x += A;
      // An upper part leaves the line start on. A lower part that does not fit after it is then
      // handled as alone on the line, so a stack that begins a line is not moved again.
      atLineStart = atLineStart && r.kind == kMTextRunStackUpper;
      ++i;
      continue;
    }
    // The run does not fit.
    if (r.kind == kMTextRunText && i >= 2 && c.run(i - 1).kind == kMTextRunTab &&
        c.run(i - 2).line == c.run(i - 1).line && c.run(i - 1).paragraph == r.paragraph && !atLineStart) {
      // A tab and the text after it move to the next line together.
      ++L;
      x = pf.leftIndent;
      atLineStart = true;
      // Steps back so that the tab is sized anew from the left indent. It now starts its line
      // while the run before it stays on the old one, so the test above cannot move the same pair
      // twice.
      --i;
      continue;
    }
    if (r.kind == kMTextRunText && !atLineStart) {
      if (c.blank(i)) {
        // Spaces that reach past the width end their line.
        r.line = L;
        // x is now at or past the limit, so the next word fails the fit test and moves to the next
        // line.
        x += A;
        ++i;
        continue;
      }
      const int start = wordStart(c, i, L);
      if (start >= 0) {
        // The word moves to the next line whole.
        ++L;
        x = pf.leftIndent;
        atLineStart = true;
        // The runs from the word's start are placed again and get the new line number. If the word
        // is too long for this line as well, wordStart returns -1 and the code below breaks it
        // between characters.
        i = start;
        continue;
      }
    }
    const bool lower = r.kind == kMTextRunStackLower || r.kind == kMTextRunStackDiagonal;
    // Finds the run in front of the whole unit: for the lower part of a stack that is the one
    // before the upper part. Without such a run in the same paragraph there is nothing to move
    // away from.
    const int before = lower && i >= 1 && c.run(i - 1).kind == kMTextRunStackUpper ? i - 2 : i - 1;
    if (!atLineStart && before >= 0 && c.run(before).paragraph == r.paragraph) {
      // Uses the measured size and allows the limit itself: with a limit of 10 and x at 8, a run
      // measuring 2 stays on the line.
      if (x + c.measuredAlong(r) > c.limit) {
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
    // The line is full, so the next run goes to a new one. With atLineStart on, a paragraph that
    // begins there does not raise the line number a second time.
    ++L;
    atLineStart = true;
    ++i;
  }
}

//! The lines of the broken runs: each row of runs with one line number, and an empty line for
//! every number skipped between them.
void buildLines(MTextLayoutContext& c) {
  const int n = c.count();
  int previous = 0;
  int reference = 0;
  for (int i = 0; i < n;) {
    const int number = c.run(i).line;
    for (int k = previous + 1; k < number; ++k) {
      c.lines.push_back(std::make_unique<CEmptyMTextLine>(c, reference, k));
    }
    const int first = i;
    while (i < n && c.run(i).line == number) {
      ++i;
    }
    c.lines.push_back(std::make_unique<CMTextLine>(c, first, i - 1, number));
    reference = i - 1;
    previous = number;
  }
}

//! Sizes the lines, stacks them across the text from the attachment point and outputs each.
void placeLines(MTextLayoutContext& c) {
  // Two passes are needed: the attachment offset depends on the sum of all pitches, and the
  // alignment on the column width, so no line can be output until all are sized.
  const int lineCount = static_cast<int>(c.lines.size());
  double totalAcross = 0.0;
  for (int k = 0; k < lineCount; ++k) {
    MTextLine& line = *c.lines[static_cast<std::size_t>(k)];
    line.size(k + 1 == lineCount);
    totalAcross += line.across;
    c.columnWidth = std::max(c.columnWidth, line.along);
  }
  // A given width replaces the widest line as the column. Without one, the longest line sets the
  // column in which the others are aligned.
  if (c.in.width > 0.001) {
    c.columnWidth = c.in.width;
  }
  const int attachment = std::clamp(c.in.attachment, 1, 9);
  // Attachments 1 to 9 run in rows of three: 6 gives horizontal 2 (right) and vertical 1 (middle).
  c.hAttachment = (attachment - 1) % 3;
  c.vAttachment = (attachment - 1) / 3;
  const int acrossAttachment = c.vertical ? c.hAttachment : c.vAttachment;
  const double m = acrossAttachment == 0 ? 0.0 : acrossAttachment == 1 ? totalAcross / 2.0 : totalAcross;
  double before = 0.0;
  for (const std::unique_ptr<MTextLine>& line : c.lines) {
    // Horizontal lines go down from the attachment point, vertical ones to the right. Two lines of
    // pitch 5 and 4 with a middle attachment start at 4.5 and -0.5.
    const double lineStart = c.vertical ? before - m : m - before;
    before += line->across;
    line->output(lineStart);
  }
}

//! Measures every run with the context's measurer (a run that cannot be measured keeps no size).
void measureRuns(MTextLayoutContext& c) {
  for (MTextRun& r : c.runs) {
    // Cleared first, so a run whose text is empty or cannot be measured takes no room.
    r.width = r.height = r.measuredWidth = r.measuredHeight = 0.0;
    const char* text = c.lists.runText(r);
    double w = 0.0, h = 0.0;
    if (*text && c.measure(r, text, w, h)) {
      r.width = r.measuredWidth = w;
      r.height = r.measuredHeight = h;
    }
  }
}

}  // namespace

// Runs the whole layout on parsed runs. There must be at least one run, since the first one's
// format decides for the whole text whether it is vertical. Each step needs what the one before it
// stored in the context.
void layoutMTextLines(MTextLayoutContext& c) {
  c.vertical = c.runs[0].format().vertical != 0;
  // A width of 0.001 or less means no wrapping, so the limit becomes a length that ordinary text
  // does not reach.
  c.limit = c.in.width <= 0.001 ? 999999999.0 : c.in.width;
  c.spacing = c.in.lineSpacingFactor <= 0.0 ? 1.0 : c.in.lineSpacingFactor;
  // tabAdvance compares tab stops with this width, so it must be set before the lines are broken.
  for (MTextParagraphFormat& pf : c.lists.paragraphFormats) {
    pf.width = c.limit;
  }
  measureRuns(c);
  breakLines(c);
  buildLines(c);
  placeLines(c);
}

namespace {

// Returns the vector at unit length. A zero vector comes back unchanged, as it has no direction to
// normalise.
KcGeVector3d unit(KcGeVector3d v) {
  if (std::fabs(v.lengthSqrd() - 1.0) >= kUnitSlack && v.length() > 0.0) {
    v.normalize();
  }
  return v;
}

KcCmColor colorOf(const MTextCharFormat& f) {
  KcCmColor color;
  if (f.rgb == MTextCharFormat::kUseIndex) {
    // Keeps the index within 0 to 256 before it is narrowed to 16 bits; 300, for example, becomes
    // 256.
    color.setColorIndex(static_cast<std::uint16_t>(std::clamp(f.colorIndex, 0, 256)));
  } else {
    color.setColor(f.rgb);
    // A colour word with a method byte of 0 is an explicit RGB colour, so the method is set to say
    // so.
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
  // The underline points are derived while the location is still in the text's frame, where the
  // line runs along x. The three points are transformed together further down; transforming the
  // location earlier would give wrong ends.
  fragment.underlineStart = KcGePoint3d(p.x, p.y + size[1], p.z);
  fragment.underlineEnd = KcGePoint3d(p.x + size[0], p.y + size[1], p.z);
  fragment.text = afx::ToWide(text, -1, m_codePage);
  fragment.font = f.fontFile;
  fragment.bigFont = f.bigFontFile;
  fragment.faceName = f.faceName;
  // When the font file merely repeats the face name, the fragment carries the name as its face
  // alone.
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
  // Taken after the transformation, so the location is already in world coordinates and must not
  // be transformed again.
  stroke.location = stroke.underlineStart;
  stroke.height = f.height;
  stroke.widthFactor = f.widthFactor;
  stroke.color = colorOf(f);
  addFragment(stroke);
}

void MTextFragmentOutput::addFragment(const KcDbMTextFragment& fragment) {
  if (m_target) {
    m_target->AddTextFragment(fragment);
  } else {
    m_fragments.push_back(fragment);
  }
}

int MTextFragmentOutput::layout(const MTextLayoutInput& in, const MTextMeasurer* measure) {
  KvTempMemoryBuffer* pool = Kv::GetTempMemoryBuffer();
  if (!pool || !pool->GetUseRight(0x8000)) {
    return 0;  // another layout is running
  }
  // Gives the use right back on every way out of the function, the failed parse included.
  // Otherwise later layouts would find the buffer taken and make nothing.
  struct Release {
    KvTempMemoryBuffer* pool;
    ~Release() { pool->FreeUseRight(); }
  } release{pool};

  // Set before anything else uses it: the parser, the kernel measurer and addRun must all read the
  // narrow text in the same code page.
  m_codePage = in.codePage;
  const KcGeVector3d n = unit(in.normal);
  const KcGeVector3d d = unit(in.direction);
  // Completes the text's frame: normal (0, 0, 1) and direction (1, 0, 0) give up (0, 1, 0). The
  // direction should be perpendicular to the normal, or this vector is shorter than unit length.
  const KcGeVector3d u = n.crossProduct(d);
  m_matrix.setCoordSystem(KcGePoint3d::kOrigin, d, u, n);

  MTextRunLists lists;
  if (parseMTextRuns(lists, in.contents, in.initial, m_codePage) <= 0) {
    return -3;
  }
  const KcGeVector3d l = in.location - KcGePoint3d::kOrigin;
  const MTextMeasurer kernel = [this](const MTextRun& run, const char* text, double& w, double& h) {
    return Kv::measureMTextRun(run, text, m_codePage, w, h);
  };
  MTextLayoutContext context(in, lists, measure ? *measure : kernel, *this);
  // The location in the text's own axes, which m_matrix turns back into world coordinates. With
  // direction (0, 1, 0) and normal (0, 0, 1), location (2, 5, 0) becomes (5, -2, 0).
  context.origin = KcGePoint3d(l.dotProduct(d), l.dotProduct(u), l.dotProduct(n));
  layoutMTextLines(context);
  return 0;
}

int MTextFragmentOutput::layoutMText(const KcDbMText* entity) {
  KcDbMTextImp* imp = entity->imp();
  MTextFragmentOutput sink(imp);
  return sink.layout(imp->layoutInput(entity));
}

bool Kv::measureMTextRun(const MTextRun& run, const char* text, unsigned codePage, double& width, double& height) {
  width = height = 0.0;
  const CString wide = afx::ToWide(text, -1, codePage);
  if (wide.IsEmpty()) {
    return false;
  }
  const MTextCharFormat& f = run.format();
  KvShxFilesManage* fonts = Kv::ShxFilesManager();
  const long fontId = fonts->GetIdForShxFileName(f.fontFile.GetString());
  const long bigFontId = fonts->GetIdForShxFileName(f.bigFontFile.GetString());
  // All measurements share these settings, so the widths of two strings can be subtracted from
  // each other below.
  auto measure = [&](const CString& what, KvExtents& box) {
    return KvT::CalcTextWidth(box, KcGePoint3d::kOrigin, KcGeVector3d::kZAxis, f.rotation, f.height, f.widthFactor,
                              f.obliquingAngle, what.GetString(), false, false, false, GraphUnitOpt::kTextLeft,
                              GraphUnitOpt::kTextBottom, fontId, bigFontId, nullptr, f.faceName.GetString(), f.bold,
                              f.italic, f.charset, f.pitchAndFamily, nullptr, nullptr, nullptr, nullptr, false, 0.0);
  };
  KvExtents box;
  if (measure(wide, box)) {
    width = box.maxx - box.minx;
    height = box.maxy - box.miny;
    return true;
  }
  // The kernel measures no text of spaces alone: their advance is what they add between two letters.
  CString trimmed = wide;
  if (trimmed.Trim(u' ').IsEmpty()) {
    KvExtents spaced, bare;
    // If "x", a space and "x" measure 2.5 and "xx" measures 2, the space is 0.5 wide. The height
    // is that of the letters, since spaces have none of their own.
    if (measure(CString(u"x") + wide + u"x", spaced) && measure(CString(u"xx"), bare)) {
      width = (spaced.maxx - spaced.minx) - (bare.maxx - bare.minx);
      height = bare.maxy - bare.miny;
      return width > 0.0;
    }
  }
  return false;
}
