// Writes a gzip and a brotli copy beside each of the browser build's larger files (the program,
// its data, the page) and prints the sizes, so a server can send the compressed copy.
// Usage: node tools/web/compress.mjs BUILD_WEB_DIR
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const dir = process.argv[2];
if (!dir) {
  console.error("usage: node compress.mjs BUILD_WEB_DIR");
  process.exit(2);
}
const kinds = [".html", ".js", ".wasm", ".data"];
let plain = 0;
let gzipped = 0;
let brotlied = 0;
for (const name of fs.readdirSync(dir).sort()) {
  if (!kinds.includes(path.extname(name))) continue;
  const file = path.join(dir, name);
  const data = fs.readFileSync(file);
  const gz = zlib.gzipSync(data, { level: 9 });
  const br = zlib.brotliCompressSync(data, {
    params: {
      // The best quality where it pays (the program); the data's pictures are compressed
      // already, and quality 11 would take a minute on them for a few per cent.
      [zlib.constants.BROTLI_PARAM_QUALITY]: data.length < 8 * 1048576 ? 11 : 9,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length,
      [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
    },
  });
  fs.writeFileSync(file + ".gz", gz);
  fs.writeFileSync(file + ".br", br);
  plain += data.length;
  gzipped += gz.length;
  brotlied += br.length;
  const kb = (n) => (n / 1024).toFixed(0).padStart(7) + " KiB";
  console.log(`web: ${name.padEnd(20)} ${kb(data.length)}  gzip ${kb(gz.length)}  brotli ${kb(br.length)}`);
}
const mib = (n) => (n / 1048576).toFixed(1) + " MiB";
console.log(`web: the download: ${mib(plain)}, ${mib(gzipped)} with gzip, ${mib(brotlied)} with brotli`);
