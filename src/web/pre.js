// SPDX-License-Identifier: GPL-3.0-or-later
// Runs before the module starts. The WebAssembly is inlined in this page as a data: address;
// the loader would fetch() it, a request the page's Content-Security-Policy forbids, so it is
// decoded and instantiated here instead.
// A browser without WebAssembly (switched off, or a hardened mode) cannot run the core: say so
// rather than leave every button disabled without a word.
if (typeof WebAssembly !== 'object') {
  SelvanorFailedToStart('este navegador no ejecuta WebAssembly (está desactivado o no lo ' +
                        'admite), y sin él la página no puede encriptar ni desencriptar. ' +
                        'Actívelo para esta página, o use otro navegador o el programa Selvanor.');
}
Module['instantiateWasm'] = function (imports, receiveInstance) {
  WebAssembly.instantiate(getBinary(wasmBinaryFile), imports).then(function (output) {
    receiveInstance(output['instance']);
  }, function (error) {
    SelvanorFailedToStart(error);
  });
  return {};
};
Module['onRuntimeInitialized'] = function () {
  SelvanorStart();
};
