// Compares the kit's reading of every sample DWG of a version the kit reads with an independent reader's (LibreDWG, its
// WebAssembly build from the npm registry, installed by scripts/setup into the tool cache; a test oracle
// only), entity by entity: type, handle, layer, colour, main coordinates and texts, and the defining points of
// arc dimensions (which the oracle's entity list leaves out; they are read from its objects' fields). Its
// --oracle output (FILE MODULE_DIR) also carries the arc dimensions' parameters and the layer and text-style
// tables, for the host's round-trip tests.
//
// usage: node validate_dwg.mjs KITDUMP SHARED_TESTDATA [DWGREF_DIR]
//        node validate_dwg.mjs --written KITDUMP FOLDER [DWGREF_DIR]
//   KITDUMP          the kit's dump program (kitdump --entities FILE)
//   SHARED_TESTDATA  the folder holding dwg/ and MANIFEST-DWG.tsv
//   FOLDER           DWG files the kit wrote (--written): every one is compared, without DXF twins
//   DWGREF_DIR       where @mlightcad/libredwg-web is installed (default: $KV_CACHE_DIR/dwgref or
//                    ~/.cache/tarvo/dwgref)
// Exits 1 on any difference outside the allow-list below (and, for files the kit wrote, on any error code
// of the independent reader); prints one line per sample.
import { execFileSync } from 'child_process';
import fs from 'fs';
import os from 'os';
import path from 'path';
import { pathToFileURL } from 'url';

const args = process.argv.slice(2);

// ---- the oracle's side, one file per process (its state is not reliable after a failed read) ----
if (args[0] === '--oracle') {
  const [, file, moduleDir] = args;
  const entry = path.join(moduleDir, 'node_modules/@mlightcad/libredwg-web/dist/libredwg-web.js');
  const { Dwg_File_Type, Dwg_Object_Type, LibreDwg } = await import(pathToFileURL(entry).href);
  const libredwg = await LibreDwg.create();
  // The module reports a read's error code through console.warn ("Open dwg file with error code: N").
  let error = 0;
  const warn = console.warn;
  console.warn = (text, code) => {
    if (String(text).startsWith('Open dwg file with error code')) error = Number(code);
    else warn(text, code);
  };
  const dwg = libredwg.dwg_read_data(fs.readFileSync(file), Dwg_File_Type.DWG);
  console.warn = warn;
  const db = libredwg.convert(dwg);
  const out = db.entities.map((e) => ({
    type: e.type,
    handle: String(e.handle).toUpperCase(),
    layer: e.layer,
    color: e.colorIndex,
    point: e.startPoint || e.center || e.insertionPoint || e.position || e.point || null,
    text: typeof e.text === 'string' ? e.text : null,
  }));
  // Entities the conversion leaves out are listed from the objects the reader holds: their kind and handle.
  const unconverted = { 8: 'INSERT', 29: 'POLYLINE', 30: 'POLYLINE', 37: 'REGION', 39: 'BODY' };
  const w = libredwg.wasmInstance;
  for (let i = 0; i < w.dwg_get_num_objects(dwg); i++) {
    const obj = w.dwg_get_object(dwg, i);
    const type = unconverted[w.dwg_object_get_fixedtype(obj)];
    const handle = libredwg.dwg_obj_get_handle_value(obj);
    if (type && handle !== null) out.push({ type, handle: handle.toString(16).toUpperCase(), unconverted: true });
  }
  // Arc dimensions, which the conversion leaves out too, from the reader's own fields: their defining points
  // in the order the kit's dump lists them, the arc's parameters and flags.
  const layerNames = new Map(db.tables.LAYER.entries.map((l) => [String(l.handle).toUpperCase(), l.name]));
  for (let i = 0; i < w.dwg_get_num_objects(dwg); i++) {
    const obj = w.dwg_get_object(dwg, i);
    if (w.dwg_object_get_fixedtype(obj) !== Dwg_Object_Type.DWG_TYPE_ARC_DIMENSION) continue;
    const entity = w.dwg_object_to_entity(obj);
    const tio = w.dwg_object_to_entity_tio(obj);
    const value = (field) => libredwg.dwg_dynapi_entity_value(tio, field).data;
    const layer = w.dwg_object_entity_get_layer_object_ref(entity).handleref.value;
    out.push({
      type: 'ARC_DIMENSION',
      handle: libredwg.dwg_obj_get_handle_value(obj).toString(16).toUpperCase(),
      layer: layerNames.get(layer.toString(16).toUpperCase()) ?? '0',
      color: w.dwg_object_entity_get_color_object(entity).index,
      point: null,
      text: value('user_text') ?? null,
      points: ['def_pt', 'xline1_pt', 'xline2_pt', 'center_pt', 'leader1_pt', 'leader2_pt'].map((f) => {
        const p = value(f);
        return [p.x, p.y, p.z];
      }),
      arc: { start: value('arc_start_param'), end: value('arc_end_param'), partial: value('is_partial'), leader: value('has_leader') },
    });
  }
  // The layers and text styles, for comparing tables.
  const tables = {
    LAYER: db.tables.LAYER.entries.map((l) => ({ name: l.name, handle: l.handle, colorIndex: l.colorIndex })),
    STYLE: db.tables.STYLE.entries.map((t) => ({ name: t.name, handle: t.handle, flag: t.standardFlag, font: t.font })),
  };
  // The exit waits for the write: a pipe takes a large drawing's answer in pieces.
  process.stdout.write(JSON.stringify({ entities: out, error, tables }), () => process.exit(0));
  await new Promise(() => {});
}

const written = args[0] === '--written';
const [kitdump, shared, given] = written ? args.slice(1) : args;
if (!kitdump || !shared) {
  console.error('usage: node validate_dwg.mjs KITDUMP SHARED_TESTDATA [DWGREF_DIR]');
  process.exit(2);
}
const cache = process.env.KV_CACHE_DIR || path.join(process.env.XDG_CACHE_HOME || path.join(os.homedir(), '.cache'), 'tarvo');
const moduleDir = given || path.join(cache, 'dwgref');
if (!fs.existsSync(path.join(moduleDir, 'node_modules/@mlightcad/libredwg-web'))) {
  console.error(`validate_dwg: LibreDWG's WebAssembly module is not installed in ${moduleDir} (run scripts/setup)`);
  process.exit(1);
}

// The versions the kit reads.
const readable = new Set(['AC1012', 'AC1014', 'AC1015', 'AC1018', 'AC1021', 'AC1024', 'AC1027', 'AC1032']);

// Our DXF names of the oracle's types where they differ.
const typeAlias = { POLYLINE2D: 'POLYLINE', POLYLINE3D: 'POLYLINE', POLYLINE_PFACE: 'POLYLINE', POLYLINE_MESH: 'POLYLINE', ACAD_TABLE: 'ACAD_TABLE' };

// What the two readers do not see alike, with the reason.
const allowed = [
  // Entities of classes the kit reads as raw data (proxies, or kept with their DXF name): their values are
  // not compared, only that they are there with their handle, layer and colour.
  { what: 'values of raw entities', test: (ours) => ours.raw, reason: 'not decoded from DWG yet' },
];

// Entities one sample holds that neither the oracle's list nor the file's DXF twin has, with the reason.
const onlyOurs = [
  {
    file: 'example_r14.dwg',
    handle: '75E',
    reason:
      'a proxy entity of the lights class, linked in the model space: the oracle leaves lights out (as in ' +
      'example_2000.dwg, whose DXF twin has it) and the R14 DXF twin was saved without it',
  },
];

function parseOurs(text) {
  const byHandle = new Map();
  // A text holding a line break continues the entity's line on the next ones.
  const lines = [];
  for (const line of text.split('\n')) {
    if (/^[0-9A-F]+ \S+ layer=/.test(line) || lines.length === 0) lines.push(line);
    else lines[lines.length - 1] += '\n' + line;
  }
  for (const line of lines) {
    const m = /^([0-9A-F]+) (\S+) layer=(.*?) color=(\S+)(.*)$/s.exec(line);
    if (!m) continue;
    const [, handle, type, layer, color, rest] = m;
    const point = /(?: start| center| at)=\(([^)]*)\)/.exec(rest);
    // The dump does not escape quotes inside a text: it ends at the last quote before a field or the end.
    const textm = / text="(.*)"(?= [a-z]+=|\s*$)/s.exec(rest);
    // Lines that stop after the colour, and proxies: the entity is held as raw data.
    byHandle.set(handle, {
      type,
      layer,
      color: /^\d+$/.test(color) ? Number(color) : color,
      point: point ? point[1].split(',').map(Number) : null,
      text: textm ? textm[1] : null,
      raw: rest.trim() === '' || type === 'ACAD_PROXY_ENTITY',
      // A dimension's defining points, in the order of its DXF groups.
      points: /^(?:ARC_)?DIMENSION$/.test(type) ? [...(/ points=((?:\([^)]*\))*)/.exec(rest)?.[1] ?? '').matchAll(/\(([^)]*)\)/g)].map((m) => m[1].split(',').map(Number)) : null,
    });
  }
  return byHandle;
}

function near(a, b) {
  return Math.abs(a - b) <= 1e-9 * Math.max(1, Math.abs(a), Math.abs(b));
}

let failures = 0;
const folder = written ? shared : path.join(shared, 'dwg');
const files = fs.readdirSync(folder).filter((f) => f.endsWith('.dwg')).sort();
let checked = 0;
for (const name of files) {
  const file = path.join(folder, name);
  const head = Buffer.alloc(6);
  const fd = fs.openSync(file, 'r');
  fs.readSync(fd, head, 0, 6, 0);
  fs.closeSync(fd);
  if (!readable.has(head.toString('latin1'))) continue;
  let oracle;
  let readError = 0;
  try {
    const read = JSON.parse(execFileSync(process.execPath, [process.argv[1], '--oracle', file, moduleDir], { maxBuffer: 1 << 28 }).toString());
    oracle = read.entities;
    readError = read.error;
  } catch (e) {
    console.log(`${name}\tthe independent reader failed: ${String(e).slice(0, 120)}`);
    failures++;
    continue;
  }
  let ours;
  try {
    ours = parseOurs(execFileSync(kitdump, ['--entities', file], { maxBuffer: 1 << 28 }).toString());
  } catch (e) {
    console.log(`${name}\tthe kit failed: ${String(e).slice(0, 200)}`);
    failures++;
    continue;
  }
  // Where the oracle and the file's DXF twin disagree, the twin decides (the sample folder's rule).
  let twin = null;
  const twinFile = file.replace(/\.dwg$/, '.dxf');
  if (!written && fs.existsSync(twinFile)) {
    try {
      twin = parseOurs(execFileSync(kitdump, ['--entities', twinFile], { maxBuffer: 1 << 28 }).toString());
    } catch {
      twin = null;
    }
  }
  const problems = [];
  // Files the kit wrote read without any error (a CRC, a value out of range, an unknown class ...).
  if (written && readError) problems.push(`the independent reader reports error code ${readError}`);
  let compared = 0;
  for (const e of oracle) {
    const o = ours.get(e.handle);
    if (!o) {
      // ATTRIB: the kit keeps attributes with their insert, not beside it; so does the DXF twin.
      // In files the kit wrote there is no twin: the kit lists attributes with their inserts.
      const withInsert = written && e.type === 'ATTRIB';
      if (!withInsert && !(twin && !twin.has(e.handle))) problems.push(`${e.handle} ${e.type}: missing in the kit's reading`);
      continue;
    }
    compared++;
    const type = typeAlias[e.type] || e.type;
    // Kinds the oracle's conversion leaves out (multiple inserts, meshes, regions, bodies): their kind only.
    if (e.unconverted) {
      if (o.type !== type && !o.raw) problems.push(`${e.handle}: type ${o.type}, oracle ${e.type}`);
      continue;
    }
    // Entities of classes not decoded yet are kept as proxies (with their class) or raw entities.
    if (o.type !== type && !o.raw) problems.push(`${e.handle}: type ${o.type}, oracle ${e.type}`);
    if (o.layer !== e.layer) problems.push(`${e.handle} ${e.type}: layer "${o.layer}", oracle "${e.layer}"`);
    if (typeof o.color === 'number' && o.color !== e.color) problems.push(`${e.handle} ${e.type}: colour ${o.color}, oracle ${e.color}`);
    if (allowed.some((rule) => rule.test(o))) continue;
    if (e.point && o.point) {
      const p = [e.point.x, e.point.y, e.point.z ?? o.point[2]];
      // Texts and inserts: both readers give the insertion point; lines their start, arcs their centre.
      if (!p.every((v, i) => v === undefined || near(v, o.point[i]))) {
        problems.push(`${e.handle} ${e.type}: point (${o.point}), oracle (${p})`);
      }
    }
    if (e.points && o.points) {
      const same = e.points.length === o.points.length && e.points.every((p, i) => p.every((v, k) => near(v, o.points[i][k])));
      if (!same) problems.push(`${e.handle} ${e.type}: points ${JSON.stringify(o.points)}, oracle ${JSON.stringify(e.points)}`);
    }
    // The oracle's conversion from ANSI_1252 drops the characters of 0x80-0x9F (a bullet): texts are
    // compared without the characters outside ASCII.
    const ascii = (t) => t.replace(/[^\x00-\x7F]/g, '');
    if (e.text !== null && o.text !== null && ascii(e.text) !== ascii(o.text)) problems.push(`${e.handle} ${e.type}: text "${o.text}", oracle "${e.text}"`);
  }
  for (const [handle, o] of ours) {
    // The oracle leaves out some entities the DXF twin has (TRACE, and those after a read error of its own).
    // In files the kit wrote there is no twin; the oracle's conversion has no TRACE.
    const traceOfOurs = written && o.type === 'TRACE';
    const allowedOurs = onlyOurs.some((rule) => rule.file === name && rule.handle === handle);
    if (!traceOfOurs && !allowedOurs && !oracle.some((e) => e.handle === handle) && !(twin && twin.has(handle))) {
      problems.push(`${handle} ${o.type}: only in the kit's reading`);
    }
  }
  checked++;
  const raw = [...ours.values()].filter((o) => o.raw).length;
  console.log(`${name}\t${compared} entities compared (${raw} kept raw: type, layer and colour only), ${problems.length} differences`);
  for (const p of problems.slice(0, 20)) console.log(`  ${p}`);
  failures += problems.length;
}
if (checked === 0) {
  console.log('no sample of a version the kit reads found');
  failures++;
}
console.log(failures ? `FAILED: ${failures} differences` : 'all samples agree');
process.exit(failures ? 1 : 0);
