// SPDX-License-Identifier: GPL-3.0-or-later
// Runs before the module starts. The WebAssembly is inlined in this page: the module without
// SIMD128 as a data: address, the one with it as base64 (scripts/build-web); the loader would
// fetch() the first, a request the page's Content-Security-Policy forbids, so it is
// decoded and instantiated here instead.
// A browser without WebAssembly (switched off, or a hardened mode) cannot run the core: say so
// rather than leave every button disabled without a word. The loader would then stop with an
// error of its own, which names WebAssembly and throws one more; with an empty stand-in it waits
// for a module that never comes (instantiateWasm below starts none), and the page stays quiet.
var SelvanorHasWebAssembly = typeof WebAssembly === 'object';
if (!SelvanorHasWebAssembly) {
  SelvanorFailedToStart('este navegador no ejecuta WebAssembly (está desactivado o no lo ' +
                        'admite), y sin él la página no puede encriptar ni desencriptar. ' +
                        'Actívelo para esta página, o use otro navegador o el programa Selvanor.');
  globalThis.WebAssembly = {};
}
// Whether the browser has WebAssembly's SIMD128: it validates a function that makes a v128.
function SelvanorHasSimd128() {
  var probe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
                              10, 8, 1, 6, 0, 65, 0, 253, 15, 11]);
  try {
    return WebAssembly.validate(probe);
  } catch (error) {
    return false;
  }
}
function SelvanorBase64Bytes(text) {
  var raw = atob(text);
  var bytes = new Uint8Array(raw.length);
  for (var i = 0; i < raw.length; ++i)
    bytes[i] = raw.charCodeAt(i);
  return bytes;
}
// The core built with SIMD128 (the cipher's vector path) where the browser has it, else the
// one built without; SelvanorCoreBuild says which started. A SIMD128 module that fails to start
// falls back to the other.
var SelvanorCoreBuild = '';
Module['instantiateWasm'] = function (imports, receiveInstance) {
  if (!SelvanorHasWebAssembly)
    return {};
  var start = function (build, binary) {
    return WebAssembly.instantiate(binary, imports).then(function (output) {
      SelvanorCoreBuild = build;
      receiveInstance(output['instance']);
    });
  };
  var portable = function () {
    return start('portable', getBinary(wasmBinaryFile));
  };
  var started = SelvanorHasSimd128() ?
    start('simd128', SelvanorBase64Bytes(SelvanorSimd128Module)).catch(portable) : portable();
  started.catch(function (error) {
    SelvanorFailedToStart(error);
  });
  return {};
};
Module['onRuntimeInitialized'] = function () {
  SelvanorStart();
};
