// The block references of a DWG file's model space and the entity types of each block as LibreDWG
// (WebAssembly build, a test oracle only) reads them, one a line:
//   INSERT name x y xscale rotation-in-radians
//   BLOCK name TYPE TYPE ... (sorted)
// usage: node dwg_inserts.mjs FILE.dwg DWGREF_DIR
import fs from 'fs';
import path from 'path';
import { pathToFileURL } from 'url';

const [file, moduleDir] = process.argv.slice(2);
const entry = path.join(moduleDir, 'node_modules/@mlightcad/libredwg-web/dist/libredwg-web.js');
const { Dwg_File_Type, LibreDwg } = await import(pathToFileURL(entry).href);
const libredwg = await LibreDwg.create();
const db = libredwg.convert(libredwg.dwg_read_data(fs.readFileSync(file), Dwg_File_Type.DWG));
const records = db.tables.BLOCK_RECORD.entries;
const modelSpace = records.find((r) => r.name.toLowerCase() === '*model_space');
for (const e of modelSpace ? modelSpace.entities : []) {
  if (e.type === 'INSERT') {
    console.log(`INSERT ${e.name} ${e.insertionPoint.x} ${e.insertionPoint.y} ${e.xScale} ${e.rotation}`);
  }
}
for (const r of records) {
  if (!r.name.startsWith('*')) {
    console.log(['BLOCK', r.name, ...(r.entities || []).map((e) => e.type).sort()].join(' '));
  }
}
