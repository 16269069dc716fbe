// The summary information of an AC1015 DWG file as LibreDWG (WebAssembly build, a test oracle only) reads
// it: the xrecord the named-objects dictionary names "DWGPROPS", its texts one a line ("CODE=TEXT"), after
// the read's error code ("error=N"); "no DWGPROPS" when the dictionary names none.
// usage: node dwg_summary.mjs FILE.dwg DWGREF_DIR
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
const { objects } = libredwg.convert(dwg);
// The module gives the byte texts of files before AC1021 two bytes to a UTF-16 unit: each unit above
// 0xFF is taken apart again (low byte first).
const unpack = (text) =>
  [...text].map((c) => {
    const u = c.charCodeAt(0);
    return u > 0xff ? String.fromCharCode(u & 0xff) + String.fromCharCode(u >> 8) : c;
  }).join('');
for (const d of objects.DICTIONARY) {
  d.entries = Object.fromEntries(Object.entries(d.entries || {}).map(([k, v]) => [unpack(k), v]));
}
const lines = [`error=${error}`];
const named = objects.DICTIONARY.find((d) => d.entries && d.entries.DWGPROPS !== undefined);
const record = named && objects.XRECORD.find((x) => x.handle === named.entries.DWGPROPS);
if (!record) {
  lines.push('no DWGPROPS');
} else {
  if (record.ownerHandle !== named.handle) lines.push(`owner=${record.ownerHandle}`);
  for (const item of record.data) {
    const code = item.code ?? item.groupCode ?? item[0];
    const value = item.value ?? item[1];
    if (typeof value === 'string') lines.push(`${code}=${unpack(value)}`);
  }
}
console.log(lines.join('\n'));
