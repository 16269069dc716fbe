// Placing blocks with the mouse (group "SampleShowcase"):
//
// - Showcase_DynInsertBlockRef (block name; scale, used when over 0.0001 in size, else 1; rotation in
//   degrees): drags a reference of a defined block from the cursor and adds it where the user clicks;
//   its id. False for an empty or unknown name or a drag not ended normally (nothing added).
// - Showcase_InsertTk (block name, drawing file): reads the file as that block and adds a reference
//   10 units above the middle of the current space's extents. False for an empty argument, a file that
//   gives no block, or a current space without extents (the block definition stays).
// - Showcase_DynInsert (block name, drawing file; scale, 0 when missing): reads the file as that block
//   and asks an insertion point and then a rotation on a live preview; the point's x and y and the
//   rotation in radians. Nothing is added to the drawing.
//
// CInsertBlockJig drags a block reference and CEntityInsertJig an image mark, each to the picked
// point. CInsertBlockGetPosWordDraw previews a reference during a point prompt: in mode 0 it moves it
// to the cursor, in mode 1 it scales it by the cursor's distance over a base distance (up to 100000),
// in mode 2 it turns it toward the cursor with a line from its position.
#pragma once

#include "drawing/editor/KcEdJig.h"
#include "drawing/editor/KcEdJigGraphData.h"

#include <cstdint>

class KcDbBlockReference;
class KcDbKvImageMark;
class KvResbuf;

namespace Showcase {

class CInsertBlockJig : public KcEdJig {
 public:
  explicit CInsertBlockJig(KcDbBlockReference* reference) : m_reference(reference) {}
  ~CInsertBlockJig() override = default;

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override;

 private:
  KcDbBlockReference* m_reference;
};

class CEntityInsertJig : public KcEdJig {
 public:
  explicit CEntityInsertJig(KcDbKvImageMark* mark) : m_mark(mark) {}
  ~CEntityInsertJig() override = default;

  DragStatus sampler() override;
  bool ApplySample() override { return true; }
  KcDbEntity* DragEntity() override;

 private:
  KcDbKvImageMark* m_mark;
};

class CInsertBlockGetPosWordDraw : public KcEdGetPointWorldDraw {
 public:
  enum Mode : std::uint32_t { kPosition = 0, kScale = 1, kRotation = 2 };

  CInsertBlockGetPosWordDraw(KcDbBlockReference* reference, Mode mode, double baseDistance = 1.0)
      : m_reference(reference), m_mode(mode), m_baseDistance(baseDistance) {}
  ~CInsertBlockGetPosWordDraw() override = default;
  CInsertBlockGetPosWordDraw(const CInsertBlockGetPosWordDraw&) = delete;
  CInsertBlockGetPosWordDraw& operator=(const CInsertBlockGetPosWordDraw&) = delete;

  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override;
  void setCurrentPoint(KcGePoint3d point) override;

 private:
  KcDbBlockReference* m_reference;
  Mode m_mode;
  double m_baseDistance;
};

bool DynInsertBlockRef(KvResbuf* arguments, KvResbuf* result);
bool InsertTk(KvResbuf* arguments, KvResbuf* result);
bool DynInsert(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
