// Two PNG pictures of the same size held side by side in a blank page of the browser.
// They are compared in blocks of 8 x 8 pixels, so that edges drawn a little differently
// (another font rasteriser, another SVG renderer) count for little while a piece that is
// missing, misplaced or of another colour shows: the mean difference of the blocks (0 to
// 255 a channel) and the share of blocks that are far apart.
export async function comparePictures(browser, first, second) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async ([a, b]) => {
      const block = 8;
      const far = 24;
      const pixels = async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const [left, right] = [await pixels(a), await pixels(b)];
      if (left.width !== right.width || left.height !== right.height) {
        return { sizes: [[left.width, left.height], [right.width, right.height]], meanDifference: 255, farBlocks: 1 };
      }
      let sum = 0;
      let farBlocks = 0;
      let blocks = 0;
      for (let top = 0; top < left.height; top += block) {
        for (let start = 0; start < left.width; start += block) {
          const means = [0, 0, 0];
          let count = 0;
          for (let y = top; y < Math.min(top + block, left.height); y++) {
            for (let x = start; x < Math.min(start + block, left.width); x++) {
              const i = (y * left.width + x) * 4;
              for (let c = 0; c < 3; c++) means[c] += left.data[i + c] - right.data[i + c];
              count++;
            }
          }
          const difference = Math.max(...means.map((m) => Math.abs(m / count)));
          sum += difference;
          if (difference > far) farBlocks++;
          blocks++;
        }
      }
      return { meanDifference: sum / blocks, farBlocks: farBlocks / blocks };
    }, [first.toString('base64'), second.toString('base64')]);
  } finally {
    await page.close();
  }
}
