// KcDbEntity: the base of every drawable database object. It adds to KcDbObject the properties every
// entity carries (colour, layer, linetype, linetype scale, lineweight, visibility, normal, draw
// order, thickness, transparency, text style, extended data), their record, and the operations the
// editor and the display call on any entity, with their defaults. The data lives in KcDbEntityImp;
// every member runs the object's read or write check first.
#pragma once

#include "drawing/database/KcDbObject.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcCmTransparency.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxcoll.h"

#include "geometry/KcArray.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>
#include <vector>

class KcDbFullSubentPath;
class KcGePlane;
class KcGiWorldDraw;

namespace KcDb {
//! -1 by layer, -2 by block, -3 the default; other values in hundredths of a millimetre.
enum LineWeight : std::int32_t { kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3, kLnWt000 = 0 };
enum Visibility : std::int32_t { kVisible = 0, kInvisible = 1 };
//! How the lines of a multi-line text are spaced: at least the given pitch, or exactly it.
enum LineSpacingStyle : std::int32_t { kAtLeast = 1, kExactly = 2 };
enum OsnapMode : std::int32_t {
  kOsModeEnd = 1,
  kOsModeMid = 2,
  kOsModeCen = 3,
  kOsModeQuad = 5,
  kOsModeIns = 7,
  kOsModePerp = 8,
  kOsModeTan = 9,
  kOsModeNear = 10,
};
//! Which operands of an intersection are extended: neither, this one, the argument, both.
enum Intersect : std::int32_t { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };
//! The kind of drawing an entity's saveAs describes itself for.
enum SaveType : std::int32_t { kR12Save = 0, kR13Save = 1 };
}  // namespace KcDb

//! One part of an entity's extra drawing data: two point lists and a list of 16-bit values.
struct KVARX52_API ExDrawingDataPart {
  std::vector<KcGePoint3d> points;
  std::vector<std::uint16_t> values;
  std::vector<KcGePoint3d> points2;
};

//! Optional extra drawing data of an entity (owned parts).
struct KVARX52_API ExDrawingData {
  std::vector<ExDrawingDataPart> parts;
};

//! One grip's extra data; the display asks for it by grip index.
class KVARX52_API KcDbGridPointData {
 public:
  KcDbGridPointData() = default;
  KcDbGridPointData(const KcDbGridPointData&) = delete;
  KcDbGridPointData& operator=(const KcDbGridPointData&) = delete;
  virtual ~KcDbGridPointData();
  //! A grip drawn permanently as a marker.
  virtual bool IsPermanentGrid() const;
  virtual bool DragWhenXorDraw() const;
};

class KVARX52_API KcDbEntity : public KcDbObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbEntity);

  KcDbEntity();
  ~KcDbEntity() override;

  KcDbEntityImp* GetEntityImp() const { return m_pEntityImp; }

  // --- Overrides of the object.
  Kcad::ErrorStatus clear() override;
  //! The object record, then the common entity record (its form depends on the filer type).
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

  // --- Operations every entity answers, with their defaults.
  virtual Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                          KcArray<int>& geomIds) const;
  virtual Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset);
  //! An owned grip description or null.
  virtual KcDbGridPointData* getGripPointData(int index) const;
  virtual Kcad::ErrorStatus getGripPointExSnap(int index, KcArray<KcGeVector3d>& vectors) const;
  //! 20050: the base has no extents.
  virtual Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const;
  virtual Kcad::ErrorStatus setColor(const KcCmColor& color, bool doSubents = true);
  virtual Kcad::ErrorStatus setColorIndex(std::uint16_t index, bool doSubents = true);
  //! 3 when the id does not open as a layer (outside file reading); the layer stays.
  virtual Kcad::ErrorStatus setLayer(KcDbObjectId id, bool doSubents = true);
  //! 3 when the entity's database has no layer of that name.
  virtual Kcad::ErrorStatus setLayer(const XCHAR* name, bool doSubents = true);
  virtual Kcad::ErrorStatus setLinetype(KcDbObjectId id, bool doSubents = true);
  virtual Kcad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);
  virtual Kcad::ErrorStatus setVisibility(KcDb::Visibility visibility, bool doSubents = true);
  virtual Kcad::ErrorStatus setLineWeight(KcDb::LineWeight weight, bool doSubents = true);
  virtual bool cloneMeForDragging();
  virtual Kcad::ErrorStatus setNormal(const KcGeVector3d& normal);
  //! 3 unless the chain starts with a named 1001 item.
  virtual Kcad::ErrorStatus setXData(const resbuf* chain);
  //! A copy the caller releases; an empty or null name gives every application's chain in name order.
  virtual resbuf* xData(const XCHAR* application = nullptr) const;
  virtual Kcad::ErrorStatus highlight(const KcDbFullSubentPath& path, bool highlightAll = false) const;
  virtual Kcad::ErrorStatus unhighlight(const KcDbFullSubentPath& path, bool highlightAll = false) const;
  //! `extendFlags` says at which ends an extended operand may be extended (bits 0-1 this entity's
  //! start and end, bits 2-3 the other's); by default at all of them. The plane is not used: the
  //! intersection without it.
  virtual Kcad::ErrorStatus intersectWith(const KcDbEntity* other, KcDb::Intersect mode, const KcGePlane& projection,
                                          KcArray<KcGePoint3d>& points, int thisMarker = 0, int otherMarker = 0,
                                          int extendFlags = 0xF) const;
  //! The fast intersection of the basic curves (lines, circles, arcs); 3 for other pairs.
  virtual Kcad::ErrorStatus intersectWith(const KcDbEntity* other, KcDb::Intersect mode, KcArray<KcGePoint3d>& points,
                                          int thisMarker = 0, int otherMarker = 0, int extendFlags = 0xF) const;
  //! 3: the base cannot transform.
  virtual Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix);
  virtual Kcad::ErrorStatus explode(KcArray<void*>& entities) const;
  virtual Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, int gsMarker, const KcGePoint3d& pick,
                                           const KcGePoint3d& last, const KcGeMatrix3d& view,
                                           KcArray<KcGePoint3d>& points, KcArray<int>& geomIds) const;
  //! 3 for two equal points; otherwise transformBy with the mirroring in the line p1-p2.
  virtual Kcad::ErrorStatus Mirror(KcGePoint3d p1, KcGePoint3d p2);
  virtual Kcad::ErrorStatus delXData(const XCHAR* application);
  //! Describes the entity for an older kind of drawing; the base has nothing to describe.
  virtual void saveAs(KcGiWorldDraw* worldDraw, KcDb::SaveType type);
  virtual bool isSelect(const KcGePoint3d& point) const;
  virtual Kcad::ErrorStatus getGeomExtentsFast(KcDbExtents& extents, bool precise) const;

  // --- Properties.
  KcGeVector3d normal() const;
  std::int32_t getDrawOrder() const;
  void setDrawOrder(std::int32_t order);
  //! True when the normal differs from +Z by more than 1e-6 in any coordinate.
  bool isOCS() const;
  KcCmColor color() const;
  //! 256 by layer, 0 by block, else the nearest palette index of the colour.
  std::uint16_t colorIndex() const;
  KcDbObjectId layerId() const;
  KcDbObjectId linetypeId() const;
  KcDbObjectId textStyle() const;
  //! A new copy of the layer's name (Kv::kcutNewString; the caller frees it), or null.
  XCHAR* layer() const;
  CString layerEx() const;
  double linetypeScale() const;
  KcDb::Visibility visibility() const;
  KcDb::LineWeight lineWeight() const;
  double thickness() const;
  KcCmTransparency transparency() const;
  Kcad::ErrorStatus setThickness(double thickness);
  Kcad::ErrorStatus setTransparency(const KcCmTransparency& transparency, bool doSubents = true);
  Kcad::ErrorStatus setTextStyle(KcDbObjectId id);
  //! True when the "_KvShowLineWeight" extended data holds a non-zero 1071 item.
  bool isAlwaysShowLineWeight() const;
  void setAlwaysShowLineWeight(bool on);
  bool isHightlight() const;
  Kcad::ErrorStatus setPropertiesFrom(const KcDbEntity* other, bool doSubents = true);
  //! A new copy of the linetype's name (the caller frees it), or null.
  XCHAR* linetype() const;
  CString linetypeEx() const;
  CString textStyleEx() const;
  Kcad::ErrorStatus setLinetype(const XCHAR* name, bool doSubents = true);
  //! A flag kept as the extended data of "_KvIsDrawSelectLine" (1071 1).
  bool isDrawSelectLine() const;
  void setDrawSelectLine(bool on);
  //! True when "AcadAnnotative" (else "AcadAnnotativeDecomposition") has a fourth item 1070 = 1.
  bool isAnnotativeByXdata() const;
  //! The hyperlink text kept as the extended data of "KVCAD_ENEITY_HYPERLINKS"; setting an empty
  //! text deletes it.
  CString GetHyperlinks() const;
  void SetHyperlinks(const CString& text);
  //! Stores the value in the n-th item (from 0; negative: the last) of `typeCode` in the
  //! application's extended data, creating the application and empty items of the type as needed.
  //! Integers go to the 16- or 32-bit field the code uses. False when the code does not hold that
  //! kind of value or is 1001, an application name (nothing changes), or when the data is refused
  //! (an empty application name).
  bool SetxData(const XCHAR* application, const XCHAR* value, std::int16_t typeCode, int n);
  bool SetxData(const XCHAR* application, int value, std::int16_t typeCode, int n);
  bool SetxData(const XCHAR* application, long value, std::int16_t typeCode, int n);
  bool SetxData(const XCHAR* application, double value, std::int16_t typeCode, int n);
  bool SetxData(const XCHAR* application, const KcGePoint3d& value, std::int16_t typeCode, int n);
  //! -1 without extended data of the application (or when the code does not hold that kind of
  //! value); n when the n-th item of the type exists, whose value is then stored; otherwise the
  //! number of items of the type minus one. The point variant stores the zero point when it finds
  //! nothing.
  int GetxData(const XCHAR* application, CString& value, std::int16_t typeCode, int n) const;
  int GetxData(const XCHAR* application, int& value, std::int16_t typeCode, int n) const;
  int GetxData(const XCHAR* application, long& value, std::int16_t typeCode, int n) const;
  int GetxData(const XCHAR* application, double& value, std::int16_t typeCode, int n) const;
  int GetxData(const XCHAR* application, KcGePoint3d& value, std::int16_t typeCode, int n) const;
  //! Deletes the extended data of every application whose name matches the regular expression
  //! (case ignored; empty: all) and lists their names.
  bool DeleteXData(const XCHAR* pattern, CStringArray& deleted);
  //! The names of every application with extended data; their number.
  int GetAllAppName(CStringArray& names) const;
  //! The entity's extended-data map itself.
  void* GetInnerExData();
  //! Releases the current chains, then adopts the given map's chain pointers (the giver must not
  //! release them); the entity's own map clears the extended data.
  void SetInnerExData(void* map);
  //! A clone transformed by `matrix`: 3 when cloning fails, else the copy's transformBy status.
  Kcad::ErrorStatus getTransformedCopy(const KcGeMatrix3d& matrix, KcDbEntity*& copy) const;
  //! Draws nothing: 1.
  Kcad::ErrorStatus draw();
  //! The extra drawing data is not drawn by the base: false.
  bool worldDrawForExDrawingEntity(KcGiWorldDraw* worldDraw);
  virtual KcDbObjectId dimensionStyle() const;
  virtual bool isDimension() const;
  virtual Kcad::ErrorStatus setDimensionStyle(KcDbObjectId id);
  virtual KcDbObjectId GetInnerId() const;
  virtual void SetInnerId(KcDbObjectId id);
  virtual void* GetInnerListId() const;
  virtual void SetInnerListId(void* list);
  virtual void recordGraphicsModified(bool setModified = true);
  //! Replaces (adopts) or frees the extra drawing data.
  void internalSetOpenGLData(void* data);
  void internalClearOpenGLData();
  const ExDrawingData* exDrawingData() const;
  //! The extra drawing data record: written only by a file filer whose entity version is at least
  //! `minVersion`; always 0. Reading first frees the current data.
  Kcad::ErrorStatus dwgOutFieldsForExDrawingEntity(KcDbDwgFiler* filer, int minVersion) const;
  Kcad::ErrorStatus dwgInFieldsForExDrawingEntity(KcDbDwgFiler* filer, int minVersion);

 protected:
  //! The read and write checks of every entity member.
  void readCheck() const;
  void writeCheck(std::uint32_t code);

 private:
  KcDbEntityImp* m_pEntityImp;
  // The entity's data is built inside the entity itself, so a regeneration walking many entities
  // reads one block of memory per entity instead of two far apart.
  alignas(KcDbEntityImp) unsigned char m_entityImpSpace[sizeof(KcDbEntityImp)];
};
