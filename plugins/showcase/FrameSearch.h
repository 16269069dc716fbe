// Picture-frame searches (group "SampleShowcase"). A frame is reported by the lower-left and upper-right
// corners of its geometric extents, in world coordinates; no search changes an entity.
//
// - Showcase_GetAllFrame: the title blocks (block references with the attributes "fd_qrw_th", the
//   drawing number, and "fd_qrw_tzmc", the drawing name) of every layout as one string, a JSON array of
//   {"fd_num":..,"fd_name":..,"fd_space":..} records, the current layout's first (the empty string
//   when there is none). The values are escaped as JSON strings; the layout current before the call is
//   current again afterwards.
// - Showcase_SearchPictureFrame (layer): the outermost axis-parallel four-vertex polylines of the layer.
// - PzqdFun_SearchPictureFrame (tolerance, count, then width and height pairs): the axis-parallel
//   polylines and the block references of the current space whose extents' size matches a pair.
#pragma once

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

#include <vector>

class KcDbBlockReference;
class KvResbuf;

namespace Showcase {

//! A title block of the current space and the border polyline around it.
struct TitleBlockFrame {
  CString number;
  CString name;
  KcGePoint3d lowerLeft;
  KcGePoint3d upperRight;
};

//! Appends a record for every title block of the current space whose border polyline (layer
//! "QRW_PICTURE_FRAME_LAYER") is found; true when `frames` is not empty afterwards.
bool CollectTitleBlockFrames(std::vector<TitleBlockFrame>& frames);
//! The border around the title block: of the polylines at least 1.2 times the block's width wide and
//! high whose lower-right corner lies within a tenth of that size of the block's, the farthest one,
//! widened by three tenths of that margin. False when none lies strictly away from the block's corner.
bool FindFrameAroundTitleBlock(const KcDbBlockReference& titleBlock, KcGePoint3d& lowerLeft, KcGePoint3d& upperRight);
//! `text` as the contents of a JSON string (quotes, backslashes and control characters escaped).
CString JsonEscaped(const CString& text);

bool GetAllFrame(KvResbuf* arguments, KvResbuf* result);
bool SearchPictureFrame(KvResbuf* arguments, KvResbuf* result);
bool PzqdFunSearchPictureFrame(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
