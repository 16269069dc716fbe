// The map library's IKvMap.
#include "map/KvMapLayer.h"

#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/KvTileDisplay.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

// A file that does not open reads as an empty string. DecodeMapTile refuses that as shorter than
// its headers, so a missing tile ends in the failed set like a damaged one.
std::string ReadFileBytes(const CString& path) {
  CString native = path;
#if !defined(_WIN32)
  native.Replace(u"\\", u"/");
  std::ifstream in(native.ToUtf8().GetString(), std::ios::binary);
#else
  std::ifstream in(reinterpret_cast<const wchar_t*>(native.GetString()), std::ios::binary);
#endif
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

KvMapLayer::KvMapLayer(KvMapIndex index, const CString& folder)
    : m_index(std::move(index)), m_folder(folder), m_cache(std::make_shared<TileCache>()) {}

KvMapLayer::~KvMapLayer() = default;

// Handles count up from 1 and a freed number is not given out again, so DrawMap answers 0 for a
// handle that was freed.
int KvMapLayer::CreateMap(COcxDlg*) {
  const int handle = m_nextHandle++;
  m_handles.insert(handle);
  return handle;
}

void KvMapLayer::FreeMap(COcxDlg*, int handle) { m_handles.erase(handle); }

std::size_t KvMapLayer::DecodedTiles() const {
  std::lock_guard<std::mutex> hold(m_cache->lock);
  return m_cache->decoded.size();
}

std::size_t KvMapLayer::PendingTiles() const {
  std::lock_guard<std::mutex> hold(m_cache->lock);
  return m_cache->pending.size();
}

std::size_t KvMapLayer::FailedTiles() const {
  std::lock_guard<std::mutex> hold(m_cache->lock);
  return m_cache->failed.size();
}

std::shared_ptr<const KvMapPicture> KvMapLayer::TileOrRequest(const KvMapTileRef& tile) {
  const Key key{tile.z, tile.x, tile.y};
  {
    std::lock_guard<std::mutex> hold(m_cache->lock);
    const auto found = m_cache->decoded.find(key);
    if (found != m_cache->decoded.end()) {
      return found->second;
    }
    // A failed tile is remembered for the layer's life; without that, each paint over a missing
    // file would post another read.
    if (m_cache->pending.count(key) != 0 || m_cache->failed.count(key) != 0) {
      return nullptr;
    }
    // Marked under the same lock as the lookups and before the post, so a second request finds the
    // mark and the job finds its key to erase.
    m_cache->pending.insert(key);
  }
  // The full path is built here because the job gets copies of the key and path and a share of the
  // cache, but no pointer to the layer.
  const CString path = m_folder + u"\\" + m_index.TileFile(tile);
  // The worker reads and decodes only; the picture is drawn by a later paint on the UI thread.
  const bool posted = Tarvo52::Data().GetTileDisplay()->Post([cache = m_cache, key, path] {
    auto picture = std::make_shared<KvMapPicture>();
    // Reading and decoding run before the lock is taken, so a slow disk does not hold up a paint
    // that looks up other tiles.
    const bool decoded = DecodeMapTile(ReadFileBytes(path), *picture);
    std::lock_guard<std::mutex> hold(cache->lock);
    cache->pending.erase(key);
    if (decoded) {
      cache->decoded[key] = std::move(picture);
    } else {
      cache->failed.insert(key);
    }
  });
  // No job will clear the mark when the post is refused. Taking it back lets the next paint ask
  // again and keeps PendingTiles from staying above zero.
  if (!posted) {
    std::lock_guard<std::mutex> hold(m_cache->lock);
    m_cache->pending.erase(key);
  }
  return nullptr;
}

int KvMapLayer::RedrawWhereTilesArrived() {
  // Failures count as arrivals too: 3 decoded and 1 failed make 4, and a call that finds 4 again
  // has nothing new to paint.
  const std::size_t decoded = DecodedTiles() + FailedTiles();
  if (decoded == m_delivered || m_waiting.empty()) {
    return 0;
  }
  m_delivered = decoded;
  std::set<COcxDlg*> waiting;
  waiting.swap(m_waiting);  // a repaint that still misses tiles enters its control again
  int painted = 0;
  const COcxDlgObjectAlloc* instances = Tarvo52::Data().m_instances;
  for (COcxDlg* control : waiting) {
    // A control may have gone while it waited, so its pointer is used only if the instance list
    // still holds it.
    if (instances != nullptr && instances->Contains(control)) {
      Tarvo::UpdateKvGisOcx(control);
      ++painted;
    }
  }
  return painted;
}

// The two corners and their pixels fix a linear mapping for each axis. With map x 1000 to 2000 on
// pixels 0 to 500, scaleX is 0.5, and a tile from 1200 to 1456 lands on pixels 100 to 228.
int KvMapLayer::DrawMap(COcxDlg* control, int handle, CDC* dc, std::uint32_t, const KcGePoint3d& firstCorner,
                        const KcGePoint3d& secondCorner, const CPoint& firstPixel, const CPoint& secondPixel) {
  if (m_handles.count(handle) == 0) {
    return 0;
  }
  const KcGePoint3d first = Tarvo::KvCadToGisCoord(firstCorner);
  const KcGePoint3d second = Tarvo::KvCadToGisCoord(secondCorner);
  const double spanX = second.x - first.x;
  const double spanY = second.y - first.y;
  const double pixelsX = secondPixel.x - firstPixel.x;
  const double pixelsY = secondPixel.y - firstPixel.y;
  // Each of these four values is a divisor below, or leads to a scale of zero.
  if (spanX == 0 || spanY == 0 || pixelsX == 0 || pixelsY == 0) {
    return 0;
  }
  const double scaleX = pixelsX / spanX;
  const double scaleY = pixelsY / spanY;
  // The resolution is taken from the x axis alone: 1000 map units over 500 pixels ask for the
  // level nearest 2.
  const KvMapLevel* level = m_index.NearestLevel(std::abs(spanX / pixelsX));
  if (level == nullptr) {
    return 0;
  }
  int drawn = 0;
  for (const KvMapTileRef& tile : m_index.TilesIn(*level, std::min(first.x, second.x), std::min(first.y, second.y),
                                                  std::max(first.x, second.x), std::max(first.y, second.y))) {
    const std::shared_ptr<const KvMapPicture> picture = TileOrRequest(tile);
    if (!picture) {
      // The pending count is that of the whole layer. When it is zero, as after the last missing
      // tile failed, the control is not listed and no timer is started.
      if (control != nullptr && PendingTiles() != 0) {
        m_waiting.insert(control);
        KvMapWatchArrivals();
      }
      continue;
    }
    // Each edge is rounded from its own map coordinate, not from a rounded width, so two tiles
    // with a common edge meet on the same pixel without a gap.
    const auto left = static_cast<int>(std::lround(firstPixel.x + (tile.minX - first.x) * scaleX));
    const auto right = static_cast<int>(std::lround(firstPixel.x + (tile.maxX - first.x) * scaleX));
    const auto top = static_cast<int>(std::lround(firstPixel.y + (tile.maxY - first.y) * scaleY));
    const auto bottom = static_cast<int>(std::lround(firstPixel.y + (tile.minY - first.y) * scaleY));
    // The scales keep their signs, so an axis may run backwards; the edges are put in order
    // because KvMapBlit draws nothing for a reversed rectangle.
    KvMapBlit(dc, *picture, std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom));
    ++drawn;
  }
  return drawn;
}

int KvMapLayer::FitZoomScale(double scale, double* value, int* level, double* ratio, int direction) {
  return m_index.FitZoomScale(scale, value, level, ratio, direction);
}
