// The lines of one multi-line text layout: the context that every line of a layout shares (the
// parse's lists, the spacing, the wrap width and the attachment) and the two kinds of line, a row
// of runs with one line number and a line number without runs (an empty paragraph).
#pragma once

#include "drawing/complex/KvMTextLayout.h"

#include <memory>
#include <vector>

class MTextLine;

//! What every line of one layout shares.
struct MTextLayoutContext {
  MTextLayoutContext(const MTextLayoutInput& input, MTextRunLists& runLists, const MTextMeasurer& measurer,
                     MTextFragmentOutput& output)
      : in(input), lists(runLists), runs(runLists.runs), measure(measurer), sink(output) {}

  const MTextLayoutInput& in;
  MTextRunLists& lists;
  std::vector<MTextRun>& runs;
  const MTextMeasurer& measure;
  MTextFragmentOutput& sink;
  //! The lines in order, made after the runs are broken into lines.
  std::vector<std::unique_ptr<MTextLine>> lines;
  double spacing = 1.0;  //!< the line spacing factor
  bool vertical = false;
  double limit = 0.0;  //!< the wrap width
  //! The width the paragraphs align in: the wrap width, or the widest line without one.
  double columnWidth = 0.0;
  int hAttachment = 0;  //!< 0 left, 1 centre, 2 right
  int vAttachment = 0;  //!< 0 top, 1 middle, 2 bottom
  //! The text's location in its own frame.
  KcGePoint3d origin;

  int count() const { return static_cast<int>(runs.size()); }
  const MTextRun& run(int i) const { return runs[static_cast<std::size_t>(i)]; }
  const MTextParagraphFormat& paragraphFormat(int paragraph) const;
  double sizeAlong(const MTextRun& r) const { return vertical ? r.height : r.width; }
  double measuredAlong(const MTextRun& r) const { return vertical ? r.measuredHeight : r.measuredWidth; }
  //! Run i is a row of spaces (where a line may break).
  bool blank(int i) const;
  //! Run i + 1 exists and is of `kind`.
  bool lowerFollows(int i, int kind) const { return i + 1 < count() && run(i + 1).kind == kind; }
  //! The advance of run i along its line (vertical text advances downward by positive amounts).
  double advance(int i) const;
};

//! One line of a layout: its extent along and across the text and its largest height.
class MTextLine {
 public:
  MTextLine(MTextLayoutContext& context, int lineNumber) : number(lineNumber), m_context(context) {}
  virtual ~MTextLine();
  MTextLine(const MTextLine&) = delete;
  MTextLine& operator=(const MTextLine&) = delete;

  //! Works out the extents (`lastLine`: the text's last line, whose runs count as measured).
  virtual void size(bool lastLine) = 0;
  //! Hands the line's runs to the sink; the line's top lies at `lineStart` across the text.
  virtual void output(double lineStart) const = 0;

  double along = 0.0;
  double across = 0.0;
  double maxHeight = 0.0;
  int number;

 protected:
  MTextLayoutContext& m_context;
};

//! A row of runs, from `first` to `last`, with one line number.
class CMTextLine : public MTextLine {
 public:
  CMTextLine(MTextLayoutContext& context, int firstRun, int lastRun, int lineNumber)
      : MTextLine(context, lineNumber), first(firstRun), last(lastRun) {}
  void size(bool lastLine) override;
  void output(double lineStart) const override;

  int first;
  int last;

 private:
  //! The line's last run that is not a row of spaces (spaces at a line's end take no room in it).
  int lastInked() const;
  //! The offset of the line's start along the text, by its paragraph's alignment in the column.
  double startOffset() const;
  //! What each gap between words widens by when the paragraph is justified (else 0).
  double gapWidening() const;
  //! How far below the line's top the pen of run i stands (horizontal text).
  double drop(int i) const;
  //! The bar of a stacked fraction after the upper part i, drawn from `pen`.
  void outputBar(int i, const KcGePoint3d& pen, double advance, const MTextCharFormat& format) const;
};

//! A line number without runs: its pitch follows the reference run (the last run of the line
//! before, or the first run).
class CEmptyMTextLine : public MTextLine {
 public:
  CEmptyMTextLine(MTextLayoutContext& context, int referenceRun, int lineNumber)
      : MTextLine(context, lineNumber), reference(referenceRun) {}
  void size(bool lastLine) override;
  void output(double) const override {}

  int reference;
};

//! The layout proper over the context: measures the runs, breaks them into lines, makes the lines
//! and places them by the attachment, handing every placed run to the sink.
void layoutMTextLines(MTextLayoutContext& context);
