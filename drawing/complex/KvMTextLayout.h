// Multi-line text layout: the contents of a multi-line text, with their inline format codes, are
// parsed into runs (one character, one row of spaces, one tab or one part of a stacked fraction, each
// sharing the character format in force with the runs before it of the same format), the runs are measured, broken into
// lines against the text's width, placed by the attachment point, and each placed run is handed to an output sink that
// turns it into a KcDbMTextFragment.
#pragma once

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KcDbMText;
class KcDbMTextImp;
class KcDbObjectId;

//! One laid-out piece of a multi-line text, in world coordinates. A fragment with an empty text and
//! the underline flag is a drawn stroke (the bar of a stacked fraction): its underline points are
//! the stroke's ends.
struct KcDbMTextFragment {
  KcGePoint3d location;
  KcGeVector3d normal{0.0, 0.0, 0.0};
  KcGeVector3d direction{0.0, 0.0, 0.0};
  CString text;
  CString font;
  CString bigFont;
  KcGePoint2d extents{0.0, 0.0};
  double height = 1.0;
  double widthFactor = 1.0;
  double obliquingAngle = 0.0;
  double trackingFactor = 1.0;
  KcCmColor color;
  bool flag0 = false;
  bool flag1 = false;
  bool underlined = false;
  bool overlined = false;
  KcGePoint3d underlineStart;
  KcGePoint3d underlineEnd;
  KcGePoint3d overlineStart;
  KcGePoint3d overlineEnd;
  CString faceName;
  bool bold = false;
  bool italic = false;
};

//! The character format copied into every run.
struct MTextCharFormat {
  //! Sentinel of `rgb`: the colour index applies.
  static constexpr std::uint32_t kUseIndex = 0xFFFFFFFFu;

  std::int32_t vertical = 0;
  KcGePoint3d origin;
  double rotation = 0.0;
  //! Bit 0 overline, bit 1 underline.
  std::uint32_t flags = 0;
  std::int32_t colorIndex = 0;
  //! A colour word as KcCmColor keeps it (red in bits 16 to 23, blue lowest; a method byte of 0
  //! means an explicit RGB colour), or kUseIndex.
  std::uint32_t rgb = kUseIndex;
  //! Vertical alignment in the line: 0 bottom, 1 centre, 2 top.
  std::int32_t alignment = 0;
  double tracking = 1.0;
  double height = 1.0;
  double obliquingAngle = 0.0;
  double widthFactor = 0.0;
  CString fontFile;
  CString bigFontFile;
  CString faceName;
  bool bold = false;
  bool italic = false;
  std::int32_t charset = 0;
  std::int32_t pitchAndFamily = 0;
  double linePitchRatio = 5.0 / 3.0;

  bool operator==(const MTextCharFormat&) const = default;
};

struct KVARX52_API MTextParagraphFormat {
  static constexpr int kMaxTabs = 32;

  double tabs[kMaxTabs] = {};
  std::int32_t tabCount = 0;
  double defaultTab = 4.0;
  double firstIndent = 0.0;
  double leftIndent = 0.0;
  double width = 0.0;
  //! How the paragraph's lines sit in the text's width: kAlignByAttachment follows the attachment point.
  std::int32_t alignment = 0;

  enum Alignment : std::int32_t {
    kAlignByAttachment = 0,
    kAlignLeft = 1,
    kAlignCentre = 2,
    kAlignRight = 3,
    kAlignJustified = 4,   //!< the gaps between words widened to the width, but on a paragraph's last line
    kAlignDistributed = 5  //!< as justified, and the last line too
  };

  //! False when all stops are set.
  bool addTabStop(double position);
  //! The first stop (in the order added) beyond x + 1e-5; else the next multiple of the default
  //! interval beyond x + 0.0001.
  double nextTabStop(double x) const;
};

//! Resets `state` for a new text: no tab stops, the default tab interval `interval` (1.0 in place of
//! an interval below 1e-6, zero and negative ones included), no indents, no wrap width. Returns it.
KVARX52_API MTextParagraphFormat& MTextParseState_init(MTextParagraphFormat& state, double interval);

struct MTextParagraph {
  std::int32_t formatIndex = 0;
  std::int32_t firstLine = -1;
};

//! Kinds of run.
enum MTextRunKind : std::int32_t {
  kMTextRunText = 0,
  kMTextRunStackUpper = 1,
  kMTextRunStackLower = 2,     //!< below a horizontal bar ("/" or "^")
  kMTextRunStackDiagonal = 3,  //!< after a diagonal bar ("#")
  kMTextRunTab = 4,
};

struct MTextRun {
  std::int32_t start = 0;   //!< offset of the text in the run-text buffer
  std::int32_t length = 0;  //!< bytes including the terminating NUL
  std::int32_t line = 0;    //!< paragraph ordinal while parsing, line number after breaking
  std::int32_t paragraph = 0;
  std::int32_t kind = kMTextRunText;
  bool bar = true;
  double width = 0.0;
  double height = 0.0;
  double measuredWidth = 0.0;
  double measuredHeight = 0.0;
  //! The character format in force (the parser's format where no run set one).
  std::shared_ptr<const MTextCharFormat> sharedFormat;

  const MTextCharFormat& format() const {
    static const MTextCharFormat plain;
    return sharedFormat ? *sharedFormat : plain;
  }
};

//! What the parser produces. `text` holds every run's NUL-terminated narrow text.
struct KVARX52_API MTextRunLists {
  std::vector<MTextParagraphFormat> paragraphFormats;
  std::vector<MTextParagraph> paragraphs;
  std::vector<MTextRun> runs;
  std::vector<char> text;

  const char* runText(const MTextRun& run) const { return text.data() + run.start; }
  void clear();
};

//! The defining values of a multi-line text that the layout needs.
struct MTextLayoutInput {
  CString contents;
  MTextCharFormat initial;  //!< the format at the start (style, entity colour and height applied)
  unsigned codePage = 0;    //!< narrow text of the runs
  double width = 0.0;
  double textHeight = 1.0;
  std::int32_t attachment = 1;
  double lineSpacingFactor = 1.0;
  std::int32_t lineSpacingStyle = 1;
  KcGePoint3d location;
  KcGeVector3d direction{1.0, 0.0, 0.0};
  KcGeVector3d normal{0.0, 0.0, 1.0};
};

//! Reads the argument of a font code ("\F" or "\f") at `text` (at most `length` bytes in
//! `codePage`) into the font of `format`: a name with ".shx" or ".shp", or "name,bigname", gives
//! shape fonts, any other a face name; the options "|b", "|i", "|c" and "|p" set bold, italic,
//! charset and pitch. The bytes read, up to and excluding the closing ";".
KVARX52_API int parseMTextFontCode(const char* text, int length, MTextCharFormat& format, unsigned codePage);

//! Parses the contents of a multi-line text into the paragraph formats, paragraphs and runs of
//! `lists` (cleared first), starting from `initial` (the format the text's style, height, colour and
//! flow direction give); narrow text in `codePage`. The paragraph count when runs were made, else 0.
KVARX52_API int parseMTextRuns(MTextRunLists& lists, const CString& contents, const MTextCharFormat& initial,
                               unsigned codePage);

//! Fills the font, big font, face, bold, italic, charset, pitch, vertical flag, width factor
//! (0.977 of the style's), obliquing angle and height of `format` from the text style record
//! `styleId`; false, leaving `format` as it was, when the record does not open for read.
KVARX52_API bool readMTextStyleFormat(const KcDbObjectId& styleId, MTextCharFormat& format);

//! Measures the narrow text of a run: its box width and height. False when it cannot.
using MTextMeasurer = std::function<bool(const MTextRun& run, const char* text, double& width, double& height)>;

namespace Kv {
//! The longest font name a font code keeps (longer names are cut at a character boundary).
constexpr int kMTextMaxFontName = 2048;

//! A decimal number (digits, "+", "-", ".") at `text`, of at most `length` bytes: its length.
KVARX52_API int parseMTextNumber(int length, const char* text, double& result);
//! The measurer that asks the kernel's fonts (the run's shape fonts or TrueType face).
KVARX52_API bool measureMTextRun(const MTextRun& run, const char* text, unsigned codePage, double& width,
                                 double& height);
//! Removes colour codes ("\C" and "\c" with their numbers); true when one was removed.
KVARX52_API bool removeMTextColorCodes(const CString& in, CString& out);
}  // namespace Kv

//! The sink through which the layout hands on placed runs. The base makes fragments and gives them
//! to addFragment, which appends them to the text's fragments (or keeps them, without a text).
class KVARX52_API MTextFragmentOutput {
 public:
  //! A sink whose fragments go to `target`'s list (AddTextFragment); kept in fragments() when null.
  explicit MTextFragmentOutput(KcDbMTextImp* target = nullptr) : m_target(target) {}
  virtual ~MTextFragmentOutput();

  //! A placed run: pen position in the text's frame, its format, and its box (advance, underline
  //! offset). 1.
  virtual int addRun(const KcGePoint3d& pen, const MTextCharFormat& format, const char* text, const double size[2]);
  //! A stroke of a stacked fraction's bar from `start` to `end` in the text's frame, drawn with the
  //! upper part's format: kept as a stroke fragment.
  virtual void addLine(int flag, const KcGePoint3d& start, const KcGePoint3d& end, const MTextCharFormat& format);
  virtual void addFragment(const KcDbMTextFragment& fragment);

  //! Lays `input` out into this sink. 0 when done, -3 when the contents make no run, 0 with nothing
  //! made when another layout holds the kernel's buffer. `measure` null takes the kernel's fonts.
  int layout(const MTextLayoutInput& input, const MTextMeasurer* measure = nullptr);
  //! Lays the multi-line text `entity` out with the kernel's fonts and appends the fragments to its
  //! list (callers empty it first); the result as layout gives it.
  static int layoutMText(const KcDbMText* entity);

  unsigned codePage() const { return m_codePage; }
  const KcGeMatrix3d& matrix() const { return m_matrix; }
  //! The fragments made without a target text (when addFragment is not overridden).
  std::vector<KcDbMTextFragment>& fragments() { return m_fragments; }

 protected:
  KcDbMTextImp* m_target = nullptr;
  unsigned m_codePage = 0;
  KcGeMatrix3d m_matrix;
  std::vector<KcDbMTextFragment> m_fragments;
};
