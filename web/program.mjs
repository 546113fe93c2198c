// Writes the site's kestrel.js: Emscripten's glue with the program's
// WebAssembly in it, so that the page works opened from disk, where it
// can fetch nothing. The bytes go to the module as `wasmBinary`, at the
// call of createKestrel, rather than from a data: URL, which the module
// would fetch only once the page's scripts have all run. The names the
// build's checks read (the "name" section) are left out.
//   node program.mjs GLUE WASM OUT
import { readFileSync, writeFileSync } from 'node:fs';

// `bytes` without its custom sections named `name`.
export function withoutNames(bytes) {
  const leb = (at) => {
    let value = 0, shift = 0, byte;
    do {
      byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      shift += 7;
    } while (byte & 0x80);
    return [value, at];
  };
  const kept = [bytes.subarray(0, 8)];
  for (let at = 8; at < bytes.length;) {
    const [size, body] = leb(at + 1);
    const end = body + size;
    let named = false;
    if (bytes[at] === 0) {
      const [length, name] = leb(body);
      named = Buffer.from(bytes.subarray(name, name + length)).toString() === 'name';
    }
    if (!named) kept.push(bytes.subarray(at, end));
    at = end;
  }
  return Buffer.concat(kept);
}

if (process.argv[1] === new URL(import.meta.url).pathname) {
  const [glueFile, wasmFile, out] = process.argv.slice(2);
  const wasm = withoutNames(readFileSync(wasmFile)).toString('base64');
  writeFileSync(out, `${readFileSync(glueFile, 'utf8').trimEnd()}
// The program's bytes, decoded as the page asks for the program.
createKestrel = ((make, base64) => (options = {}) => {
  const text = atob(base64), wasmBinary = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) wasmBinary[i] = text.charCodeAt(i);
  return make(Object.assign(options, { wasmBinary }));
})(createKestrel, '${wasm}');
`);
}
