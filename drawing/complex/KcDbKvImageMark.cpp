// KcDbKvImageMark: fields, picture data, regeneration into an owner-draw unit, grips, extents,
// transform, explode and the record.
#include "drawing/complex/KcDbKvImageMark.h"

#include "drawing/complex/KvCustomEntityClass_p.h"
#include "drawing/complex/KvImageMarkPicture_p.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvRecordLists_p.h"
#include "drawing/document/KvEntityDisplayDataControl.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/runtime/KcCmPalette.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvViewData.h"
#include "kernel/core/SpaceData.h"

#include "afx/core/afxfile.h"
#include "base/KvConstants.h"
#include "base/KvFileStringData.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kRecordVersion = 4;
constexpr double kMinSize = 0.00001;
//! Regeneration kinds of the blink timer: one step, and painting the blinking entities.
constexpr int kBlinkStep = 7;
constexpr int kBlinkPaint = 9;
constexpr int kHexPieceLength = 256;

//! Empty, or ".jpg", ".bmp", ".png" in any case.
bool isPictureExtension(const CString& path) {
  const int dot = path.ReverseFind(u'.');
  if (dot < 0) {
    return true;
  }
  CString ext = path.Mid(dot + 1);
  ext.MakeLower();
  return ext.IsEmpty() || ext == u"jpg" || ext == u"bmp" || ext == u"png";
}

std::vector<CString> split(const CString& list) {
  std::vector<CString> parts;
  KvT::AnalyzeString(list, u",", parts);
  return parts;
}

//! A picture file, unless it does not exist or is a ".tif" file.
KvImageMarkPicture loadFile(const CString& path) {
  if (path.IsEmpty() || !afx::waccess(path.GetString(), 0)) {
    return nullptr;
  }
  CString tail = path.Right(4);
  tail.MakeLower();
  if (tail == u".tif") {
    return nullptr;
  }
  return KvImageMarkLoadPicture(path);
}

//! The data written to a new temporary file, whose name joins `temporary`.
KvImageMarkPicture loadData(const std::vector<CString>& data, std::vector<CString>& temporary) {
  const CString name = KvT::GetTmpFileNameEx(u"KvImageMark");
  if (!KvFileStringData::VectorStringToFile(data, name.GetString())) {
    KvImageMarkDeleteFiles({name});
    return nullptr;
  }
  temporary.push_back(name);
  return loadFile(name);
}

}  // namespace

class KcDbKvImageMarkImp {
 public:
  CString imageFile;
  CString blinkFiles;
  KcGePoint3d position;
  double width = 0.0;
  double height = 0.0;
  bool cdcDraw = true;
  bool drawFlag = false;
  double scale = 0.0;
  CString text;
  double textHeight = 1.0;
  std::int32_t blinkIndex = 0;
  double angle = 0.0;
  std::vector<CString> imageData;
  std::vector<std::vector<CString>> blinkData;
  std::vector<KvImageMarkPicture> blinkCache;
  std::vector<CString> tempFiles;
  KcGePoint3d textOffset;
  std::int32_t transparency = 100;
  std::int32_t pixelWidth = 1;
  std::int32_t pixelHeight = 1;

  void freeImage() {
    blinkCache.clear();
    KvImageMarkDeleteFiles(tempFiles);
    tempFiles.clear();
  }

  void fillBlinkCache() {
    if (!blinkCache.empty()) {
      return;
    }
    std::vector<CString> sources = split(blinkFiles);
    if (blinkFiles.IsEmpty()) {
      sources.clear();
      for (const std::vector<CString>& data : blinkData) {
        const CString name = KvT::GetTmpFileNameEx(u"KvImageMark");
        if (KvFileStringData::VectorStringToFile(data, name.GetString())) {
          tempFiles.push_back(name);
          sources.push_back(name);
        }
      }
    }
    for (const CString& source : sources) {
      if (KvImageMarkPicture picture = loadFile(source)) {
        blinkCache.push_back(std::move(picture));
      }
    }
  }

  bool fitMode() const { return scale < 0.001; }

  //! The displayed width: in fit mode the height times the picture's aspect, else the stored width.
  //! The pixel size is known once a picture was drawn or copied with it (1 by 1 stands for unknown).
  double displayedWidth() const {
    const bool known = pixelHeight > 0 && pixelWidth > 0 && !(pixelWidth == 1 && pixelHeight == 1);
    if (fitMode() && known && height > 0.0) {
      return height * pixelWidth / pixelHeight;
    }
    return width;
  }

  KcGePoint3d turned(double dx, double dy) const {
    const double c = std::cos(angle), s = std::sin(angle);
    return KcGePoint3d(position.x + dx * c - dy * s, position.y + dx * s + dy * c, position.z);
  }
};

KcDbKvImageMarkGridPointData::~KcDbKvImageMarkGridPointData() = default;

bool KcDbKvImageMarkGridPointData::DragWhenXorDraw() const { return false; }

KV_DEFINE_CUSTOM_ENTITY_MEMBERS(KcDbKvImageMark, KcDbEntity, u"KvImageMark", u"Kv Image Mark Entity")

KcDbKvImageMark::KcDbKvImageMark() : m_pImp(new KcDbKvImageMarkImp) {}

KcDbKvImageMark::~KcDbKvImageMark() {
  m_pImp->blinkData.clear();
  m_pImp->freeImage();
  delete m_pImp;
}

#define KV_MARK_FIELD(GETTER, SETTER, TYPE, ARG, FIELD) \
  TYPE KcDbKvImageMark::GETTER() const {                \
    readCheck();                                        \
    return m_pImp->FIELD;                               \
  }                                                     \
  void KcDbKvImageMark::SETTER(ARG value) {             \
    writeCheck(KvWrite::kUndoRedraw);                   \
    m_pImp->FIELD = value;                              \
  }

KV_MARK_FIELD(position, setPosition, KcGePoint3d, const KcGePoint3d&, position)
KV_MARK_FIELD(imagFile, setImageFile, CString, const CString&, imageFile)
KV_MARK_FIELD(isCDCDraw, setCDCDraw, bool, bool, cdcDraw)
KV_MARK_FIELD(isDrawFlag, setDrawFlag, bool, bool, drawFlag)
KV_MARK_FIELD(scale, setScale, double, double, scale)
KV_MARK_FIELD(text, setText, CString, const CString&, text)
KV_MARK_FIELD(textHeight, setTextHeight, double, double, textHeight)
KV_MARK_FIELD(angel, setAngel, double, double, angle)
KV_MARK_FIELD(textOffsetPosition, setTextOffsetPosition, KcGePoint3d, const KcGePoint3d&, textOffset)

#undef KV_MARK_FIELD

CString KcDbKvImageMark::twinkeImageFile() const {
  readCheck();
  return m_pImp->blinkFiles;
}

void KcDbKvImageMark::setTwinkeImageFile(const CString& paths) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->freeImage();
  m_pImp->blinkFiles = paths;
}

double KcDbKvImageMark::wdith() const {
  readCheck();
  return m_pImp->width;
}

void KcDbKvImageMark::setWidth(double width) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->width = std::max(width, kMinSize);
}

double KcDbKvImageMark::height() const {
  readCheck();
  return m_pImp->height;
}

void KcDbKvImageMark::setHeight(double height) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->height = std::max(height, kMinSize);
}

int KcDbKvImageMark::Transparent() const {
  readCheck();
  return m_pImp->transparency;
}

void KcDbKvImageMark::setTransparent(int percent) {
  // An attribute change: the units already in the display stay and take the new opacity, so the
  // change shows without a regeneration.
  writeCheck(KvWrite::kUndoRefresh);
  m_pImp->transparency = percent;
  auto* control = dynamic_cast<KvEntityDisplayDataControl*>(GetImp()->GetDisplayDataControl());
  SpaceData::stuGraphUnit* head = control ? control->graphUnits() : nullptr;
  for (SpaceData::stuGraphUnit* unit = head; unit && unit->m_nOldId == head->m_nOldId; unit = unit->m_pNext) {
    if (unit->Kind() != SpaceData::kOwnerDrawUnit) {
      continue;
    }
    auto* ownerDraw = static_cast<SpaceData::stuOwnerDrawUnit*>(unit);
    if (ownerDraw->m_draw == KvImageMarkDraw && ownerDraw->m_pUser) {
      static_cast<KvImageMarkRender*>(ownerDraw->m_pUser)->transparency = percent;
    }
  }
}

int KcDbKvImageMark::getTwinke() const { return m_pImp->blinkIndex; }

// --- Picture data.

bool KcDbKvImageMark::ReadImageData(const CString& path) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->imageData.clear();
  if (!isPictureExtension(path) ||
      !KvFileStringData::FileToVectorString(path.GetString(), kHexPieceLength, m_pImp->imageData)) {
    m_pImp->imageData.clear();
    return false;
  }
  return true;
}

bool KcDbKvImageMark::ReadTwinkeImageData(const CString& paths) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->freeImage();
  m_pImp->blinkData.clear();
  for (const CString& path : split(paths)) {
    std::vector<CString> data;
    if (isPictureExtension(path) && KvFileStringData::FileToVectorString(path.GetString(), kHexPieceLength, data)) {
      m_pImp->blinkData.push_back(std::move(data));
    }
  }
  return !m_pImp->blinkData.empty();
}

void KcDbKvImageMark::SetImageData(const std::vector<CString>& data) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->imageData = data;
}

const std::vector<CString>& KcDbKvImageMark::GetImageData() const {
  readCheck();
  return m_pImp->imageData;
}

void KcDbKvImageMark::ClearImageData() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->imageData.clear();
}

bool KcDbKvImageMark::ClearTwinkeImageData() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->blinkData.clear();
  return true;
}

void KcDbKvImageMark::FreeImage() {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->freeImage();
}

void KcDbKvImageMark::setTwinkeImageToImage(int index) {
  writeCheck(KvWrite::kUndoRedraw);
  KcDbKvImageMarkImp& m = *m_pImp;
  if (index < 0) {
    index = m.blinkIndex;
  }
  if (!m.blinkData.empty()) {
    if (index >= static_cast<int>(m.blinkData.size())) {
      index = 0;
    }
    m.imageData = m.blinkData[static_cast<std::size_t>(index)];
    return;
  }
  const std::vector<CString> names = split(m.blinkFiles);
  if (!names.empty()) {
    if (index >= static_cast<int>(names.size())) {
      index = 0;
    }
    m.imageFile = names[static_cast<std::size_t>(index)];
  }
}

// --- Regeneration.

bool KcDbKvImageMark::worldDraw(KcGiWorldDraw* worldDraw) {
  KcGiWorldGeometry& geometry = worldDraw->geometry();
  if (!KcGiWorldGeometryImp::cast(&geometry)) {
    return true;
  }
  KcDbKvImageMarkImp& m = *m_pImp;
  m.pixelWidth = m.pixelHeight = 1;
  const int kind = static_cast<int>(worldDraw->regenType());
  const bool blinking = kind == kBlinkStep || kind == kBlinkPaint;

  std::unique_ptr<KvImageMarkRender> record;
  std::vector<CString> made;
  if (blinking) {
    m.fillBlinkCache();
    if (!m.blinkCache.empty()) {
      record = std::make_unique<KvImageMarkRender>();
      record->blink = m.blinkCache;
    }
  } else {
    KvImageMarkPicture picture = !m.imageData.empty() ? loadData(m.imageData, made) : loadFile(m.imageFile);
    if (picture) {
      record = std::make_unique<KvImageMarkRender>();
      record->picture = std::move(picture);
      record->tempFiles = made;
    }
  }

  if (!record) {
    KvImageMarkDeleteFiles(made);
    CString shown = !m.text.IsEmpty() ? m.text : !m.imageFile.IsEmpty() ? m.imageFile : CString();
    if (shown.IsEmpty() && !blinking) {
      shown = u"EmptyFileName";
    }
    if (!shown.IsEmpty()) {
      const KcGePoint3d at(m.position.x + m.textOffset.x, m.position.y + m.textOffset.y, m.position.z);
      geometry.text(at, KcGeVector3d::kZAxis, 0.0, m.height < 0.01 ? 2.0 : m.height, 1.0, 0.0, shown.GetString(), 1, 2);
    }
    return true;
  }

  const KvImageMarkPicture& first = record->picture ? record->picture : record->blink.front();
  KvImageMarkPictureSize(first, m.pixelWidth, m.pixelHeight);
  const double pw = m.pixelWidth ? m.pixelWidth : 1, ph = m.pixelHeight ? m.pixelHeight : 1;
  double w = m.width;
  const double h = m.height;
  if (m.fitMode() && std::fabs(m.width) > 0.0001 && std::fabs(m.height) > 0.0001) {
    w = h * pw / ph;
    // A selection grid over the picture, turned with it.
    for (int i = 0; i <= 15; ++i) {
      const double x = -w / 2 + w * i / 15.0, y = -h / 2 + h * i / 15.0;
      geometry.SelectLine(m.turned(x, -h / 2), m.turned(x, h / 2));
      geometry.SelectLine(m.turned(-w / 2, y), m.turned(w / 2, y));
    }
  }
  if (kind == kBlinkStep && !record->blink.empty()) {
    m.blinkIndex = m.blinkIndex + 1 >= static_cast<int>(record->blink.size()) ? 0 : m.blinkIndex + 1;
  }
  record->blinkIndex = m.blinkIndex;
  record->text = m.text;
  record->textHeight = m.textHeight;
  record->angle = m.angle;
  record->height = h;
  record->width = w;
  record->scale = m.scale;
  record->textOffset[0] = m.textOffset.x;
  record->textOffset[1] = m.textOffset.y;
  record->textOffset[2] = m.textOffset.z;
  record->transparency = m.transparency;
  const std::uint16_t index = worldDraw->subEntityTraits().color();
  const std::uint32_t rgb = KcCmPalette::entry(index > 255 ? 0 : index) & 0xFFFFFF;
  record->colour = rgb == 0 ? 0xFFFFFF : rgb;
  geometry.OwnerDraw(KcGePoint2d(m.position.x - w / 2, m.position.y - h / 2),
                     KcGePoint2d(m.position.x + w / 2, m.position.y + h / 2), record.release(), KvImageMarkDraw,
                     KvImageMarkRelease, m.cdcDraw, m.drawFlag);
  return true;
}

void KcDbKvImageMark::erased(const KcDbObject* object, bool erasing) {
  KcDbEntity::erased(object, erasing);
  m_pImp->freeImage();
}

// --- Geometry.

namespace {

//! Drawing units per device pixel in the active document's view; 0 without one.
double unitsPerPixel() {
  KvDocBase* doc = Kv::ActiveDoc();
  KvDisplay* display = doc ? doc->DisplayHandle() : nullptr;
  const KvViewData* view = display ? KvDisplay::GetViewData(display) : nullptr;
  return view && view->GetVscale() > 0.0 ? 1.0 / view->GetVscale() : 0.0;
}

}  // namespace

void KcDbKvImageMark::displayedCorners(KcGePoint3d corners[4]) const {
  readCheck();
  double w = m_pImp->displayedWidth() / 2, h = m_pImp->height / 2;
  // A mark painted at a scale of its pixel size covers what that size spans in the active view.
  const double u = m_pImp->scale > 0.0 ? unitsPerPixel() : 0.0;
  if (u > 0.0) {
    w = m_pImp->pixelWidth * m_pImp->scale * u / 2;
    h = m_pImp->pixelHeight * m_pImp->scale * u / 2;
  }
  corners[0] = m_pImp->turned(-w, -h);
  corners[1] = m_pImp->turned(w, -h);
  corners[2] = m_pImp->turned(w, h);
  corners[3] = m_pImp->turned(-w, h);
}

Kcad::ErrorStatus KcDbKvImageMark::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  KcGePoint3d c[4];
  displayedCorners(c);
  points.append(c[0]);
  points.append(c[2]);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbKvImageMark::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  writeCheck(KvWrite::kUndoRedraw);
  if (indices.length() == 0) {
    return Kcad::eOk;
  }
  KcDbKvImageMarkImp& m = *m_pImp;
  if (indices[0] == 0) {
    m.position += offset;
  } else if (indices[0] == 1) {
    KcGePoint3d c[4];
    displayedCorners(c);
    const KcGeVector3d from = c[2] - m.position, to = c[2] + offset - m.position;
    m.angle += std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
  }
  return Kcad::eOk;
}

KcDbGridPointData* KcDbKvImageMark::getGripPointData(int index) const {
  readCheck();
  return new KcDbKvImageMarkGridPointData(index);
}

Kcad::ErrorStatus KcDbKvImageMark::getGeomExtents(KcDbExtents& extents) const {
  KcGePoint3d c[4];
  displayedCorners(c);
  extents = KcDbExtents();
  for (const KcGePoint3d& p : c) {
    extents.addPoint(p);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbKvImageMark::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  KcDbKvImageMarkImp& m = *m_pImp;
  m.position.transformBy(matrix);
  const double factor = matrix.scale();
  m.width *= factor;
  m.height *= factor;
  m.scale *= factor;
  m.textHeight *= factor;
  const KcGeVector3d x = matrix * KcGeVector3d(std::cos(m.angle), std::sin(m.angle), 0.0);
  m.angle = std::atan2(x.y, x.x);
  if (m.angle < 0) {
    m.angle += KvConst::kTwoPi;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbKvImageMark::explode(KcArray<void*>& entities) const {
  KcGePoint3d c[4];
  displayedCorners(c);
  for (KcGePoint3d& p : c) {
    p.z = 0.0;
  }
  // Left edge upward, top edge rightward, right edge downward, bottom edge leftward.
  const int order[4][2] = {{0, 3}, {3, 2}, {2, 1}, {1, 0}};
  for (const auto& edge : order) {
    auto* line = new KcDbLine(c[edge[0]], c[edge[1]]);
    line->setColorIndex(7);
    entities.append(line);
  }
  return Kcad::eOk;
}

// --- Record.

Kcad::ErrorStatus KcDbKvImageMark::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  if (filer->filerType() != KcDb::kCustomEntityFiler) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  const KcDbKvImageMarkImp& m = *m_pImp;
  filer->writeInt(kRecordVersion);
  filer->writeString(m.imageFile.GetString());
  filer->writePoint3d(m.position);
  filer->writeDouble(m.width);
  filer->writeDouble(m.height);
  filer->writeBoolean(m.cdcDraw);
  filer->writeBoolean(m.drawFlag);
  filer->writeDouble(m.scale);
  filer->writeString(m.blinkFiles.GetString());
  filer->writeString(m.text.GetString());
  filer->writeDouble(m.textHeight);
  filer->writeDouble(m.angle);
  // Counts past 32,766 (pictures over 4 MB) take the escape form instead of being cut to 16 bits.
  auto writePieces = [filer](const std::vector<CString>& pieces) {
    const std::size_t n = KvRecordLists::writtenCount(pieces.size());
    KvRecordLists::writeCount(filer, n);
    for (std::size_t i = 0; i < n; ++i) {
      filer->writeString(pieces[i].GetString());
    }
  };
  writePieces(m.imageData);
  const std::size_t blinks = KvRecordLists::writtenCount(m.blinkData.size());
  KvRecordLists::writeCount(filer, blinks);
  for (std::size_t i = 0; i < blinks; ++i) {
    writePieces(m.blinkData[i]);
  }
  filer->writePoint3d(m.textOffset);
  filer->writeInt(m.transparency);
  const KcDb::FilerType type = filer->filerType();
  if (type == KcDb::kCopyFiler || type == KcDb::kDeepCloneFiler || type == KcDb::kControlCloneFiler) {
    filer->writeInt(m.pixelWidth);
    filer->writeInt(m.pixelHeight);
  }
  return Kcad::eOk;
}

namespace {

void readPieces(KcDbDwgFiler* filer, std::vector<CString>& pieces) {
  KvRecordLists::Progress progress(filer);
  for (std::int32_t i = 0, n = KvRecordLists::readCount(filer); i < n && progress.next(); ++i) {
    const XCHAR* piece = nullptr;
    filer->readString(piece);
    pieces.emplace_back(piece ? piece : u"");
  }
}

}  // namespace

Kcad::ErrorStatus KcDbKvImageMark::dwgInFields(KcDbDwgFiler* filer) {
  writeCheck(KvWrite::kUndoRedraw);
  if (filer->filerType() != KcDb::kCustomEntityFiler) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  KcDbKvImageMarkImp& m = *m_pImp;
  auto readText = [filer](CString& field) {
    const XCHAR* text = nullptr;
    filer->readString(text);
    if (text) {
      field = text;
    }
  };
  int version = 0;
  filer->readInt(&version);
  readText(m.imageFile);
  filer->readPoint3d(&m.position);
  filer->readDouble(&m.width);
  filer->readDouble(&m.height);
  m.cdcDraw = m.drawFlag = false;
  filer->readBoolean(&m.cdcDraw);
  filer->readBoolean(&m.drawFlag);
  filer->readDouble(&m.scale);
  readText(m.blinkFiles);
  readText(m.text);
  filer->readDouble(&m.textHeight);
  m.imageData.clear();
  m.blinkData.clear();
  m.freeImage();
  if (version >= 2) {
    filer->readDouble(&m.angle);
    readPieces(filer, m.imageData);
    KvRecordLists::Progress progress(filer);
    for (std::int32_t i = 0, n = KvRecordLists::readCount(filer); i < n && progress.next(); ++i) {
      m.blinkData.emplace_back();
      readPieces(filer, m.blinkData.back());
    }
  }
  if (version >= 3) {
    filer->readPoint3d(&m.textOffset);
  }
  if (version >= 4) {
    int transparency = m.transparency;
    filer->readInt(&transparency);
    m.transparency = transparency;
  }
  const KcDb::FilerType type = filer->filerType();
  if (type == KcDb::kCopyFiler || type == KcDb::kDeepCloneFiler || type == KcDb::kControlCloneFiler) {
    int w = m.pixelWidth, h = m.pixelHeight;
    filer->readInt(&w);
    filer->readInt(&h);
    m.pixelWidth = w;
    m.pixelHeight = h;
  }
  return Kcad::eOk;
}
