// The header table against an outside DXF reader's own table (data/dxf_header_reference.tsv: group
// code, first version and metric default of each $ variable): a wrong group code or version would make
// our DXF header unreadable to other programs. Deviations are listed with their reason.
#include "KitDbTestSupport.h"

#include "kit/OdDxfCode.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

// Loads tab-separated rows into a map keyed by variable name, then walks the variables of a new
// metric database and looks each one up there. Group code, first version and value are checked
// separately, so a listed deviation switches off one check and leaves the others running. Names
// pass through kDxfNames before the lookup, while the deviation maps are keyed by our own names.
struct Reference {
  int code = 0;
  int version = 0;
  std::string value;
};

// A missing file gives an empty map, which the caller catches by its size. Code and version must
// start with a number, since std::stoi throws otherwise, and a repeated name keeps its last row.
std::map<std::string, Reference> readReference() {
  std::map<std::string, Reference> table;
  std::ifstream in(std::string(KIT_DB_TEST_DATA) + "/dxf_header_reference.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream fields(line);
    std::string name, code, version, value;
    std::getline(fields, name, '\t');
    std::getline(fields, code, '\t');
    std::getline(fields, version, '\t');
    // Reads to the end of the line, not to a tab, so a point keeps all its coordinates and an
    // empty text stays empty.
    std::getline(fields, value);
    table[name] = Reference{std::stoi(code), std::stoi(version), value};
  }
  return table;
}

// Stops at the first token that is not a number, so "420 297" gives two values and an empty text
// gives none.
std::vector<double> numbers(const std::string& text) {
  std::vector<double> values;
  std::istringstream in(text);
  double value;
  while (in >> value) {
    values.push_back(value);
  }
  return values;
}

// Our variable names where the DXF header spells them otherwise.
const std::map<std::string, std::string> kDxfNames = {{"OBSCUREDCOLOR", "OBSCOLOR"}, {"OBSCUREDLTYPE", "OBSLTYPE"}};

// Reviewed deviations from the outside table.
const std::map<std::string, std::string> kCodeDeviations = {
    {"DIMTFILLCLR", "the DXF reference writes the colour with group 62"},
};
// An entry here skips the value comparison alone; group code and version are still compared before
// the loop moves on.
const std::map<std::string, std::string> kValueDeviations = {
    {"AUPREC", "0 decimals is the reference default; the outside template uses 2"},
    {"INSUNITS", "a metric drawing is in millimetres; the outside template uses metres"},
    {"PSOLHEIGHT", "metric values of the reference template (80 drawing units)"},
    {"PSOLWIDTH", "metric values of the reference template (5 drawing units)"},
};

}  // namespace

TEST(HeaderReferenceTest, CodesVersionsAndMetricDefaultsAgree) {
  odrxInitialize(nullptr);
  {
    const std::map<std::string, Reference> reference = readReference();
    ASSERT_GT(reference.size(), 200u) << "reference table missing";
    // The pointer lives in this inner block so that it lets go of the database before
    // odrxUninitialize runs.
    OdDbDatabasePtr db = OdDbDatabase::create(nullptr, true, OdDb::kMetric);
    int compared = 0;
    for (const OdString& name : OdDbDatabase::sysVarNames()) {
      const std::string ours = name.toUtf8().c_str();
      SCOPED_TRACE(ours);
      const std::string dxfName = kDxfNames.count(ours) ? kDxfNames.at(ours) : ours;
      const auto found = reference.find(dxfName);
      if (found == reference.end()) {
        // A variable the reference does not know must also say that it has no DXF version, so a
        // misspelt name with a version fails here.
        EXPECT_EQ(OdDbDatabase::sysVarFirstDxfVersion(name), OdDb::kDHL_Unknown) << "not a DXF header variable";
        continue;
      }
      ++compared;
      const Reference& ref = found->second;
      const OdResBufPtr node = db->getSysVar(name);
      if (!kCodeDeviations.count(ours)) {
        EXPECT_EQ(node->restype(), ref.code);
      }
      EXPECT_EQ(OdDbDatabase::sysVarFirstDxfVersion(name), ref.version);
      if (kValueDeviations.count(ours)) {
        continue;
      }
      switch (node->valueKind()) {
        case OdDxfCode::Double:
        case OdDxfCode::Angle:
          // The tolerance is relative above 1 and absolute below: 420 allows a difference of
          // 4.2e-7, 0.5 allows 1e-9.
          EXPECT_NEAR(node->getDouble(), std::stod(ref.value), 1e-9 * std::max(1.0, std::fabs(std::stod(ref.value))));
          break;
        case OdDxfCode::Point: {
          const std::vector<double> values = numbers(ref.value);
          ASSERT_GE(values.size(), 2u);
          EXPECT_DOUBLE_EQ(node->getPoint3d().x, values[0]);
          EXPECT_DOUBLE_EQ(node->getPoint3d().y, values[1]);
          // The reference gives some points as two numbers; z is compared when a third is present.
          if (values.size() > 2) {
            EXPECT_DOUBLE_EQ(node->getPoint3d().z, values[2]);
          }
          break;
        }
        case OdDxfCode::Bool:
        case OdDxfCode::Integer8:
        case OdDxfCode::Integer16:
        case OdDxfCode::Integer32:
        case OdDxfCode::Integer64:
          EXPECT_EQ(node->getInt64(), std::stoll(ref.value));
          break;
        default:
          EXPECT_EQ(std::string(node->getString().toUtf8().c_str()), ref.value);
      }
    }
    // Guards against a pass in which most names miss the reference and hardly anything is
    // compared.
    EXPECT_GT(compared, 200);
  }
  odrxUninitialize();
}
