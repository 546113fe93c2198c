// Writes the site's kestrel.js: Emscripten's glue with the program's
// WebAssembly in it, so that the page works opened from disk, where it
// can fetch nothing. The bytes are compiled as the script runs, and the
// module is handed the compiled program (instantiateWasm), rather than
// fetching the bytes from a data: URL, which it would do only once the
// page's scripts have all run. The names the build's checks read (the
// "name" section) are left out.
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

// The site's kestrel.js, of Emscripten's glue and the program's bytes.
export const siteScript = (glue, wasm) => `${glue.trimEnd()}
// The program's bytes, compiled from here on while the page's other
// scripts run; each call of createKestrel instantiates them.
createKestrel = ((make, base64) => {
  // Decoded natively where the browser can; a loop of charCodeAt, run
  // cold, takes ten times as long.
  let bytes;
  if (Uint8Array.fromBase64) {
    bytes = Uint8Array.fromBase64(base64);
  } else {
    const text = atob(base64);
    bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  }
  const compiled = WebAssembly.compile(bytes);
  return (options = {}) => {
    let failed;
    const failure = new Promise((_, reject) => { failed = reject; });
    const ready = make(Object.assign(options, {
      instantiateWasm(imports, receive) {
        compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
          .catch(failed);
        return {};
      },
    }));
    return Promise.race([ready, failure]);
  };
})(createKestrel, '${withoutNames(wasm).toString('base64')}');
`;

if (process.argv[1] === new URL(import.meta.url).pathname) {
  const [glueFile, wasmFile, out] = process.argv.slice(2);
  writeFileSync(out, siteScript(readFileSync(glueFile, 'utf8'), readFileSync(wasmFile)));
}
