// Draws each NAME.svg in a folder with the page's SVG renderer (the pinned npm package) and
// writes its pixels, premultiplied RGBA as the page hands them to the game, to NAME.rgba.
//   node resvg_draw.js PACKAGE_DIR FOLDER
'use strict';
const fs = require('fs');
const path = require('path');

const [packageDir, folder] = process.argv.slice(2);
const resvg = require(packageDir);

resvg.initWasm(fs.readFileSync(path.join(packageDir, 'index_bg.wasm'))).then(() => {
  for (const file of fs.readdirSync(folder).filter((name) => name.endsWith('.svg'))) {
    const drawing = new resvg.Resvg(fs.readFileSync(path.join(folder, file)), { font: { loadSystemFonts: false } });
    const picture = drawing.render();
    fs.writeFileSync(path.join(folder, file.replace(/\.svg$/, '.rgba')), picture.pixels);
    console.log(`${file}: ${picture.width}x${picture.height}`);
    picture.free();
    drawing.free();
  }
}).catch((error) => {
  console.error(String(error));
  process.exit(1);
});
