// KcDbDimensionImp: the data every dimension shares and the work behind KcDbDimension: the
// dimension's overrides of dimension variables kept in its extended data (application "ACAD",
// group "DSTYLE"), the effective value of every variable, the regeneration of the anonymous block
// through the block builder, its drawing, and the filing of the common record. Private to the
// dimension classes (and their tests).
#pragma once

#include "drawing/dimensions/KcDbDimension.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeScale3d.h"

#include "base/UseMemPoolBaseObject.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <memory>
#include <vector>

class KcDbBlockReference;
class KcDbDwgFiler;
class KcDbExtents;
class KcGiWorldDraw;

class KcDbDimensionImp : public UseMemPoolBaseObject {
 public:
  //! The arrowhead variables that keep a block name pending while the block does not exist.
  enum ArrowBlock : int { kDimblk = 0, kDimblk1 = 1, kDimblk2 = 2, kDimldrblk = 3 };

  explicit KcDbDimensionImp(KcDbDimension* owner);
  //! Deletes the private database with the block it holds.
  ~KcDbDimensionImp() override;
  KcDbDimensionImp(const KcDbDimensionImp&) = delete;
  KcDbDimensionImp& operator=(const KcDbDimensionImp&) = delete;

  // --- Effective values by DXF group code: the override, else the style's value, else zero.
  std::int32_t GetDimVarInt(int code) const;
  double GetDimVarDouble(int code) const;
  CString GetDimVarString(int code) const;
  KcDbObjectId GetDimVarObjectId(int code) const;
  // --- Overrides by DXF group code (no check of their own: the public setters run it).
  void SetDimVarInt(int code, std::int32_t value);
  void SetDimVarDouble(int code, double value);
  //! 342, 343 and 344 follow the arrowhead-name rules.
  void SetDimVarString(int code, const XCHAR* value);
  void SetDimVarObjectId(int code, const KcDbObjectId& value);

  //! One pair of the override group as stored: the variable's group code and its value item,
  //! read by kind (an integer item gives its low 16 bits, sign-extended).
  struct OverridePair {
    int code = 0;
    bool isInt = false;
    bool isReal = false;
    bool isText = false;
    std::int32_t intValue = 0;
    double realValue = 0.0;
    CString text;
  };
  //! The pairs of the "DSTYLE" group of the "ACAD" extended data, in stored order; false when the
  //! dimension has no such group.
  bool overridePairs(std::vector<OverridePair>& pairs) const;

  //! The block of that name in the dimension's database becomes the override of the arrowhead
  //! variable; without one the name stays pending. Always 0.
  Kcad::ErrorStatus resolveArrowBlock(ArrowBlock which, const XCHAR* name);
  const CString& pendingName(ArrowBlock which) const { return m_pending[which]; }

  // --- The generated block.
  //! Empties the block (or creates it) and has the builder fill it. 0, or 291 without a style
  //! (outside a drag) or when the block record or the block table does not open for write.
  Kcad::ErrorStatus regenerate(KcDbDatabase* database, int builderMode, bool force);
  //! Regenerates when marked, then draws the block; true when there is no block.
  bool draw(KcGiWorldDraw* worldDraw, KcDbDatabase* database);
  //! Block coordinates to world coordinates: rotated, scaled, moved, then carried off the plane
  //! of the entity normal.
  KcGeMatrix3d blockTransform() const;
  //! The common part of the dimension's transform: the block placement and text follow the matrix.
  Kcad::ErrorStatus transform(const KcGeMatrix3d& matrix);
  //! The block placement follows a block reference transformed by the matrix.
  Kcad::ErrorStatus transformAsReference(const KcGeMatrix3d& matrix);
  Kcad::ErrorStatus extents(KcDbExtents& extents) const;
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const;
  //! A reference in no database showing the block at the block placement (caller deletes it).
  KcDbBlockReference* makeReference() const;

  // --- The common record.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer);
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const;

  //! The database of the owner's id, or null.
  KcDbDatabase* ownerDatabase() const;

  // The common data, in record order.
  KcGePoint3d m_textPosition;
  bool m_bUseDefaultTextPosition = true;
  double m_elevation = 0.0;
  CString m_text;
  double m_textRotation = 0.0;
  KcDbObjectId m_style;
  std::int32_t m_attachment = 8;
  std::int32_t m_lineSpacingStyle = 1;
  double m_lineSpacingFactor = 1.0;
  double m_horizontalRotation = 0.0;
  KcDbObjectId m_blockId;
  KcGePoint3d m_blockPosition;
  double m_blockRotation = 0.0;
  KcGeScale3d m_blockScale{1.0, 1.0, 1.0};
  // In memory only.
  bool m_bSetUp = true;
  std::unique_ptr<KcDbDatabase> m_privateDb;
  KcDbDimension* m_pOwner;
  bool m_bAutoUpdate = true;
  CString m_pending[4];
  double m_extents[4] = {0.0, 0.0, 0.0, 0.0};
  //! The texts dimpost and dimapost hand out.
  mutable CString m_postText;
  mutable CString m_apostText;

 private:
  //! Steps 1 to 7 of a regeneration; 291 ends it without a build.
  Kcad::ErrorStatus rebuild(KcDbDatabase* database, int builderMode, bool force);
  //! Empties the block record, or creates it in `database`; 291 when it does not open.
  Kcad::ErrorStatus prepareBlock(KcDbDatabase* database);
};
