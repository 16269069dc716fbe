// The drawing file versions and the version a file's first bytes say.
#include "tools/host/HostVersions.h"

#include "tools/host/HostPaths.h"

#include <fstream>
#include <string_view>
#include <vector>

namespace {

constexpr HostVersions::Version kVersions[] = {
    {u"AC1009", u"R12", 16},   {u"AC1012", u"R13", 19},   {u"AC1014", u"R14", 21},
    {u"AC1015", u"R2000", 23}, {u"AC1018", u"R2004", 25}, {u"AC1021", u"R2007", 27},
    {u"AC1024", u"R2010", 29}, {u"AC1027", u"R2013", 31}, {u"AC1032", u"R2018", 33},
};

//! The head of a file the version is looked for in.
constexpr size_t kHeadBytes = 64 * 1024;

const HostVersions::Version* ByCode(std::string_view code) {
  for (const HostVersions::Version& v : kVersions) {
    if (CString(v.code).ToUtf8().GetString() == code) {
      return &v;
    }
  }
  return nullptr;
}

CString Named(const char16_t* kind, const HostVersions::Version& v) {
  CString text;
  text.Format(u"%s %s (%s)", kind, v.code, v.release);
  return text;
}

//! A version code outside the table, named with where it lies; "of an unknown version" when it is no
//! version code at all.
CString NamedUnlisted(const char16_t* kind, std::string_view code) {
  const bool digits = code.size() == 6 && code.find_first_not_of("0123456789", 2) == std::string_view::npos;
  CString text;
  if (!digits) {
    text.Format(u"%s of an unknown version", kind);
    return text;
  }
  const CString name = CString::FromUtf8(std::string(code).c_str());
  const char16_t* where = u"an unknown release";
  if (code < std::string_view("AC1009")) {
    where = u"older than R12";
  } else if (code > std::string_view("AC1032")) {
    where = u"newer than R2018";
  }
  text.Format(u"%s %s (%s)", kind, name.GetString(), where);
  return text;
}

}  // namespace

namespace HostVersions {

const Version* Find(const CString& name) {
  for (const Version& v : kVersions) {
    if (name.CompareNoCase(v.code) == 0 || name.CompareNoCase(v.release) == 0) {
      return &v;
    }
  }
  return nullptr;
}

const Version& Newest() { return kVersions[std::size(kVersions) - 1]; }

const Version& NewestDwg() { return *Find(u"AC1032"); }

CString OfBytes(const char* bytes, size_t length) {
  const std::string_view head(bytes, length);
  if (head.size() >= 6 && head.substr(0, 4) == "AC10") {
    const Version* v = ByCode(head.substr(0, 6));
    return v ? Named(u"DWG", *v) : NamedUnlisted(u"DWG", head.substr(0, 6));
  }
  // DXF, ASCII or binary: the value of $ACADVER, the first version string after it.
  const size_t var = head.find("$ACADVER");
  if (var == std::string_view::npos) {
    const bool dxf = head.find("SECTION") != std::string_view::npos;
    return dxf ? CString(u"DXF without a version in its header") : CString(u"unknown");
  }
  const size_t at = head.find("AC10", var);
  if (at == std::string_view::npos || at + 6 > head.size()) {
    return u"unknown";
  }
  const Version* v = ByCode(head.substr(at, 6));
  return v ? Named(u"DXF", *v) : NamedUnlisted(u"DXF", head.substr(at, 6));
}

CString OfFile(const CString& path) {
  std::ifstream in(HostPaths::FsPath(path), std::ios::binary);
  std::vector<char> head(kHeadBytes);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  const auto got = static_cast<size_t>(in.gcount());
  return OfBytes(head.data(), got);
}

}  // namespace HostVersions
