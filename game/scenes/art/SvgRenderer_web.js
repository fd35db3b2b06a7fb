// Put in front of the page's loader by the web build: loads the SVG renderer (resvg compiled
// to WebAssembly, copied beside the page as resvg.js and resvg.wasm) before the game's main
// runs, since the game draws its pictures synchronously while it builds its scenes. A
// renderer that does not load is said on the console and the game starts all the same,
// with grey tiles for pictures, rather than never starting.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  addRunDependency('svg-renderer');
  function ready(renderer, reason) {
    if (renderer) Module['catsalonSvgRenderer'] = renderer;
    else err('VectorArt: the SVG renderer did not load (' + reason + ')');
    removeRunDependency('svg-renderer');
  }
  var script = document.createElement('script');
  script.src = 'resvg.js';
  script.onload = function () {
    var renderer = window['resvg'];
    if (!renderer || typeof renderer.initWasm !== 'function') return ready(null, 'resvg.js holds no renderer');
    var wasm = fetch('resvg.wasm').then(function (response) {
      if (!response.ok) throw new Error('resvg.wasm: ' + response.status + ' ' + response.statusText);
      return response;
    });
    renderer.initWasm(wasm).then(function () { ready(renderer); }, function (error) { ready(null, error); });
  };
  script.onerror = function () { ready(null, 'resvg.js could not be fetched'); };
  document.head.appendChild(script);
});
