// The control core's side of the map layer: the per-control map object KvGis (made, drawn and given
// back through the map library's registered IKvMap), CKvMapOpt through which view code asks the map
// about zoom levels, and the loading of the map library from the control core's own folder.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/window/KvBackGrounds.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

class CDC;
class COcxDlg;
class IKvMap;
class KcGePoint3d;

//! The map of one control: its handle from the registered map interface (0 without one).
class TARVO52_API KvGis {
 public:
  explicit KvGis(COcxDlg* control);
  //! Hands the handle back whenever a map interface is registered, a 0 handle too.
  virtual ~KvGis();
  //! Copies share the handle; each gives it back when it goes.
  KvGis(const KvGis& other);
  KvGis& operator=(const KvGis& other);

  //! The map interface's drawing into `dc`; 0 without an interface or a handle.
  int Draw(CDC* dc, unsigned long flags, const KcGePoint3d& firstCorner, const KcGePoint3d& secondCorner,
           const CPoint& firstPixel, const CPoint& secondPixel);
  //! The map handle.
  void* GetData() const;

 private:
  int m_handle = 0;
  COcxDlg* m_pControl;
};

//! The map under a map document's drawing: a painter of the control's background that draws the
//! control's map into it. It enters the control's background when made and leaves it when it goes.
class TARVO52_API KvGisBackGround : public TarvoBackGroundReactor {
 public:
  KvGisBackGround(COcxDlg* control, CKvCDCBackGroud* background);
  ~KvGisBackGround() override;
  KvGisBackGround(const KvGisBackGround&) = delete;
  KvGisBackGround& operator=(const KvGisBackGround&) = delete;

  //! The map drawn into the buffer for the view's corners; true when it drew a tile.
  bool Draw(KvBmpDC* buffer, COcxDlg* control, COLORREF background, const KcGePoint3d& minCorner,
            const KcGePoint3d& maxCorner, CPoint minPixel, CPoint maxPixel, double twist, bool panning) override;
  KvGis& Map() { return m_map; }

 private:
  KvGis m_map;
  CKvCDCBackGroud* m_pBackground;
};

//! The zoom-level questions of view code to the registered map interface.
class TARVO52_API CKvMapOpt {
 public:
  CKvMapOpt();
  virtual ~CKvMapOpt();

  //! The map's zoom level for `scale` in `direction` (0 nearest, 1 out, 2 in), written to `value`
  //! (read as the start); non-zero when the map answered, 0 without a registered map.
  int QueryScale(int direction, double* value, int* level, double* ratio, double scale);

 private:
  IKvMap* m_pMap;
};

namespace KvGisLibrary {
//! Loads the map library named by the control data from `folder` (the image library first, when the
//! control data asks for it) and answers its "Init"; true at once when it is loaded already. Nothing
//! is looked for on a search path.
TARVO52_API bool Load(const CString& folder);
}  // namespace KvGisLibrary
