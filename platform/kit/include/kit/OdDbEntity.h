// OdDbEntity: the base of the objects that block records hold: its block and the common properties
// (colour, layer, linetype and its scale, visibility, lineweight, transparency, plot style), and the
// geometric operations every entity class answers (extents, transformation, explode).
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdCmColor.h"
#include "kit/OdDbObject.h"
#include "kit/OdGeExtents3d.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/OdSmartPtr.h"

#include <functional>

class KVKITDB_API OdDbEntity : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbEntity)

 public:
  ~OdDbEntity() override;
  //! The owning block record (the owner, when it is one).
  OdDbObjectId blockId() const;

  //! doSubents also sets the entities this one owns (vertices, attributes of an insert).
  const OdCmColor& color() const noexcept { return m_color; }
  void setColor(const OdCmColor& color, bool doSubents = true);
  OdUInt16 colorIndex() const noexcept { return m_color.colorIndex(); }
  //! The OdCmColor index rules: 0 by block, 256 by layer, 257 none, 1–255; anything else throws
  //! OdError(eOutOfRange) before anything changes.
  void setColorIndex(OdUInt16 index, bool doSubents = true);
  OdCmEntityColor entityColor() const noexcept { return m_color.entityColor(); }

  //! Name of the layer record; empty when none is set.
  OdString layer() const;
  OdDbObjectId layerId() const noexcept { return m_layer; }
  //! Refuses (eInvalidInput) an id that is not a live layer record. Hidden layers are accepted either way.
  void setLayer(OdDbObjectId layerId, bool doSubents = true, bool allowHidden = false);

  //! Name of the linetype record; empty when none is set.
  OdString linetype() const;
  OdDbObjectId linetypeId() const noexcept { return m_linetype; }
  //! The null id clears it (the entity then follows its layer); an id that is not a live linetype
  //! record is refused (eInvalidInput).
  void setLinetype(OdDbObjectId linetypeId, bool doSubents = true);
  double linetypeScale() const noexcept { return m_linetypeScale; }
  //! A scale that is not positive and finite is stored as 1.0.
  void setLinetypeScale(double scale, bool doSubents = true);

  OdDb::Visibility visibility() const noexcept { return m_visibility; }
  //! Anything other than kInvisible is stored as kVisible.
  void setVisibility(OdDb::Visibility visibility, bool doSubents = true);
  OdDb::LineWeight lineWeight() const noexcept { return m_lineWeight; }
  //! A value that is not a lineweight of CELWEIGHT is stored as by layer.
  void setLineWeight(OdDb::LineWeight weight, bool doSubents = true);
  const OdCmTransparency& transparency() const noexcept { return m_transparency; }
  void setTransparency(const OdCmTransparency& transparency, bool doSubents = true);
  const OdString& plotStyleName() const noexcept { return m_plotStyleName; }
  void setPlotStyleName(const OdString& name, bool doSubents = true);

  //! CECOLOR, CLAYER, CELTYPE, CELTSCALE and CELWEIGHT of `db` (the entity's own database when null;
  //! nothing happens when there is neither); transparency by layer.
  void setDatabaseDefaults(OdDbDatabase* db = nullptr);

  //! The box in WCS; eNotApplicable when the entity has no extent (empty polyline, xline, ray, opaque
  //! classes).
  virtual OdResult getGeomExtents(OdGeExtents3d& extents) const;
  //! Transforms the geometry; eNotApplicable for classes without geometry of their own, and where the
  //! class cannot follow the matrix (a non-uniform scaling of a circle, for example): nothing changes then.
  virtual OdResult transformBy(const OdGeMatrix3d& matrix);
  //! Draws through the graphics interface. Kit classes draw nothing and answer false unless they
  //! override it (proxies replay their graphics, tolerance frames draw their boxes and texts).
  bool worldDraw(OdGiWorldDraw* worldDraw) const override;
  //! Appends new non-resident entities that together replace this one; eNotApplicable by default.
  virtual OdResult explode(OdRxObjectPtrArray& parts) const;

  //! Copies colour, layer, linetype, linetype scale, lineweight, visibility, transparency and plot
  //! style from `source` (no sub-entities).
  void copyPropertiesFrom(const OdDbEntity& source);

 protected:
  OdDbEntity();
  //! Calls `visit` for every entity this one owns (the targets of doSubents); none by default.
  virtual void forEachSubEntity(const std::function<void(OdDbEntity&)>& visit) const;

 private:
  void applyToSubEntities(bool doSubents, const std::function<void(OdDbEntity&)>& change);

  OdCmColor m_color;
  OdDbObjectId m_layer;
  OdDbObjectId m_linetype;
  double m_linetypeScale = 1.0;
  OdDb::Visibility m_visibility = OdDb::kVisible;
  OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLayer;
  OdCmTransparency m_transparency;
  OdString m_plotStyleName;
};

using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;
