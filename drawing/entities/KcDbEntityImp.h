// KcDbEntityImp: the common data of an entity (colour, layer, linetype, scales, lineweight, normal,
// draw order, thickness, transparency, visibility, extended data) and its record.
#pragma once

#include "drawing/database/KcDbXDataMap.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"
#include "drawing/runtime/Resbuf.h"

#include "base/UseMemPoolBaseObject.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>

class KcDbDwgFiler;
class KcDbEntity;
class KvEntityDisplayDataControl;
struct ExDrawingData;

class KVARX52_API KcDbEntityImp : public UseMemPoolBaseObject {
 public:
  explicit KcDbEntityImp(KcDbEntity* owner);
  ~KcDbEntityImp() override;
  KcDbEntityImp(const KcDbEntityImp&) = delete;
  KcDbEntityImp& operator=(const KcDbEntityImp&) = delete;

  //! Erases the entity and, outside undo recording, drops its handle: 124 without a database, 3
  //! while undo records (erased only), 0 otherwise.
  virtual Kcad::ErrorStatus clear();
  virtual Kcad::ErrorStatus setColor(const KcCmColor& color, bool doSubents);
  virtual Kcad::ErrorStatus setColorIndex(std::uint16_t index, bool doSubents);
  virtual Kcad::ErrorStatus setLayer(KcDbObjectId id, bool doSubents);
  virtual Kcad::ErrorStatus setLayer(const XCHAR* name, bool doSubents);
  virtual Kcad::ErrorStatus setLinetype(KcDbObjectId id, bool doSubents);
  virtual Kcad::ErrorStatus setLinetype(const XCHAR* name, bool doSubents);
  virtual Kcad::ErrorStatus setLinetypeScale(double scale, bool doSubents);
  virtual Kcad::ErrorStatus setVisibility(std::int32_t visibility, bool doSubents);
  virtual Kcad::ErrorStatus setLineWeight(std::int32_t weight, bool doSubents);

  //! The common record in the form the filer type asks for; always 0.
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer);

  // Extended data: one chain per upper-cased application name, each starting with its 1001 item.
  Kcad::ErrorStatus setXData(const resbuf* chain);
  resbuf* xData(const XCHAR* application) const;
  Kcad::ErrorStatus delXData(const XCHAR* application);
  void clearXData();
  KcDbXDataMap& xDataStore() { return m_xdata; }
  //! The first item after the application's name, or null (no copy).
  const resbuf* firstXDataItem(const XCHAR* application) const;

  //! Frees the controller's cached graph units when its entity is in no database.
  static void freeGraphUnits(KvEntityDisplayDataControl* control);

  //! Copies every field (extended data duplicated) from another entity's data.
  void copyFrom(const KcDbEntityImp& other);

  // The fields every regeneration reads come first, so one entity's draw touches as few cache lines
  // of its data as possible; the extended-data map follows because its size is checked on each draw.
  KcCmColor m_color;
  std::int32_t m_nLineWeight = -3;
  std::int32_t m_nVisibility = 0;
  std::int32_t m_nDrawOrder = -1;
  KcDbObjectId m_layerId;
  KcDbObjectId m_linetypeId;
  double m_dLinetypeScale = 1.0;
  KcDbXDataMap m_xdata;
  KcDbEntity* m_pOwner;
  KcDbObjectId m_textStyleId;
  KcGeVector3d m_normal{0.0, 0.0, 1.0};
  double m_dThickness = 0.0;
  std::uint32_t m_nTransparency = 0;
  ExDrawingData* m_pExDrawingData = nullptr;
};
