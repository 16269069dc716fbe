// KcDbLayoutBackground: the paper sheet of a paper layout, drawn behind the layout's entities: the
// sheet in its paper colour with a drop shadow, its outline and the dashed printable area. Its
// place and size follow the layout's plot settings (KcDbLayout::updatePlot) and are not filed.
// KcDbCustomBackground: an entity at the very bottom of a layout's draw order through which the
// database's reactors draw a background of their own.
#pragma once

#include "drawing/entities/KcDbEntity.h"

#include <cstdint>

class KVARX52_API KcDbLayoutBackground : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbLayoutBackground);

  //! An A4 sheet lying on its long side at the origin: 297 x 210, margins left and right 14, top
  //! and bottom 18, white paper.
  KcDbLayoutBackground();
  ~KcDbLayoutBackground() override;

  KcGePoint3d origin() const;
  double width() const;
  double height() const;
  double leftMargin() const;
  double rightMargin() const;
  double topMargin() const;
  double bottomMargin() const;
  //! Red, green and blue from the lowest byte up.
  std::uint32_t paperColor() const;
  void setOrigin(const KcGePoint3d& origin);
  void setSize(double width, double height);
  void setMargins(double left, double right, double top, double bottom);
  void setPaperColor(std::uint32_t rgb);

  //! Scales the sheet so that its printable area covers the window (x0, y0)-(x1, y1) and meets it
  //! on one side, and centres the sheet on the window. Nothing for a window without width and
  //! height, or for a sheet whose printable area is empty.
  void fitToWindow(double x0, double y0, double x1, double y1);

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! The sheet with a tenth of its size around it.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;

 private:
  KcGePoint3d m_origin;
  double m_dWidth = 297.0;
  double m_dHeight = 210.0;
  double m_dLeft = 14.0;
  double m_dRight = 14.0;
  double m_dTop = 18.0;
  double m_dBottom = 18.0;
  std::uint32_t m_nPaperColor = 0x00FFFFFFu;
};

class KVARX52_API KcDbCustomBackground : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbCustomBackground);

  KcDbCustomBackground();
  explicit KcDbCustomBackground(const KcDbObjectId& layoutId);
  ~KcDbCustomBackground() override;

  //! The layout the background belongs to.
  KcDbObjectId layoutId() const;

  //! In a database: hands the drawing pass and the layout id to the database's reactors. True.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;

 private:
  KcDbObjectId m_layoutId;
};
