// What a control can show under its drawing besides the plain background colour: whatever the host
// paints through its background reactors (cached while the view stays as it was, and shifted along
// while the view is panned) and a raster image placed over the view.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "geometry/KcGePoint3d.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <memory>
#include <vector>

class CDC;
class COcxDlg;
class KvBmpDC;
class KvDisplay;
class KvViewData;

//! A host's painter of a control's background.
class TARVO52_API TarvoBackGroundReactor {
 public:
  TarvoBackGroundReactor();
  TarvoBackGroundReactor(const TarvoBackGroundReactor&);
  TarvoBackGroundReactor& operator=(const TarvoBackGroundReactor&);
  virtual ~TarvoBackGroundReactor();

  //! Paints into `buffer` (already filled with `background`) for the view whose document corners
  //! `minCorner` and `maxCorner` lie at the pixels `minPixel` and `maxPixel`, turned by `twist`; true
  //! when something was painted. `panning` is the process's pan-running flag.
  virtual bool Draw(KvBmpDC* buffer, COcxDlg* control, COLORREF background, const KcGePoint3d& minCorner,
                    const KcGePoint3d& maxCorner, CPoint minPixel, CPoint maxPixel, double twist, bool panning);
};

class CKvCDCBackGroudMoveViewingBuffer;

//! The host-drawn background of one control: its reactors, in registration order, and the last
//! painting kept for as long as the view does not change.
class TARVO52_API CKvCDCBackGroud {
 public:
  explicit CKvCDCBackGroud(COcxDlg* owner);
  //! A moving-view buffer still linked is left without its background.
  ~CKvCDCBackGroud();
  CKvCDCBackGroud(const CKvCDCBackGroud&) = delete;
  CKvCDCBackGroud& operator=(const CKvCDCBackGroud&) = delete;

  //! Adds the reactor once (not owned) / removes it.
  void AddReactor(TarvoBackGroundReactor* reactor);
  void RemoveReactor(TarvoBackGroundReactor* reactor);
  bool HasReactors() const { return !m_reactors.empty(); }

  //! Paints `target`: from the kept painting when display, colour, twist, corners (within the
  //! geometry tolerance) and pixels are those it was made for, else through every reactor over a
  //! fresh buffer of the colour. True when there is a background.
  bool Draw(const KcGePoint3d& minCorner, const KcGePoint3d& maxCorner, CPoint minPixel, CPoint maxPixel,
            KvDisplay* display, KvBmpDC* target, COLORREF background, double twist);
  //! Drops the kept painting and the moving-view buffer's copy.
  void ClearDisplayBuffer();
  bool HasCache() const { return m_cache != nullptr; }
  //! The kept painting; null without one.
  const KvBmpDC* GetCache() const { return m_cache.get(); }

 private:
  friend class CKvCDCBackGroudMoveViewingBuffer;
  struct View {
    KcGePoint3d minCorner;
    KcGePoint3d maxCorner;
    CPoint minPixel;
    CPoint maxPixel;
    double twist = 0.0;
    COLORREF background = 0;
    KvDisplay* display = nullptr;
    bool SameAs(const View& other) const;
  };
  bool PaintThroughReactors(const View& view, int width, int height, CDC* compatible);
  void ShareWithMovingBuffer(KvDisplay* display);

  COcxDlg* m_pOwner;
  std::vector<TarvoBackGroundReactor*> m_reactors;
  std::unique_ptr<KvBmpDC> m_cache;
  View m_cachedFor;
  CKvCDCBackGroudMoveViewingBuffer* m_pMoving = nullptr;
};

//! A copy of a host-drawn background while the view is dragged: asked for the background shifted by
//! the distance dragged so far.
class TARVO52_API CKvCDCBackGroudMoveViewingBuffer {
 public:
  //! Copies `view` (may be null) and links itself into `owner` (which must have none linked yet).
  CKvCDCBackGroudMoveViewingBuffer(const KvBmpDC* view, CKvCDCBackGroud* owner, double startX, double startY);
  ~CKvCDCBackGroudMoveViewingBuffer();
  CKvCDCBackGroudMoveViewingBuffer(const CKvCDCBackGroudMoveViewingBuffer&) = delete;
  CKvCDCBackGroudMoveViewingBuffer& operator=(const CKvCDCBackGroudMoveViewingBuffer&) = delete;

  //! A new buffer (the caller's) of the copy's size in the view's background colour with the copy
  //! at (x − start x, y − start y), each truncated; null without a copy or view data, or when the
  //! shift is as large as the copy.
  KvBmpDC* GetShifted(double x, double y, const KvViewData* data) const;
  bool HasCopy() const { return m_copy != nullptr; }

 private:
  friend class CKvCDCBackGroud;
  void TakeCopy(const KvBmpDC& from, double startX, double startY);

  double m_startX;
  double m_startY;
  std::unique_ptr<KvBmpDC> m_copy;
  CKvCDCBackGroud* m_pOwner;
};

//! A raster image under one control's drawing.
class TARVO52_API CKvImageBackGround {
 public:
  //! Placements: natural size at the first point, fitted into the view with the first point as
  //! margins, stretched between the two points.
  enum Placement : std::int32_t { kNatural = 0, kFitted = 1, kStretched = 2 };

  explicit CKvImageBackGround(COcxDlg* owner);
  ~CKvImageBackGround();
  CKvImageBackGround(const CKvImageBackGround&) = delete;
  CKvImageBackGround& operator=(const CKvImageBackGround&) = delete;

  //! Takes the picture of `path` (a web path is fetched into a temporary file removed afterwards):
  //! opacity clamped to 0-100, the placement, the first point and the second (null: the first). The
  //! previous picture goes first. False (no picture) when the file is missing, a ".tif" file, does
  //! not load, has no pixels, or the control is going away.
  bool Open(const CString& path, int opacity, int placement, CPoint first, const CPoint* second);
  //! Fills `buffer` with `background` and paints the picture at its place with its opacity; 1, or 0
  //! for a buffer without pixels.
  int Draw(KvBmpDC* buffer, COLORREF background) const;
  //! Paints the visible picture over a printed page of `page` pixels at its place with its opacity,
  //! nothing beneath it; false without a visible picture.
  bool PrintOver(CDC* dc, CSize page) const;
  //! Forgets the picture.
  void Clear();

  bool HasImage() const { return m_picture != nullptr; }
  bool IsVisible() const { return m_bVisible; }
  void SetVisible(bool on) { m_bVisible = on; }
  int GetOpacity() const { return m_opacity; }
  int GetPlacement() const { return m_placement; }

  //! Where a picture of `image` pixels goes in a buffer of `buffer` pixels.
  static CRect Destination(int placement, CSize image, CSize buffer, CPoint first, CPoint second);

  //! Window layer: a loaded picture.
  class Picture;

 private:
  bool IsOwnerGoing() const;

  COcxDlg* m_pOwner;
  CPoint m_first;
  CPoint m_second;
  std::int32_t m_placement = kFitted;
  std::int32_t m_opacity = 50;
  std::unique_ptr<Picture> m_picture;
  bool m_bVisible = true;
};

//! Window layer of the image background.
class CKvImageBackGround::Picture {
 public:
  //! Null when the file does not load or has no pixels.
  static std::unique_ptr<Picture> Load(const CString& path);
  virtual ~Picture() = default;
  virtual CSize Size() const = 0;
  //! Paints the whole picture into `rect` of `dc` with `alpha` (0-1).
  virtual void Paint(CDC* dc, const CRect& rect, double alpha) const = 0;
};
