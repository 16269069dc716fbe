// The graphics interface through which entities draw themselves: the context (KcGiContext), the
// common and world draw (KcGiCommonDraw, KcGiWorldDraw), the geometry (KcGiGeometry,
// KcGiWorldGeometry) and the sub-entity traits (KcGiSubEntityTraits).
#pragma once

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

#include "kernel/core/SpaceData.h"

#include "afx/core/afxstr.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>
#include <vector>

class KcDbDatabase;
class KcDbEntity;
class KcDbPolyline;
class KcDbPoint;
class KcGiPicture;
class KcGiTextStyle;
class KcGiWorldDrawImp;
class KcGeMatrix2d;

enum KcGiRegenType : std::int32_t {
  eKcGiRegenTypeInvalid = 0,
  kKcGiStandardDisplay = 2,
  kKcGiHideOrShadeCommand = 3,
  kKcGiRenderCommand = 4,
  kKcGiForExplode = 5,
  kKcGiSaveWorldDrawForProxy = 6,
};

//! What a drawing pass tells a drawable about itself; the base answers as a plain screen pass.
class KVARX52_API KcGiContext : public KcRxObject {
 public:
  //! The object as a context, or null.
  static KcGiContext* cast(const KcRxObject* object);
  ~KcGiContext() override;
  virtual bool isPsOut() const;
  virtual bool isPlotGeneration() const;
  virtual KcDbDatabase* database() const;
  virtual bool isBoundaryClipping() const;
  virtual void disableFastMoveDrag() const;
  virtual bool isNesting() const;
  virtual std::int32_t byBlockLineWeight() const;
  virtual KcDbObjectId byBlockPlotStyleNameId() const;
  virtual bool supportsTrueTypeText() const;
};

class KVARX52_API KcGiSubEntityTraits : public KcRxObject {
 public:
  KCRX_DECLARE_MEMBERS(KcGiSubEntityTraits);

  ~KcGiSubEntityTraits() override;
  virtual void setColor(std::uint16_t colorIndex) = 0;
  virtual void setTrueColor(const KcCmColor& color) = 0;
  virtual void setLayer(const KcDbObjectId& layerId) = 0;
  virtual void setLineType(const KcDbObjectId& linetypeId) = 0;
  virtual void setLineWeight(std::int32_t weight) = 0;
  virtual void setLineTypeScale(double scale) = 0;
  virtual void setVisibility(std::int32_t visibility) = 0;
  virtual std::uint16_t color() const = 0;
  virtual KcCmColor trueColor() const = 0;
  virtual KcDbObjectId layerId() const = 0;
  virtual KcDbObjectId lineTypeId() const = 0;
  virtual std::int32_t lineWeight() const = 0;
  virtual double lineTypeScale() const = 0;
  virtual std::int32_t visibility() const = 0;
  virtual void setFromEntity(KcDbEntity* entity, bool withDrawOrder) = 0;
  virtual void commitLinetype() = 0;
  virtual std::int32_t pointDisplayMode() const = 0;
  virtual double pointDisplaySize() const = 0;
  virtual void setDrawOrder(std::int32_t order) = 0;
  virtual void setShowLineWeight(bool on) = 0;
  //! Where an image would be drawn as its frame only, it is so drawn only while this is false.
  virtual void setSkipImageFrame(bool on) = 0;
  virtual bool isSkipImageFrame() const = 0;
  virtual bool isMarkerWhite() const = 0;
  //! The drawing's "XCLIPFRAME" (non-zero: the frames of clipped references are drawn).
  virtual std::int32_t clipFrameMode() const = 0;
  //! Whether drawings may output cached graphics.
  virtual bool canUseCachedGraphics() const = 0;
};

//! The primitives of a drawing pass. 2D points lie in the drawing's XY plane.
class KVARX52_API KcGiGeometry : public KcRxObject {
 public:
  KCRX_DECLARE_MEMBERS(KcGiGeometry);

  ~KcGiGeometry() override;
  virtual bool line(const KcGePoint2d& start, const KcGePoint2d& end) = 0;
  virtual bool line(const KcGePoint3d& start, const KcGePoint3d& end) = 0;
  //! A radius of zero draws a dot; the normal is not used.
  virtual bool circle(const KcGePoint3d& centre, double radius, const KcGeVector3d& normal) = 0;
  //! Anticlockwise from start to end (radians).
  virtual bool Arc(const KcGePoint2d& centre, double radius, double startAngle, double endAngle) = 0;
  virtual bool point(const KcGePoint3d& position) = 0;
  //! A point entity in the drawing's point display style, drawn through this geometry's own
  //! primitives (so under a coordinate system it is transformed like everything else).
  virtual bool point(const KcDbPoint& entity) = 0;
  //! A construction line through two points; false for equal points.
  virtual bool xline(const KcGePoint3d& p1, const KcGePoint3d& p2) = 0;
  //! A ray from a base point; false for a zero direction.
  virtual bool ray(const KcGePoint3d& base, const KcGeVector3d& direction) = 0;
  //! The points' X and Y as one run (Z and the normal are dropped).
  virtual bool polyline(std::int32_t count, const KcGePoint3d* points, const KcGeVector3d* normal) = 0;
  //! One run; `dashes`, when not empty, is its own pattern (dash > 0, gap < 0).
  virtual bool lines(const std::vector<KcGePoint2d>& points, const std::vector<double>& dashes) = 0;
  //! A filled quadrilateral.
  virtual bool Solid(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3, const KcGePoint3d& p4) = 0;
  //! An ellipse of radii a and b turned by `rotation`, from the start to the end angle (polar
  //! angles); whole when it spans the full turn or its ends meet.
  virtual bool Ellipse(const KcGePoint3d& centre, double a, double b, double rotation, double startAngle,
                       double endAngle) = 0;
  //! An invisible line used only for picking.
  virtual bool SelectLine(const KcGePoint3d& p1, const KcGePoint3d& p2) = 0;
  //! A temporary outline, not printed.
  virtual bool TempDrawLines(const KcArray<KcGePoint2d>& points) = 0;
  //! A permanent grip marker of `size` pixels in `colour`.
  virtual bool PermanentGrid(const KcGePoint3d& position, std::uint32_t size, std::int32_t colour) = 0;
  //! A wipeout: the points' X and Y filled as one ring, with its frame when `frame`; fewer than three
  //! points draw nothing.
  virtual bool Wiepout(const KcArray<KcGePoint3d>& points, bool frame) = 0;
  //! The clip frame line of a block reference (the 2D line, untransformed).
  virtual bool lineXCLIPFRAME(const KcGePoint2d& start, const KcGePoint2d& end) = 0;
  //! A view length in drawing units (unchanged without a view).
  virtual double ViewLongToDocLong(double length) const = 0;
  //! The height of the view in drawing units; 0 without a view.
  virtual double ViewHeightInDocUnits() const = 0;
  virtual double getSamplePointsApproxPrecision(double value) const = 0;
  virtual bool OwnerDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, void* user, KvOwnerDrawFun draw,
                         KvOwnerReleaseFun release, bool f1, bool f2) = 0;
  //! Takes the image (the caller's pointer is set to null).
  virtual bool DrawImage(const KcGePoint2d& ll, const KcGePoint2d& ul, const KcGePoint2d& ur, const KcGePoint2d& lr,
                         Gdiplus::Image*& image, const std::vector<KcGePoint2d>& clip) = 0;
  virtual bool ViewProt(const KcGePoint3d& ll, const KcGePoint3d& ur, const KcArray<KcGePoint3d>& boundary,
                        void* display, double factor) = 0;
  virtual bool OleDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& p3, const KcGePoint2d& p4,
                       COleDocument* document, COleClientItem* item) = 0;
  //! A lightweight polyline with its widths, bulges and dashes; the indices are not used. The base
  //! draws nothing.
  virtual bool pline(const KcDbPolyline& polyline, std::uint32_t fromIndex, std::uint32_t toIndex, bool continuous);
  //! A shape-font text with the default fonts, placed by the modes relative to `position` (radians
  //! from +X). The base draws nothing (false).
  virtual bool text(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, double height,
                    double widthFactor, double obliquingAngle, const XCHAR* string, std::int32_t horzMode,
                    std::int32_t vertMode);
  //! The plain text above with its baseline along `direction` (the angle from +X to it, anticlockwise
  //! about +Z), width factor 1, left-aligned on its baseline. `width` is not used.
  bool text(const KcGePoint3d& position, const KcGeVector3d& normal, const KcGeVector3d& direction, double height,
            double width, double obliquingAngle, const XCHAR* string);
  //! The picture of a file centred on `centre`, turned by `rotation`, each pixel `scale` drawing units
  //! wide, clipped by `clip` (empty: not clipped); with `frameOnly` only its outline. A file that does
  //! not load (or a ".tif" one) draws its name at `nameHeight` when `showNameWhenMissing` is set.
  //! Draws only on the display's own geometry; true unless drawing the picture itself fails.
  bool DrawImageEx(const KcGePoint3d& centre, double rotation, double scale, const CString& fileName,
                   const std::vector<KcGePoint2d>& clip, bool showNameWhenMissing, double nameHeight, bool frameOnly);
  //! The same with a picture loaded once and kept by the caller: the display is given a copy of its
  //! pixels, the file is not read again.
  bool DrawImageEx(const KcGePoint3d& centre, double rotation, double scale, const KcGiPicture& picture,
                   const std::vector<KcGePoint2d>& clip, bool frameOnly);
  //! A text drawn with a style: TrueType when the style names a typeface, else its shape fonts; `d` is
  //! extra character spacing. `length` and `raw` are not used. The base draws nothing (false).
  virtual bool text(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, const XCHAR* string,
                    std::int32_t length, bool raw, const KcGiTextStyle& style, std::int32_t horzMode,
                    std::int32_t vertMode, double d);
  //! A text fragment of a multi-line text, taken through `matrix` when given.
  virtual bool MText(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, const XCHAR* string,
                     std::int32_t length, bool raw, const KcGiTextStyle& style, std::int32_t horzMode,
                     std::int32_t vertMode, const KcGeMatrix2d* matrix);
  //! One shape of the style's font.
  virtual bool shape(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, double height,
                     double widthFactor, double obliquingAngle, std::int32_t shapeNumber, const KcGiTextStyle& style,
                     std::int32_t horzMode, std::int32_t vertMode);
};

class KVARX52_API KcGiWorldGeometry : public KcGiGeometry {
 public:
  KCRX_DECLARE_MEMBERS(KcGiWorldGeometry);

  ~KcGiWorldGeometry() override;
};

class KVARX52_API KcGiCommonDraw : public KcRxObject {
 public:
  KCRX_DECLARE_MEMBERS(KcGiCommonDraw);

  ~KcGiCommonDraw() override;
  virtual KcGiSubEntityTraits& subEntityTraits() const = 0;
  virtual bool isDragging() const = 0;
  virtual KcGiRegenType regenType() const = 0;
  virtual bool regenAbort() const = 0;
  virtual bool isDoSetpWorldDraw() const = 0;
  virtual KcGiContext* context() = 0;
};

class KVARX52_API KcGiWorldDraw : public KcGiCommonDraw {
 public:
  KCRX_DECLARE_MEMBERS(KcGiWorldDraw);

  ~KcGiWorldDraw() override;
  virtual KcGiWorldGeometry& geometry() const = 0;
  //! The context as the library's own world draw, or null: entities ask it on every drawing, where a
  //! dynamic cast would cost more than a short entity's drawing.
  virtual KcGiWorldDrawImp* drawImp() { return nullptr; }
};
