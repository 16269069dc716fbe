// The work of the print settings panel without its window: the range choice, the scale fields with
// their zoom buttons, copies, black-and-white and bold printing, the automatic paper orientation,
// the fields' following of the view record, the settings kept in the host's profile, and the print
// of the preview's window. The panel's dialog (Windows) exchanges its controls with `fields` and
// calls these steps; its messages are shown through the error object.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/print/CKvPrintPreviewControl.h"

#include "geometry/KcGePoint2d.h"

#include "afx/core/afx.h"

#include <functional>

class COcxDlg;
class CKvPrintData;

class TARVO52_API KvPrintSetPanel {
 public:
  //! What the dialog's controls hold.
  struct Fields {
    int rangeChoice = 0;  //!< 0 drawing extents, 1 display area
    CString printerText, paperText, areaText;
    CString mmText = u"1", unitsText = u"1";
    int copies = 1;
    int blackWhite = 0, bold = 0, autoOrientation = 0;
    CString boldFactorText = u"2.5";
  };

  KvPrintSetPanel(CKvPrintData* printData, COcxDlg* control, bool windowGiven, double givenX, double givenY,
                  double givenWidth, double givenHeight, bool autoOrientationOffered);

  //! The start before the preview attaches: settings from the profile, the view's and the extents'
  //! windows, the last range, the orientation for the window in use, the printer's texts.
  void Start();
  //! After the preview attached: the window of the range (the given one when asked and there is one).
  void ApplyRange(bool useGiven);
  //! The printer, paper and printable area texts; the preview's page and margins (the given window
  //! centred on the page when the margins are corrected).
  void UpdatePrinterInfo();
  //! Portrait for a window narrower than tall, else landscape, when the check is offered and set;
  //! true when the orientation changed.
  bool AutoOrientation(double width, double height);

  //! "应用缩放比例": the typed scale; 0 with the message shown when refused.
  int ApplyTypedScale();
  //! "放大" / "缩小": one step of the millimetre multiplier; 0 with the message shown when refused.
  int Zoom(bool in);
  //! "上次范围": the previous print's window, no longer remembered.
  void ShowLastRange();
  //! The orientation check clicked: written to the profile, the orientation applied; true when the
  //! printer's texts changed.
  bool OrientationClicked();
  //! The close of a view record opened for write while the fields follow the view.
  void ViewRecordClosed(double recordWidth);
  //! Validates, stores the settings and prints the preview's window: 1 when validation passed
  //! (whatever the job gave), 0 after a validation message. `disableHost` is called with true before
  //! the job and false after it.
  int Print(const std::function<void(bool)>& disableHost = nullptr);
  //! The last `Print` passed validation but its job did not print (refused, failed or cancelled).
  bool LastJobFailed() const { return m_jobFailed; }

  Fields fields;
  CKvPrintPreviewControl& Preview() { return m_preview; }
  //! "应用缩放比例" is enabled (a typed scale not yet applied).
  bool applyEnabled = false;
  bool followView = true;
  bool rememberWindow = true;
  double unitsBase = 1.0, mmStep = 1.0;
  bool AutoOrientationOffered() const { return m_autoOrientationOffered; }
  bool WindowGiven() const { return m_windowGiven; }

  //! The rules of the fields, each without side effects.
  enum class ScaleCheck { kOk, kNotNumeric, kOutOfRange };
  static ScaleCheck CheckScale(const CString& mmText, const CString& unitsText, double& scale);
  //! The bold factor of a numeric text: its absolute value, 1 below 0.01; false when not numeric.
  static bool BoldFactor(const CString& text, double& factor);
  //! The last range from the profile's four texts: false (keep the view) when empty or under 1 wide
  //! or high.
  static bool LastRangeOf(const CString& cx, const CString& cy, const CString& w, const CString& h, KcGePoint2d& centre,
                          double& width, double& height);

 private:
  void ApplyScale(double scale);
  bool RefusedScale(ScaleCheck check);
  void ReadProfile();
  void WriteSettings();

  CKvPrintData* m_printData;
  COcxDlg* m_control;
  CKvPrintPreviewControl m_preview;
  bool m_windowGiven;
  KcGePoint2d m_givenCentre;
  double m_givenWidth, m_givenHeight;
  bool m_autoOrientationOffered;
  KcGePoint2d m_extentsCentre, m_viewCentre, m_lastCentre;
  double m_extentsWidth = 100, m_extentsHeight = 100;
  double m_viewWidth = 100, m_viewHeight = 100;
  double m_lastWidth = 100, m_lastHeight = 100;
  bool m_jobFailed = false;
};
