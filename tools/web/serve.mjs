// A small static server for the browser build, on loopback unless told otherwise: sends the
// brotli or gzip copy of a file (tools/web/compress.mjs) when the browser accepts it, the right types for .wasm and
// .data, and no caching (a rebuilt page is seen at once).
// Usage: node tools/web/serve.mjs BUILD_WEB_DIR [--port N] [--host ADDRESS]
// Imported, startServer(dir, {port, host}) returns the listening server (port 0: any free one).
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

export function startServer(dir, { port = 8080, host = "127.0.0.1" } = {}) {
  const rootDir = path.resolve(dir);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith("/")) name += "index.html";
    const file = path.resolve(rootDir, "." + name);
    if (!file.startsWith(rootDir + path.sep) || request.method !== "GET") {
      response.writeHead(request.method === "GET" ? 404 : 405).end();
      return;
    }
    const accepts = String(request.headers["accept-encoding"] || "");
    const headers = {
      "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      Vary: "Accept-Encoding",
    };
    let send = file;
    // A compressed copy older than its file is left over from an earlier build: not sent.
    const fresh = (copy) => {
      try {
        return fs.statSync(copy).mtimeMs >= fs.statSync(file).mtimeMs;
      } catch {
        return false;
      }
    };
    for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
      if (accepts.includes(encoding) && fresh(file + suffix)) {
        send = file + suffix;
        headers["Content-Encoding"] = encoding;
        break;
      }
    }
    fs.stat(send, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404).end();
        return;
      }
      headers["Content-Length"] = stat.size;
      response.writeHead(200, headers);
      fs.createReadStream(send).pipe(response);
    });
  });
  server.listen(port, host);
  return server;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const dir = args[0];
  if (!dir) {
    console.error("usage: node serve.mjs BUILD_WEB_DIR [--port N] [--host ADDRESS]");
    process.exit(2);
  }
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && args[at + 1] ? args[at + 1] : fallback;
  };
  const port = Number(option("--port", "8080"));
  const host = option("--host", "127.0.0.1");
  startServer(dir, { port, host }).on("listening", () => {
    console.log(`Serving ${path.resolve(dir)} at http://${host}:${port}/ (Ctrl-C stops)`);
  });
}
