// The entity types of one DWG file's model space as LibreDWG (WebAssembly build, a test oracle only)
// reads it, with the read's error code: "error=N TYPE=n,TYPE=n".
// usage: node count_dwg.mjs FILE.dwg DWGREF_DIR
import fs from 'fs';
import path from 'path';
import { pathToFileURL } from 'url';

const [file, moduleDir] = process.argv.slice(2);
const entry = path.join(moduleDir, 'node_modules/@mlightcad/libredwg-web/dist/libredwg-web.js');
const { Dwg_File_Type, LibreDwg } = await import(pathToFileURL(entry).href);
const libredwg = await LibreDwg.create();
let error = 0;
const warn = console.warn;
console.warn = (text, code) => {
  if (String(text).startsWith('Open dwg file with error code')) error = Number(code);
  else warn(text, code);
};
const dwg = libredwg.dwg_read_data(fs.readFileSync(file), Dwg_File_Type.DWG);
console.warn = warn;
const counts = {};
for (const e of libredwg.convert(dwg).entities) counts[e.type] = (counts[e.type] || 0) + 1;
console.log(`error=${error} ` + Object.keys(counts).sort().map((k) => `${k}=${counts[k]}`).join(','));
