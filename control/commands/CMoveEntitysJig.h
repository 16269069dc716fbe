// The drags of many entities at once. A move drag shows a rubber line from the base point and a
// translated copy of every selected entity, drawn one entity per drawing step so that a large
// selection stays responsive, and answers the translation; the caller transforms the real entities.
// A second driver takes the transformation from a caller's function of the pointer position. A third
// jig drags a block reference to its insertion point for the command that inserts a drawing file as
// a block.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/editor/KcDbJigLargeNumbersEntity.h"
#include "drawing/editor/KcEdJig.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"

class COcxDlg;
class KcDbBlockReference;
class KcDbDatabase;

//! The drag entity of the move drags: drag clones of the selection, drawn translated from the base to
//! the current point, or through an outside matrix when one is set.
class TARVO52_API CCMoveEntitys : public KcDbJigLargeNumbersEntity {
 public:
  //! Clones the entities of `ids` that open; with `hideOriginals` the selected entities are made
  //! invisible (and stay so: the caller shows them again).
  CCMoveEntitys(const KcArray<KcDbObjectId>& ids, bool hideOriginals, const KcGePoint3d& base);
  ~CCMoveEntitys() override;

  //! Colour 7 and, without an outside matrix, the rubber line from the base to the current point.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  void ResetPos() override;
  //! Draws the next clone transformed; 0 when all are drawn or there is no transformation.
  int DoSetpWorldDraw(EntityWorldDrawOption* option) override;

  //! The outside matrix when set; else the translation from the base to the current point, false
  //! when they coincide within the global tolerance. The points are copied out when asked.
  static bool GetTransform(KcGePoint3d* base, KcGePoint3d* current, const CCMoveEntitys& move, KcGeMatrix3d& matrix);

  void SetCurrentPoint(const KcGePoint3d& point) { m_current = point; }
  //! Not owned; null for the translation.
  void SetOutsideMatrix(const KcGeMatrix3d* matrix) { m_pOutsideMatrix = matrix; }
  int CloneCount() const { return m_clones.length(); }

 private:
  KcArray<KcDbEntity*> m_clones;
  KcGePoint3d m_base;
  KcGePoint3d m_current;
  int m_next = 0;
  const KcGeMatrix3d* m_pOutsideMatrix = nullptr;
};

class TARVO52_API CMoveEntitysJig : public KcEdJig {
 public:
  CMoveEntitysJig();
  ~CMoveEntitysJig() override;

  //! Asks for the base point unless `base` is given (world coordinates), prints `prompt` (the
  //! to-point prompt when null) and drags; the translation in `matrix` and the points in world
  //! coordinates. False when cancelled or when the pointer ended on the base point.
  static bool DragMove(KcGeMatrix3d& matrix, PCXSTR prompt, const KcArray<KcDbObjectId>& ids, CMoveEntitysJig& jig,
                       const KcGePoint3d* base, bool hideOriginals, KcGePoint3d* outBase = nullptr,
                       KcGePoint3d* outCurrent = nullptr);

  DragStatus sampler() override;
  bool ApplySample() override;
  KcDbEntity* DragEntity() override;

 private:
  CCMoveEntitys* m_pMove = nullptr;
  KcGePoint3d m_base;
};

//! The caller's transformation: the sampled point (user coordinates) and a matrix preset to the
//! identity, to fill. Its result is not used.
using KvDragTransform = int (*)(double point[3], double matrix[4][4]);

class TARVO52_API CDragGenMoveEntitysJig : public KcEdJig {
 public:
  CDragGenMoveEntitysJig();
  ~CDragGenMoveEntitysJig() override;

  //! Drags the clones of `ids` through the matrix `transform` gives for each sampled point; the last
  //! sampled point (user coordinates) in `point`. False when cancelled.
  static bool DragGen(CDragGenMoveEntitysJig& jig, const KcArray<KcDbObjectId>& ids, KvDragTransform transform,
                      double point[3]);

  DragStatus sampler() override;
  bool ApplySample() override;
  KcDbEntity* DragEntity() override;

  const KcGeMatrix3d& CurrentMatrix() const { return m_matrix; }

 private:
  CCMoveEntitys* m_pMove = nullptr;
  KvDragTransform m_transform = nullptr;
  KcGeMatrix3d m_matrix;
  double m_last[3] = {0.0, 0.0, 0.0};
};

//! Drags a block reference (not owned) to its insertion point.
class TARVO52_API CInsertBlockJig : public KcEdJig {
 public:
  explicit CInsertBlockJig(KcDbBlockReference* reference);
  ~CInsertBlockJig() override;

  //! True with the reference's position when the drag ended normally.
  static bool DragPosition(KcGePoint3d& point, CInsertBlockJig& jig);

  DragStatus sampler() override;
  bool ApplySample() override;
  KcDbEntity* DragEntity() override;

 private:
  KcDbBlockReference* m_pReference;
};

//! The insert-from-file command.
class TARVO52_API CInsertBlockOpt {
 public:
  virtual ~CInsertBlockOpt();

  //! Appends `entity` to the model space of `database` and closes it; its id, or the null id when the
  //! model space does not open (the entity is then left to the caller).
  static KcDbObjectId AppendToModelSpace(KcDbEntity* entity, KcDbDatabase* database);
  //! Asks for a drawing file (through the file commands' chooser), makes it a block of its base name (an existing block
  //! of that name is used without reading the file), and drags a reference at a tenth of its size to its place. 1 when
  //! a block was found or read, 0 otherwise.
  static int InsertBlockFromFile(COcxDlg* control);
};
