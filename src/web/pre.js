// SPDX-License-Identifier: GPL-3.0-or-later
// Runs before the module starts. The WebAssembly is inlined in this page as a data: address;
// the loader would fetch() it, a request the page's Content-Security-Policy forbids, so it is
// decoded and instantiated here instead.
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
