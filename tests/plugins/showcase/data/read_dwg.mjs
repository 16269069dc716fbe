// The entities of one DWG file as LibreDWG (WebAssembly build, a test oracle only) reads them, one a
// line: the read's error code first ("error=N"), then "TYPE LAYER" with a line's end points.
// usage: node read_dwg.mjs FILE.dwg DWGREF_DIR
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
console.log(`error=${error}`);
const xy = (p) => `${p.x.toFixed(6)},${p.y.toFixed(6)}`;
const lines = [];
for (const e of libredwg.convert(dwg).entities) {
  let text = `${e.type} ${e.layer}`;
  if (e.type === 'LINE') text += ` ${xy(e.startPoint)} ${xy(e.endPoint)}`;
  lines.push(text);
}
console.log(lines.sort().join('\n'));
