// The DXF description of the standard objects the writer adds for the versions that require them when
// the drawing lacks them: materials, table styles (each with its three cell styles), visual styles,
// scales and multileader styles. The kit keeps none of them (a file's own are read as unsupported objects
// and written back as read), so each class's record holds the values the writer gives every such object,
// and `of` fills in what depends on the object (its name, the drawing's measurement).
#pragma once

#include "kit/dxf/DxfClass_p.h"

#include <array>

namespace kitdxf {

//! A material's record: its colours the object's own, every map (diffuse, specular, reflection, opacity,
//! bump, refraction) from a file without a name, projected and tiled alike.
struct DxfMaterialData {
  OdString name;
  OdString description;
  int ambientMethod = 0, diffuseMethod = 0, specularMethod = 0;  //!< 0: the object's colour
  double ambientFactor = 1.0, diffuseFactor = 1.0, specularFactor = 1.0;
  double gloss = 0.5;
  double opacity = 1.0;
  double refractionIndex = 1.0;
  // Every map: blend factor, source (1: a file), file name, projection, tiling, transform method.
  double mapBlend = 1.0;
  int mapSource = 1;
  OdString mapFile;
  int mapProjection = 1, mapTiling = 1, mapTransform = 1;
};

//! The six groups of one of a material's maps, at its codes.
constexpr std::array<DxfGroup<DxfMaterialData>, 6> dxfMaterialMap(int blend, int source, int file, int projection,
                                                                  int tiling, int transform) {
  using Data = DxfMaterialData;
  return {dxfReal(blend, &Data::mapBlend),  dxfInt(source, &Data::mapSource),
          dxfText(file, &Data::mapFile),    dxfInt(projection, &Data::mapProjection),
          dxfInt(tiling, &Data::mapTiling), dxfInt(transform, &Data::mapTransform)};
}

struct DxfMaterialObject {
  using Data = DxfMaterialData;
  static constexpr DxfGroup<Data> kHead[] = {
      dxfMarker<Data>("AcDbMaterial"),   dxfText(1, &Data::name),           dxfText(2, &Data::description),
      dxfInt(70, &Data::ambientMethod),  dxfReal(40, &Data::ambientFactor), dxfInt(71, &Data::diffuseMethod),
      dxfReal(41, &Data::diffuseFactor),
  };
  static constexpr auto kDiffuseMap = dxfMaterialMap(42, 72, 3, 73, 74, 75);
  static constexpr DxfGroup<Data> kSpecular[] = {
      dxfReal(44, &Data::gloss),
      dxfInt(76, &Data::specularMethod),
      dxfReal(45, &Data::specularFactor),
  };
  static constexpr auto kSpecularMap = dxfMaterialMap(46, 77, 4, 78, 79, 170);
  static constexpr auto kReflectionMap = dxfMaterialMap(48, 171, 6, 172, 173, 174);
  static constexpr DxfGroup<Data> kOpacity[] = {dxfReal(140, &Data::opacity)};
  static constexpr auto kOpacityMap = dxfMaterialMap(141, 175, 7, 176, 177, 178);
  static constexpr auto kBumpMap = dxfMaterialMap(143, 179, 8, 270, 271, 272);
  static constexpr DxfGroup<Data> kRefraction[] = {dxfReal(145, &Data::refractionIndex)};
  static constexpr auto kRefractionMap = dxfMaterialMap(146, 273, 9, 274, 275, 276);
  //! Every row in the writer's order.
  static constexpr auto kGroups = [] {
    constexpr std::size_t n =
        std::size(kHead) + std::size(kSpecular) + std::size(kOpacity) + std::size(kRefraction) + 6 * kDiffuseMap.size();
    std::array<DxfGroup<Data>, n> all{};
    std::size_t at = 0;
    const auto put = [&](const auto& part) {
      for (const DxfGroup<Data>& row : part) all[at++] = row;
    };
    put(kHead);
    put(kDiffuseMap);
    put(kSpecular);
    put(kSpecularMap);
    put(kReflectionMap);
    put(kOpacity);
    put(kOpacityMap);
    put(kBumpMap);
    put(kRefraction);
    put(kRefractionMap);
    return all;
  }();
  static Data of(const OdString& name) {
    Data d;
    d.name = name;
    return d;
  }
};

//! One of a table style's three cell styles (data, header, title): text style, height and alignment,
//! colours by block, no fill, every border shown with the block's lineweight and colour.
struct DxfTableStyleCell {
  struct Data {
    OdString textStyle = u"Standard";
    double height = 0.0;
    int alignment = 0;
    int textColour = 0;  //!< by block
    int fillColour = 7;
    int filled = 0;
    int dataType = 512, unitType = 0;
    OdString format;
    int borderLineweight = -2;  //!< by block, each of the six borders
    int borderShown = 1;
    int borderColour = 0;  //!< by block
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfText(7, &Data::textStyle),
      dxfReal(140, &Data::height),
      dxfInt(170, &Data::alignment),
      dxfInt(62, &Data::textColour),
      dxfInt(63, &Data::fillColour),
      dxfInt(283, &Data::filled),
      dxfInt(90, &Data::dataType),
      dxfInt(91, &Data::unitType),
      dxfText(1, &Data::format, DxfOut::Always, DxfVersions::FromAC1021),
      dxfInt(274, &Data::borderLineweight),
      dxfInt(275, &Data::borderLineweight),
      dxfInt(276, &Data::borderLineweight),
      dxfInt(277, &Data::borderLineweight),
      dxfInt(278, &Data::borderLineweight),
      dxfInt(279, &Data::borderLineweight),
      dxfInt(284, &Data::borderShown),
      dxfInt(285, &Data::borderShown),
      dxfInt(286, &Data::borderShown),
      dxfInt(287, &Data::borderShown),
      dxfInt(288, &Data::borderShown),
      dxfInt(289, &Data::borderShown),
      dxfInt(64, &Data::borderColour),
      dxfInt(65, &Data::borderColour),
      dxfInt(66, &Data::borderColour),
      dxfInt(67, &Data::borderColour),
      dxfInt(68, &Data::borderColour),
      dxfInt(69, &Data::borderColour),
  };
};

//! A table style: rows flow down, title and column headers shown, its cell styles the class's repeated
//! groups (written for the version the record is made for).
struct DxfTableStyleObject {
  struct Data {
    OdDb::DwgVersion version = OdDb::vAC1018;  //!< of the file the cells are written for
    int classVersion = 0;
    OdString name;
    int flowDirection = 0;  //!< down
    int flags = 0;
    double horizontalMargin = 0.0, verticalMargin = 0.0;
    int titleSuppressed = 0, headerSuppressed = 0;
    std::array<DxfTableStyleCell::Data, 3> cells;  //!< data, header, title
  };
  static void writeCells(DxfGroupWriter& out, const Data& d) {
    for (const DxfTableStyleCell::Data& cell : d.cells) {
      writeDxfGroups<DxfTableStyleCell::Data>(out, DxfTableStyleCell::kGroups, cell, d.version);
    }
  }
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbTableStyle"),
      dxfInt(280, &Data::classVersion, DxfOut::Always, DxfVersions::FromAC1021),
      dxfText(3, &Data::name),
      dxfInt(70, &Data::flowDirection),
      dxfInt(71, &Data::flags),
      dxfReal(40, &Data::horizontalMargin),
      dxfReal(41, &Data::verticalMargin),
      dxfInt(280, &Data::titleSuppressed),
      dxfInt(281, &Data::headerSuppressed),
      dxfHook<Data>(&writeCells),
  };
  //! Margins and text heights in the drawing's units (inches for an English drawing, else millimetres).
  static Data of(const OdString& name, bool english, OdDb::DwgVersion version) {
    struct Cell {
      double englishHeight, metricHeight;
      int alignment;
    };
    static constexpr Cell kCells[] = {{0.18, 4.5, 2}, {0.18, 4.5, 5}, {0.25, 6.0, 5}};  // data, header, title
    Data d;
    d.version = version;
    d.name = name;
    d.horizontalMargin = d.verticalMargin = english ? 0.06 : 1.5;
    for (std::size_t i = 0; i < d.cells.size(); ++i) {
      d.cells[i].height = english ? kCells[i].englishHeight : kCells[i].metricHeight;
      d.cells[i].alignment = kCells[i].alignment;
    }
    return d;
  }
};

struct DxfVisualStyleObject {
  struct Data {
    OdString name;
    int type = 0;
    int faceModifiers = 0;
    double opacity = 0.6;
    int colour = 7;
    int flag = 0;
    int internal = 0;  //!< kept from the user's lists
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbVisualStyle"), dxfText(2, &Data::name),      dxfInt(70, &Data::type),
      dxfInt(90, &Data::faceModifiers),   dxfReal(40, &Data::opacity),  dxfInt(62, &Data::colour),
      dxfInt(290, &Data::flag),           dxfInt(291, &Data::internal),
  };
  static Data of(const char* name, int type, int faceModifiers, double opacity, bool internal) {
    Data d;
    d.name = OdString::fromUtf8(name);
    d.type = type;
    d.faceModifiers = faceModifiers;
    d.opacity = opacity;
    d.internal = internal ? 1 : 0;
    return d;
  }
};

struct DxfScaleObject {
  struct Data {
    int flags = 0;
    OdString name;
    double paper = 1.0, drawing = 1.0;
    int unit = 0;  //!< 1 for the scale 1:1
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbScale"), dxfInt(70, &Data::flags),     dxfText(300, &Data::name),
      dxfReal(140, &Data::paper),   dxfReal(141, &Data::drawing), dxfInt(290, &Data::unit),
  };
  static Data of(const char* name, double paper, double drawing) {
    Data d;
    d.name = OdString::fromUtf8(name);
    d.paper = paper;
    d.drawing = drawing;
    d.unit = paper == 1 && drawing == 1 ? 1 : 0;
    return d;
  }
};

//! A multileader style: multi-line text content, straight leaders of two points, colours and
//! lineweights by block, sizes in the drawing's units; its text style the drawing's standard one.
struct DxfMLeaderStyleObject {
  static constexpr int kByBlock = -1056964608;  //!< a colour by block, as the style's colours are written
  struct Data {
    int classVersion = 2;
    int contentType = 2;  //!< multi-line text
    int drawOrder = 1, leaderOrder = 0;
    int maxPoints = 2;  //!< points per leader
    double firstAngle = 0.0, secondAngle = 0.0;
    int leaderType = 1;  //!< straight lines
    int lineColour = kByBlock;
    int lineWeight = -2;  //!< by block
    int landing = 1;
    double landingGap = 0.09;
    int dogleg = 1;
    double doglegLength = 0.36;
    OdString name;
    double arrowSize = 0.18;
    OdString defaultText;
    std::uint64_t textStyle = 0;  //!< none: left out
    int leftAttachment = 1, rightAttachment = 1, angleType = 0, alignment = 1;
    int textColour = kByBlock;
    double textHeight = 0.18;
    int textFrame = 0, alignAlwaysLeft = 0;
    double alignSpace = 0.18;
    int blockColour = kByBlock;
    double blockScaleX = 1.0, blockScaleY = 1.0, blockScaleZ = 1.0;
    int blockScaled = 1;
    double blockRotation = 0.0;
    int blockRotated = 1;
    int blockConnection = 0;
    double scale = 1.0;
    int overwritten = 0, annotative = 0;
    double breakGap = 0.125;
    int textAttachmentDirection = 0, bottomAttachment = 9, topAttachment = 9;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbMLeaderStyle"),
      dxfInt(179, &Data::classVersion),
      dxfInt(170, &Data::contentType),
      dxfInt(171, &Data::drawOrder),
      dxfInt(172, &Data::leaderOrder),
      dxfInt(90, &Data::maxPoints),
      dxfReal(40, &Data::firstAngle),
      dxfReal(41, &Data::secondAngle),
      dxfInt(173, &Data::leaderType),
      dxfInt(91, &Data::lineColour),
      dxfInt(92, &Data::lineWeight),
      dxfInt(290, &Data::landing),
      dxfReal(42, &Data::landingGap),
      dxfInt(291, &Data::dogleg),
      dxfReal(43, &Data::doglegLength),
      dxfText(3, &Data::name),
      dxfReal(44, &Data::arrowSize),
      dxfText(300, &Data::defaultText),
      dxfHandle(342, &Data::textStyle, DxfOut::UnlessDefault),
      dxfInt(174, &Data::leftAttachment),
      dxfInt(175, &Data::rightAttachment),
      dxfInt(176, &Data::angleType),
      dxfInt(178, &Data::alignment),
      dxfInt(93, &Data::textColour),
      dxfReal(45, &Data::textHeight),
      dxfInt(292, &Data::textFrame),
      dxfInt(297, &Data::alignAlwaysLeft),
      dxfReal(46, &Data::alignSpace),
      dxfInt(94, &Data::blockColour),
      dxfReal(47, &Data::blockScaleX),
      dxfReal(49, &Data::blockScaleY),
      dxfReal(140, &Data::blockScaleZ),
      dxfInt(293, &Data::blockScaled),
      dxfReal(141, &Data::blockRotation),
      dxfInt(294, &Data::blockRotated),
      dxfInt(177, &Data::blockConnection),
      dxfReal(142, &Data::scale),
      dxfInt(295, &Data::overwritten),
      dxfInt(296, &Data::annotative),
      dxfReal(143, &Data::breakGap),
      dxfInt(271, &Data::textAttachmentDirection),
      dxfInt(272, &Data::bottomAttachment),
      dxfInt(273, &Data::topAttachment),
  };
  //! Sizes in inches for an English drawing, in millimetres (25 times) else; `textStyle` the handle of
  //! the drawing's standard text style (0: none).
  static Data of(const OdString& name, bool english, std::uint64_t textStyle) {
    const double unit = english ? 1.0 : 25.0;
    Data d;
    d.name = name;
    d.textStyle = textStyle;
    for (double* size : {&d.landingGap, &d.doglegLength, &d.arrowSize, &d.textHeight, &d.alignSpace, &d.breakGap}) {
      *size *= unit;
    }
    return d;
  }
};

}  // namespace kitdxf
