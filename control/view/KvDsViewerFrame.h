// KvDsViewerFrame: the aerial view's picture of the drawing: the region of the drawing it shows
// (measured along the view's twisted axes), the image rectangle that region fills in the client
// area, the maps between drawing points and client pixels, and the marker of the part the main view
// shows. Client pixels count y downward from the top edge; the drawing-to-client map itself works
// with y upward, so its y is flipped against the client height.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGePoint2d.h"

class KvViewData;

//! A rectangle around its centre, in client pixels.
struct TARVO52_API KvDsViewerMarker {
  double x = 5.0;
  double y = 5.0;
  double w = 2.0;
  double h = 2.0;
  //! Strictly inside on both axes.
  bool Contains(double px, double py) const;
};

//! What the main view is to show for a marker: its centre in drawing units and its size.
struct KvDsViewerTarget {
  KcGePoint2d centre;
  double width = 0.0;
  double height = 0.0;
};

class TARVO52_API KvDsViewerFrame {
 public:
  //! Padded extents narrower or lower than this (drawing units) are shown through the document bound.
  static constexpr double kMinRegionSize = 10.0;

  //! The region: the drawing's extents (minimum x, y, maximum x, y; null when it has none) padded by
  //! a thirtieth of their width and turned into the view's twist, or, when they are missing, too small
  //! or not strictly inside the view's document bound, a square over that bound's centre.
  void SetRegion(const KvViewData& view, const double* extents);
  //! Fits the region into a client area of w x h pixels, builds both maps and places the marker from
  //! `mainView` (at the centre, an eighth of the client, when it would leave the image). False, and
  //! not ready, for a degenerate region or client.
  bool CalcTransform(int w, int h, const KvViewData& mainView);
  //! The marker of the part `mainView` shows (no inside test).
  KvDsViewerMarker MarkerOf(const KvViewData& mainView) const;
  //! The marker at the centre of a w x h client, an eighth of its size.
  void CentreMarker(int w, int h);
  //! The marker centre moved to (x, y), clamped to the client area.
  void MoveMarker(double x, double y, int w, int h);
  //! The view the main view takes for the current marker.
  KvDsViewerTarget TargetOfMarker() const;
  //! The marker lies wholly inside the image rectangle.
  bool MarkerInsideImage(const KvDsViewerMarker& marker) const;

  //! A drawing point as a client pixel (y downward), and back.
  KcGePoint2d ToClient(const KcGePoint2d& drawing) const;
  KcGePoint2d ToDrawing(const KcGePoint2d& client) const;

  const KcGePoint2d& Corner1() const { return m_corner1; }
  const KcGePoint2d& Corner2() const { return m_corner2; }
  double RegionWidth() const { return m_regionWidth; }
  double RegionHeight() const { return m_regionHeight; }
  double Twist() const { return m_twist; }
  //! The image rectangle: left, top, right, bottom in client pixels.
  const double* Image() const { return m_image; }
  double Scale() const { return m_scale; }
  const KvDsViewerMarker& Marker() const { return m_marker; }
  void SetMarker(const KvDsViewerMarker& marker) { m_marker = marker; }
  bool IsReady() const { return m_ready; }
  int ClientHeight() const { return m_clientHeight; }
  //! The size in pixels of the rendered region: trunc(scale x width) by trunc(height x scale).
  int ImagePixelWidth() const;
  int ImagePixelHeight() const;

 private:
  bool FitExtents(const double* extents, const double bound[4]);
  void FitDocBound(const double bound[4]);

  KcGePoint2d m_corner1{0.0, 0.0};
  KcGePoint2d m_corner2{10.0, 10.0};
  double m_regionHeight = 10.0;
  double m_regionWidth = 10.0;
  double m_twist = 0.0;
  double m_image[4] = {0.0, 0.0, 1.0, 1.0};
  double m_scale = 1.0;
  KvDsViewerMarker m_marker;
  bool m_ready = false;
  KcGeMatrix2d m_toClient;
  KcGeMatrix2d m_toDrawing;
  int m_clientHeight = 10;
};
