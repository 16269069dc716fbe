// The DXF reader's OBJECTS, ACDSDATA and THUMBNAILIMAGE sections: dictionaries, layouts, xrecords,
// groups and the other named objects.
#include "kit/dxf/DxfReader_p.h"

namespace kitdxf::reading {

void Reader::readAcdsData() {
  bool inRecord = false;
  std::string field;
  std::uint64_t handle = 0;
  std::string bytes;
  bool hasData = false;
  auto flush = [&] {
    if (inRecord && hasData && handle) {
      auto it = m_acisByHandle.find(handle);
      if (it != m_acisByHandle.end()) it->second->setAcisData(toBinaryData(bytes));
    }
    inRecord = hasData = false;
    handle = 0;
    bytes.clear();
    field.clear();
  };
  Group g;
  while (m_tok.next(g)) {
    if (g.code == 0) {
      flush();
      if (g.text == "ENDSEC") return;
      inRecord = g.text == "ACDSRECORD";
      continue;
    }
    if (!inRecord) continue;
    if (g.code == 2) {
      field.assign(g.text);
      if (field == "ASM_Data") hasData = true;
    } else if (g.code == 320 && field == "AcDbDs::ID") {
      handle = handleOf(g);
    } else if (g.code == 310 && field == "ASM_Data") {
      appendBinary(g, bytes);
    }
  }
  Group end;
  end.where = m_tok.position();
  bad(end, "Missing ENDSEC");
}

void Reader::readObjects() {
  m_sawSection = true;
  Group g;
  while (nextObject(g)) {
    if (g.text == "ENDSEC") return;
    if (sectionEnded(g)) return;
    recovering(g, [&] { readNamedObject(g.text); });
  }
}

void Reader::readNamedObject(std::string_view type) {
  Common c;
  if (type == "DICTIONARY" || type == "ACDBDICTIONARYWDFLT") return readDictionary(type, c);
  if (type == "XRECORD") return readXrecord(c);
  if (type == "LAYOUT") return readLayout(c);
  if (type == "MLINESTYLE") return readMlineStyle(c);
  if (type == "GROUP") return readGroup(c);
  if (type == "IMAGEDEF") return readImageDef(c);
  if (type == "RASTERVARIABLES") return readRasterVariables(c);
  if (type == "SORTENTSTABLE") return readSortentsTable(c);
  if (type == "SPATIAL_FILTER") return readSpatialFilter(c);
  if (type == "WIPEOUTVARIABLES") return readWipeoutVariables(c);
  if (type == "DICTIONARYVAR") return readDictionaryVar(c);
  if (type == "ACDBPLACEHOLDER") return readPlaceholder(c);
  std::string raw;
  readObject(
      c, false, [](const Group&, std::string_view) { return false; }, &raw);
  OdDbUnsupportedObjectPtr o = make<OdDbUnsupportedObject>();
  o->setDxfName(OdString::fromUtf8(type));
  o->setRawData(toBinaryData(raw));
  add(o.get(), c);
  m_owners.push_back({o->objectId(), c.owner});
}

//! A dictionary (also with a default); its entries are given once every object is read.
void Reader::readDictionary(std::string_view type, Common& c) {
  OdDbDictionaryPtr d;
  OdDbDictionaryWithDefaultPtr dd;
  if (type == "DICTIONARY")
    d = make<OdDbDictionary>();
  else
    d = dd = make<OdDbDictionaryWithDefault>();
  OdString key;
  std::vector<std::pair<OdString, std::uint64_t>> entries;
  std::uint64_t def = 0;
  readObject(c, false, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 3:
        key = str(g);
        return true;
      case 350:
      case 360:
        entries.push_back({key, handleOf(g)});
        return true;
      case 280:
        d->setTreatElementsAsHard(parseInt(g) != 0);
        return true;
      case 281: {
        const auto m = parseInt(g);
        if (m >= 0 && m <= 5) d->setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(m));
        return true;
      }
      case 340:
        def = handleOf(g);
        return true;
      default:
        return true;
    }
  });
  const OdDbObjectId id = add(d.get(), c);
  if (dd && def) dd->setDefaultId(idOf(def));
  if (m_firstDictionary.isNull()) m_firstDictionary = id;
  for (auto& [name, h] : entries) m_dictEntries.push_back({id, name, h});
  m_owners.push_back({id, c.owner});
}

void Reader::readXrecord(Common& c) {
  OdDbXrecordPtr x = make<OdDbXrecord>();
  OdResBufPtr chain, last;
  readObject(c, false, [&](const Group& g, std::string_view sub) {
    if (sub != "AcDbXrecord") return true;
    if (g.code == 280) {
      const auto m = parseInt(g);
      if (m >= 0 && m <= 5 && !chain) {
        x->setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(m));
        return true;
      }
    }
    OdResBufPtr rb = OdResBuf::newRb(g.code);
    switch (groupKind(g.code)) {
      case GroupKind::Double:
        if ((g.code >= 10 && g.code <= 17) || (g.code >= 110 && g.code <= 112) || (g.code >= 1010 && g.code <= 1013))
          rb->setPoint3d(point(g));
        else
          rb->setDouble(parseDouble(g));
        break;
      case GroupKind::Int16:
        rb->setInt16(static_cast<OdInt16>(parseInt(g)));
        break;
      case GroupKind::Int32:
        rb->setInt32(static_cast<OdInt32>(parseInt(g)));
        break;
      case GroupKind::Int64:
        rb->setInt64(parseInt(g));
        break;
      case GroupKind::Bool:
        rb->setBool(parseInt(g) != 0);
        break;
      case GroupKind::Handle:
        m_xrecordIds.push_back({rb, handleOf(g)});
        break;
      case GroupKind::Binary: {
        std::string bytes;
        appendBinary(g, bytes);
        rb->setBinaryChunk(toBinaryData(bytes));
        break;
      }
      default:
        rb->setString(str(g));
        break;
    }
    if (last)
      last->setNext(rb.get());
    else
      chain = rb;
    last = rb;
    return true;
  });
  add(x.get(), c);
  if (chain || m_into) m_xrecordChains.push_back({x.get(), chain});  // a chain without data empties it
  m_owners.push_back({x->objectId(), c.owner});
}

//! A layout with its plot settings; its block is linked at the end.
void Reader::readLayout(Common& c) {
  OdDbLayoutPtr l = make<OdDbLayout>();
  OdDbPlotSettings::Data data;
  OdString name;
  int tab = 0;
  std::uint64_t btr = 0;
  OdGePoint2d limmin, limmax;
  OdGePoint3d insbase, extmin, extmax;
  readObject(c, false, [&](const Group& g, std::string_view sub) {
    if (sub == "AcDbPlotSettings") {
      switch (g.code) {
        case 1:
          l->setPlotSettingsName(str(g));
          return true;
        case 2:
          data.cfgName = str(g);
          return true;
        case 4:
          data.mediaName = str(g);
          return true;
        case 6:
          data.viewName = str(g);
          return true;
        case 7:
          data.styleSheet = str(g);
          return true;
        case 40:
          data.marginLeft = parseDouble(g);
          return true;
        case 41:
          data.marginBottom = parseDouble(g);
          return true;
        case 42:
          data.marginRight = parseDouble(g);
          return true;
        case 43:
          data.marginTop = parseDouble(g);
          return true;
        case 44:
          data.paperWidth = parseDouble(g);
          return true;
        case 45:
          data.paperHeight = parseDouble(g);
          return true;
        case 46:
          data.originX = parseDouble(g);
          return true;
        case 47:
          data.originY = parseDouble(g);
          return true;
        case 48:
          data.windowXMin = parseDouble(g);
          return true;
        case 49:
          data.windowYMin = parseDouble(g);
          return true;
        case 140:
          data.windowXMax = parseDouble(g);
          return true;
        case 141:
          data.windowYMax = parseDouble(g);
          return true;
        case 142:
          data.scaleNumerator = parseDouble(g);
          return true;
        case 143:
          data.scaleDenominator = parseDouble(g);
          return true;
        case 70:
          data.flags = static_cast<int>(parseInt(g));
          return true;
        case 72:
          data.paperUnits = static_cast<OdDbPlotSettings::PlotPaperUnits>(std::clamp<std::int64_t>(parseInt(g), 0, 2));
          return true;
        case 73:
          data.rotation = static_cast<OdDbPlotSettings::PlotRotation>(std::clamp<std::int64_t>(parseInt(g), 0, 3));
          return true;
        case 74:
          data.plotType = static_cast<OdDbPlotSettings::PlotType>(std::clamp<std::int64_t>(parseInt(g), 0, 5));
          return true;
        case 75:
          data.stdScaleType = static_cast<int>(parseInt(g));
          return true;
        case 147:
          data.stdScale = parseDouble(g);
          return true;
        default:
          return true;
      }
    }
    if (sub == "AcDbLayout") {
      switch (g.code) {
        case 1:
          name = str(g);
          return true;
        case 71:
          tab = static_cast<int>(parseInt(g));
          return true;
        case 10: {
          const OdGePoint3d p = point(g);
          limmin = OdGePoint2d(p.x, p.y);
          return true;
        }
        case 11: {
          const OdGePoint3d p = point(g);
          limmax = OdGePoint2d(p.x, p.y);
          return true;
        }
        case 12:
          insbase = point(g);
          return true;
        case 14:
          extmin = point(g);
          return true;
        case 15:
          extmax = point(g);
          return true;
        case 330:
          btr = handleOf(g);
          return true;
        default:
          return true;
      }
    }
    return true;
  });
  guard([&] { l->setData(data); });
  l->setLayoutNameUnchecked(name);
  l->setTabOrder(tab);
  l->setLIMMIN(limmin);
  l->setLIMMAX(limmax);
  l->setINSBASE(insbase);
  l->setEXTMIN(extmin);
  l->setEXTMAX(extmax);
  if (btr) l->setBlockTableRecordId(idOf(btr));
  m_layouts.push_back({l, btr, m_obj.empty() ? 0 : m_obj.front().where});
  add(l.get(), c);
  m_owners.push_back({l->objectId(), c.owner});
}

void Reader::readMlineStyle(Common& c) {
  OdDbMlineStylePtr s = make<OdDbMlineStyle>();
  struct El {
    double offset = 0;
    OdCmColor color;
    std::string ltype;
  };
  std::vector<El> els;
  readObject(c, false, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 2:
        s->setNameUnchecked(str(g));
        return true;
      case 70:
        s->setFlags(static_cast<int>(parseInt(g)));
        return true;
      case 3:
        s->setDescription(str(g));
        return true;
      case 51:
        guard([&] { s->setStartAngle(parseDouble(g) * kDegToRad); });
        return true;
      case 52:
        guard([&] { s->setEndAngle(parseDouble(g) * kDegToRad); });
        return true;
      case 49:
        els.emplace_back();
        els.back().offset = parseDouble(g);
        return true;
      case 62: {
        OdCmColor cm;
        const int i = std::abs(static_cast<int>(parseInt(g)));
        if (i <= 257) cm.setColorIndex(static_cast<OdUInt16>(i));
        if (els.empty())
          s->setFillColor(cm);
        else
          els.back().color = cm;
        return true;
      }
      case 6:
        if (!els.empty()) els.back().ltype.assign(g.text);
        return true;
      default:
        return true;
    }
  });
  add(s.get(), c);
  m_mlineElements.push_back({s.get(), {}});
  for (const El& el : els) m_mlineElements.back().second.push_back({el.offset, el.color, decode(el.ltype)});
  m_owners.push_back({s->objectId(), c.owner});
}

void Reader::readGroup(Common& c) {
  OdDbGroupPtr grp = make<OdDbGroup>();
  std::vector<std::uint64_t> members;
  readObject(c, false, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 300:
        grp->setDescription(str(g));
        return true;
      case 70:
        if (parseInt(g)) grp->setAnonymous();
        return true;
      case 71:
        grp->setSelectable(parseInt(g) != 0);
        return true;
      case 340:
        members.push_back(handleOf(g));
        return true;
      default:
        return true;
    }
  });
  add(grp.get(), c);
  m_owners.push_back({grp->objectId(), c.owner});
  m_groupMembers.push_back({grp.get(), std::move(members)});
}

void Reader::readImageDef(Common& c) {
  OdDbRasterImageDefPtr def = make<OdDbRasterImageDef>();
  OdGeVector2d size, mm;
  readObject(c, false, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 1:
        guard([&] { def->setSourceFileName(str(g)); });
        return true;
      case 10: {
        const OdGePoint3d p = point(g);
        size = OdGeVector2d(p.x, p.y);
        return true;
      }
      case 11: {
        const OdGePoint3d p = point(g);
        mm = OdGeVector2d(p.x, p.y);
        return true;
      }
      case 281: {
        const auto u = parseInt(g);
        if (u == 0 || u == 2 || u == 5) def->setResolutionUnits(static_cast<OdDbRasterImageDef::Units>(u));
        return true;
      }
      default:
        return true;
    }
  });
  def->setSize(size);
  def->setResolutionMMPerPixel(mm);
  add(def.get(), c);
  m_owners.push_back({def->objectId(), c.owner});
}

void Reader::readRasterVariables(Common& c) {
  OdDbRasterVariablesPtr rv = make<OdDbRasterVariables>();
  readObject(c, false, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 70: {
        const auto v = parseInt(g);
        if (v >= 0 && v <= 2) rv->setImageFrame(static_cast<OdDbRasterVariables::FrameSettings>(v));
        return true;
      }
      case 71: {
        const auto v = parseInt(g);
        if (v >= 0 && v <= 1) rv->setImageQuality(static_cast<OdDbRasterVariables::ImageQuality>(v));
        return true;
      }
      case 72: {
        const auto v = parseInt(g);
        if (v >= 0 && v <= 5) rv->setUserScale(static_cast<OdDbRasterImageDef::Units>(v));
        return true;
      }
      default:
        return true;
    }
  });
  add(rv.get(), c);
  m_owners.push_back({rv->objectId(), c.owner});
}

void Reader::readSortentsTable(Common& c) {
  OdDbSortentsTablePtr table = make<OdDbSortentsTable>();
  std::uint64_t blockHandle = 0;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;  // entity, sort handle
  readObject(c, false, [&](const Group& g, std::string_view sub) {
    if (sub != "AcDbSortentsTable") return true;
    switch (g.code) {
      case 330:
        blockHandle = handleOf(g);
        return true;
      case 331:
        entries.emplace_back(handleOf(g), 0);
        return true;
      case 5:
        if (!entries.empty() && entries.back().second == 0) entries.back().second = handleOf(g);
        return true;
      default:
        return true;
    }
  });
  add(table.get(), c);
  table->setBlockId(idOf(blockHandle));
  for (const auto& [entity, sortHandle] : entries) {
    if (entity && sortHandle) table->setSortHandle(idOf(entity), OdDbHandle(sortHandle));
  }
  m_owners.push_back({table->objectId(), c.owner});
}

void Reader::readSpatialFilter(Common& c) {
  OdDbSpatialFilterPtr f = make<OdDbSpatialFilter>();
  OdDbSpatialFilterDefinition d;
  std::vector<double> matrix;
  bool inverted = false, frontTaken = false;
  readObject(c, false, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 10: {
        const OdGePoint3d p = point(g);
        d.points.append(OdGePoint2d(p.x, p.y));
        return true;
      }
      case 210:
        d.normal = vector(g);
        return true;
      case 11:
        d.origin = point(g);
        return true;
      case 71:
        d.enabled = parseInt(g) != 0;
        return true;
      case 72:
        d.frontClipOn = parseInt(g) != 0;
        return true;
      case 73:
        d.backClipOn = parseInt(g) != 0;
        return true;
      // 40 is the front distance when the front clip is on, then the matrices' values.
      case 40:
        if (d.frontClipOn && !frontTaken) {
          d.frontClip = parseDouble(g);
          frontTaken = true;
        } else if (matrix.size() < 24) {
          matrix.push_back(parseDouble(g));
        }
        return true;
      case 41:
        d.backClip = parseDouble(g);
        return true;
      case 290:
        inverted = parseInt(g) != 0;
        return true;
      default:
        return true;
    }
  });
  // Two matrices of twelve values each: the first three rows, four values a row.
  if (matrix.size() == 24) {
    OdGeMatrix3d* targets[] = {&d.inverseBlockXform, &d.clipSpaceToWcs};
    for (std::size_t k = 0; k < 24; ++k) {
      const std::size_t which = k / 12, within = k % 12;
      (*targets[which])(static_cast<unsigned>(within / 4), static_cast<unsigned>(within % 4)) = matrix[k];
    }
  }
  guard([&] { f->setDefinition(d); });
  f->setInverted(inverted);
  add(f.get(), c);
  m_owners.push_back({f->objectId(), c.owner});
}

void Reader::readWipeoutVariables(Common& c) {
  OdDbWipeoutVariablesPtr wv = make<OdDbWipeoutVariables>();
  readObject(c, false, [&](const Group& g, std::string_view) {
    if (g.code == 70) {
      const auto frame = parseInt(g);
      if (frame >= 0 && frame <= 2)
        wv->setFrame(static_cast<OdInt16>(frame));
      else
        ++m_refusedValues;
    }
    return true;
  });
  add(wv.get(), c);
  m_owners.push_back({wv->objectId(), c.owner});
}

void Reader::readDictionaryVar(Common& c) {
  OdDbDictionaryVarPtr var = make<OdDbDictionaryVar>();
  readObject(c, false, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 280:
        var->setSchema(static_cast<OdInt16>(parseInt(g)));
        return true;
      case 1:
        var->setValue(str(g));
        return true;
      default:
        return true;
    }
  });
  add(var.get(), c);
  m_owners.push_back({var->objectId(), c.owner});
}

void Reader::readPlaceholder(Common& c) {
  OdDbPlaceHolderPtr p = make<OdDbPlaceHolder>();
  readObject(c, false, [](const Group&, std::string_view) { return true; });
  add(p.get(), c);
  m_owners.push_back({p->objectId(), c.owner});
}

void Reader::readThumbnail() {
  m_sawSection = true;
  std::string bytes;
  Group g;
  while (true) {
    g = m_tok.need();
    if (g.code == 0 && (g.text == "ENDSEC" || sectionEnded(g))) break;
    if (g.code == 310) bytes.append(g.text);
  }
  if (bytes.empty()) return;
  if (m_tok.binary()) {
    m_db->setThumbnailBitmap(bytes.data(), bytes.size());
  } else {
    m_db->setThumbnailBitmap(nullptr, 0);
    m_db->impl().thumbnailHex = std::move(bytes);
  }
}

}  // namespace kitdxf::reading
