// KvMapLayer: the map library's IKvMap. Each control's map is a handle; drawing one looks up the
// level nearest the view's resolution, draws the tiles of the view that are decoded already (on the
// calling UI thread) and hands the others to the control core's tile display, whose workers only
// read and decode them into the layer's cache; the next paint draws them. The scale questions are
// answered from the index's levels.
#pragma once

#include "map/KvMapBase52Export.h"
#include "map/KvMapIndex.h"
#include "map/KvMapTile.h"

#include "control/api/TarvoEvents.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>

class KVMAPBASE52_API KvMapLayer : public IKvMap {
 public:
  //! Tiles are read from `folder` (the index's folder) after `index`.
  KvMapLayer(KvMapIndex index, const CString& folder);
  virtual ~KvMapLayer();

  int CreateMap(COcxDlg* control) override;
  void FreeMap(COcxDlg* control, int handle) override;
  //! The number of tiles drawn; 0 for an unknown handle or a view that makes no resolution.
  int DrawMap(COcxDlg* control, int handle, CDC* dc, std::uint32_t flags, const KcGePoint3d& firstCorner,
              const KcGePoint3d& secondCorner, const CPoint& firstPixel, const CPoint& secondPixel) override;
  int FitZoomScale(double scale, double* value, int* level, double* ratio, int direction) override;

  const KvMapIndex& Index() const { return m_index; }
  //! Tiles decoded so far (the workers add to them).
  std::size_t DecodedTiles() const;
  //! Tiles asked of the workers and not decoded yet, and those that did not read.
  std::size_t PendingTiles() const;
  std::size_t FailedTiles() const;
  //! On the UI thread, once tiles arrived: every listed control that waited for one is painted anew
  //! (Tarvo::UpdateKvGisOcx); the number painted. The platform's timer calls it while tiles are
  //! pending.
  int RedrawWhereTilesArrived();

 private:
  using Key = std::tuple<int, int, int>;
  //! What the workers fill in; shared with their jobs, so a job that ends after the layer went
  //! still has somewhere to put its tile.
  struct TileCache {
    std::mutex lock;
    std::map<Key, std::shared_ptr<const KvMapPicture>> decoded;
    std::set<Key> pending;
    std::set<Key> failed;
  };
  //! The decoded tile, or null after asking the workers for it (once).
  std::shared_ptr<const KvMapPicture> TileOrRequest(const KvMapTileRef& tile);

  KvMapIndex m_index;
  CString m_folder;
  std::set<int> m_handles;
  int m_nextHandle = 1;
  //! Controls that drew while their tiles were still being read, and the tiles decoded when their
  //! waiters were last painted.
  std::set<COcxDlg*> m_waiting;
  std::size_t m_delivered = 0;
  std::shared_ptr<TileCache> m_cache;
};

//! Draws the picture into the device context's rectangle (the platform's half; natively nothing).
void KvMapBlit(CDC* dc, const KvMapPicture& picture, int left, int top, int right, int bottom);
//! Starts the UI thread's timer that delivers arrived tiles to the registered layer, once (the
//! platform's half; natively nothing: the program calls RedrawWhereTilesArrived).
void KvMapWatchArrivals();
