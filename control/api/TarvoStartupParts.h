// What start-up and shut-down ask of the control core's neighbouring parts that are built on their
// own: the start-up settings file (opened with its first pass, which hands the shape-font folder to
// the kernel; then its second pass, which applies every key), the language tables (the English
// texts loaded for the international edition; every table freed last at shut-down; a text and the
// language code looked up for the kernel), the class of the comparison flags and the listeners of the window and view
// parts that join the editor and the kernel's system events at fixed points of start-up. The process starts with the
// real calls (`Defaults`); a test may replace them, and a call left empty is skipped.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"

#include <functional>

struct TARVO52_API TarvoStartupParts {
  //! Opens the settings file (a full path) and runs its first pass; false when it cannot be read.
  std::function<bool(const CString& path)> openSettings;
  //! The second pass: every known key applied.
  std::function<void()> applySettings;
  std::function<void()> closeSettings;
  //! Loads a language (`code`, the default language file when `file` is empty).
  std::function<void(const CString& code, const CString& file)> loadLanguage;
  //! Frees every cached text and the language table.
  std::function<void()> freeLanguages;
  //! The text of `key` in the current language; null when there is none.
  std::function<PCXSTR(const CString& key)> languageText;
  //! The current language code (the table made on first use).
  std::function<CString()> languageCode;
  //! After the geometry library and before the DWG bridge: the class of the drawing comparison's
  //! flags joins the drawing library's class tree unless it is there already.
  std::function<void()> registerCompareFlagClass;
  //! Registers the control core's custom functions (group "Tarvo").
  std::function<void()> registerCustomFunctions;
  //! After the plug-ins: the property combos' listener, then the aerial views' listener, join the
  //! editor; shut-down takes them out again.
  std::function<void()> addEditorReactors;
  std::function<void()> removeEditorReactors;
  //! Once the system is reported started: the grips' listener, then the extended grips', join the
  //! kernel's system events; shut-down takes them out again.
  std::function<void()> registerGripReactors;
  std::function<void()> removeGripReactors;

  //! The calls into the settings file and the language tables.
  static TarvoStartupParts Defaults();
  //! The process's installed calls, `Defaults` at first.
  static TarvoStartupParts& Installed();
};
