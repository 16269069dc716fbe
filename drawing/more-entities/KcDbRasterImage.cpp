// KcDbRasterImage: properties, resolving and fetching the picture file, drawing, grips, transform and
// the record.
#include "drawing/more-entities/KcDbRasterImage.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvRecordLists_p.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/graphics/KvRasterImageLoad_p.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"
#include "base/KvDebug.h"
#include "base/KvMath.h"

#include <algorithm>
#include <cmath>

namespace {

//! Regeneration kinds for which only the outline is drawn.
constexpr int kRegenOutlineA = 7;
constexpr int kRegenOutlineB = 10;
//! Pick lines across the picture in each direction.
constexpr int kPickLines = 20;

// Called by worldDraw whenever no picture came out of the loading step, so it also runs for a file
// that exists but was skipped as ".tif" or could not be decoded. The path is put in by Format
// first and the finished text goes out unformatted.
void reportMissing(const CString& path) {
  KvDebug& debug = Kv::BugObj();
  debug.OutInfoBegin(u"File:%s,Line:%d", u"KcDbRasterImageImp", 343);
  CString text;
  text.Format(u"\u5149\u6805\u6587\u4ef6:%s,\u4e0d\u5b58\u5728\uff0c\u52a0\u8f7d\u5931\u8d25!", path.GetString());
  debug.OutInfoEndNoFormat(text.GetString());
}

// Mode 0 asks only whether the path exists, not whether it can be read. An empty path counts as no
// file without asking the file system, which resolveFile relies on when nothing was downloaded.
bool fileExists(const CString& path) { return !path.IsEmpty() && afx::waccess(path.GetString(), 0); }

// Drops z: the picture, its outline and its clip polygon are handed to the geometry in plan.
KcGePoint2d flat(const KcGePoint3d& p) { return KcGePoint2d(p.x, p.y); }

//! A local name that names no file, in a drawing that came from a web folder: the file of that name
//! in the web folder (only the name's last part, so the name cannot climb out of the folder).
CString besideWebDrawing(const CString& name, KcDbDatabase* db) {
  // A web address, a local file that is really there and a definition without a database all keep
  // their name; the web folder is a fallback for missing local files only.
  if (KvT::IsWebPath(name) || fileExists(name) || !db) {
    return name;
  }
  const CString& folder = db->GetImp()->webPath();
  if (folder.IsEmpty()) {
    return name;
  }
  // Both separators are looked for and the later one wins: in "C:\pics\a.png" it is at index 7, so
  // Mid(8) gives "a.png". With no separator both searches give -1 and Mid(0) keeps the whole name.
  const int cut = std::max(name.ReverseFind(u'/'), name.ReverseFind(u'\\'));
  return folder + u"/" + name.Mid(cut + 1);
}

//! A name a drawing stores that names the network (web, "file:" or UNC in any spelling) is neither
//! probed nor fetched unless the host allows drawings to reach the network; a local name joined to the
//! web folder the host opened the drawing from stays the host's own choice.
bool mayOpenStoredName(const CString& name) { return Kv::isOpenNetworkFile() || !KvT::IsNetworkPath(name); }

}  // namespace

// --- KcDbImage

namespace {
KcRxObject* createImage() { return new KcDbImage(); }
}  // namespace

KCRX_DEFINE_MEMBERS(KcDbImage, KcDbEntity, createImage)

KcDbImage::KcDbImage() = default;

KcDbImage::~KcDbImage() = default;

// --- KcDbRasterImageImp

KcDbRasterImageImp::KcDbRasterImageImp() = default;

// Goes through the whole set rather than the current copy alone, because setting the definition id
// again forgets m_downloaded but leaves the earlier file on disk.
KcDbRasterImageImp::~KcDbRasterImageImp() {
  for (const std::u16string& file : m_downloadedFiles) {
    const CString path(file.c_str());
    if (fileExists(path)) {
      afx::wremove(path.GetString());
    }
  }
}

// Goes round the parallelogram, so that neighbouring numbers share an edge. With origin (10,5), u
// (4,0) and v (0,3) the corners 0 to 3 are (10,5), (10,8), (14,8) and (14,5). An index outside 1
// to 3 gives the origin.
KcGePoint3d KcDbRasterImageImp::corner(int index) const {
  switch (index) {
    case 1:
      return m_origin + m_v;
    case 2:
      return m_origin + m_u + m_v;
    case 3:
      return m_origin + m_u;
    default:
      return m_origin;
  }
}

// --- KcDbRasterImage

KCRX_DEFINE_MEMBERS(KcDbRasterImage, KcDbImage, KcRxFamily::create<KcDbRasterImage>)

KcDbRasterImage::KcDbRasterImage() : m_pImp(new KcDbRasterImageImp()) {}

// The data object belongs to this entity alone; deleting it also removes the downloaded files.
KcDbRasterImage::~KcDbRasterImage() { delete m_pImp; }

// The vectors are stored as given: they may be skewed or of zero length, so code that divides by
// their lengths has to test them first, as moveGripPointsAt does.
bool KcDbRasterImage::setOrientation(const KcGePoint3d& origin, const KcGeVector3d& u, const KcGeVector3d& v) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_origin = origin;
  m_pImp->m_u = u;
  m_pImp->m_v = v;
  return true;
}

void KcDbRasterImage::getOrientation(KcGePoint3d& origin, KcGeVector3d& u, KcGeVector3d& v) const {
  readCheck();
  origin = m_pImp->m_origin;
  u = m_pImp->m_u;
  v = m_pImp->m_v;
}

// These points are kept apart from the clip boundary, and neither is worked out from the other.
// worldDraw clips by these alone, so a caller that changes the clip has to set both.
void KcDbRasterImage::setVertices(const KcArray<KcGePoint3d>& vertices) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_vertices = vertices;
}

void KcDbRasterImage::getVertices(KcArray<KcGePoint3d>& vertices) const {
  readCheck();
  vertices = m_pImp->m_vertices;
}

// The download state is reset even when the id is the same as before, which is how a caller gets a
// failed download tried again. The old file stays listed in m_downloadedFiles, so it is still
// deleted with the image.
Kcad::ErrorStatus KcDbRasterImage::setImageDefId(const KcDbObjectId& id) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_defId = id;
  m_pImp->m_downloaded.Empty();
  m_pImp->m_downloadFailed = false;
  return Kcad::eOk;
}

KcDbObjectId KcDbRasterImage::imageDefId() const {
  readCheck();
  return m_pImp->m_defId;
}

// Type and points are stored unchecked, and m_vertices is left alone: what is drawn does not
// change shape until setVertices is called too.
Kcad::ErrorStatus KcDbRasterImage::setClipBoundary(std::int32_t type, const KcArray<KcGePoint2d>& points) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_clipType = type;
  m_pImp->m_clipBoundary = points;
  return Kcad::eOk;
}

// Gives a reference to the live array, so its contents change with a later setClipBoundary,
// transformBy or dwgInFields.
const KcArray<KcGePoint2d>& KcDbRasterImage::clipBoundary() const {
  readCheck();
  return m_pImp->m_clipBoundary;
}

std::int32_t KcDbRasterImage::clipBoundaryType() const {
  readCheck();
  return m_pImp->m_clipType;
}

void KcDbRasterImage::setClipBoundaryType(std::int32_t type) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_clipType = type;
}

// Any type but 0 counts here, while worldDraw clips for types 1 and 2 only, and then only with at
// least three vertices.
bool KcDbRasterImage::isClipped() const {
  readCheck();
  return m_pImp->m_clipType != 0;
}

// Other bits keep their state: from the default 1, turning on 4 gives 5, and turning off 1 then
// gives 4.
void KcDbRasterImage::setDisplayOpt(std::int32_t bits, bool on) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->m_displayOptions = on ? (m_pImp->m_displayOptions | bits) : (m_pImp->m_displayOptions & ~bits);
}

bool KcDbRasterImage::isSetDisplayOpt(std::int32_t bits) const {
  readCheck();
  return (m_pImp->m_displayOptions & bits) != 0;
}

// Makes one setter and getter pair for each picture setting. Values are not limited to a range
// here, but the record holds them in 16 bits.
#define KV_INT_PROPERTY(SETTER, GETTER, FIELD)       \
  void KcDbRasterImage::SETTER(std::int32_t value) { \
    writeCheck(KvWrite::kUndoRedraw);                \
    m_pImp->FIELD = value;                           \
  }                                                  \
  std::int32_t KcDbRasterImage::GETTER() const {     \
    readCheck();                                     \
    return m_pImp->FIELD;                            \
  }
KV_INT_PROPERTY(setBrightness, brightness, m_brightness)
KV_INT_PROPERTY(setContrast, contrast, m_contrast)
KV_INT_PROPERTY(setFade, fade, m_fade)
#undef KV_INT_PROPERTY

CString KcDbRasterImage::downloadedFile() const {
  readCheck();
  return m_pImp->m_downloaded;
}

// Works in two stages: the definition's name is read and placed, then a web address is exchanged
// for its local copy. Once the definition has opened, path is filled in even when the result is
// false, so that worldDraw can name the file in its report.
bool KcDbRasterImage::resolveFile(CString& path, bool& noDefinition, bool download) {
  noDefinition = false;
  {
    // The block ends the pointer's life before any download starts, so the definition is not kept
    // open during a slow transfer.
    KcDbObjectPointer<KcDbRasterImageDef> definition(m_pImp->m_defId, KcDb::kForRead);
    if (definition.openStatus() != Kcad::eOk) {
      noDefinition = true;
      return false;
    }
    const XCHAR* name = definition->sourceFileName();
    path = name ? name : u"";
    // The test has to see the name as stored, before besideWebDrawing: a local name joined to the
    // web folder becomes a web address and would be refused here.
    if (!mayOpenStoredName(path)) {
      m_pImp->m_downloaded.Empty();
      return false;
    }
    path = besideWebDrawing(path, definition->database());
  }
  // A local name needs no copy; one left from a time when the definition named a web address is
  // forgotten, so downloadedFile does not report it.
  if (!KvT::IsWebPath(path)) {
    m_pImp->m_downloaded.Empty();
    return fileExists(path);
  }
  // A web address: fetched once into a temporary file the kernel names (never a name made from
  // the address), kept until the definition id is set again.
  if (m_pImp->m_downloaded.IsEmpty() && download && !m_pImp->m_downloadFailed) {
    CString local;
    // Success needs both a true result and a name; either one missing counts as a failed download.
    if (KvT::DownLoad(path, local) && !local.IsEmpty()) {
      // The set remembers the file for the destructor, independently of m_downloaded, which may be
      // emptied long before.
      m_pImp->m_downloadedFiles.insert(std::u16string(local.GetString(), local.GetLength()));
      m_pImp->m_downloaded = local;
      KvDebug& debug = Kv::BugObj();
      debug.OutInfoBegin(u"File:%s,Line:%d", u"KcDbRasterImageImp", 272);
      debug.OutInfoEndNoFormat(local.GetString());
    } else {
      // Without this flag each redraw would start the failed transfer again.
      m_pImp->m_downloadFailed = true;
    }
  }
  const CString source = path;
  // With no copy the address itself stays in path, for the message about the missing file.
  path = m_pImp->m_downloaded.IsEmpty() ? source : m_pImp->m_downloaded;
  // Looks at the copy, not at path, which may still be an address. If the copy was deleted from
  // outside, the result is false and no new download starts, since m_downloaded is still set.
  return fileExists(m_pImp->m_downloaded);
}

// Follows the same steps as resolveFile but never downloads and changes nothing. A web picture
// therefore counts as present only after a draw has fetched it and while that copy still exists.
bool KcDbRasterImage::isHaveImage() const {
  readCheck();
  KcDbObjectPointer<KcDbRasterImageDef> definition(m_pImp->m_defId, KcDb::kForRead);
  if (definition.openStatus() != Kcad::eOk) {
    return true;
  }
  const XCHAR* name = definition->sourceFileName();
  if (!mayOpenStoredName(name ? name : u"")) {
    return false;
  }
  const CString path = besideWebDrawing(name ? name : u"", definition->database());
  if (KvT::IsWebPath(path)) {
    return fileExists(m_pImp->m_downloaded);
  }
  return fileExists(path);
}

// Resolves and loads the picture before anything is drawn, so a missing picture gets no outline
// and no pick lines either. A geometry of another class draws nothing and still reports success.
bool KcDbRasterImage::worldDraw(KcGiWorldDraw* worldDraw) {
  auto* geometry = worldDraw ? dynamic_cast<KcGiWorldGeometryImp*>(&worldDraw->geometry()) : nullptr;
  if (!geometry) {
    return true;
  }
  CString path;
  bool noDefinition = false;
  const bool found = resolveFile(path, noDefinition, true);
  // An image whose definition does not open is passed over without a message, unlike a missing
  // file.
  if (noDefinition) {
    return true;
  }
  Gdiplus::Image* image = nullptr;
  unsigned width = 0, height = 0;
  // Lower case makes the test catch "PLAN.TIF" as well; such a file never reaches the decoder.
  CString tail = path.Right(4);
  tail.MakeLower();
  if (found && tail != u".tif") {
    image = KvLoadRasterImage(path, width, height);
  }
  if (!image) {
    reportMissing(path);
    return true;
  }
  const KcGePoint3d p0 = m_pImp->corner(0), p1 = m_pImp->corner(1), p2 = m_pImp->corner(2), p3 = m_pImp->corner(3);
  std::vector<KcGePoint2d> clip;
  // Fewer than three points enclose no area, so the list then stays empty.
  if ((m_pImp->m_clipType == 1 || m_pImp->m_clipType == 2) && m_pImp->m_vertices.length() > 2) {
    for (int i = 0; i < m_pImp->m_vertices.length(); ++i) {
      clip.push_back(flat(m_pImp->m_vertices[i]));
    }
  }
  const int regen = static_cast<int>(worldDraw->regenType());
  // The picture is already loaded at this point, so this early return has to free it. The lines
  // run P0, P1, P2, P3 and back to P0.
  if (worldDraw->isDoSetpWorldDraw() || regen == kRegenOutlineA || regen == kRegenOutlineB) {
    geometry->line(flat(p0), flat(p1));
    geometry->line(flat(p1), flat(p2));
    geometry->line(flat(p2), flat(p3));
    geometry->line(flat(p3), flat(p0));
    KvFreeRasterImage(image);
    return true;
  }
  // The two diagonals of the parallelogram, as pick lines.
  geometry->SelectLine(p0, p2);
  geometry->SelectLine(p1, p3);
  const bool drawn = geometry->DrawImage(flat(p0), flat(p1), flat(p2), flat(p3), image, clip);
  // A pointer still set after DrawImage means that the picture is ours to free; one taken over
  // comes back as null and must not be freed here.
  if (image) {  // not taken over
    KvFreeRasterImage(image);
  }
  // One twentieth of the v edge and of the u edge. The first line of each pair runs along u and is
  // stepped along v, the second the other way round. On a v edge of 40 the steps are 2, giving
  // lines at 0, 2 and so on up to 38.
  const KcGeVector3d d1 = (p1 - p0) / kPickLines, d2 = (p3 - p0) / kPickLines;
  for (int i = 0; i < kPickLines; ++i) {
    geometry->SelectLine(p0 + d1 * i, p3 + d1 * i);
    geometry->SelectLine(p0 + d2 * i, p1 + d2 * i);
  }
  return drawn;
}

Kcad::ErrorStatus KcDbRasterImage::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  // A web picture not yet drawn has no extents, because isHaveImage is still false for it. An id
  // that is set but does not open passes this test and gets its box.
  if (m_pImp->m_defId.isNull() || !isHaveImage()) {
    return Kcad::eInvalidInput;
  }
  extents.set(m_pImp->corner(0), m_pImp->corner(1));
  extents.addPoint(m_pImp->corner(2));
  extents.addPoint(m_pImp->corner(3));
  return Kcad::eOk;
}

// The position of each corner in this list is the index that moveGripPointsAt receives, so the
// order here and the cases there must change together.
Kcad::ErrorStatus KcDbRasterImage::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  points.append(m_pImp->corner(0));
  points.append(m_pImp->corner(3));
  points.append(m_pImp->corner(2));
  points.append(m_pImp->corner(1));
  return Kcad::eOk;
}

// Only the first index is acted on, even when several grips are given. Grip 0 moves the whole
// image; the others leave the origin where it is and change the edges.
Kcad::ErrorStatus KcDbRasterImage::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  writeCheck(KvWrite::kUndoRedraw);
  if (indices.isEmpty()) {
    return Kcad::eOk;
  }
  KcDbRasterImageImp& d = *m_pImp;
  // R1 turns the image's width edge onto the X axis, R2 turns it back.
  const double a = d.m_u.angleTo(KcGeVector3d::kXAxis, -KcGeVector3d::kZAxis);
  // The angle is measured about -Z, so turning by it about -Z brings u onto X: u = (0,5,0) gives a
  // quarter turn and becomes (5,0,0). The same angle about +Z is the exact inverse.
  const KcGeMatrix3d r1 = KcGeMatrix3d::rotation(a, -KcGeVector3d::kZAxis, KcGePoint3d::kOrigin);
  const KcGeMatrix3d r2 = KcGeMatrix3d::rotation(a, KcGeVector3d::kZAxis, KcGePoint3d::kOrigin);
  // Both turns are about the world origin, not the image's corner, so the corner has to be turned
  // too before distances are taken from it.
  const KcGePoint3d o = r1 * d.m_origin;
  switch (indices[0]) {
    case 0:
      d.m_origin += offset;
      break;
    case 1: {
      // Only the x distance counts, so the edge keeps its direction in plan. With origin (0,0), u
      // = (10,0) and an offset of (5,3), q.x is 15 and u becomes (15,0).
      const KcGePoint3d q = r1 * (d.corner(3) + offset);
      d.m_u = r2 * KcGeVector3d(q.x - o.x, 0.0, d.m_u.z);
      break;
    }
    case 2: {
      // Both lengths are divisors below; an image with a zero edge is left as it is.
      const double lu = d.m_u.length(), lv = d.m_v.length();
      if (KvT::IsZero(lu, KvBase::kDblEpsilon) || KvT::IsZero(lv, KvBase::kDblEpsilon)) {
        break;
      }
      const KcGePoint3d q = r1 * (d.corner(2) + offset);
      const double su = (q.x - o.x) / lu, sv = (q.y - o.y) / lv;
      // The larger ratio scales both edges. With u 10 long, v 5 long at right angles to it and an
      // offset of (5,0), the ratios are 1.5 and 1, so the edges become 15 and 7.5.
      const double s = su > sv ? su : sv;
      d.m_u *= s;
      d.m_v *= s;
      break;
    }
    case 3: {
      // The x part is dropped, so the new v stands square to u in plan, and its length there is
      // the dragged distance in y.
      const KcGePoint3d q = r1 * (d.corner(1) + offset);
      d.m_v = r2 * KcGeVector3d(0.0, q.y - o.y, d.m_v.z);
      break;
    }
    default:
      break;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRasterImage::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  KcDbRasterImageImp& d = *m_pImp;
  // Both corners must be worked out before the origin changes, since corner() adds to the origin.
  // Taking the edges as differences of moved corners cancels any translation: scaling by 2 about
  // zero turns origin (1,1) and u (3,0) into (2,2) and (6,0).
  const KcGePoint3d p3 = matrix * d.corner(3), p1 = matrix * d.corner(1);
  d.m_origin = matrix * d.m_origin;
  d.m_u = p3 - d.m_origin;
  d.m_v = p1 - d.m_origin;
  for (int i = 0; i < d.m_clipBoundary.length(); ++i) {
    // The 2D boundary is treated as lying at z = 0, and the z of the result is dropped.
    const KcGePoint3d p = matrix * KcGePoint3d(d.m_clipBoundary[i].x, d.m_clipBoundary[i].y, 0.0);
    d.m_clipBoundary[i].set(p.x, p.y);
  }
  for (int i = 0; i < d.m_vertices.length(); ++i) {
    d.m_vertices[i] = matrix * d.m_vertices[i];
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRasterImage::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d&, const KcGePoint3d&,
                                                  const KcGeMatrix3d&, KcArray<KcGePoint3d>& points,
                                                  KcArray<int>&) const {
  readCheck();
  // Other snap modes add no points and still return eOk.
  if (mode == KcDb::kOsModeIns) {
    points.append(m_pImp->m_origin);
  }
  return Kcad::eOk;
}

// The record: origin, u, v, the definition, the clip type, the clip boundary and the vertices (each a
// count and its points), display options, brightness, contrast and fade.
Kcad::ErrorStatus KcDbRasterImage::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  const KcDbRasterImageImp& d = *m_pImp;
  // The fields carry no tags, so this order and these widths must match dwgInFields exactly.
  filer->writePoint3d(d.m_origin);
  filer->writeVector3d(d.m_u);
  filer->writeVector3d(d.m_v);
  filer->writeHardPointerId(KcDbHardPointerId(d.m_defId));
  filer->writeInt16(static_cast<std::int16_t>(d.m_clipType));
  // The same capped number is written as the count and used for the loop, so the reader stays in
  // step even when a list is cut short.
  const int n = std::min(d.m_clipBoundary.length(), KvRecordLists::kMaxCount);
  KvRecordLists::writeCount(filer, static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    filer->writePoint2d(d.m_clipBoundary[i]);
  }
  const int m = std::min(d.m_vertices.length(), KvRecordLists::kMaxCount);
  KvRecordLists::writeCount(filer, static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) {
    filer->writePoint3d(d.m_vertices[i]);
  }
  // These settings are narrowed to 16 bits; only values from -32768 to 32767 come back unchanged.
  filer->writeInt16(static_cast<std::int16_t>(d.m_displayOptions));
  filer->writeInt16(static_cast<std::int16_t>(d.m_brightness));
  filer->writeInt16(static_cast<std::int16_t>(d.m_contrast));
  filer->writeInt16(static_cast<std::int16_t>(d.m_fade));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRasterImage::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  KcDbRasterImageImp& d = *m_pImp;
  filer->readPoint3d(&d.m_origin);
  filer->readVector3d(&d.m_u);
  filer->readVector3d(&d.m_v);
  KcDbHardPointerId id;
  filer->readHardPointerId(&id);
  // Unlike setImageDefId, this keeps the copy when the id is unchanged, so reading the same record
  // again does not cause a second download.
  if (d.m_defId != id) {
    d.m_downloaded.Empty();
    d.m_downloadFailed = false;
  }
  d.m_defId = id;
  std::int16_t value = 0;
  filer->readInt16(&value);
  d.m_clipType = value;
  // The object may already hold points; without this the new ones would be added behind them.
  d.m_clipBoundary.setLogicalLength(0);
  {
    KvRecordLists::Progress progress(filer);
    // The stored count alone does not decide the length: the loop also ends as soon as
    // progress.next() gives false. The block gives each list a Progress of its own.
    for (std::int32_t i = 0, n = KvRecordLists::readCount(filer); i < n && progress.next(); ++i) {
      KcGePoint2d p;
      filer->readPoint2d(&p);
      d.m_clipBoundary.append(p);
    }
  }
  d.m_vertices.setLogicalLength(0);
  {
    KvRecordLists::Progress progress(filer);
    for (std::int32_t i = 0, n = KvRecordLists::readCount(filer); i < n && progress.next(); ++i) {
      KcGePoint3d p;
      filer->readPoint3d(&p);
      d.m_vertices.append(p);
    }
  }
  // Cleared before each read, so that a read which stores nothing leaves 0 and not the previous
  // field's value.
  value = 0;
  filer->readInt16(&value);
  d.m_displayOptions = value;
  value = 0;
  filer->readInt16(&value);
  d.m_brightness = value;
  value = 0;
  filer->readInt16(&value);
  d.m_contrast = value;
  value = 0;
  filer->readInt16(&value);
  d.m_fade = value;
  return Kcad::eOk;
}
