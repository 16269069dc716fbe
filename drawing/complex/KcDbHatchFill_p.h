// The pattern fill engine's classes: one run (CHpCreate), one line of a family with its sorted
// crossing parameters (CHpInstance), how a line is drawn (CHpLineStyle: CHpSolid, CHpDash) and the
// output vector (CHpFillLineVector). Private to the hatch and its tests.
#pragma once

#include "drawing/complex/KcDbHatchImp.h"

#include "curves/CRealArray.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

//! The output of one run: segments, optionally taken through a matrix at the elevation.
class CHpFillLineVector {
 public:
  CHpFillLineVector(std::vector<Kv::stuLineSeg>& out, const KcGeMatrix3d* matrix, double elevation)
      : m_out(out), m_matrix(matrix), m_elevation(elevation) {}
  virtual ~CHpFillLineVector();
  CHpFillLineVector(const CHpFillLineVector&) = delete;
  CHpFillLineVector& operator=(const CHpFillLineVector&) = delete;

  //! Appends the segment (through the matrix when there is one); false, appending nothing, once the
  //! output holds more than KvHatchFill::kMaxSegments segments.
  bool addSegment(double x1, double y1, double x2, double y2);

 private:
  std::vector<Kv::stuLineSeg>& m_out;
  const KcGeMatrix3d* m_matrix;
  double m_elevation;
};

//! One line of a family: its origin and the sorted crossing parameters (parameter t is the point
//! origin + t * direction). After pairing, each two parameters bound an inside interval.
class CHpInstance : public CRealArray {
 public:
  CHpInstance(double originX, double originY, double normalX, double normalY, double directionX, double directionY,
              CHpFillLineVector* output);
  ~CHpInstance() override;

  //! The storage of the crossings grows by at least this many at a time.
  static constexpr std::int32_t kCrossingsGrowStep = 16;

  //! Ascending, by the standard library's sort (a line holds from a few to thousands of crossings).
  void sort() override;
  //! Drops the middle parameter of an odd count, so that the rest pair into intervals.
  void pairUp();
  //! Removes [l, h] from the inside intervals: each interval that overlapped it now stops at l or
  //! starts at h.
  void cut(double l, double h);
  //! Adds the piece from parameter a to parameter b along `direction` to the output.
  bool addPiece(double a, double b, double directionX, double directionY) const;

  double originX;
  double originY;
  //! The origin projected on the family's normal and on its direction.
  double originDistance;
  double originPosition;
  //! The next parameter not yet drawn (even).
  std::int32_t currentIndex = 0;
  CHpFillLineVector* output;
};

//! How the lines of a family are drawn.
class CHpLineStyle {
 public:
  virtual ~CHpLineStyle();
  //! Before the first interval of a line whose first parameter is `t`.
  virtual void begin(double t);
  //! Draws `line` from its current index on (one interval or more); `done` becomes true after
  //! its last interval. False when the output is full or the style gives up on the line.
  virtual bool emit(double directionX, double directionY, CHpInstance& line, bool& done) = 0;
};

//! Every inside interval drawn whole.
class CHpSolid : public CHpLineStyle {
 public:
  bool emit(double directionX, double directionY, CHpInstance& line, bool& done) override;
};

//! The dashes of a family (positive drawn, negative gaps, zero a dot) laid along each line from
//! the line's origin.
class CHpDash : public CHpLineStyle {
 public:
  //! The dash list (at most kMaxDashes entries are used).
  explicit CHpDash(const std::vector<double>& dashes);
  static constexpr int kMaxDashes = 100;
  //! More cycles of the dash list than this on one line make it give up.
  static constexpr int kMaxCycles = 1000000;

  double period() const { return m_period; }
  //! False when no dash is drawn (every entry negative).
  bool anyDrawn() const { return m_anyDrawn; }

  void begin(double t) override;
  bool emit(double directionX, double directionY, CHpInstance& line, bool& done) override;

 private:
  //! To the next dash that is drawn; false after too many cycles.
  bool advance();

  std::vector<double> m_dashes;
  std::int32_t m_cycleCount = 0;
  std::int32_t m_dashIndex = 0;
  double m_dashStart = 0.0;
  double m_dashEnd = 0.0;
  double m_period = 0.0;
  double m_inversePeriod = 0.0;
  bool m_anyDrawn = false;
};

//! One run of the engine over every family of the pattern.
class CHpCreate {
 public:
  //! The tolerance that nudges a point lying exactly on a line below it.
  static constexpr double kTolerance = 1e-6;

  //! `input` must hold boundaries and text boxes (possibly empty) and finite extents.
  CHpCreate(const KvHatchFillInput& input, CHpFillLineVector& output);
  virtual ~CHpCreate();
  CHpCreate(const CHpCreate&) = delete;
  CHpCreate& operator=(const CHpCreate&) = delete;

  //! Fills every family in order; true when at least one was filled to the end.
  bool run();
  //! Fills one family; true when it was filled to the end.
  bool fillFamily(const HatchPatternLine& pattern);

 private:
  //! The family's style, or null (with `skip` set) when its dashes cannot be drawn.
  std::unique_ptr<CHpLineStyle> makeStyle(const HatchPatternLine& pattern, bool& skip) const;
  //! Direction, normal, spacing, base distance and the range of line numbers crossing the
  //! extents. 1 when there are lines, 0 when none crosses the extents, -1 when the family cannot
  //! be filled.
  int setUpFamily(const HatchPatternLine& pattern);
  void makeLines(const HatchPatternLine& pattern);
  //! The number of the line at `along` (a value along the normal), clamped to the family's range.
  int lineNumberOf(double along) const;
  CHpInstance& line(int number) { return m_lines[static_cast<std::size_t>(number - m_firstLine)]; }
  bool addCrossings();
  void cutTextBoxes();
  //! Cuts one closed quadrilateral out of the lines it covers.
  void cutTextBox(const KcArray<KcGePoint2d>& box);
  //! Emits every line with the style; false when the style or the output stopped it.
  bool emitLines();

  const KvHatchFillInput& m_input;
  CHpFillLineVector& m_output;
  CHpLineStyle* m_lineStyle = nullptr;
  double m_directionX = 1.0, m_directionY = 0.0;
  double m_normalX = 0.0, m_normalY = 1.0;
  //! The step from one line to the next (the offset, stretched when the spacing is clamped).
  double m_stepX = 0.0, m_stepY = 0.0;
  double m_baseDistance = 0.0;
  int m_firstLine = 0, m_lastLine = -1;
  double m_inverseSpacing = 1.0;
  //! One instance per line number from the first to the last (a deque: instances never move).
  std::deque<CHpInstance> m_lines;
};
