// SPDX-License-Identifier: GPL-3.0-or-later
// Fails unless the WebAssembly modules given import and export the same names of the same kinds:
// the page's one JavaScript glue serves the module with SIMD128 and the one without.
// Usage: node check-same-interface.mjs MODULE.wasm OTHER.wasm...
import fs from 'node:fs';

const describe = (file) => {
  const module = new WebAssembly.Module(fs.readFileSync(file));
  return JSON.stringify({
    imports: WebAssembly.Module.imports(module),
    exports: WebAssembly.Module.exports(module),
  });
};

const [first, ...others] = process.argv.slice(2);
const expected = describe(first);
for (const other of others) {
  if (describe(other) !== expected) {
    console.error(`${other} does not import and export what ${first} does`);
    process.exit(1);
  }
}
