// KcDbKvQrCode: the text and its symbol, drawing, explode, grips, extents, transform and record.
#include "drawing/complex/KcDbKvQrCode.h"

#include "drawing/complex/KvCustomEntityClass_p.h"
#include "drawing/complex/KvQREncode.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KvRecordLists_p.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/graphics/KcGiWorldDraw.h"

#include "afx/core/afxcodepage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

//! Written by this version; records of version 1 were written in the same layout.
constexpr int kRecordVersion = 2;

// A QR symbol has 17 + 4 × v modules a side for versions v from 1 to 40, so 21 and 25 pass while
// 22 does not. dwgInFields relies on this test to keep a size taken from a record within the
// module array.
bool isValidSymbolSize(int n) { return n >= 21 && n <= kQRMaxModules && (n - 17) % 4 == 0; }

}  // namespace

// The symbol is kept in local units of one module, apart from its placement, so moving, turning or
// scaling the mark leaves the matrix alone.
class KcDbKvQrCodeImp {
 public:
  // Zero means no symbol. The module array may then still hold an earlier symbol, so the size has
  // to be tested before modules are used.
  int symbolSize = 0;
  // Stored column by column with a fixed stride of kQRMaxModules, whatever the symbol's size.
  std::uint8_t modules[kQRMaxModules * kQRMaxModules] = {};
  CString text;
  KcGePoint3d center;
  double scale = 10.0;
  double rotation = 0.0;

  bool dark(int c, int r) const { return modules[c * kQRMaxModules + r] != 0; }

  // Applied from right to left: scale, then rotate about the local origin, then move to the
  // centre. Another order would also turn or scale the centre's own offset.
  KcGeMatrix3d matrix() const {
    return KcGeMatrix3d::translation(center - KcGePoint3d::kOrigin) *
           KcGeMatrix3d::rotation(rotation, KcGeVector3d::kZAxis) * KcGeMatrix3d::scaling(scale);
  }

  //! Local corners of the background square, in the order (x0,y0), (x0,y1), (x1,y0), (x1,y1).
  void backgroundCorners(KcGePoint3d out[4]) const {
    // Symbol sizes are odd, so m is 1 and the local origin is the top-left corner of the middle
    // module. With 21 modules e is 10: modules span x -10 to 11 and y -11 to 10, and the
    // two-module margin widens that to x -12 to 13 and y -13 to 12.
    const int e = symbolSize / 2, m = symbolSize % 2;
    const double x0 = -e - 2, x1 = e + 2 + m, y0 = -e - 2 - m, y1 = e + 2;
    out[0].set(x0, y0, 0);
    out[1].set(x0, y1, 0);
    out[2].set(x1, y0, 0);
    out[3].set(x1, y1, 0);
  }

  void moduleCorners(int c, int r, KcGePoint3d out[4]) const {
    // Rows count downwards while y grows upwards, hence the subtraction of r. With 21 modules,
    // module (0, 0) covers x -10 to -9 and y 9 to 10.
    const int e = symbolSize / 2;
    const double x0 = c - e, x1 = c - e + 1, y0 = e - 1 - r, y1 = e - r;
    out[0].set(x0, y0, 0);
    out[1].set(x0, y1, 0);
    out[2].set(x1, y0, 0);
    out[3].set(x1, y1, 0);
  }
};

KV_DEFINE_CUSTOM_ENTITY_MEMBERS(KcDbKvQrCode, KcDbEntity, u"KvQrCode", u"Kv KvQrCode Entity")

KcDbKvQrCode::KcDbKvQrCode() : m_imp(std::make_unique<KcDbKvQrCodeImp>()) {}

KcDbKvQrCode::~KcDbKvQrCode() = default;

CString KcDbKvQrCode::text() const {
  readCheck();
  return m_imp->text;
}

bool KcDbKvQrCode::setText(const CString& text) {
  writeCheck(KvWrite::kUndoRedraw);
  // The stored text is not encoded again; the answer comes from the symbol already held.
  if (text == m_imp->text) {
    return m_imp->symbolSize != 0;
  }
  m_imp->text = text;
  if (text.IsEmpty()) {
    m_imp->symbolSize = 0;
    return false;
  }
  // Straight to UTF-8: the same bytes as going through the ANSI code page for every character that
  // page holds, and no "?" for the characters it lacks.
  const CStringA utf8 = afx::ToMulti(text, CP_UTF8);
  // The encoder works in its own state, so the held modules are replaced only after it has
  // succeeded.
  auto state = std::make_unique<KvQREncodeState>();
  if (utf8.GetLength() == 0 ||
      !QREncodeImp(utf8.GetLength(), reinterpret_cast<const unsigned char*>(utf8.GetString()), state.get())) {
    // Clearing the failed text keeps text and symbol in step, and a second call with the same text
    // tries the encoder again instead of leaving early.
    m_imp->text.Empty();
    m_imp->symbolSize = 0;
    return false;
  }
  m_imp->symbolSize = state->moduleCount;
  // Copies the whole array in one go, which requires the encoder's matrix to have the same element
  // size, stride and column-first order as modules.
  std::memcpy(m_imp->modules, state->matrix, sizeof m_imp->modules);
  return true;
}

KcGePoint3d KcDbKvQrCode::center() const {
  readCheck();
  return m_imp->center;
}

void KcDbKvQrCode::setCenter(const KcGePoint3d& center) {
  writeCheck(KvWrite::kUndoRedraw);
  m_imp->center = center;
}

double KcDbKvQrCode::scale() const {
  readCheck();
  return m_imp->scale;
}

void KcDbKvQrCode::setScale(double scale) {
  writeCheck(KvWrite::kUndoRedraw);
  m_imp->scale = scale;
}

double KcDbKvQrCode::rotation() const {
  readCheck();
  return m_imp->rotation;
}

void KcDbKvQrCode::setRotation(double rotation) {
  writeCheck(KvWrite::kUndoRedraw);
  m_imp->rotation = rotation;
}

int KcDbKvQrCode::symbolSize() const {
  readCheck();
  return m_imp->symbolSize;
}

bool KcDbKvQrCode::isDark(int column, int row) const {
  readCheck();
  const int n = m_imp->symbolSize;
  // Without a symbol n is 0, so the range test fails for every position and the modules are not
  // touched.
  return column >= 0 && row >= 0 && column < n && row < n && m_imp->dark(column, row);
}

KcGeMatrix3d KcDbKvQrCode::localToDrawing() const {
  readCheck();
  return m_imp->matrix();
}

bool KcDbKvQrCode::worldDraw(KcGiWorldDraw* worldDraw) {
  const KcDbKvQrCodeImp& q = *m_imp;
  KcGiWorldGeometry& geometry = worldDraw->geometry();
  if (q.symbolSize == 0) {
    geometry.point(q.center);
    return true;
  }
  const KcGeMatrix3d m = q.matrix();
  KcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  const std::int32_t order = getDrawOrder();
  // Transforms the corners in place, so the array has to be filled with local corners again before
  // each call.
  auto fill = [&geometry, &m](KcGePoint3d c[4]) {
    for (int i = 0; i < 4; ++i) {
      c[i].transformBy(m);
    }
    // The corners are kept in the solid's order; the primitive takes them around the square.
    geometry.Solid(c[0], c[1], c[3], c[2]);
  };
  const KcCmColor saved = traits.trueColor();
  KcCmColor light, darkColour;
  light.setRGB(254, 254, 254);
  darkColour.setRGB(1, 1, 1);
  traits.setTrueColor(light);
  // One step below the modules, so the light square cannot cover them.
  traits.setDrawOrder(order - 1);
  KcGePoint3d corners[4];
  q.backgroundCorners(corners);
  fill(corners);
  traits.setTrueColor(saved);
  traits.setTrueColor(darkColour);
  traits.setDrawOrder(order);
  for (int c = 0; c < q.symbolSize; ++c) {
    for (int r = 0; r < q.symbolSize; ++r) {
      if (q.dark(c, r)) {
        q.moduleCorners(c, r, corners);
        fill(corners);
      }
    }
  }
  return true;
}

Kcad::ErrorStatus KcDbKvQrCode::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  // The object and entity parts go with every filer but the custom-entity one, so layer, colour and
  // the other common properties survive saving, copying and undo.
  if (filer->filerType() != KcDb::kCustomEntityFiler) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  const KcDbKvQrCodeImp& q = *m_imp;
  // From here the order of items is a contract with dwgInFields: version, text, centre, scale,
  // rotation, size, then size × size module items column by column. A symbol of 21 modules gives
  // 441 of them.
  filer->writeInt(kRecordVersion);
  filer->writeString(q.text.GetString());
  filer->writePoint3d(q.center);
  filer->writeDouble(q.scale);
  filer->writeDouble(q.rotation);
  filer->writeInt(q.symbolSize);
  for (int c = 0; c < q.symbolSize; ++c) {
    for (int r = 0; r < q.symbolSize; ++r) {
      filer->writeInt(q.dark(c, r) ? 1 : 0);
    }
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbKvQrCode::dwgInFields(KcDbDwgFiler* filer) {
  writeCheck(KvWrite::kUndoRedraw);
  if (filer->filerType() != KcDb::kCustomEntityFiler) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  KcDbKvQrCodeImp& q = *m_imp;
  int version = 0;
  // Both versions share one layout, so the number selects nothing; reading it moves the filer on
  // to the text.
  filer->readInt(&version);
  const XCHAR* text = nullptr;
  filer->readString(text);
  if (text) {
    q.text = text;
  }
  filer->readPoint3d(&q.center);
  filer->readDouble(&q.scale);
  filer->readDouble(&q.rotation);
  int n = 0;
  filer->readInt(&n);
  // A size no symbol has reads as no symbol, and its module items are not taken.
  q.symbolSize = isValidSymbolSize(n) ? n : 0;
  // The matrix is taken from the record and not encoded anew from the text. Clearing it first
  // leaves no dark modules of a former symbol beyond the new size.
  std::memset(q.modules, 0, sizeof q.modules);
  KvRecordLists::Progress progress(filer);
  for (int c = 0; c < q.symbolSize; ++c) {
    for (int r = 0; r < q.symbolSize; ++r) {
      int value = 0;
      // Once this gives false, the remaining modules are stored as light without reading the
      // filer.
      if (progress.next()) {
        filer->readInt(&value);
      }
      q.modules[c * kQRMaxModules + r] = value ? 1 : 0;
    }
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbKvQrCode::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  points.append(m_imp->center);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbKvQrCode::moveGripPointsAt(const KcArray<int>&, const KcGeVector3d& offset) {
  writeCheck(KvWrite::kUndoRedraw);
  // There is a single grip, the centre, so the indices need no look.
  m_imp->center += offset;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbKvQrCode::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  const KcDbKvQrCodeImp& q = *m_imp;
  if (q.symbolSize == 0) {
    extents.set(q.center, q.center);
    return Kcad::eOk;
  }
  KcGePoint3d corners[4];
  q.backgroundCorners(corners);
  const KcGeMatrix3d m = q.matrix();
  // Starts from an empty box and grows it by the turned corners. A symbol of 21 modules at the
  // origin, unrotated and at scale 10, gives x -120 to 130 and y -130 to 120.
  extents = KcDbExtents();
  for (KcGePoint3d& c : corners) {
    c.transformBy(m);
    extents.addPoint(c);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbKvQrCode::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  KcDbKvQrCodeImp& q = *m_imp;
  q.center.transformBy(matrix);
  // The mark holds one angle and one scale, so both are read from the image of a segment 10 long
  // on the X axis; the difference of the points cancels any translation. A quarter turn with
  // doubling maps it to (0, 20), which adds π/2 to the rotation and doubles the scale.
  const KcGePoint3d p0 = matrix * KcGePoint3d(0, 0, 0);
  const KcGePoint3d p1 = matrix * KcGePoint3d(10, 0, 0);
  const KcGeVector3d d = p1 - p0;
  q.rotation += std::atan2(d.y, d.x);
  q.scale *= d.length() / 10.0;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbKvQrCode::explode(KcArray<void*>& entities) const {
  readCheck();
  const KcDbKvQrCodeImp& q = *m_imp;
  if (q.symbolSize == 0) {
    entities.append(new KcDbPoint(q.center));
    return Kcad::eOk;
  }
  const KcGeMatrix3d m = q.matrix();
  auto solid = [&m](KcGePoint3d c[4]) {
    for (int i = 0; i < 4; ++i) {
      c[i].transformBy(m);
    }
    // The solid entity takes the corners in their stored crosswise order, unlike the primitive in
    // worldDraw, which has the last two exchanged.
    return new KcDbSolid(c[0], c[1], c[2], c[3]);
  };
  KcGePoint3d corners[4];
  q.backgroundCorners(corners);
  KcDbSolid* background = solid(corners);
  background->setColorIndex(7);
  // Lower than the 2 given to the modules, which keeps them on top of the background.
  background->setDrawOrder(1);
  entities.append(background);
  KcCmColor darkColour;
  darkColour.setRGB(1, 1, 1);
  for (int c = 0; c < q.symbolSize; ++c) {
    for (int r = 0; r < q.symbolSize; ++r) {
      if (q.dark(c, r)) {
        q.moduleCorners(c, r, corners);
        KcDbSolid* module = solid(corners);
        module->setColor(darkColour);
        module->setDrawOrder(2);
        entities.append(module);
      }
    }
  }
  return Kcad::eOk;
}
