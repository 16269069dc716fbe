// CDrawFlag: the numbered flag crosses of one document, drawn over its control's view at drawing
// points. Numbers come from one counter of the whole plug-in, so no two flags of any documents share
// one; they are never reused and flags go only with their drawer. Each added flag hooks the drawer into
// the view (again) and has the view draw again; destroying a hooked-in drawer takes it off the view
// (without a repaint).
#pragma once

#include "control/api/CTarvoDynamicDrawObject.h"

#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <map>

class CDrawFlag : public CTarvoDynamicDrawObject {
 public:
  struct Flag {
    KcGePoint3d position;  //!< drawing coordinates
    bool visible = true;
  };

  explicit CDrawFlag(COcxDlg* control);
  ~CDrawFlag() override;
  CDrawFlag(const CDrawFlag&) = delete;
  CDrawFlag& operator=(const CDrawFlag&) = delete;

  //! Every visible flag in increasing number: a red cross 31 pixels wide, 1 pixel thin, centred on the
  //! view pixel of its point.
  int Draw(CDC* dc) override;

  //! Adds a visible flag at the drawing point; its number (the counter plus one).
  std::int32_t AddFlag(double x, double y, double z);
  //! Shows or hides flag `number`; false when this drawer has no such flag.
  bool ShowFlag(std::int32_t number, bool show);

  const std::map<std::int32_t, Flag>& Flags() const { return m_flags; }
  bool IsRegistered() const { return m_registered; }
  //! Takes the drawer off the view (without a repaint) when it is hooked in.
  void Unregister();

  //! The plug-in's counter back to 0 (the module is loaded again).
  static void ResetCounter();

 private:
  std::map<std::int32_t, Flag> m_flags;
  bool m_registered = false;
};
