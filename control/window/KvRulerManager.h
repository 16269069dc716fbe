// The rulers of a control window: a horizontal one above the view and a vertical one at its left,
// showing the drawing coordinates of the visible area with labelled major ticks, middle and minor
// ticks at a nice spacing chosen from the zoom. KvRulerManager owns the two ruler windows (window
// layer; natively there are none) and follows the active viewport record; the scale computation and
// the tick layout are portable.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <memory>
#include <vector>

class COcxDlg;
class CWnd;
class KcDbAbstractViewTableRecord;
class KvViewData;

//! What a ruler shows: its flags and colours and where its ticks go.
struct KvRulerScale {
  enum : int {
    kVertical = 1,
    kHorizontal = 2,
    kTicksTopLeft = 4,
    kTicksBottomRight = 8,
    kRaised = 0x10,
    kSunken = 0x20
  };
  int flags = 5;
  COLORREF background = 0;
  COLORREF text = 0;
  double minorPixels = 10.0;  //!< pixels per minor tick
  double majorStep = 10.0;    //!< drawing units between labelled ticks
  double firstPos = 5.0;      //!< pixel position of the first labelled tick
  double firstValue = 0.0;    //!< its label
};

//! One tick of a ruler: its pixel position along the ruler, its kind and, for labelled ones, the value.
struct KvRulerTick {
  enum Kind { kMinor, kMiddle, kMajor };
  double pos = 0.0;
  Kind kind = kMinor;
  bool labelled = false;
  double value = 0.0;
};

namespace KvRulers {

//! The nice steps of rulers and the scale bar.
TARVO52_API const std::vector<double>& DefaultSteps();
//! Rounds `value` to the nearest of `steps` times a power of ten (ties to the smaller step); false,
//! with `value` unchanged, when it or the result is zero.
TARVO52_API bool NiceStep(const std::vector<double>& steps, double& value);
//! The scales of both rulers for a view showing the area of centre (cx, cy) and size w x h through
//! `view`: false when the area or the step is degenerate, or a major step is narrower than 4 pixels
//! (the rulers then keep their marks).
TARVO52_API bool ScalesFromView(double cx, double cy, double w, double h, const KvViewData& view,
                                KvRulerScale& horizontal, KvRulerScale& vertical);
//! The ticks a ruler draws between the pixel positions `low` and `high` of its length (the client's
//! left and right, or top and bottom), in drawing order.
TARVO52_API std::vector<KvRulerTick> Ticks(const KvRulerScale& scale, double low, double high);
//! A label: "%lf" without trailing zeros and then without a trailing point.
TARVO52_API CString Label(double value);

}  // namespace KvRulers

class TARVO52_API KvRulerManager {
 public:
  enum : int { kRulerSize = 25 };
  enum : unsigned { kVerticalId = 65672, kHorizontalId = 65673 };

  explicit KvRulerManager(COcxDlg* control);
  virtual ~KvRulerManager();
  KvRulerManager(const KvRulerManager&) = delete;
  KvRulerManager& operator=(const KvRulerManager&) = delete;

  //! Control window initialisation: creates both rulers in `parent` along `rect`'s top and left and,
  //! when shown, shrinks `rect` by them.
  void CreateRulers(CWnd* parent, RECT& rect, bool show);
  //! Control window layout: places the shown rulers along `rect` and shrinks it; always 1.
  int LayoutRulers(RECT& rect);
  //! Shows or hides the rulers of the process-wide mode; 0 when a needed window does not exist.
  int ShowRulers(bool show);
  //! Follows the active viewport record of the control's drawing.
  void UpdateRulers();
  //! Follows `record` (the view-record close notification calls this too).
  void UpdateRulersFromView(const KcDbAbstractViewTableRecord* record);
  //! Follows a view showing the area of centre (cx, cy) and size w x h through `view`.
  void UpdateRulersFromView(double cx, double cy, double w, double h, const KvViewData& view);

  bool IsShown() const { return m_bShown; }
  //! The rulers' windows; null when they do not exist.
  HWND GetVerticalRuler() const;
  HWND GetHorizontalRuler() const;
  //! What the rulers show; null when they do not exist.
  const KvRulerScale* GetHorizontalScale() const;
  const KvRulerScale* GetVerticalScale() const;

 private:
  struct Windows;
  //! `rect` less the shown rulers of the mode, kept at least 2 pixels wide and high.
  void ShrinkByRulers(RECT& rect) const;
  bool WindowsExist() const;

  bool m_bShown = false;
  std::unique_ptr<Windows> m_pWindows;
  int m_nSize = kRulerSize;
  COcxDlg* m_pControl;
};
