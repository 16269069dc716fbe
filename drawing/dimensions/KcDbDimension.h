// KcDbDimension: the entity under the nine dimension kinds. It holds what every dimension shares: the
// text (position, content, rotation, attachment, line spacing), the dimension style, and the
// anonymous block that shows the dimension with that block's placement. Every dimension variable is
// also a value of the single dimension: a setter stores an override in the entity's extended data
// (application "ACAD", group "DSTYLE"), a getter answers the override, else the style's value. A
// dimension never draws its own lines: it draws its block, which a change only marks for
// regeneration; the next drawing or recomputeDimBlock rebuilds it through the block builder.
#pragma once

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDimStyleVars.h"
#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcGeScale3d.h"

#include "afx/core/afxstr.h"

#include <cstdint>

class KcDbDimensionImp;
class KcGiWorldDraw;

// The types of a named variable of a dimension (getter, setter): the style's, but lineweights as such.
#define KC_DIMENSION_TYPE_Int std::int32_t
#define KC_DIMENSION_TYPE_Alt bool
#define KC_DIMENSION_TYPE_Bool bool
#define KC_DIMENSION_TYPE_Real double
#define KC_DIMENSION_TYPE_Id KcDbObjectId
#define KC_DIMENSION_TYPE_Color KcCmColor
#define KC_DIMENSION_TYPE_Lwt KcDb::LineWeight
#define KC_DIMENSION_ARG_Int std::int32_t
#define KC_DIMENSION_ARG_Alt bool
#define KC_DIMENSION_ARG_Bool bool
#define KC_DIMENSION_ARG_Real double
#define KC_DIMENSION_ARG_Id KcDbObjectId
#define KC_DIMENSION_ARG_Color const KcCmColor&
#define KC_DIMENSION_ARG_Lwt KcDb::LineWeight

class KVARX52_API KcDbDimension : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbDimension);

  //! The common data at its defaults; the block is marked for building unless a drawing file is
  //! being read.
  KcDbDimension();
  ~KcDbDimension() override;

  KcDbDimensionImp* GetDimensionImp() const { return m_pDimImp; }

  // --- Overrides of the entity.
  //! A copy through a copy filer: it carries no block, so it keeps its block marked for building.
  KcRxObject* clone() const override;
  //! Regenerates the block when it is marked, then draws it with the dimension's database.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! The object part, the entity data, the common dimension record (the kinds add their own).
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The standard deep clone; a copy that came with a block gets a block of its own holding copies
  //! of the source block's entities. The standard clone's failure status is passed on.
  Kcad::ErrorStatus deepClone(KcDbObject* owner, KcDbObject*& clone, KcDbIdMapping& idMapping,
                              bool isPrimary = true) const override;
  //! While a drawing file is read, the block that came with the dimension is kept.
  void objectClose(const KcDbObject* dbObj) override;
  //! Marks the block for regeneration while the auto-update flag is on.
  void modified(const KcDbObject* dbObj) override;
  //! The block's extents under the block placement, cached (x and y) on the id stub; 3 without block.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus setColor(const KcCmColor& color, bool doSubents = true) override;
  Kcad::ErrorStatus setColorIndex(std::uint16_t index, bool doSubents = true) override;
  //! A layer change never marks the block.
  Kcad::ErrorStatus setLayer(KcDbObjectId id, bool doSubents = true) override;
  Kcad::ErrorStatus setLayer(const XCHAR* name, bool doSubents = true) override;
  //! Carries the existing block along (moved, turned, scaled) and the text position; the kinds
  //! that rebuild instead do not call it.
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! The block's entities as the block reference would show them; nothing without a block.
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;
  //! 3 for two equal points; otherwise transformBy with the mirroring in the line p1-p2.
  Kcad::ErrorStatus Mirror(KcGePoint3d p1, KcGePoint3d p2) override;
  KcDbObjectId dimensionStyle() const override;
  bool isDimension() const override;
  Kcad::ErrorStatus setDimensionStyle(KcDbObjectId id) override;

  // --- Text.
  KcGePoint3d textPosition() const;
  //! The uses-default flag stays as it is.
  Kcad::ErrorStatus setTextPosition(const KcGePoint3d& position);
  bool isUsingDefaultTextPosition() const;
  Kcad::ErrorStatus useDefaultTextPosition();
  Kcad::ErrorStatus useSetTextPosition();
  double elevation() const;
  Kcad::ErrorStatus setElevation(double elevation);
  //! The stored text, valid until the dimension next changes.
  const XCHAR* dimensionText() const;
  //! A null text is stored as the empty text.
  Kcad::ErrorStatus setDimensionText(const XCHAR* text);
  Kcad::ErrorStatus _setDimensionText(const unsigned short* text);
  double textRotation() const;
  Kcad::ErrorStatus setTextRotation(double rotation);
  //! The multiline text's attachment point: 1 top left .. 9 bottom right (8 at construction).
  KcDbMText::AttachmentPoint textAttachment() const;
  Kcad::ErrorStatus setTextAttachment(KcDbMText::AttachmentPoint attachment);
  KcDb::LineSpacingStyle textLineSpacingStyle() const;
  Kcad::ErrorStatus setTextLineSpacingStyle(KcDb::LineSpacingStyle style);
  double textLineSpacingFactor() const;
  Kcad::ErrorStatus setTextLineSpacingFactor(double factor);
  double horizontalRotation() const;
  Kcad::ErrorStatus setHorizontalRotation(double rotation);
  //! True when the style record (not the dimension's override) has a DIMTMOVE other than 0; false
  //! without a style or when the record does not open.
  bool IsMoveText() const;

  // --- Generated block.
  KcDbObjectId dimBlockId() const;
  void setDimBlockId(const KcDbObjectId& id);
  KcGePoint3d dimBlockPosition() const;
  void setDimBlockPosition(const KcGePoint3d& position);
  double dimBlockRotation() const;
  void setDimBlockRotation(double rotation);
  KcGeScale3d dimBlockScale() const;
  void setDimBlockScale(const KcGeScale3d& scale);
  //! Marks (true) or unmarks the block for regeneration, without any check.
  void SetUpDimBlock(bool setUp);
  //! Regenerates the block when it is marked or `force` is set, then resolves the pending
  //! arrow-block names; the regeneration's status (291 without a style, or when the block does not
  //! open).
  Kcad::ErrorStatus recomputeDimBlock(bool force = true);
  //! Draws with the given database instead of the dimension's own.
  bool worldDrawEx(KcGiWorldDraw* worldDraw, KcDbDatabase* database);
  //! Transforms the dimension as a reference to its block: the block placement follows the matrix
  //! and the kind moves its points without rebuilding.
  Kcad::ErrorStatus transformByExplode(const KcGeMatrix3d& matrix);

  // --- Dimension variables by DXF group code: the effective value (override, else style, else
  // zero); the setters store an override.
  std::int32_t GetDimVarInt(int code) const;
  double GetDimVarDouble(int code) const;
  //! For 342, 343 and 344 the pending arrow-block name.
  CString GetDimVarString(int code) const;
  //! The null id for a dimension in no database.
  KcDbObjectId GetDimVarObjectId(int code) const;
  void SetDimVarInt(int code, std::int32_t value);
  void SetDimVarDouble(int code, double value);
  //! 342, 343 and 344 set the arrowhead block by name.
  void SetDimVarString(int code, const XCHAR* value);
  void SetDimVarObjectId(int code, const KcDbObjectId& value);

  // --- Dimension variables by name.
  // The variables of the dimension style table (KcDbDimStyleVars.h): the effective value and an
  // override, lineweights as such.
#define KC_DIMENSION_DECLARE_NAMED(kind, name, Name, NAME, code, initial, since, seeded) \
  KC_DIMVAR_NAMED_##kind(virtual KC_DIMENSION_TYPE_##kind name() const;                  \
                         virtual Kcad::ErrorStatus set##Name(KC_DIMENSION_ARG_##kind v);)
  KC_DIMSTYLE_VARS(KC_DIMENSION_DECLARE_NAMED)
#undef KC_DIMENSION_DECLARE_NAMED
  virtual Kcad::ErrorStatus setDimpost(const XCHAR* v);

  //! The effective DIMPOST and DIMAPOST texts, valid until the dimension next changes.
  const XCHAR* dimpost() const;
  const XCHAR* dimapost() const;
  Kcad::ErrorStatus setDimapost(const XCHAR* v);
  XCHAR dimdsep() const;
  Kcad::ErrorStatus setDimdsep(XCHAR v);

  // --- Arrowhead blocks by name: the block of that name in the dimension's database becomes the
  // override; while there is none the name is kept pending (status 0 either way).
  Kcad::ErrorStatus setDimblk(const XCHAR* name);
  Kcad::ErrorStatus setDimblk1(const XCHAR* name);
  Kcad::ErrorStatus setDimblk2(const XCHAR* name);
  Kcad::ErrorStatus setDimldrblk(const XCHAR* name);
  //! The pending names, empty when none is pending.
  CString getDimblk() const;
  CString getDimblk1() const;
  CString getDimblk2() const;
  CString getDimldrblk() const;

 protected:
  //! The kinds whose transform rebuilds the block: unless the dimension is being transformed as
  //! a block reference, the text position follows the matrix and the block is marked.
  void transformTextAndMark(const KcGeMatrix3d& matrix);
  //! The write check of every setter of the dimension and its kinds.
  void dimWriteCheck();
  KcDbDimensionImp* imp() const { return m_pDimImp; }

 private:
  KcDbDimensionImp* m_pDimImp;
};

//! Keeps a dimension's changes from marking its block while it lives.
class KVARX52_API KcDbDimensionImpTempDisabledAutoUpDimBlock {
 public:
  explicit KcDbDimensionImpTempDisabledAutoUpDimBlock(KcDbDimension* dimension);
  KcDbDimensionImpTempDisabledAutoUpDimBlock(const KcDbDimensionImpTempDisabledAutoUpDimBlock& other) = default;
  KcDbDimensionImpTempDisabledAutoUpDimBlock& operator=(const KcDbDimensionImpTempDisabledAutoUpDimBlock&) = delete;
  virtual ~KcDbDimensionImpTempDisabledAutoUpDimBlock();

 private:
  KcDbDimension* m_pDimension;
  bool m_bSaved;
};
