// The command line of tarvo-host: a verb (render, info, convert, show, print, help) with its drawing, output and
// options, parsed from the arguments after the program's name. Every value is checked here; a bad
// command line gives one line saying what is wrong and the usage.
#pragma once

#include "afx/core/afxstr.h"

#include <cstdint>
#include <vector>

struct HostCommand {
  enum class Verb { kRender, kInfo, kConvert, kShow, kPrint, kHelp };
  //! What render writes, by the output's extension.
  enum class Output { kUnknown, kPng, kBmp, kJpeg, kPdf, kDwf };

  Verb verb = Verb::kHelp;
  //! Empty for render: the sample drawing shipped with the program.
  CString drawing;
  //! render: the picture (-o); convert: the drawing written.
  CString output;
  int width = 1280;
  int height = 800;
  //! Empty: model space.
  CString layout;
  //! render: by the output's extension.
  Output outputKind = Output::kUnknown;
  //! render --layouts: a PDF of the model and then every paper layout with entities, a page each.
  bool allLayouts = false;
  //! render to PDF: the export's "colorPolicy" ("mono", "grayscale"; empty: as drawn).
  CString colourPolicy;
  //! 0x00RRGGBB.
  std::uint32_t background = 0xFFFFFF;
  //! convert: the version written ("R2000", "AC1015", ...); empty: the newest.
  CString version;
  //! render and print: the window of drawing coordinates (x1, y1, x2, y2) given with --window.
  bool hasWindow = false;
  double window[4] = {0, 0, 0, 0};
  //! print: the printer's name and the paper's (empty: the printer's own).
  CString printer;
  CString paper;
  //! print: a title printed at the top of the page (empty: none).
  CString title;
};

namespace HostCommandLine {

//! The kind of file a render output names by its extension (any case; .jpeg as .jpg).
HostCommand::Output OutputKindOf(const CString& path);

//! The largest picture side.
constexpr int kMaxSide = 16384;

//! Parses `args` (the program's name not included). False with `error` set to one line.
bool Parse(const std::vector<CString>& args, HostCommand& out, CString& error);

//! The usage text, a few lines.
const char* Usage();

//! A colour from "#RRGGBB", "RRGGBB" or one of black, white, grey; false for anything else.
bool ParseColour(const CString& text, std::uint32_t& rgb);

//! "WxH" with both sides 1..kMaxSide; false for anything else.
bool ParseSize(const CString& text, int& width, int& height);

//! "X1,Y1,X2,Y2": four finite numbers; false for anything else.
bool ParseWindow(const CString& text, double window[4]);

}  // namespace HostCommandLine
