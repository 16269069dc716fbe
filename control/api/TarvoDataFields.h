// TarvoDataFields: the fields of the global control data that the start-up settings file, the
// process-wide switches and the utility functions read and write, each with its start value. The
// global control data (TarvoData) holds them; TarvoDataFields::Get answers the one process-wide
// record, so these readers and writers need nothing else of it.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>

struct TARVO52_API TarvoDataFields {
  // --- Window parts and behaviour of new controls (the settings file sets them).
  std::uint8_t m_showCommandWindow = 0;
  std::uint8_t m_showToolBars = 1;
  std::uint8_t m_useExToolBarTip = 0;
  std::uint8_t m_intelliSelect = 1;
  std::uint8_t m_showStatusBar = 1;
  std::uint8_t m_disableExitProcess = 0;
  CString m_defCommand;
  std::uint8_t m_rButtonZoomWindow = 0;
  std::uint8_t m_saveDwgButton = 1;
  std::uint8_t m_onlyReadOpen = 0;
  std::int32_t m_coordPrecision = 6;
  //! The resource folder.
  CString m_resPath;
  std::uint8_t m_showModelBar = 1;
  //! Command-line message mode, 0 or 1.
  std::int32_t m_commandMessageModify = 0;
  std::uint8_t m_showCustomStatusBar = 0;
  CString m_logoBmp;
  CString m_logoUrl;
  std::uint8_t m_leftButtonMoveView = 0;
  double m_magnifierScale = 5.0;
  std::uint8_t m_showMenuBar = 0;
  //! The product's web pages a control window opens for its ids 161 (issue report) and 162 (home).
  CString m_issueReportUrl{u"https://tarvo.example/issues"};
  CString m_homePageUrl{u"https://tarvo.example"};
  //! The example address the web-drawing dialog offers.
  CString m_webDwgExample{u"https://tarvo.example/samples/plan.dwg"};

  // --- Process-wide switches of the facade.
  std::uint8_t m_viewModifyNotify = 0;
  std::uint8_t m_autoZoomAll = 0;
  std::uint8_t m_editLayerForPE = 1;
  std::uint8_t m_kvcadMode = 0;
  std::uint8_t m_callFindTextEvent = 0;
  std::uint8_t m_escExitFullScreen = 1;
  std::uint8_t m_newEditStatus = 0;
  std::uint8_t m_pasteAutoScale = 0;
  //! The two key bytes of the web-path text cipher (low byte first); the same wherever texts are
  //! enciphered and deciphered.
  std::uint16_t m_textCipherKey = 0x564B;

  //! Section of the host application's profile used when a profile call names none.
  CString m_profileSection{u"Tarvo"};

  //! The process-wide record.
  static TarvoDataFields& Get();
};
