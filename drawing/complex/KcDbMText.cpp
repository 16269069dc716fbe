// KcDbMText: fields, layout input, record, grips, transformation and mirroring of the multi-line
// text.
#include "drawing/complex/KcDbMText.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/runtime/ArxData.h"

#include "kernel/core/KvKernelKv.h"

#include "base/KvConstants.h"
#include "geometry/KcGeContext.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

//! A height of at most the double's epsilon is none.
constexpr double kNoHeight = 2.220446e-16;

using KvConst::kHalfPi;
using KvConst::kTwoPi;
//! The most fragments one record gives.
constexpr std::int32_t kMaxFragments = 1 << 24;

// Measuring from v to the X axis about -Z equals measuring from the X axis to v about +Z, so the
// result is the counter-clockwise angle in the XY plane: (0, 1, 0) gives π/2.
double angleOf(const KcGeVector3d& v) { return v.angleTo(KcGeVector3d::kXAxis, -KcGeVector3d::kZAxis); }

// The inverse of angleOf for directions in the XY plane; the result has unit length.
KcGeVector3d turnedX(double angle) { return KcGeVector3d(std::cos(angle), std::sin(angle), 0.0); }

bool readingFile() { return ArxData::current()->switches().m_nCallReadOpt != 0; }

//! Filer kinds whose records carry the fragments.
bool carriesFragments(KcDb::FilerType type) {
  // The writer and the reader both ask this with their filer's type, so they agree on whether a
  // fragment count follows the fixed fields.
  return type == KcDb::kFileFiler || type == KcDb::kCopyFiler || type == KcDb::kDeepCloneFiler ||
         type == KcDb::kControlCloneFiler;
}

//! The next item of the record, or null at its end.
const resbuf* peek(KcDbDwgFiler* filer) { return filer->imp() ? filer->imp()->peekItem() : nullptr; }

// Item order and item kinds have to match readFragment exactly, since the record carries no field
// names. The four flags go out as integers, while bold and italic go out as booleans.
void writeFragment(KcDbDwgFiler* f, const KcDbMTextFragment& g) {
  f->writePoint3d(g.location);
  f->writeVector3d(g.normal);
  f->writeVector3d(g.direction);
  f->writeString(g.text.GetString());
  f->writeString(g.font.GetString());
  f->writeString(g.bigFont.GetString());
  f->writeVector2d(KcGeVector2d(g.extents.x, g.extents.y));
  f->writeDouble(g.height);
  f->writeDouble(g.widthFactor);
  f->writeDouble(g.obliquingAngle);
  f->writeDouble(g.trackingFactor);
  f->writeColor(g.color);
  f->writeInt(g.flag0 ? 1 : 0);
  f->writeInt(g.flag1 ? 1 : 0);
  f->writeInt(g.underlined ? 1 : 0);
  f->writeInt(g.overlined ? 1 : 0);
  f->writePoint3d(g.underlineStart);
  f->writePoint3d(g.underlineEnd);
  f->writePoint3d(g.overlineStart);
  f->writePoint3d(g.overlineEnd);
  f->writeString(g.faceName.GetString());
  f->writeBoolean(g.bold);
  f->writeBoolean(g.italic);
}

void readString(KcDbDwgFiler* f, CString& out) {
  const XCHAR* s = nullptr;
  f->readString(s);
  // A null string becomes an empty one, so the previous value of out does not survive.
  out = s ? s : u"";
}

void readFragment(KcDbDwgFiler* f, KcDbMTextFragment& g) {
  f->readPoint3d(&g.location);
  f->readVector3d(&g.normal);
  f->readVector3d(&g.direction);
  readString(f, g.text);
  readString(f, g.font);
  readString(f, g.bigFont);
  KcGeVector2d extents(0.0, 0.0);
  f->readVector2d(&extents);
  g.extents = KcGePoint2d(extents.x, extents.y);
  f->readDouble(&g.height);
  f->readDouble(&g.widthFactor);
  f->readDouble(&g.obliquingAngle);
  f->readDouble(&g.trackingFactor);
  f->readColor(&g.color);
  // The variable is set to 0 before each flag is read, so an item that delivers nothing gives
  // false rather than repeating the flag before it.
  int bit = 0;
  f->readInt(&bit);
  g.flag0 = (bit & 1) != 0;
  bit = 0;
  f->readInt(&bit);
  g.flag1 = (bit & 1) != 0;
  bit = 0;
  f->readInt(&bit);
  g.underlined = (bit & 1) != 0;
  bit = 0;
  f->readInt(&bit);
  g.overlined = (bit & 1) != 0;
  f->readPoint3d(&g.underlineStart);
  f->readPoint3d(&g.underlineEnd);
  f->readPoint3d(&g.overlineStart);
  f->readPoint3d(&g.overlineEnd);
  const XCHAR* face = nullptr;
  f->readString(face);
  if (face) {
    g.faceName = face;
  }
  f->readBoolean(&g.bold);
  f->readBoolean(&g.italic);
}

// Mirrors x in the plane through a with normal n, which must have unit length or the step k comes
// out wrong. With a at the origin and n = (0, 1, 0), the point (3, 5, 0) has k = 10 and lands on
// (3, -5, 0).
KcGePoint3d reflect(const KcGePoint3d& x, const KcGePoint3d& a, const KcGeVector3d& n) {
  const double k = 2.0 * ((x - a).dotProduct(n));
  return KcGePoint3d(x.x - k * n.x, x.y - k * n.y, x.z - k * n.z);
}

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbMText, KcDbEntity, KcRxFamily::create<KcDbMText>)

KcDbMText::KcDbMText() : m_pImp(new KcDbMTextImp) {}

// The entity owns its data object and frees it here.
KcDbMText::~KcDbMText() { delete m_pImp; }

// Belongs after every change that moves or reshapes the text; otherwise extents cached for the
// former state would still count as current.
void KcDbMText::dropExtents() const { GetImp()->setExtentsCached(false); }

// --- Fields.

#define KV_MTEXT_FIELD(TYPE, GET, SET, IMPTYPE)  \
  TYPE KcDbMText::GET() const {                  \
    readCheck();                                 \
    return static_cast<TYPE>(m_pImp->GET());     \
  }                                              \
  Kcad::ErrorStatus KcDbMText::SET(TYPE value) { \
    writeCheck(KvWrite::kUndoRedraw);            \
    m_pImp->SET(static_cast<IMPTYPE>(value));    \
    m_pImp->SetIsUpTextFragment(true);           \
    dropExtents();                               \
    return Kcad::eOk;                            \
  }

// Each setter made by the macro opens the entity for writing with undo, stores the value, marks
// the fragments stale and drops the cached extents. Passing true to SetIsUpTextFragment means that
// the layout is out of date. Enumerations are held as 32-bit integers, hence the casts.
KV_MTEXT_FIELD(double, rotation, setRotation, double)
KV_MTEXT_FIELD(double, width, setWidth, double)
KV_MTEXT_FIELD(double, textHeight, setTextHeight, double)
KV_MTEXT_FIELD(KcDbMText::AttachmentPoint, attachment, setAttachment, std::int32_t)
KV_MTEXT_FIELD(KcDbMText::FlowDirection, flowDirection, setFlowDirection, std::int32_t)
KV_MTEXT_FIELD(double, lineSpacingFactor, setLineSpacingFactor, double)
KV_MTEXT_FIELD(KcDb::LineSpacingStyle, lineSpacingStyle, setLineSpacingStyle, std::int32_t)

#undef KV_MTEXT_FIELD

KcGePoint3d KcDbMText::location() const {
  readCheck();
  return m_pImp->location();
}

Kcad::ErrorStatus KcDbMText::setLocation(const KcGePoint3d& location) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->setLocation(location);
  // Fragments carry absolute positions, so a new insertion point puts them out of date as well.
  m_pImp->SetIsUpTextFragment(true);
  dropExtents();
  return Kcad::eOk;
}

KcGeVector3d KcDbMText::direction() const {
  readCheck();
  // The rotation is the source of the direction given out, just as it is for layoutInput.
  return turnedX(m_pImp->rotation());
}

Kcad::ErrorStatus KcDbMText::setDirection(const KcGeVector3d& direction) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->setDirection(direction);
  return Kcad::eOk;
}

CString KcDbMText::contents() const {
  readCheck();
  return m_pImp->contents();
}

int KcDbMText::setContents(const XCHAR* text) {
  writeCheck(KvWrite::kUndoRedraw);
  // A null pointer counts as empty contents.
  m_pImp->setContents(text ? CString(text) : CString());
  m_pImp->SetIsUpTextFragment(true);
  dropExtents();
  return 1;
}

Kcad::ErrorStatus KcDbMText::reCompute() {
  writeCheck(KvWrite::kUndoRedraw);
  // Passing the entity makes the layout use its own colour, style and normal. The extents are
  // dropped afterwards because the new fragments may cover another area.
  m_pImp->RecomputeMText(this);
  dropExtents();
  return Kcad::eOk;
}

double KcDbMText::actualWidth(KcGiWorldDraw*) const {
  KcDbExtents box;
  if (getGeomExtents(box) != Kcad::eOk) {
    return 0.0;
  }
  // Measured along the drawing's X axis on the extents box, not along the text: a box 10 by 2
  // around level text becomes about 2 wide after a quarter turn. Without extents the width is 0.
  return box.maxPoint().x - box.minPoint().x;
}

double KcDbMText::actualHeight(KcGiWorldDraw*) const {
  KcDbExtents box;
  if (getGeomExtents(box) != Kcad::eOk) {
    return 0.0;
  }
  return box.maxPoint().y - box.minPoint().y;
}

// --- Notifications.

void KcDbMText::objectClose(const KcDbObject* dbObj) {
  // During a file read, modified() may have marked the fragments as stale although they came with
  // the record. Without fragments the mark stays, so the text can still be laid out.
  if (dbObj == this && readingFile() && !m_pImp->getTextFragment().empty()) {
    m_pImp->SetIsUpTextFragment(false);  // fragments read from the file stand
  }
  KcDbEntity::objectClose(dbObj);
}

void KcDbMText::modified(const KcDbObject* dbObj) {
  // The layout also depends on the entity's colour, style and normal, for which there are no
  // setters here, so a change notified for this object puts the fragments out of date.
  if (dbObj == this) {
    m_pImp->SetIsUpTextFragment(true);
  }
  KcDbEntity::modified(dbObj);
}

// --- Record.

Kcad::ErrorStatus KcDbMTextImp::dwgOutFields(KcDbDwgFiler* filer) const {
  // These fixed fields go to every filer kind, in the order in which dwgInFields takes them. The
  // fragments follow only for the kinds named in carriesFragments.
  filer->writePoint3d(m_location);
  filer->writeVector3d(m_direction);
  filer->writeDouble(m_rotation);
  filer->writeDouble(m_width);
  filer->writeDouble(m_textHeight);
  filer->writeInt(m_attachment);
  filer->writeInt(m_flowDirection);
  filer->writeString(m_contents.GetString());
  filer->writeDouble(m_lineSpacingFactor);
  filer->writeInt(m_lineSpacingStyle);
  if (!carriesFragments(filer->filerType())) {
    return Kcad::eOk;
  }
  // Stale fragments are not handed on: the reader lays the text out afresh.
  const std::size_t count = m_stale ? 0 : std::min<std::size_t>(m_fragments.size(), kMaxFragments);
  // A count up to 32767 takes one item. A larger one, say 40000, is written as -1 and then 40000,
  // which the reader recognises by the -1.
  if (count <= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
    filer->writeInt(static_cast<int>(count));
  } else {
    filer->writeInt(-1);  // a count beyond 16 bits follows as a 32-bit item
    filer->writeInt32(static_cast<std::int32_t>(count));
  }
  for (std::size_t i = 0; i < count; ++i) {
    writeFragment(filer, m_fragments[i]);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMTextImp::dwgInFields(KcDbDwgFiler* filer) {
  filer->readPoint3d(&m_location);
  filer->readVector3d(&m_direction);
  filer->readDouble(&m_rotation);
  filer->readDouble(&m_width);
  filer->readDouble(&m_textHeight);
  // The integer fields pass through a local that starts with the current value, so a read that
  // delivers nothing leaves the field as it was.
  int value = m_attachment;
  filer->readInt(&value);
  m_attachment = value;
  value = m_flowDirection;
  filer->readInt(&value);
  m_flowDirection = value;
  readString(filer, m_contents);
  filer->readDouble(&m_lineSpacingFactor);
  value = m_lineSpacingStyle;
  filer->readInt(&value);
  m_lineSpacingStyle = value;
  if (!carriesFragments(filer->filerType())) {
    // The fragments kept belong to other contents: lay out again.
    m_stale = true;
    return Kcad::eOk;
  }
  // Emptied before reading, as the record's fragments replace the held ones and are not added to
  // them.
  m_fragments.clear();
  int small = 0;
  filer->readInt(&small);
  std::int32_t count = small;
  if (small == -1) {
    count = 0;
    filer->readInt32(&count);
  }
  // Negative counts become 0 and large ones are cut to the limit the writer also keeps.
  count = std::clamp(count, 0, kMaxFragments);
  // A damaged count cannot make more fragments than the record holds: reading stops at the end of
  // the record or at a fragment that consumed nothing (mismatched items are not consumed).
  for (std::int32_t i = 0; i < count; ++i) {
    const resbuf* before = peek(filer);
    if (!before) {
      break;
    }
    KcDbMTextFragment fragment;
    readFragment(filer, fragment);
    // The same item before and after means that the fragment took nothing from the record. It is
    // left out, and the loop ends instead of adding empty fragments up to the count.
    if (peek(filer) == before) {
      break;
    }
    AddTextFragment(fragment);
  }
  // A writer with stale fragments records a count of 0, so an empty list here asks for a new
  // layout, while fragments that were read are taken as current.
  m_stale = m_fragments.empty();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMText::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  // The text's own items stand between the entity part and the trailing part; dwgInFields below
  // has to keep the same sequence and the same argument 10.
  m_pImp->dwgOutFields(filer);
  return dwgOutFieldsForExDrawingEntity(filer, 10);
}

Kcad::ErrorStatus KcDbMText::dwgInFields(KcDbDwgFiler* filer) {
  Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pImp->dwgInFields(filer);
  // Extents cached before the read describe the old contents.
  dropExtents();
  return dwgInFieldsForExDrawingEntity(filer, 10);
}

// --- Layout.

KcDbMTextImp::~KcDbMTextImp() = default;

// Fills the format from the text style. For a null id or a style that cannot be opened it returns
// false and leaves the format untouched, so the caller has to supply its own defaults.
bool readMTextStyleFormat(const KcDbObjectId& styleId, MTextCharFormat& format) {
  if (styleId.isNull()) {
    return false;
  }
  KcDbObjectPointer<KcDbTextStyleTableRecord> style(styleId, KcDb::kForRead);
  if (style.openStatus() != Kcad::eOk) {
    return false;
  }
  const XCHAR* name = nullptr;
  style->fileName(name);
  format.fontFile = name ? name : u"";
  // Reset so that a style which sets no big font name cannot hand on the font file name read just
  // before.
  name = nullptr;
  style->bigFontFileName(name);
  format.bigFontFile = name ? name : u"";
  const XCHAR* face = nullptr;
  style->_font(face, format.bold, format.italic, format.charset, format.pitchAndFamily);
  format.faceName = face ? face : u"";
  format.vertical = style->isVertical() ? 1 : 0;
  // A style with an X scale of 1.0 thus gives a width factor of 0.977, not 1.0.
  format.widthFactor = style->xScale() * 0.977;
  format.obliquingAngle = style->obliquingAngle();
  format.height = style->textSize();
  return true;
}

// Gathers all that the layout needs. The entity may be null: the normal is then the Z axis, the
// colour is the default one and no style is read.
MTextLayoutInput KcDbMTextImp::layoutInput(const KcDbMText* entity) const {
  MTextLayoutInput in;
  in.contents = m_contents;
  in.codePage = Kv::SystemCodePage();
  in.width = m_width;
  in.textHeight = m_textHeight;
  in.attachment = m_attachment;
  in.lineSpacingFactor = m_lineSpacingFactor;
  in.lineSpacingStyle = m_lineSpacingStyle;
  in.location = m_location;
  in.direction = turnedX(m_rotation);
  in.normal = entity ? entity->normal() : KcGeVector3d::kZAxis;

  MTextCharFormat& f = in.initial;
  std::uint32_t colour = entity ? entity->color().color() : KcCmColor().color();
  // A colour value of 0 is laid out as white; other values pass unchanged.
  f.rgb = colour == 0 ? 0xFFFFFFu : colour;
  KcDbObjectId styleId = entity ? entity->textStyle() : KcDbObjectId();
  // Text without a style of its own takes the current text style of its database, if it is in one.
  if (styleId.isNull() && entity && entity->database()) {
    styleId = entity->database()->textstyle();
  }
  bool styleVertical = false;
  if (readMTextStyleFormat(styleId, f)) {
    styleVertical = f.vertical != 0;
  } else {
    f.widthFactor = 1.0;  // without a style the glyphs keep their natural width
  }
  // The flow direction decides over the style: 3 is vertical, 5 follows the style, and other
  // values are horizontal. The style's flag is therefore saved in styleVertical before f.vertical
  // is overwritten.
  f.vertical = m_flowDirection == 3 ? 1 : m_flowDirection == 5 ? (styleVertical ? 1 : 0) : 0;
  // The text's own height replaces the style's; a height of zero leaves the style's in force.
  if (std::fabs(m_textHeight) > kNoHeight) {
    f.height = m_textHeight;
  }
  return in;
}

void KcDbMTextImp::RecomputeMText(const KcDbMText* entity) {
  // Cleared first so that the new layout does not add to the former fragments.
  m_fragments.clear();
  // Only when this data belongs to the entity can the entity itself be laid out; otherwise its own
  // contents would be used instead of the ones held here.
  if (entity != nullptr && entity->imp() == this) {
    MTextFragmentOutput::layoutMText(entity);
  } else {
    // The data of this text with another entity's (or no entity's) colour, style and normal.
    MTextFragmentOutput sink(this);
    sink.layout(layoutInput(entity));
  }
  m_stale = false;
}

// Turns each CR LF pair into \P, the paragraph break of MText contents. A lone CR or LF is left as
// it is.
void KcDbMTextImp::relpaceLineBreak() { m_contents.Replace(u"\r\n", u"\\P"); }

KcGePoint3d KcDbMTextImp::getOCSPostion() const {
  // The position of the first laid-out fragment, or the insertion point while there are none.
  return m_fragments.empty() ? m_location : m_fragments.front().location;
}

// --- Grips, transformation, mirroring.

Kcad::ErrorStatus KcDbMText::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  points.append(m_pImp->location());
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMText::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  // Grip 0, the insertion point, is the only one. Only the first index is looked at; any other
  // value moves nothing and still reports success.
  if (!indices.isEmpty() && indices[0] == 0) {
    return transformBy(KcGeMatrix3d::translation(offset));
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMText::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d&, const KcGePoint3d&,
                                            const KcGeMatrix3d&, KcArray<KcGePoint3d>& points, KcArray<int>&) const {
  readCheck();
  // The insertion point is the one snap offered; other modes add no points.
  if (mode == KcDb::kOsModeIns) {
    points.append(m_pImp->location());
  }
  return Kcad::eOk;
}

void KcDbMTextImp::InnerTransformBy(const KcGeMatrix3d& matrix) {
  // Turn and scale come from the image of a 10-long segment on the X axis, with the translation
  // cancelled by the subtraction. If (10, 0, 0) goes to (0, 20, 0), the turn is π/2 and the scale
  // 2, so a text height of 2.5 becomes 5.
  const KcGeVector3d v = matrix * KcGePoint3d(10.0, 0.0, 0.0) - matrix * KcGePoint3d::kOrigin;
  const double turn = angleOf(v);
  const double scale = v.length() / 10.0;
  m_location = matrix * m_location;
  m_direction = turnedX(angleOf(m_direction) + turn);
  m_rotation += turn;
  m_width *= scale;
  m_textHeight *= scale;
  // Fragment directions stay relative to the rotation, which has taken the turn: every fragment is
  // drawn at its own angle plus the rotation, fresh or transformed.
  for (KcDbMTextFragment& g : m_fragments) {
    g.location = matrix * g.location;
    g.height *= scale;
    if (g.underlined) {
      g.underlineStart = matrix * g.underlineStart;
      g.underlineEnd = matrix * g.underlineEnd;
    }
  }
  // The fragments have moved along with the text, so no new layout is asked for. The caller has to
  // put the mark back if they were out of date beforehand.
  m_stale = false;
}

Kcad::ErrorStatus KcDbMText::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  // Has to be read before InnerTransformBy, which clears the mark.
  const bool stale = m_pImp->isStale();
  m_pImp->InnerTransformBy(matrix);
  // Fragments that were stale before stay stale: they describe older contents.
  m_pImp->SetIsUpTextFragment(stale);
  dropExtents();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMText::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  writeCheck(KvWrite::kUndoRedraw);
  // Two equal points define no mirror line, so the text stays as it is and the caller gets an
  // error.
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  Kv::mirrorMTextAboutLine(this, p1, p2);
  return Kcad::eOk;
}

void Kv::mirrorMTextAboutLine(KcDbMText* text, const KcGePoint3d& a, const KcGePoint3d& b) {
  KcGeVector3d n = b - a;
  // The mirror line is taken in plan: its Z part is dropped, and the quarter turn about Z makes n
  // the normal of the line.
  n.z = 0.0;
  n.rotateBy(kHalfPi, KcGeVector3d::kZAxis);
  // Points that differ only in Z leave no line in plan, and normalizing a vector of no length
  // would have no meaning.
  if (std::fabs(n.length()) <= KvConst::kTinyLength) {
    return;
  }
  n.normalize();
  KcDbMTextImp* imp = text->imp();
  const KcGePoint3d L = imp->location();
  const KcGeVector3d d = turnedX(imp->rotation());
  const KcGePoint3d L1 = reflect(L, a, n);
  // The text direction is mirrored as the difference of two mirrored points, so the line's
  // position drops out.
  const KcGeVector3d d1 = reflect(L + d, a, n) - L1;
  // Attachments 1 to 9 form a grid read row by row from the top left: 1 to 3 top, 4 to 6 middle, 7
  // to 9 bottom. The arithmetic below depends on this range.
  int k = std::clamp(imp->attachment(), 1, 9);
  KcGeVector3d direction;
  // A normal that leans more to Y means a line nearer to horizontal; exactly 45 degrees counts as
  // horizontal. For a level line, level text attached top left (1) becomes bottom left (7) and
  // keeps its direction.
  if (std::fabs(n.x) <= std::fabs(n.y)) {
    // Nearer to horizontal: top and bottom rows swap.
    if (k < 4) {
      k += 6;
    } else if (k > 6) {
      k -= 6;
    }
    direction = d1;
  } else {
    // Nearer to vertical: left and right columns swap; the text keeps reading forward.
    if (k % 3 == 0) {
      k -= 2;
    } else if (k % 3 == 1) {
      k += 2;
    }
    // Mirroring level text in an upright line turns its direction to (-1, 0). Negating it gives
    // (1, 0) again, and the column swap, such as 1 to 3, keeps the text on the mirrored side of
    // its insertion point.
    direction = -d1;
  }
  // Goes through the entity, which opens it for writing with undo and drops the extents; the
  // direct changes to the data object below follow on from that.
  text->setLocation(L1);
  double rotation = angleOf(direction);
  // Brings a full turn back to 0, so a level direction is not stored as 2π.
  if (rotation >= kTwoPi) {
    rotation -= kTwoPi;
  }
  imp->setRotation(rotation);
  imp->setDirection(direction);
  imp->setAttachment(k);
  // Attachment and rotation have changed since the last layout, so the fragments have to be made
  // anew.
  imp->SetIsUpTextFragment(true);
}
