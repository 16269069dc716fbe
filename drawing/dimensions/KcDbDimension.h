// KcDbDimension: the entity under the nine dimension kinds. It holds what every dimension shares: the
// text (position, content, rotation, attachment, line spacing), the dimension style, and the
// anonymous block that shows the dimension with that block's placement. Every dimension variable is
// also a value of the single dimension: a setter stores an override in the entity's extended data
// (application "ACAD", group "DSTYLE"), a getter answers the override, else the style's value. A
// dimension never draws its own lines: it draws its block, which a change only marks for
// regeneration; the next drawing or recomputeDimBlock rebuilds it through the block builder.
#pragma once

#include "drawing/complex/KcDbMText.h"
#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcGeScale3d.h"

#include "afx/core/afxstr.h"

#include <cstdint>

class KcDbDimensionImp;
class KcGiWorldDraw;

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
  virtual std::int32_t dimadec() const;
  virtual bool dimalt() const;
  virtual std::int32_t dimaltd() const;
  virtual double dimaltf() const;
  virtual double dimaltrnd() const;
  virtual std::int32_t dimalttd() const;
  virtual std::int32_t dimalttz() const;
  virtual std::int32_t dimaltu() const;
  virtual std::int32_t dimaltz() const;
  virtual double dimasz() const;
  virtual std::int32_t dimatfit() const;
  virtual std::int32_t dimaunit() const;
  virtual std::int32_t dimazin() const;
  virtual KcDbObjectId dimblk() const;
  virtual KcDbObjectId dimblk1() const;
  virtual KcDbObjectId dimblk2() const;
  virtual double dimcen() const;
  virtual KcCmColor dimclrd() const;
  virtual KcCmColor dimclre() const;
  virtual KcCmColor dimclrt() const;
  virtual std::int32_t dimdec() const;
  virtual double dimdle() const;
  virtual double dimdli() const;
  virtual double dimexe() const;
  virtual double dimexo() const;
  virtual std::int32_t dimfrac() const;
  virtual double dimgap() const;
  virtual std::int32_t dimjust() const;
  virtual KcDbObjectId dimldrblk() const;
  virtual double dimlfac() const;
  virtual bool dimlim() const;
  virtual std::int32_t dimlunit() const;
  virtual KcDb::LineWeight dimlwd() const;
  virtual KcDb::LineWeight dimlwe() const;
  virtual double dimrnd() const;
  virtual bool dimsah() const;
  virtual double dimscale() const;
  virtual bool dimsd1() const;
  virtual bool dimsd2() const;
  virtual bool dimse1() const;
  virtual bool dimse2() const;
  virtual bool dimsoxd() const;
  virtual std::int32_t dimtad() const;
  virtual std::int32_t dimtdec() const;
  virtual double dimtfac() const;
  virtual bool dimtih() const;
  virtual bool dimtix() const;
  virtual double dimtm() const;
  virtual std::int32_t dimtmove() const;
  virtual bool dimtofl() const;
  virtual bool dimtoh() const;
  virtual bool dimtol() const;
  virtual std::int32_t dimtolj() const;
  virtual double dimtp() const;
  virtual double dimtsz() const;
  virtual double dimtvp() const;
  virtual KcDbObjectId dimtxsty() const;
  virtual double dimtxt() const;
  virtual std::int32_t dimtzin() const;
  virtual bool dimupt() const;
  virtual std::int32_t dimzin() const;
  virtual bool dimfxlon() const;
  virtual double dimfxl() const;
  virtual KcDbObjectId dimltype() const;
  virtual KcDbObjectId dimltex1() const;
  virtual KcDbObjectId dimltex2() const;
  virtual std::int32_t dimarcsym() const;
  virtual Kcad::ErrorStatus setDimadec(std::int32_t v);
  virtual Kcad::ErrorStatus setDimalt(bool v);
  virtual Kcad::ErrorStatus setDimaltd(std::int32_t v);
  virtual Kcad::ErrorStatus setDimaltf(double v);
  virtual Kcad::ErrorStatus setDimaltrnd(double v);
  virtual Kcad::ErrorStatus setDimalttd(std::int32_t v);
  virtual Kcad::ErrorStatus setDimalttz(std::int32_t v);
  virtual Kcad::ErrorStatus setDimaltu(std::int32_t v);
  virtual Kcad::ErrorStatus setDimaltz(std::int32_t v);
  virtual Kcad::ErrorStatus setDimasz(double v);
  virtual Kcad::ErrorStatus setDimatfit(std::int32_t v);
  virtual Kcad::ErrorStatus setDimaunit(std::int32_t v);
  virtual Kcad::ErrorStatus setDimazin(std::int32_t v);
  virtual Kcad::ErrorStatus setDimblk(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimblk1(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimblk2(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimcen(double v);
  virtual Kcad::ErrorStatus setDimclrd(const KcCmColor& v);
  virtual Kcad::ErrorStatus setDimclre(const KcCmColor& v);
  virtual Kcad::ErrorStatus setDimclrt(const KcCmColor& v);
  virtual Kcad::ErrorStatus setDimdec(std::int32_t v);
  virtual Kcad::ErrorStatus setDimdle(double v);
  virtual Kcad::ErrorStatus setDimdli(double v);
  virtual Kcad::ErrorStatus setDimexe(double v);
  virtual Kcad::ErrorStatus setDimexo(double v);
  virtual Kcad::ErrorStatus setDimfrac(std::int32_t v);
  virtual Kcad::ErrorStatus setDimgap(double v);
  virtual Kcad::ErrorStatus setDimjust(std::int32_t v);
  virtual Kcad::ErrorStatus setDimldrblk(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimlfac(double v);
  virtual Kcad::ErrorStatus setDimlim(bool v);
  virtual Kcad::ErrorStatus setDimlunit(std::int32_t v);
  virtual Kcad::ErrorStatus setDimlwd(KcDb::LineWeight v);
  virtual Kcad::ErrorStatus setDimlwe(KcDb::LineWeight v);
  virtual Kcad::ErrorStatus setDimpost(const XCHAR* v);
  virtual Kcad::ErrorStatus setDimrnd(double v);
  virtual Kcad::ErrorStatus setDimsah(bool v);
  virtual Kcad::ErrorStatus setDimscale(double v);
  virtual Kcad::ErrorStatus setDimsd1(bool v);
  virtual Kcad::ErrorStatus setDimsd2(bool v);
  virtual Kcad::ErrorStatus setDimse1(bool v);
  virtual Kcad::ErrorStatus setDimse2(bool v);
  virtual Kcad::ErrorStatus setDimsoxd(bool v);
  virtual Kcad::ErrorStatus setDimtad(std::int32_t v);
  virtual Kcad::ErrorStatus setDimtdec(std::int32_t v);
  virtual Kcad::ErrorStatus setDimtfac(double v);
  virtual Kcad::ErrorStatus setDimtih(bool v);
  virtual Kcad::ErrorStatus setDimtix(bool v);
  virtual Kcad::ErrorStatus setDimtm(double v);
  virtual Kcad::ErrorStatus setDimtmove(std::int32_t v);
  virtual Kcad::ErrorStatus setDimtofl(bool v);
  virtual Kcad::ErrorStatus setDimtoh(bool v);
  virtual Kcad::ErrorStatus setDimtol(bool v);
  virtual Kcad::ErrorStatus setDimtolj(std::int32_t v);
  virtual Kcad::ErrorStatus setDimtp(double v);
  virtual Kcad::ErrorStatus setDimtsz(double v);
  virtual Kcad::ErrorStatus setDimtvp(double v);
  virtual Kcad::ErrorStatus setDimtxsty(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimtxt(double v);
  virtual Kcad::ErrorStatus setDimtzin(std::int32_t v);
  virtual Kcad::ErrorStatus setDimupt(bool v);
  virtual Kcad::ErrorStatus setDimzin(std::int32_t v);
  virtual Kcad::ErrorStatus setDimfxlon(bool v);
  virtual Kcad::ErrorStatus setDimfxl(double v);
  virtual Kcad::ErrorStatus setDimltype(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimltex1(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimltex2(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimarcsym(std::int32_t v);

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
