// Plays the browser build in headless Chromium as scripts/web-test.sh needs it:
//   1. a fresh browser profile opens the page with ?autoplay=all: every game is played through
//      the page; the first frame's time is measured and screenshots are taken on the way;
//      the data folder the page wrote (IndexedDB) is copied out to OUT/browser-data;
//   2. the browser is closed and opened again on the same profile: the page, loaded plainly,
//      must find the same progress and logs; a real mouse click, a touch tap and Escape must
//      move between screens;
//   3. with COLLECTOR_URL given, a settings.json naming it is put in the page's storage and the
//      page plays once more with ?autoplay=NameTheFood&upload: the archive goes to the
//      collector through fetch, a cross-origin request.
// Usage: node browser-test.mjs BUILD_WEB_DIR OUT_DIR [--collector URL] [--chromium PATH]
// Exit status 0 when every check passed; each failure is printed.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { startServer } from "./serve.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && args[at + 1] ? args[at + 1] : fallback;
};
const webDir = args[0];
const outDir = args[1];
if (!webDir || !outDir) {
  console.error("usage: node browser-test.mjs BUILD_WEB_DIR OUT_DIR [--collector URL] [--chromium PATH]");
  process.exit(2);
}
const collectorUrl = option("--collector", "");
const chromium = option("--chromium", "/usr/bin/chromium");
const kDataFolder = "/plateful";
const kAutoplayMinutes = 10;

const failures = [];
function check(ok, what) {
  console.log(`web-test: ${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

fs.mkdirSync(outDir, { recursive: true });
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "plateful-chromium-"));
const server = startServer(webDir, { port: Number(process.env.PLATEFUL_WEB_PORT || 0) });
await new Promise((resolve) => server.on("listening", resolve));
const origin = `http://127.0.0.1:${server.address().port}`;
console.log(`web-test: serving ${webDir} at ${origin}/`);

async function openBrowser() {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: [
      ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--autoplay-policy=no-user-gesture-required",
      "--window-size=1280,720",
    ],
    defaultViewport: { width: 1280, height: 720 },
  });
}

// Opens `query` on the page; the console's lines are collected in `lines`.
async function openPage(browser, query, lines) {
  const page = await browser.newPage();
  page.on("console", (message) => lines.push(message.text()));
  page.on("pageerror", (error) => lines.push("page error: " + error.message));
  await page.goto(`${origin}/${query}`, { waitUntil: "load" });
  return page;
}

async function waitFor(page, expression, minutes, what) {
  try {
    await page.waitForFunction(expression, { timeout: minutes * 60000, polling: 250 });
    return true;
  } catch (error) {
    check(false, `${what} (waited ${minutes} min)`);
    return false;
  }
}

// The storage is written back once no copy is running or asked for.
async function waitForStorage(page) {
  await page.evaluate(() => Module.platefulSync());
  await waitFor(page, () => !Module.platefulSyncing(), 1, "the page's storage was written back");
}

// Copies the page's data folder into `folder` (which mirrors /plateful); returns the paths.
async function copyDataFolder(page, folder) {
  const files = await page.evaluate(() =>
    Module.platefulFiles().map((file) => {
      const bytes = Module.platefulRead(file);
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return { file, base64: btoa(text) };
    }),
  );
  fs.rmSync(folder, { recursive: true, force: true });
  for (const { file, base64 } of files) {
    const target = path.join(folder, path.relative(kDataFolder, file));
    fs.mkdirSync(path.dirname(target), { recursive: true });
    fs.writeFileSync(target, Buffer.from(base64, "base64"));
  }
  return files.map((f) => f.file);
}

const readText = (page, file) => page.evaluate((f) => new TextDecoder().decode(Module.platefulRead(f)), file);
const progress = (gamestate) =>
  JSON.stringify(JSON.parse(gamestate).gameStats.map((g) => [g.typeName, g.starCnt, g.playCnt]));
const shot = async (page, name) => {
  await page.screenshot({ path: path.join(outDir, name) });
  console.log(`web-test: wrote ${path.join(outDir, name)}`);
};

// 1. Autoplay through the page.
let recordedProgress = "";
let recordedLogs = [];
{
  const browser = await openBrowser();
  const lines = [];
  const started = Date.now();
  const page = await openPage(browser, "?autoplay=all&seed=3", lines);
  if (await waitFor(page, () => Module.platefulFirstFrameMs !== undefined, 1, "the first frame was drawn")) {
    const firstFrame = await page.evaluate(() => Module.platefulFirstFrameMs);
    // A figure, not a check: a loaded machine would fail a timed check by chance.
    const runtime = await page.evaluate(() => Module.platefulRuntimeMs);
    console.log(
      `web-test: first frame ${firstFrame.toFixed(0)} ms after the page began loading ` +
        `(the program started at ${runtime.toFixed(0)} ms; the goal is under 2000 ms)`,
    );
  }
  // Screenshots while the games are played, then the end.
  for (let i = 1; i <= 3; ++i) {
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await shot(page, `web_autoplay_${i}.png`);
  }
  if (await waitFor(page, () => Module.platefulStatus !== undefined, kAutoplayMinutes, "autoplay ended")) {
    const status = await page.evaluate(() => Module.platefulStatus);
    console.log(`web-test: autoplay all took ${((Date.now() - started) / 1000).toFixed(1)} s in the page`);
    check(status === 0, `autoplay all ended with status 0 (got ${status})`);
  }
  const plays = lines.filter((line) => /stars=\d/.test(line) && !line.startsWith("Autoplay:"));
  for (const line of plays) console.log(`web-test:   ${line}`);
  const played = new Set(plays.map((line) => line.split(" ")[0]));
  const games = ["NameTheFood", "FoodSorter", "SugarRush", "SaltSeeker", "FatBuster", "MasterChef", "Activate"];
  check(
    games.every((game) => played.has(game)),
    `every game was played in the page (${[...played].join(", ")})`,
  );
  for (const line of lines.filter((l) => l.startsWith("page error") || l.startsWith("plateful:"))) {
    console.log(`web-test:   ${line}`);
  }
  await shot(page, "web_autoplay_end.png");
  await waitForStorage(page);
  recordedLogs = (await copyDataFolder(page, path.join(outDir, "browser-data"))).filter((f) => f.endsWith(".log"));
  recordedProgress = progress(await readText(page, `${kDataFolder}/data/gamestate.json`));
  check(recordedLogs.length >= 8, `the page wrote its logs (${recordedLogs.length} files)`);
  await browser.close();
}

// 2. A closed browser, opened again: the progress is still there; mouse, touch and Escape work.
{
  const browser = await openBrowser();
  const lines = [];
  const page = await openPage(browser, "", lines);
  await waitFor(page, () => Module.platefulFirstFrameMs !== undefined, 1, "the reloaded page drew its first frame");
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const files = await page.evaluate(() => Module.platefulFiles());
  check(
    recordedLogs.every((log) => files.includes(log)),
    "every log of the first visit is still in the browser's storage",
  );
  const kept = progress(await readText(page, `${kDataFolder}/data/gamestate.json`));
  check(kept === recordedProgress, "the game state's progress survived the closed browser");
  await shot(page, "web_reload_start.png");
  // The start screen's play button lies at (0.656, 0.69) of the window, whatever its size. A
  // screen that is shown counts a view in the game state, which is saved when the next screen
  // opens: the menu's views are read after Escape has left it.
  const play = { x: Math.round(1280 * 0.656), y: Math.round(720 * 0.69) };
  const views = async () => {
    const state = JSON.parse(await readText(page, `${kDataFolder}/data/gamestate.json`));
    const count = (screen) => (state.screenStats.find((s) => s.typeName === screen) || { viewCnt: 0 }).viewCnt;
    return { menu: count("MenuMiniGame"), start: count("StartScreen") };
  };
  const settle = () => new Promise((resolve) => setTimeout(resolve, 1500));
  for (const [how, press] of [
    ["a mouse click", () => page.mouse.click(play.x, play.y)],
    ["a touch tap", () => page.touchscreen.tap(play.x, play.y)],
  ]) {
    const before = await views();
    await press();
    await settle();
    await shot(page, how === "a mouse click" ? "web_reload_menu_mouse.png" : "web_reload_menu_touch.png");
    await page.keyboard.press("Escape");
    await settle();
    const after = await views();
    check(after.menu > before.menu, `${how} on play opened the menu`);
    check(after.start > before.start, `Escape after ${how} went back to the start screen`);
  }
  await shot(page, "web_reload_escape.png");
  // The canvas follows the window: a tablet held upright.
  await page.setViewport({ width: 768, height: 1024 });
  await settle();
  const canvasSize = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvasSize[0] === 768 && canvasSize[1] === 1024, `the canvas took the resized window (${canvasSize.join(" x ")})`);
  await shot(page, "web_resized_portrait.png");
  if (collectorUrl) {
    const settings = { localServerUrl: collectorUrl, useLocalServer: true };
    await page.evaluate(
      (file, text) => Module.FS.writeFile(file, text),
      `${kDataFolder}/settings.json`,
      JSON.stringify(settings),
    );
  }
  await waitForStorage(page);
  // Another tab in front hides the page: the game writes its logs and state, the page copies
  // them to the storage; the browser is closed without asking for more.
  const other = await browser.newPage();
  await other.bringToFront();
  await settle();
  const pauseLines = (await readText(page, `${kDataFolder}/debug.log`)).split("\n").filter((l) => l.includes("Paused:"));
  check(pauseLines.length > 0, "a hidden page wrote its logs and game state (the debug log says Paused:)");
  await browser.close();
}

// 3. An upload through fetch to the collector, from the page's own origin.
if (collectorUrl) {
  const browser = await openBrowser();
  const lines = [];
  const page = await openPage(browser, "?autoplay=NameTheFood&upload&seed=4", lines);
  await waitFor(page, () => Module.platefulFirstFrameMs !== undefined, 1, "the upload run drew its first frame");
  const debugLog = await readText(page, `${kDataFolder}/debug.log`);
  check(debugLog.includes("Paused:"), "what the hidden page wrote reached the storage before the browser closed");
  if (await waitFor(page, () => Module.platefulStatus !== undefined, 3, "the upload run ended")) {
    const status = await page.evaluate(() => Module.platefulStatus);
    for (const line of lines.filter((l) => !/^(DROP|Show|Gamestate)/.test(l)).slice(-6)) {
      console.log(`web-test:   ${line}`);
    }
    check(status === 0, `the upload through fetch was stored by the collector (status ${status})`);
  }
  await shot(page, "web_upload.png");
  await browser.close();
}

server.close();
fs.rmSync(profile, { recursive: true, force: true });
console.log(`web-test: ${failures.length === 0 ? "all browser checks passed" : failures.length + " browser checks failed"}`);
process.exit(failures.length === 0 ? 0 : 1);
