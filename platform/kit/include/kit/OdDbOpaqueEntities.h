// Entities the kit keeps without modelling their geometry: ACIS bodies, arc-aligned text, tables,
// helices, shapes, proxies and the classes it does not know.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbEntity.h"
#include "kit/OdDbSpline.h"

//! The common part of the ACIS-based entities: the ACIS data as read.
class KVKITDB_API OdDbAcisEntity : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbAcisEntity)

 public:
  ~OdDbAcisEntity() override;
  const OdBinaryData& acisData() const noexcept { return m_acis; }
  void setAcisData(const OdBinaryData& data) { m_acis = data; }
  //! Its edges from ACIS data in text form: lines, arcs, circles and elliptical arcs (the straight segment
  //! between the vertices for other curves), with the entity's properties (OdDbAcisEdges.cpp);
  //! eNotImplementedYet for binary data or none.
  OdResult explode(OdRxObjectPtrArray& parts) const override;

 protected:
  OdDbAcisEntity();

 private:
  OdBinaryData m_acis;
};

#define KIT_OPAQUE_ACIS(ClassName)                      \
  class KVKITDB_API ClassName : public OdDbAcisEntity { \
    KIT_RX_DECLARE_MEMBERS(ClassName)                   \
    KIT_RX_DECLARE_CREATE(ClassName)                    \
                                                        \
   public:                                              \
    ~ClassName() override;                              \
                                                        \
   protected:                                           \
    ClassName();                                        \
  };                                                    \
  using ClassName##Ptr = OdSmartPtr<ClassName>;
//! [REGION]
KIT_OPAQUE_ACIS(OdDbRegion)
//! [3DSOLID]
KIT_OPAQUE_ACIS(OdDb3dSolid)
//! [BODY]
KIT_OPAQUE_ACIS(OdDbBody)
#undef KIT_OPAQUE_ACIS

//! [ARCALIGNEDTEXT]
class KVKITDB_API OdDbArcAlignedText : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbArcAlignedText)
  KIT_RX_DECLARE_CREATE(OdDbArcAlignedText)

 public:
  ~OdDbArcAlignedText() override;
  const OdString& textString() const noexcept { return m_text; }
  void setTextString(const OdString& text) { m_text = text; }
  const OdGePoint3d& center() const noexcept { return m_center; }
  void setCenter(const OdGePoint3d& center);
  double radius() const noexcept { return m_radius; }
  void setRadius(double radius);
  double startAngle() const noexcept { return m_startAngle; }
  void setStartAngle(double angle);
  double endAngle() const noexcept { return m_endAngle; }
  void setEndAngle(double angle);
  OdDbObjectId textStyle() const noexcept { return m_style; }
  void setTextStyle(OdDbObjectId style) noexcept { m_style = style; }
  const OdBinaryData& rawData() const noexcept { return m_raw; }
  void setRawData(const OdBinaryData& data) { m_raw = data; }
  //! The character height: the text size kept with the file's groups (42), 1 when there is none.
  double textSize() const;
  //! One single-character text per character, spread evenly along the arc and read over its convex
  //! side: the first character at the end angle's side, each centred on the circle and turned along
  //! the tangent, in the text style and properties of this entity.
  OdResult explode(OdRxObjectPtrArray& parts) const override;

 protected:
  OdDbArcAlignedText();

 private:
  OdString m_text;
  OdGePoint3d m_center;
  double m_radius = 0.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  OdDbObjectId m_style;
  OdBinaryData m_raw;
};

//! [ACAD_TABLE] opaque table data and a reference to its "*T" block.
class KVKITDB_API OdDbTable : public OdDbBlockReference {
  KIT_RX_DECLARE_MEMBERS(OdDbTable)
  KIT_RX_DECLARE_CREATE(OdDbTable)

 public:
  ~OdDbTable() override;
  const OdBinaryData& tableData() const noexcept { return m_data; }
  void setTableData(const OdBinaryData& data) { m_data = data; }

 protected:
  OdDbTable();

 private:
  OdBinaryData m_data;
};

//! [HELIX] helix data kept raw beside its spline.
class KVKITDB_API OdDbHelix : public OdDbSpline {
  KIT_RX_DECLARE_MEMBERS(OdDbHelix)
  KIT_RX_DECLARE_CREATE(OdDbHelix)

 public:
  ~OdDbHelix() override;
  const OdBinaryData& helixData() const noexcept { return m_data; }
  void setHelixData(const OdBinaryData& data) { m_data = data; }

 protected:
  OdDbHelix();

 private:
  OdBinaryData m_data;
};

//! [SHAPE] DXF files store the name, DWG files the number; both are kept as given. The one not given is
//! looked up in the compiled shape file of the shape's text style (found through the host's findFile
//! with kCompiledShapeFile); an unknown one is the empty name / number 0.
class KVKITDB_API OdDbShape : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbShape)
  KIT_RX_DECLARE_CREATE(OdDbShape)

 public:
  ~OdDbShape() override;
  const OdGePoint3d& position() const noexcept { return m_position; }
  void setPosition(const OdGePoint3d& position);
  double size() const noexcept { return m_size; }
  void setSize(double size);
  OdString name() const;
  void setName(const OdString& name) { m_name = name; }
  double rotation() const noexcept { return m_rotation; }
  void setRotation(double angle);
  double widthFactor() const noexcept { return m_widthFactor; }
  void setWidthFactor(double factor);
  double oblique() const noexcept { return m_oblique; }
  void setOblique(double angle);
  OdInt16 shapeNumber() const;
  void setShapeNumber(OdInt16 number) noexcept { m_number = number; }
  OdDbObjectId styleId() const noexcept { return m_style; }
  void setStyleId(OdDbObjectId style) noexcept { m_style = style; }
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double thickness() const noexcept { return m_thickness; }
  void setThickness(double thickness);
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbShape();

 private:
  OdGePoint3d m_position;
  double m_size = 1.0;
  OdString m_name;
  double m_rotation = 0.0;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  OdInt16 m_number = 0;
  OdDbObjectId m_style;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};

//! [ACAD_PROXY_ENTITY and entities of unknown classes with graphics]
class KVKITDB_API OdDbProxyEntity : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbProxyEntity)
  KIT_RX_DECLARE_CREATE(OdDbProxyEntity)

 public:
  ~OdDbProxyEntity() override;
  //! Replays the graphics data (the proxy's colour and layer first); true, also when the data is faulty
  //! (what came before the fault is drawn).
  bool worldDraw(OdGiWorldDraw* worldDraw) const override;
  //! One entity per primitive of the graphics (circles, arcs, lightweight polylines, faces of shells
  //! and meshes, texts, construction lines and rays), moved by the model transforms and given the
  //! proxy's properties; the primitives before a fault of the data. No graphics: no parts, eOk.
  OdResult explode(OdRxObjectPtrArray& parts) const override;
  const OdString& originalClassName() const noexcept { return m_className; }
  const OdString& originalDxfName() const noexcept { return m_dxfName; }
  const OdString& applicationDescription() const noexcept { return m_application; }
  OdUInt32 proxyFlags() const noexcept { return m_flags; }
  //! For readers.
  void setOriginalClass(const OdString& className, const OdString& dxfName, const OdString& application,
                        OdUInt32 flags);
  const OdBinaryData& graphicsData() const noexcept { return m_graphics; }
  void setGraphicsData(const OdBinaryData& data) { m_graphics = data; }
  const OdBinaryData& entityData() const noexcept { return m_data; }
  void setEntityData(const OdBinaryData& data) { m_data = data; }

 protected:
  OdDbProxyEntity();

 private:
  OdString m_className;
  OdString m_dxfName;
  OdString m_application;
  OdUInt32 m_flags = 0;
  OdBinaryData m_graphics;
  OdBinaryData m_data;
};

//! Entities of classes the kit keeps only as raw data (surfaces, MESH, LIGHT, SECTION, underlays,
//! point clouds…). Derives from OdDbEntity directly.
class KVKITDB_API OdDbUnsupportedEntity : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbUnsupportedEntity)
  KIT_RX_DECLARE_CREATE(OdDbUnsupportedEntity)

 public:
  ~OdDbUnsupportedEntity() override;
  const OdString& dxfName() const noexcept { return m_dxfName; }
  void setDxfName(const OdString& name) { m_dxfName = name; }
  const OdBinaryData& rawData() const noexcept { return m_raw; }
  void setRawData(const OdBinaryData& data) { m_raw = data; }

 protected:
  OdDbUnsupportedEntity();

 private:
  OdString m_dxfName;
  OdBinaryData m_raw;
};

using OdDbArcAlignedTextPtr = OdSmartPtr<OdDbArcAlignedText>;
using OdDbTablePtr = OdSmartPtr<OdDbTable>;
using OdDbHelixPtr = OdSmartPtr<OdDbHelix>;
using OdDbShapePtr = OdSmartPtr<OdDbShape>;
using OdDbProxyEntityPtr = OdSmartPtr<OdDbProxyEntity>;
using OdDbUnsupportedEntityPtr = OdSmartPtr<OdDbUnsupportedEntity>;

//! Protocol extension on OdDbEntity: annotative objects carry the "AcadAnnotative" extended data
//! (1000 "AnnotativeData", 1002 "{", 1070 1, 1070 flag, 1002 "}").
class KVKITDB_API OdDbAnnotativeObjectPE : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdDbAnnotativeObjectPE)

 public:
  OdDbAnnotativeObjectPE();
  ~OdDbAnnotativeObjectPE() override;
  bool isAnnotative(const OdDbObject* object) const;
  //! Writes (registering the application in the object's database) or removes the data; eOk, or
  //! eNullObjectPointer for a null object.
  OdResult setAnnotative(OdDbObject* object, bool annotative);
};
using OdDbAnnotativeObjectPEPtr = OdSmartPtr<OdDbAnnotativeObjectPE>;
