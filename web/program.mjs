// Writes the site's kestrel.js: Emscripten's glue with the program's
// WebAssembly in it, so that the page works opened from disk, where it
// can fetch nothing. The bytes are compiled as the script runs, and the
// module is handed the program instantiated at once (instantiateWasm),
// rather than fetching the bytes from a data: URL, which it would do
// only once the page's scripts have all run. The names the build's checks read (the
// "name" section) are left out.
//   node program.mjs GLUE WASM OUT
import { readFileSync, writeFileSync } from 'node:fs';
import { ALL_CALLED } from './join.mjs';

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

// The site's kestrel.js, of Emscripten's glue and the program's bytes;
// the glue's functions, nearly all run as the page loads, compiled with
// the script (join.mjs).
export const siteScript = (glue, wasm) => `${ALL_CALLED}
${glue.trimEnd()}
// The program's bytes, compiled as this script runs, and instantiated
// by each call of createKestrel in that same task: the program runs
// before the page's next frame, its introduction written in time for
// it, as a page's own script would write it. Compiling checks the bytes
// only (the browser compiles each function at its first call); where a
// browser will not compile them at once, they compile meanwhile.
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
  let compiled, failure = null;
  try {
    compiled = new WebAssembly.Module(bytes);
  } catch (error) {
    if (error instanceof WebAssembly.CompileError) failure = error;
    else compiled = WebAssembly.compile(bytes);
  }
  return (options = {}) => {
    if (failure) return Promise.reject(failure);
    let failed;
    const failing = new Promise((_, reject) => { failed = reject; });
    try {
      const ready = make(Object.assign(options, {
        instantiateWasm(imports, receive) {
          // The glue takes an error thrown here for none and waits on:
          // the page's promise is rejected instead.
          if (compiled instanceof WebAssembly.Module) {
            try {
              receive(new WebAssembly.Instance(compiled, imports), compiled);
            } catch (error) {
              failed(error);
            }
          } else {
            compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
              .catch(failed);
          }
          return {};
        },
      }));
      return Promise.race([ready, failing]);
    } catch (error) {
      return Promise.reject(error);
    }
  };
})(createKestrel, '${withoutNames(wasm).toString('base64')}');
`;

if (process.argv[1] === new URL(import.meta.url).pathname) {
  const [glueFile, wasmFile, out] = process.argv.slice(2);
  writeFileSync(out, siteScript(readFileSync(glueFile, 'utf8'), readFileSync(wasmFile)));
}
