// MakeDimensions: the dimension block builder's working records and its text and geometry
// routines. The variable table carries the dimension variables of one build (from the style, the
// dimension's overrides and the system variables); the geometry record carries the dimension's
// points. The value formatting writes one measured distance or angle in the chosen units, and
// the composition wraps it in multi-line text codes with prefix, suffix, stacked fractions,
// tolerances, limits, alternate units and the dimension's own text. Texts are 8-bit text of the
// process's ANSI code page until the composed text is handed back as a wide string.
#pragma once

#include "drawing/dimensions/KvDimBlockBuilder.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class KcDbBlockTableRecord;
class KcDbDatabase;
class KcDbDimension;
class KcDbRadialDimension;
struct resbuf;

//! One dimension variable of a build.
struct DimVarRecord {
  std::wstring name;
  std::int16_t groupCode = 0;
  std::int16_t valueType = 0;  //!< 5001 real, 5003 integer, 5005 text
  double realValue = 0.0;
  std::int32_t intValue = 0;
  std::wstring textValue;
  KcDbObjectId objectId;  //!< the text style of DIMTXSTY
};

//! The slots of the dimension variables in the variable table.
enum DimVar : int {
  kDIMADEC,
  kDIMALT,
  kDIMALTD,
  kDIMALTF,
  kDIMALTTD,
  kDIMALTTZ,
  kDIMALTU,
  kDIMALTZ,
  kDIMAPOST,
  kDIMASO,
  kDIMASZ,
  kDIMAUNIT,
  kDIMBLK,
  kDIMBLK1,
  kDIMBLK2,
  kDIMCEN,
  kDIMCLRD,
  kDIMCLRE,
  kDIMCLRT,
  kDIMDEC,
  kDIMDLE,
  kDIMDLI,
  kDIMEXE,
  kDIMEXO,
  kDIMFIT,
  kDIMGAP,
  kDIMJUST,
  kDIMLDRBLK,
  kDIMLFAC,
  kDIMLIM,
  kDIMPOST,
  kDIMRND,
  kDIMSAH,
  kDIMSCALE,
  kDIMSD1,
  kDIMSD2,
  kDIMSE1,
  kDIMSE2,
  kDIMSHO,
  kDIMSOXD,
  kDIMSTYLE,
  kDIMTAD,
  kDIMTDEC,
  kDIMTFAC,
  kDIMTIH,
  kDIMTIX,
  kDIMTM,
  kDIMTOFL,
  kDIMTOH,
  kDIMTOL,
  kDIMTOLJ,
  kDIMTP,
  kDIMTSZ,
  kDIMTVP,
  kDIMTXSTY,
  kDIMTXT,
  kDIMZIN,
  kDIMUNIT,
  kDIMUPT,
  kDIMTZIN,
  kDIMFRAC,
  kDIMLUNIT,
  kDIMATFIT,
  kDIMTMOVE,
  kDIMAZIN,
  kDIMALTRND,
  kDIMDSEP,
  kDIMLWD,
  kDIMLWE,
  kDIMFXLON,
  kDIMFXL,
  kDimVarCount  //!< 71 variables in use
};

struct DimVarTable;
//! The records of a variable table by group code.
using DimVarIndex = std::map<std::int16_t, DimVarRecord*>;

//! The variable table of one build: 100 slots, the first 71 in use.
struct KVARX52_API DimVarTable {
  DimVarRecord records[100];

  //! Gives the used slots their names, group codes and value types (values stay empty).
  void initNames();
  //! The used slots by their group codes.
  DimVarIndex makeIndex();
  //! The slot of group code `code`, or -1.
  static int slotOfGroupCode(int code);

  double real(int slot) const { return records[slot].realValue; }
  std::int32_t integer(int slot) const { return records[slot].intValue; }
  const std::wstring& text(int slot) const { return records[slot].textValue; }
};

//! The geometry record of one build.
struct DimData {
  KcGePoint3d angLine1Start, angLine1End, angLine2Start, angLine2End;
  KcGeVector3d normal{0.0, 0.0, 1.0};
  KcGePoint3d auxPoint;
  double radius = 0.0;
  double arcStartAngle = 0.0, arcEndAngle = 0.0;
  double auxValue = 0.0;
  double tolTextHeight = 1.0;
  double textHeightOverride = 0.0;
  KcGePoint3d defPoint, textPoint, blockPoint;
  KcGePoint3d point13, point14, point15, point16;
  double leaderLength = 0.0;
  double horizontalRotation = 0.0;
  double measurement = 0.0;
  double rotation = 0.0;
  double oblique = 0.0;
  double textRotation = 0.0;
  std::int32_t textRotationSet = 0;
  std::int32_t angularWord = 0, radialWord = 0;
  std::int32_t defaultTextFlag = 1;
  std::int32_t dragWord = 0;
  std::int32_t flags = 0;
  std::int32_t linearWord = 0;
  std::int32_t lineWeight = -1;
  std::wstring dimText;
};

struct LinearLayout;
struct RadialPlacement;
struct AngularPlacement;

//! A text box of `width` x `height` centred at `centre` (its rotation is given where it is used).
struct DimTextBox {
  KcGePoint3d centre;
  double width = 0.0;
  double height = 0.0;
};

//! The direction `theta` points to the left half of the plane (strictly between pi/2 and 3 pi/2).
KVARX52_API bool isLeftward(double theta);
//! `theta` is at least 15 degrees from horizontal.
KVARX52_API bool isSteepAngle(double theta);
//! `theta` is horizontal within 1e-7 (either sense).
KVARX52_API bool isHorizontalAngle(double theta);

class KVARX52_API MakeDimensions : public KvDimBlockBuilder {
 public:
  explicit MakeDimensions(std::int16_t mode);
  ~MakeDimensions() override;

  // --- The build of one block ------------------------------------------------------------------
  //! Fills the block record `blockId` with the entities that show `dimension`; always 0 (a failed
  //! build leaves the block as far as it got).
  Kcad::ErrorStatus makeDimBlock(KcDbDatabase* database, KcDbDimension* dimension,
                                 const KcDbObjectId& blockId) override;
  //! The same build, giving the block id back in `resultId`.
  void makeDimBlock(KcDbObjectId& resultId, KcDbDatabase* database, KcDbDimension* dimension, KcDbObjectId blockId);
  //! The stages of one build: 5100 on success, -5001 or 0 on failure.
  int build();
  //! Installs this builder as the library's block builder unless one is installed already.
  static void install();
  //! The factory that install() puts in place.
  static std::unique_ptr<KvDimBlockBuilder> makeBuilder(int mode);
  //! The geometry record of a build (read by tests between the stages; null between builds).
  const DimData* dimData() const { return m_dimData.get(); }
  //! Starts the stages of a build on `table`: a new geometry record, the table's names and the
  //! index by group code.
  void initDimVarTable(DimVarTable& table);
  //! The records of the current build's table by group code (empty between builds).
  const DimVarIndex& varIndex() const { return m_varIndex; }
  //! Fills the geometry record from the dimension; the kind (DXF type, with 0x40 for an ordinate
  //! of the X axis), or -5001 for a dimension of no known class.
  int loadDimData(DimData& data, const DimVarTable& table) const;
  //! Writes the chord point the radial geometry chose back into the dimension when it moved,
  //! upgrading a dimension open for read to write.
  static void writeBackChordPoint(KcDbRadialDimension& radial, const KcGePoint3d& chordPoint);

  // --- The geometry of each kind; each returns non-zero when the block was filled ---------------
  int buildLinearDimension(DimData& data, DimVarTable& table);
  int buildAngularDimension(DimData& data, DimVarTable& table);
  int buildRadialDimension(DimData& data, DimVarTable& table);
  int buildOrdinateDimension(DimData& data, DimVarTable& table);
  int buildArcLengthDimension(DimData& data, DimVarTable& table);
  int buildJoggedRadialDimension(DimData& data, DimVarTable& table);

  //! A tick arrow ("_OBLIQUE", "_ARCHTICK", "_INTEGRAL", "_NONE" in any letter case) in slot
  //! `index` (DIMBLK, DIMBLK1 or DIMBLK2).
  static bool isTickArrow(int index, const DimVarTable& table);
  //! Width and height of `contents` laid out at `rotation` with `height` in the style of DIMTXSTY
  //! (the extents' size; an estimate when the text cannot be measured).
  void measureText(const std::wstring& contents, double rotation, double height, const DimVarTable& table,
                   double& width, double& boxHeight) const;

  // --- Emission into the open block -------------------------------------------------------------
  //! Opens the block record for write (once per build) with its origin at (0,0,0); false when it
  //! does not open.
  bool openBlock();
  //! The lineweight of the current entities (CELWEIGHT; 0 when it cannot be read).
  int currentLineWeight() const;
  int appendPoint(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& position);
  int appendBlockReference(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& position,
                           const std::wstring& blockName, double scale, double rotation);
  int appendMText(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& location,
                  const std::wstring& contents, const DimVarTable& table, int attachment, double height,
                  double rotation);
  //! Four lines: corners 0-1, 0-2, 1-3, 2-3; 0 as soon as one fails, 1 otherwise.
  int appendTextFrame(const KcGePoint3d corners[4], int colour, int lineWeight);
  int appendArc(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& centre, const KcGeVector3d& normal,
                double radius, double startAngle, double endAngle);
  //! One arrowhead with its tip at `tip` whose body runs from the tip in direction `body`: the
  //! arrow block `name` turned so, else a tick line (DIMTSZ), else nothing for a named arrow, else
  //! the built-in closed filled triangle. 1, or 0 when the fallback entity fails.
  int appendArrowhead(const std::wstring& name, const KcGePoint3d& tip, double body, const DimVarTable& table);
  //! The crossing of the lines p1-p2 and q1-q2 in the XY plane: 5100, or -5001.
  static int intersectLines3d(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& q1,
                              const KcGePoint3d& q2, KcGePoint3d& out);
  //! The entities of a finished linear layout; true when every mandatory entity was added.
  bool emitDimensionBlock(LinearLayout& layout, DimData& data, const DimVarTable& table, double c, double s,
                          double textAngle);

  KcDbDatabase* database() const { return m_database; }
  //! The block record the build holds open (null before the first emission).
  KcDbBlockTableRecord* openRecord() const { return m_blockRecord; }
  //! The names of the two arrows of the current build (after resolveArrowBlocks).
  const std::wstring& firstArrow() const { return m_arrow1; }
  const std::wstring& secondArrow() const { return m_arrow2; }
  MakeDimensions(const MakeDimensions&) = delete;
  MakeDimensions& operator=(const MakeDimensions&) = delete;

  //! The database whose system variables the formatting reads (null: the working database).
  void setDatabase(KcDbDatabase* database) { m_database = database; }

  // --- System variables ------------------------------------------------------------------------
  //! Stores the variable `name` in `value` only when it can be read.
  void sysVarAsInt(int& value, const XCHAR* name) const;
  void sysVarAsShort(std::int16_t& value, const XCHAR* name) const;
  //! Reads `name` into `node` (which starts as an integer 0); the read's status.
  int querySysVar(resbuf& node, const XCHAR* name) const;

  // --- Value formatting ------------------------------------------------------------------------
  //! A distance in linear unit `unit` (below 1: LUNITS), `precision` (below 0: LUPREC), zero
  //! mode (-1..-4: DIMZIN, DIMALTZ, DIMALTTZ, DIMTZIN; otherwise the suppression value itself) and
  //! the decimal separator of unit 2 (0 or '.': the point). 5100.
  int distanceToText(std::string& out, int unit, int precision, int zeroMode, int separator, double value) const;
  //! An angle (radians) in angular unit `unit`; 5100, or -5001 when the degree steps fail.
  int angleToText(std::string& out, int unit, int precision, int zeroMode, int separator, double angle) const;
  //! `value` with `precision` decimals and zero suppression `zeroSuppression`; 1.
  static int formatDecimal(int precision, std::string& out, int zeroSuppression, double value);
  //! Degrees, minutes and seconds ("45d30'10\""); -5001 for a negative precision.
  static int formatDegMinSec(std::string& out, int precision, double angle);
  //! Every d or D becomes the degree sign of the ANSI code page.
  static void degreeSignForD(std::string& text);

  // --- Text composition ------------------------------------------------------------------------
  //! The text shown by a dimension: `prefix` is "" (linear, angular), "D" (diametric) or "R"
  //! (radial); `isLinear` is 1 for a distance and 0 for an angle.
  void composeDimText(const std::wstring& prefix, std::string& out, const DimData* data, std::int16_t isLinear,
                      const DimVarTable* table, double value) const;
  //! The same, converted to a wide string.
  std::wstring composeDimTextWide(const std::wstring& prefix, const DimData* data, std::int16_t isLinear,
                                  const DimVarTable* table, double value) const;
  //! Prefix code and fraction stacking of one formatted value, in place.
  void stackValueText(const DimData* data, const std::string& prefix, int type, std::string& text, bool noAlignment,
                      const DimVarTable* table) const;
  //! Appends tolerances (or, for limits, replaces the text); `selector` is 57 primary, 1
  //! alternate, -1 angle.
  void appendToleranceText(const DimData* data, const DimVarTable* table, int selector, std::string& text,
                           double value) const;
  //! `text` in the ANSI code page; empty when longer than 2048 bytes.
  static void toNarrowText(std::string& out, const std::wstring& text);

  // --- Geometry helpers ------------------------------------------------------------------------
  static void polarPoint(KcGePoint3d& out, const KcGePoint3d& base, double angle, double distance);
  static double angleOfLine(const KcGePoint3d* start, const KcGePoint3d* end);
  static double distance3d(const KcGePoint3d* a, const KcGePoint3d* b);
  static bool isEqualWithin(double a, double b, double tolerance);
  static bool isSameAngle(double a, double b, double tolerance);
  static bool isSameDirection(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3,
                              const KcGePoint3d& p4);
  static int compareRelative(double a, double b, double tolerance);
  static void toLineFrame(const KcGePoint3d& p, const KcGePoint3d& origin, double out[2], double sinA, double cosA);
  static void fromLineFrame(const double in[2], KcGePoint3d& out, const KcGePoint3d& origin, double sinA, double cosA);
  //! Crossing of the lines p1-p2 and q1-q2: -1 parallel, else 1 on segment Q + 2 on segment P.
  static std::int16_t intersectLines(KcGePoint3d& out, const KcGePoint3d& p1, const KcGePoint3d& q1,
                                     const KcGePoint3d& p2, const KcGePoint3d& q2);
  //! Where the segment start-end enters and leaves the text box (min x, y, z, max x, y, z)
  //! centred at `centre` and turned by `angle`; 1 when two crossings were found.
  static int crossTextBox(KcGePoint3d& first, KcGePoint3d& second, const KcGePoint3d& centre, const KcGePoint3d& start,
                          const double box[6], const KcGePoint3d& end, double angle);
  //! The crossings of the sides of a text box with an arc. `box` is x0, y0, x1, y1 relative to
  //! `textPosition`; the corners (x0,y1), (x1,y1), (x0,y0), (x1,y0) are turned by `rotation` and
  //! moved to the text position (z 0) into `corners`. The sides top (corner 1 to 0), right (3 to
  //! 1), bottom (2 to 3) and left (0 to 2) are each crossed with the arc (Kv::intersectSegmentWithArc
  //! with the first corner named as A), their two points going to `points` two per side. The four
  //! status bytes are packed top in the lowest byte, then right, bottom and left.
  static std::int32_t intersectBoxWithArc(KcGePoint3d points[8], const double box[4], KcGePoint3d corners[4],
                                          const KcGePoint3d& textPosition, const KcGePoint3d& centre, double rotation,
                                          double radius, double startAngle, double endAngle);

  // --- Text placement of angular dimensions (text box `width` x `height` about the text position)
  //! The distance by which text is lifted off a dimension line or arc: DIMSCALE times |DIMGAP|
  //! (doubled when DIMGAP is negative) plus half of DIMTXT.
  static double textOffset(const DimVarTable& table);
  //! Moves the text position of `data` off the dimension arc about `vertex` through `arcPoint` as
  //! DIMTAD asks (along the bisector, or beside the arc for horizontal text); true when it moved.
  static bool moveTextOffArc(const KcGePoint3d& vertex, const KcGePoint3d& arcPoint, DimData& data,
                             const DimVarTable& table, double width, double height);
  //! Moves outside text off its leader of direction `angle` as DIMTAD asks; true when it moved.
  static bool offsetOutsideText(DimData& data, const DimVarTable& table, double angle);

  // --- Angular placement (the working values of one build in `ap`) ----------------------------
  //! The pieces of a dimension arc about `centre` of radius `radius` around a text box (`box` is x0,
  //! y0, x1, y1 about `textPosition`, turned by `rotation`): `pieces` gets `first`, the angles of the
  //! box's crossings with the arc within [from, to] in ascending order and `last`, each brought to at
  //! least `first`. The result k is the number of angles less one; the arcs are (pieces[0],
  //! pieces[1]), (pieces[2], pieces[3]), ... for every even index below k (k is 1 when the box does
  //! not cross the arc, 3 when it cuts it once in two).
  static int cutArcByTextBox(const double box[4], const KcGePoint3d& textPosition, const KcGePoint3d& centre,
                             double rotation, double radius, double from, double to, double first, double last,
                             double pieces[10]);
  //! Text outside the arc beyond its counter-clockwise start: the arc between the arrowhead bases
  //! `alphaB` and `betaB`, an arc extension to the extension line and an optional leader.
  static void placeAngularTextOutside(AngularPlacement& ap, double alphaB, double betaB);
  //! The text, definition points, arrowheads, extension lines, arcs, leader and frame of a build; 1,
  //! or 0 at the first that fails (a failed arrowhead does not stop it).
  int emitAngularDimension(AngularPlacement& ap);

  // --- Radial and diametric placement (the working values and line set of one build in `rp`;
  // `theta` is the direction of the dimension line) ---------------------------------------------
  //! Places text and arrowheads by DIMFIT: 0 to 2 the default fit, 3 the best fit, 4 a leader, 5 the
  //! text where it lies without a leader; any other value as 3.
  void placeRadialByFit(RadialPlacement& rp, double& theta);
  //! DIMFIT 0 to 2: text and arrowheads inside when they fit, else outside beyond the chord point.
  void fitRadialDefault(RadialPlacement& rp, double& theta);
  //! DIMFIT 3: a leader to the text where its direction lies in the extension arc's range.
  void fitRadialBest(RadialPlacement& rp, double& theta);
  //! DIMFIT 4: a leader from the chord point to the text, with a landing.
  void fitRadialLeader(RadialPlacement& rp, double& theta);
  //! DIMFIT 5: the text stays where it is; the line is split around it when it lies inside.
  void fitRadialNoLeader(RadialPlacement& rp, double& theta);
  //! The leader of a horizontal dimension line.
  void placeHorizontalLeader(RadialPlacement& rp, double theta);
  //! The text box at the text position leaves two arrowheads of dimension line between the starts of
  //! lines 0 and 1 (its crossings with that segment in `k0`, `k1`); clears inside and fits when not.
  static bool checkInsideTextFits(RadialPlacement& rp, double theta, KcGePoint3d& k0, KcGePoint3d& k1);
  //! Text and arrowheads inside: the line split at the crossings `k0` and `k1`, or the text lifted
  //! off it (DIMTAD with DIMTIH 0).
  static void placeRadialInside(RadialPlacement& rp, KcGePoint3d k0, KcGePoint3d k1, double theta);
  //! Text outside beyond the chord point on a line from one to two arrowheads out, with its landing.
  void placeRadialOutside(RadialPlacement& rp, double theta);
  //! Text on the far side, the chord point's direction lying outside the extension arc.
  static void placeTextOpposite(RadialPlacement& rp, double theta);
  //! The chord point moves to the end of the extension arc nearer to the text; `theta` follows.
  static void snapToExtArcEnd(RadialPlacement& rp, double& theta);
  //! Moves the text point `p` off the end of the leader (line 2) and sets the landing (line 3) as
  //! DIMTAD and DIMTOH ask.
  static void placeTextAtLanding(RadialPlacement& rp, KcGePoint3d& p, double theta);
  //! With DIMTOFL the dimension line inside the circle (a diameter with both arrowheads and a short
  //! line beyond the far one), without it the centre mark.
  void addForcedInsideLine(RadialPlacement& rp);
  //! The centre mark (DIMCEN) and, for a negative DIMCEN, the centre lines, appended at once.
  void drawCenterMark(const RadialPlacement& rp);
  //! The lines, arrowheads, text, definition points and frame of the line set; false at the first
  //! line, text or point that fails, else the frame's result.
  bool emitRadialDimension(const RadialPlacement& rp, const std::wstring& text, double theta);

  // --- Text tests of radial dimensions ------------------------------------------------------------
  //! The rotation of radial text along the line angle `theta`: the dimension's own text rotation
  //! when it is not 0, else 0 for horizontal text, else `theta` turned to read from the left.
  static double radialTextAngle(const DimData& data, bool horizontal, double theta);
  //! `p` lies in `box` turned by `rotation` about its centre (edges included).
  static bool pointInTextBox(const KcGePoint3d& p, const DimTextBox& box, double rotation);
  //! The segment a-b touches `box`, turned as radial text along the segment would be.
  static bool segmentHitsTextBox(const KcGePoint3d& a, const KcGePoint3d& b, const DimData& data,
                                 const DimVarTable& table, const DimTextBox& box);
  //! The text covers the chord point's end of the dimension line: radial, the chord point lies in
  //! the box; diametric, the arrowhead at the chord point touches it.
  static bool textCoversChordSide(const DimData& data, const DimVarTable& table, const DimTextBox& box, bool diametric,
                                  const KcGePoint3d& centre, const KcGePoint3d& chordPoint);
  //! The text covers the other end: diametric, the arrowhead at the far point; radial, the first
  //! arrowhead length of the line from the centre.
  static bool textCoversCentreSide(const DimData& data, const DimVarTable& table, const DimTextBox& box, bool diametric,
                                   const KcGePoint3d& centre, const KcGePoint3d& farPoint,
                                   const KcGePoint3d& chordPoint);

  // --- Variables of a build --------------------------------------------------------------------
  //! Fills `table` (named by initNames, `index` its records by group code) from the dimension's
  //! style, with DIMFIT and DIMUNIT derived, the arrow blocks as block names and DIMTXSTY as the
  //! name and id of a text style. Then the dimension's "DSTYLE" overrides apply (block handles
  //! resolved in `database`; a handle text of DIMTXSTY resolves to its style), DIMFIT and DIMUNIT
  //! are derived again and the dimension's pending arrow names apply. Without a dimension or a
  //! style record that opens the table keeps its empty values.
  static void loadDimVars(const KcDbDimension* dimension, DimVarTable& table, const DimVarIndex& index,
                          KcDbDatabase* database);
  //! The same with the table's own index and the dimension's database.
  static void loadDimVars(const KcDbDimension* dimension, DimVarTable& table);
  //! DIMFIT from DIMTMOVE and DIMATFIT; DIMUNIT from DIMLUNIT and DIMFRAC.
  static void deriveOlderVars(DimVarTable& table);
  //! The name of a block record or text style record (empty when it does not open).
  static std::wstring blockNameOfId(const KcDbObjectId& id);
  static std::wstring textStyleNameOfId(const KcDbObjectId& id);
  //! The name of the block record whose handle is the hexadecimal `handle` in `database`; empty
  //! for an empty text, a handle not in the database or a record that does not open.
  static std::wstring blockNameOfHandle(const std::wstring& handle, KcDbDatabase* database);

  // --- Arrow names and arrow blocks ------------------------------------------------------------
  //! True for one of the seventeen standard arrow names, in any letter case (whole names only).
  static bool isStandardArrowName(const std::wstring& name);
  //! The names of the first and second arrow (empty: the built-in closed filled arrow); makes
  //! sure the block of each standard name exists in `database`.
  static void resolveArrowBlocks(const DimVarTable& table, std::wstring& first, std::wstring& second,
                                 KcDbDatabase* database);
  //! 1 when the block of arrow `name` exists afterwards (an existing block of that name is used
  //! unchanged; a standard name gets its unit-size block), 0 otherwise. `dimClrD` colours the
  //! small dot.
  static int ensureArrowBlock(KcDbDatabase* database, const std::wstring& name, int dimClrD);

  // --- Entity helpers: each adds one entity to an open block record; 5100 or a failure -------
  static int appendLine(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& start,
                        const KcGePoint3d& end, KcDbBlockTableRecord* block);
  static int appendSolid(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& p0, const KcGePoint3d& p1,
                         const KcGePoint3d& p2, const KcGePoint3d& p3, KcDbBlockTableRecord* block);
  static int appendCircle(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& centre,
                          KcDbBlockTableRecord* block, double radius);
  //! A closed (bit 0 of `closed`) polyline of the given vertices (bulge, start width; the end
  //! width is the start width).
  struct PolyVertex {
    KcGePoint3d point;
    double bulge;
    double startWidth;
    double endWidth;
  };
  static int appendPolyline(const XCHAR* layer, int colour, int lineWeight, int closed, KcDbBlockTableRecord* block,
                            const PolyVertex* vertices, int count);

 private:
  int zeroSuppressionOf(int zeroMode) const;
  //! Units 2 (decimal) and 8 (the user's number format) with sub-unit stacking.
  void decimalText(std::string& out, int unit, int precision, int zeroMode, int zeroSuppression, int separator,
                   double value) const;
  int unitMode() const;

  KcDbDatabase* m_database = nullptr;
  std::int16_t m_buildMode = 1;
  // One build.
  std::unique_ptr<DimData> m_dimData;
  DimVarTable* m_varTable = nullptr;
  DimVarIndex m_varIndex;
  KcDbDimension* m_dimension = nullptr;
  KcDbObjectId m_blockId;
  KcDbBlockTableRecord* m_blockRecord = nullptr;
  std::int32_t m_dragStatus = 0;
  std::wstring m_arrow1;
  std::wstring m_arrow2;
};

// --- Arc, segment and point primitives of the dimension geometry (XY plane) --------------------
// An arc record is the three doubles radius, start angle, end angle (radians, counter-clockwise).
namespace Kv {

//! The angle of (x, y) in (-pi, pi], also for arguments far apart in magnitude: 0 when both are
//! below 1e-300, +-pi/2 (by the sign of y) when x is below 1e-300 or y exceeds x by more than 300
//! decades.
KVARX52_API double safeAtan2(double y, double x);
//! True when no component of p and q differs: components of magnitude up to `tolerance` compare
//! absolutely, larger ones relatively (|q/p - 1| < tolerance).
KVARX52_API bool pointsEqual(const KcGePoint3d& p, const KcGePoint3d& q, double tolerance);
//! The foot of the perpendicular from `p` to the line a-b and its 3D distance from `p`. 1 when the
//! foot lies between a and b (inclusive, judged on the axis of the largest component of b - a), 0
//! outside, -1 when a and b coincide within 1e-11 (the foot is then b), -2 when a point is missing.
KVARX52_API int projectPointOnLine(KcGePoint3d& foot, const KcGePoint3d* a, const KcGePoint3d* b, const KcGePoint3d* p,
                                   double& distance);
//! The distance from `p` to a segment e0-e1 (kind 0), to an arc (kind 1: e0 the arc record, e1
//! the centre) or to its full circle (kind 2). 0, or -1 for an unknown kind.
KVARX52_API int distanceToSegmentOrArc(const KcGePoint3d& e0, const KcGePoint3d& e1, const KcGePoint3d& p, int kind,
                                       double& distance);
//! The axis-aligned box of the arc `arc` about `centre` (z: the centre's).
KVARX52_API void arcExtents(const double arc[3], KcGePoint3d& minimum, KcGePoint3d& maximum, const KcGePoint3d& centre);
//! The crossings of the segment a-b with an arc: -1 when the line misses the circle, else a status
//! byte: bit 0 the first point lies on the segment, bit 1 it lies within the arc's angles, bits 2
//! and 3 the same for the second point (a point is usable with both of its bits; a tangent gives
//! one point, the second then being unusable).
KVARX52_API int intersectSegmentWithArc(const KcGePoint3d& centre, double radius, double startAngle, double endAngle,
                                        const KcGePoint3d& a, const KcGePoint3d& b, KcGePoint3d& first,
                                        KcGePoint3d& second);
//! The number of points (0, 1 or 2) where the arc meets the segment a-b within `tolerance` (a
//! touch counts once).
KVARX52_API int arcSegmentContact(const double arc[3], const KcGePoint3d& a, const KcGePoint3d& b,
                                  const KcGePoint3d& centre, double tolerance);

}  // namespace Kv
