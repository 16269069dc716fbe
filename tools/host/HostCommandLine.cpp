// The command line of tarvo-host: the verbs, their positional arguments and options, each value checked.
#include "tools/host/HostCommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Turns the arguments after the program's name into a HostCommand, or into a one-line error at the
// first thing that does not fit. Parse resets the result, settles the verb, then walks the
// remaining arguments once, handing options to TakeOption and collecting the rest as positionals.
// TakePositionals runs last because its checks need both the positionals and the options already
// stored. The helpers that parse single values write their result only on success. After a failed
// Parse the command may be partly filled and is not meant for use.
bool IsOption(const CString& arg) { return arg.GetLength() > 1 && arg[0] == u'-'; }

//! A decimal number of 1..max digits only; false for anything else.
bool ParseSide(const CString& text, int& value) {
  // Five digits are enough for kMaxSide (16384), and the limit keeps v at 99999 at most, so the
  // loop below cannot overflow an int. Leading zeros count towards the five: 00800 gives 800,
  // 000800 is refused.
  if (text.IsEmpty() || text.GetLength() > 5) {
    return false;
  }
  int v = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') {
      return false;
    }
    v = v * 10 + (text[i] - u'0');
  }
  if (v < 1 || v > HostCommandLine::kMaxSide) {
    return false;
  }
  value = v;
  return true;
}

// The value of one hex digit in either case, or -1 for any other character: b gives 98 - 97 + 10 =
// 11.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') {
    return c - u'0';
  }
  if (c >= u'a' && c <= u'f') {
    return c - u'a' + 10;
  }
  if (c >= u'A' && c <= u'F') {
    return c - u'A' + 10;
  }
  return -1;
}

// Words match exactly, case included, and verb is left as it was when none does. The two dashed
// forms of help are accepted here because Parse reads the first argument as a verb before it looks
// for options.
bool VerbOf(const CString& word, HostCommand::Verb& verb) {
  if (word == u"render") {
    verb = HostCommand::Verb::kRender;
  } else if (word == u"info") {
    verb = HostCommand::Verb::kInfo;
  } else if (word == u"convert") {
    verb = HostCommand::Verb::kConvert;
  } else if (word == u"show") {
    verb = HostCommand::Verb::kShow;
  } else if (word == u"print") {
    verb = HostCommand::Verb::kPrint;
  } else if (word == u"help" || word == u"--help" || word == u"-h") {
    verb = HostCommand::Verb::kHelp;
  } else {
    return false;
  }
  return true;
}

//! Takes the option at args[i] (and its value, advancing i). False with `error` set.
bool TakeOption(const std::vector<CString>& args, size_t& i, HostCommand& out, CString& error) {
  const CString name = args[i];
  const bool render = out.verb == HostCommand::Verb::kRender;
  const bool print = out.verb == HostCommand::Verb::kPrint;
  // Handled before the rest because it takes no value; further down it would swallow the next
  // argument.
  if (render && name == u"--layouts") {
    out.allLayouts = true;
    return true;
  }
  // Which options exist depends on the verb, so the verb has to be known first. The chain below
  // can then test the name alone. Info, show and help have no options, and any given to them is
  // refused as unknown.
  const bool known = (render && (name == u"-o" || name == u"--size" || name == u"--layout" || name == u"--background" ||
                                 name == u"--colour-policy")) ||
                     ((render || print) && name == u"--window") ||
                     (print && (name == u"--printer" || name == u"--paper" || name == u"--title")) ||
                     (out.verb == HostCommand::Verb::kConvert && name == u"--version");
  if (!known) {
    error.Format(u"unknown option %s", name.GetString());
    return false;
  }
  // i is the option's own index, so i + 1 must exist before it is read as the value.
  if (i + 1 >= args.size()) {
    error.Format(u"option %s needs a value", name.GetString());
    return false;
  }
  // Moving i makes the loop in Parse skip the value. The value is taken even when it starts with a
  // dash, which lets --window -10,-5,20,30 through. An option given twice keeps its last value.
  const CString& value = args[++i];
  // For --size and --background the parsing sits in the condition itself: success has already
  // stored the value and falls through the remaining names, none of which match, while failure
  // enters the branch and reports.
  if (name == u"-o") {
    out.output = value;
  } else if (name == u"--size" && !HostCommandLine::ParseSize(value, out.width, out.height)) {
    error.Format(u"bad size %s (WxH, each side 1 to %d)", value.GetString(), HostCommandLine::kMaxSide);
    return false;
  } else if (name == u"--layout") {
    out.layout = value;
  } else if (name == u"--colour-policy") {
    if (value != u"mono" && value != u"grayscale" && value != u"none") {
      error.Format(u"bad colour policy %s (mono, grayscale or none)", value.GetString());
      return false;
    }
    // none is stored as the empty default, so later checks cannot tell it from the option not
    // being given.
    out.colourPolicy = value == u"none" ? CString() : value;
  } else if (name == u"--background" && !HostCommandLine::ParseColour(value, out.background)) {
    error.Format(u"bad colour %s (#RRGGBB, black, white or grey)", value.GetString());
    return false;
  } else if (name == u"--version") {
    out.version = value;
  } else if (name == u"--window") {
    if (!HostCommandLine::ParseWindow(value, out.window)) {
      error.Format(u"bad window %s (X1,Y1,X2,Y2)", value.GetString());
      return false;
    }
    // The flag is needed because four zeros are both the default and a window that can be typed.
    out.hasWindow = true;
  } else if (name == u"--printer") {
    out.printer = value;
  } else if (name == u"--paper") {
    out.paper = value;
  } else if (name == u"--title") {
    out.title = value;
  }
  return true;
}

//! The positional arguments each verb takes, in order, and how many it needs.
bool TakePositionals(const std::vector<CString>& positionals, HostCommand& out, CString& error) {
  // Every case checks the count before indexing positionals.
  switch (out.verb) {
    case HostCommand::Verb::kRender:
      if (positionals.size() > 1) {
        error = u"render takes one drawing";
        return false;
      }
      out.drawing = positionals.empty() ? CString() : positionals[0];
      if (out.output.IsEmpty()) {
        error = u"render needs -o PICTURE.png (or .bmp, .jpg, .pdf, .dwf)";
        return false;
      }
      // The kind is derived before the rules below, which all depend on it.
      out.outputKind = HostCommandLine::OutputKindOf(out.output);
      if (out.outputKind == HostCommand::Output::kUnknown) {
        error.Format(u"%s: render writes .png, .bmp, .jpg, .pdf and .dwf files (name the output so)",
                     out.output.GetString());
        return false;
      }
      // The background is compared with its default, so an explicit white passes for PDF and DWF
      // alike.
      if (out.outputKind == HostCommand::Output::kPdf && (out.hasWindow || out.background != 0xFFFFFF)) {
        error.Format(u"%s: a PDF shows whole layouts on white paper (no --window, no --background)",
                     out.output.GetString());
        return false;
      }
      if (!out.colourPolicy.IsEmpty() && out.outputKind != HostCommand::Output::kPdf) {
        error = u"--colour-policy is for PDF files";
        return false;
      }
      if (out.outputKind == HostCommand::Output::kDwf &&
          (out.hasWindow || out.background != 0xFFFFFF || !out.layout.IsEmpty() || out.allLayouts)) {
        error.Format(u"%s: a DWF shows the drawing's active layout whole (no --window, --background or --layout)",
                     out.output.GetString());
        return false;
      }
      // By now a DWF with --layouts has already been refused with its own message, so this one
      // answers for the picture formats and for a PDF that also names a single layout.
      if (out.allLayouts && (out.outputKind != HostCommand::Output::kPdf || !out.layout.IsEmpty())) {
        error = u"--layouts (every drawn layout a page) is for PDF files, without --layout";
        return false;
      }
      return true;
    case HostCommand::Verb::kInfo:
    case HostCommand::Verb::kShow:
      if (positionals.size() != 1) {
        error = out.verb == HostCommand::Verb::kInfo ? u"info takes one drawing" : u"show takes one drawing";
        return false;
      }
      out.drawing = positionals[0];
      return true;
    case HostCommand::Verb::kConvert:
      if (positionals.size() != 2) {
        error = u"convert takes a drawing and the file to write";
        return false;
      }
      out.drawing = positionals[0];
      out.output = positionals[1];
      return true;
    case HostCommand::Verb::kPrint:
      if (positionals.size() != 1) {
        error = u"print takes one drawing";
        return false;
      }
      out.drawing = positionals[0];
      if (out.printer.IsEmpty()) {
        error = u"print needs --printer NAME";
        return false;
      }
      return true;
    // Extra words after help are accepted and ignored.
    case HostCommand::Verb::kHelp:
      return true;
  }
  return true;
}

//! A lone argument that names a drawing file by its extension: the drawing to show.
bool IsLoneDrawing(const std::vector<CString>& args) {
  // With two or more arguments the first must be a verb, so a drawing followed by anything else is
  // not taken as show.
  if (args.size() != 1 || IsOption(args[0])) {
    return false;
  }
  CString lower = args[0];
  lower.MakeLower();
  return lower.Right(4) == u".dwg" || lower.Right(4) == u".dxf" || lower.Right(4) == u".kvg";
}

}  // namespace

namespace HostCommandLine {

HostCommand::Output OutputKindOf(const CString& path) {
  const int dot = path.ReverseFind(u'.');
  const int slash = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
  // The dot counts only after the last separator of either kind. In out.d/picture the dot is at 3
  // and the slash at 5, so there is no extension and the kind is unknown. With neither present
  // both are -1 and the result is the same.
  const CString extension = dot > slash ? CString(path.Mid(dot + 1)).MakeLower() : CString();
  if (extension == u"png") {
    return HostCommand::Output::kPng;
  }
  if (extension == u"bmp") {
    return HostCommand::Output::kBmp;
  }
  if (extension == u"jpg" || extension == u"jpeg") {
    return HostCommand::Output::kJpeg;
  }
  if (extension == u"pdf") {
    return HostCommand::Output::kPdf;
  }
  if (extension == u"dwf") {
    return HostCommand::Output::kDwf;
  }
  return HostCommand::Output::kUnknown;
}

bool Parse(const std::vector<CString>& args, HostCommand& out, CString& error) {
  // Starting from the defaults keeps nothing from an earlier parse, and it is what makes an empty
  // argument list mean help.
  out = HostCommand();
  if (args.empty()) {
    return true;  // help
  }
  // Tested before the verbs, since a file name would otherwise be reported as an unknown verb.
  if (IsLoneDrawing(args)) {
    out.verb = HostCommand::Verb::kShow;
    out.drawing = args[0];
    return true;
  }
  if (!VerbOf(args[0], out.verb)) {
    error.Format(u"unknown verb %s", args[0].GetString());
    return false;
  }
  std::vector<CString> positionals;
  // TakeOption gets i by reference and may advance it past a value. A single dash is not an
  // option, so it lands among the positionals.
  for (size_t i = 1; i < args.size(); ++i) {
    if (IsOption(args[i])) {
      if (!TakeOption(args, i, out, error)) {
        return false;
      }
    } else if (args[i].IsEmpty()) {
      error = u"an empty argument";
      return false;
    } else {
      positionals.push_back(args[i]);
    }
  }
  return TakePositionals(positionals, out, error);
}

// A string literal, so the caller has nothing to free.
const char* Usage() {
  return "usage: tarvo-host render [DRAWING] -o PICTURE.png [--size WxH] [--layout NAME] [--background COLOUR]\n"
         "                         [--window X1,Y1,X2,Y2]   (PICTURE: .png, .bmp, .jpg or .pdf)\n"
         "       tarvo-host render [DRAWING] -o FILE.dwf   (the active layout, one DWF page)\n"
         "       tarvo-host render [DRAWING] -o FILE.pdf [--size WxH] [--layout NAME | --layouts]\n"
         "                         [--colour-policy mono|grayscale|none]\n"
         "       tarvo-host info DRAWING\n"
         "       tarvo-host convert DRAWING OUT [--version V]   (OUT's extension: .dxf or .dwg)\n"
         "       tarvo-host [show] DRAWING   (Windows: a window with the control showing the drawing)\n"
         "       tarvo-host print DRAWING --printer NAME [--paper P] [--window X1,Y1,X2,Y2] [--title T]\n"
         "render and print take the window of drawing coordinates with --window (else the extents);\n"
         "print needs Windows and prints inside the printer's printable area.\n"
         "render without a drawing shows the sample drawing shipped with the program.\n";
}

bool ParseColour(const CString& text, std::uint32_t& rgb) {
  if (text == u"black") {
    rgb = 0x000000;
    return true;
  }
  if (text == u"white") {
    rgb = 0xFFFFFF;
    return true;
  }
  if (text == u"grey" || text == u"gray") {
    rgb = 0x808080;
    return true;
  }
  // The hash is skipped only when the whole length is 7, so exactly six digits must remain either
  // way.
  const int start = text.GetLength() == 7 && text[0] == u'#' ? 1 : 0;
  if (text.GetLength() - start != 6) {
    return false;
  }
  std::uint32_t value = 0;
  for (int i = start; i < text.GetLength(); ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) {
      return false;
    }
    // Each digit shifts the earlier ones up by four bits: FF8000 ends as 0xFF8000, red in the high
    // byte. Six digits fill 24 bits, so nothing overflows.
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  rgb = value;
  return true;
}

bool ParseSize(const CString& text, int& width, int& height) {
  const int x = text.Find(u'x');
  // Refuses both a missing x (-1) and an empty width (0). For 1280x800 the x is at 4, giving 1280
  // and 800; a second x would stay in the height and fail there as a non-digit.
  if (x <= 0) {
    return false;
  }
  int w = 0, h = 0;
  if (!ParseSide(text.Left(x), w) || !ParseSide(text.Mid(x + 1), h)) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

}  // namespace HostCommandLine

namespace HostCommandLine {

// Walks the text with at as the position of the next unread character. For 0,0,10.5,20 the numbers
// end at 1, 3, 8 and 11, and 11 is the length, so it is accepted. The order of the corners is not
// checked.
bool ParseWindow(const CString& text, double window[4]) {
  const std::string value = text.ToUtf8().GetString();
  std::size_t at = 0;
  double parsed[4];
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (at >= value.size() || value[at] != ',') {
        return false;
      }
      ++at;
    }
    const char* start = value.c_str() + at;
    char* end = nullptr;
    parsed[i] = std::strtod(start, &end);
    // end equal to start means no number was read. The finite test refuses inf, nan and overflows
    // such as 1e999. strtod skips leading blanks by itself, so the space after a comma, as in 1,
    // 2, has to be refused explicitly.
    if (end == start || !std::isfinite(parsed[i]) || *start == ' ') {
      return false;
    }
    at += static_cast<std::size_t>(end - start);
  }
  // Anything left over, such as a fifth number or a trailing letter, makes the whole value bad.
  if (at != value.size()) {
    return false;
  }
  // Copied only now, so a bad value leaves the caller's window untouched.
  std::copy(parsed, parsed + 4, window);
  return true;
}

}  // namespace HostCommandLine
