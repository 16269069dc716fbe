// CInsertBlock: places one reference to a named block of the drawing, or to a drawing file copied in as
// that block, in the current space; asks on screen, with a live preview, for what the caller left to the
// screen. CInsertBlockJig runs those prompts and CInsertBlockGetPosWordDraw is their preview drawer.
// getBlockIdByName and collectBlockNames serve the insertion and definition dialogs.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeScale3d.h"

#include <vector>

class KcDbBlockReference;
class KcDbDatabase;

//! The id of the block record `name` of `database` (the current drawing when null), erased records not
//! found; the null id without a database or such a record.
KVEDIT52_API KcDbObjectId getBlockIdByName(const CString& name, KcDbDatabase* database = nullptr);
//! The names of the working database's named blocks in block-table order (erased and anonymous ones
//! left out); whether there is any.
KVEDIT52_API bool collectBlockNames(std::vector<CString>& names);

class KVEDIT52_API CInsertBlock {
 public:
  CInsertBlock(const CString& path, const CString& name, const KcGePoint3d& position, const KcGeScale3d& scale,
               double rotation, int pointOnScreen, int scaleOnScreen, int rotationOnScreen, int redefine,
               int uniformScale, int explode);
  virtual ~CInsertBlock();

  //! True when a reference was added (also when it was then exploded); false when nothing was inserted.
  bool insertBlock();

 private:
  //! The block of the file copied into the working database: its id, or null after a message.
  KcDbObjectId blockFromFile(KcDbDatabase* database) const;
  //! Hands the ids of the block's attribute definitions to the script function that edits them.
  static void offerAttributeDefinitions(const KcDbObjectId& block);
  //! Replaces the added reference by its parts; the reference stays when it cannot be exploded.
  static void explodeReference(KcDbBlockReference* reference);

  int m_redefine;
  KcGePoint3d m_position;
  KcGeScale3d m_scale;
  double m_rotation;
  int m_pointOnScreen, m_scaleOnScreen, m_rotationOnScreen;
  CString m_path;
  CString m_name;
  int m_uniformScale;
  int m_explode;
};

//! The on-screen steps of an insertion: point, scale and rotation of a reference it does not own.
class KVEDIT52_API CInsertBlockJig {
 public:
  explicit CInsertBlockJig(KcDbBlockReference* reference) : m_reference(reference) {}
  virtual ~CInsertBlockJig();
  //! Asks for the parts whose flag is set; false when a prompt is cancelled.
  bool run(int point, int scale, int rotation);

 private:
  KcDbBlockReference* m_reference;
};

//! Moves (mode 0), scales (1) or turns (2) the reference after the cursor and draws it.
class KVEDIT52_API CInsertBlockGetPosWordDraw : public KcEdGetPointWorldDraw {
 public:
  enum Mode { kPosition = 0, kScale = 1, kRotation = 2 };
  //! The largest scale the cursor sets.
  static constexpr double kMostScale = 100000.0;

  CInsertBlockGetPosWordDraw(KcDbBlockReference* reference, int mode, double scaleBase = 1.0)
      : m_reference(reference), m_mode(mode), m_scaleBase(scaleBase) {}
  ~CInsertBlockGetPosWordDraw() override;
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override;
  void setCurrentPoint(KcGePoint3d point) override;

 private:
  KcDbBlockReference* m_reference;
  int m_mode;
  double m_scaleBase;
};
